#include "ui/tools/adjust/panel_engine.h"

#include "client/command_id.h"
#include "client/ip_client.h"

namespace ui::adjust {
namespace {

class ClientEngine : public PanelEngine
{
public:
    void setValue(const Request& request, int value) override { send(request, value); }
    void setValues(const Request& request, const QList<int>& values) override { send(request, values); }
    void setPoints(const Request& request, const QList<QPoint>& points) override { send(request, points); }

    void enable(IPE::E_TOOL_PAGE page, int id, bool on) override
    {
        g_pClient->enablePipeline(page, algorithmOf(page, id), on);
    }

    void toneMap(IPE::E_TOOL_PAGE page, const ToneVector& vector) override
    {
        g_pClient->_doTOM(page, vector, IPE::CommandId::SlowSlider);
    }

    void resize(QSize picture, QSize view) override
    {
        const QSizeF whole = picture;
        const QSizeF shown = view;
        g_pClient->doResizeImage(false, picture, {0, 0, whole.width(), whole.height(), shown.width(), shown.height()});
    }

private:
    static IPE::Algorithm algorithmOf(IPE::E_TOOL_PAGE page, int id) { return {IPE::familyOf(page).value(), id}; }

    template <typename Value>
    static void send(const Request& request, const Value& value)
    {
        g_pClient->setPipeline(request.page, algorithmOf(request.page, request.id), value, request.commandId,
                               request.droppable);
    }
};

} // namespace

PanelEngine& PanelEngine::client()
{
    static ClientEngine engine;
    return engine;
}

} // namespace ui::adjust
