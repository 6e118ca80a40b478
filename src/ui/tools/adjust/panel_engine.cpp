/*
 * Turns a panel's requests into calls on the client. The three setters meet in one template, which
 * pairs the page's algorithm family with the id in the request and passes the command id and the
 * droppable mark through unchanged. Tone mapping and resizing go to calls of their own, and
 * nothing is kept here but the reference to the client.
 */
#include "ui/tools/adjust/panel_engine.h"

#include "client/command_id.h"
#include "client/ip_client.h"

namespace ui::adjust {
namespace {

class ClientEngine : public PanelEngine
{
public:
    explicit ClientEngine(IPE::CIPClient& client) : m_client(client) {}

    void setValue(const Request& request, int value) override { send(request, value); }
    void setValues(const Request& request, const QList<int>& values) override { send(request, values); }
    void setPoints(const Request& request, const QList<QPoint>& points) override { send(request, points); }

    void enable(IPE::E_TOOL_PAGE page, int id, bool on) override
    {
        m_client.enablePipeline(page, algorithmOf(page, id), on);
    }

    void toneMap(IPE::E_TOOL_PAGE page, const ToneVector& vector) override
    {
        m_client._doTOM(page, vector, IPE::CommandId::SlowSlider);
    }

    void resize(QSize picture, QSize view) override
    {
        // The sizes go through QSizeF because the braced list takes floating-point numbers, and
        // would refuse the narrowing from int.
        const QSizeF whole = picture;
        const QSizeF shown = view;
        m_client.doResizeImage(false, picture, {0, 0, whole.width(), whole.height(), shown.width(), shown.height()});
    }

private:
    // An id has a meaning only within its page, so the family is looked up afresh for each call.
    static IPE::Algorithm algorithmOf(IPE::E_TOOL_PAGE page, int id) { return {IPE::familyOf(page).value(), id}; }

    template <typename Value>
    void send(const Request& request, const Value& value)
    {
        m_client.setPipeline(request.page, algorithmOf(request.page, request.id), value, request.commandId,
                             request.droppable);
    }

    IPE::CIPClient& m_client;
};

} // namespace

std::unique_ptr<PanelEngine> PanelEngine::over(IPE::CIPClient& client)
{
    return std::make_unique<ClientEngine>(client);
}

} // namespace ui::adjust
