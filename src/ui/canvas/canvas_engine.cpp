/*
 * Translates the canvas's few requests into calls on the IPE client, so that users of CanvasEngine
 * need not deal with algorithm types or pipelines. The adapter holds nothing but a reference to
 * the client, and over() is the way to get one, as the class is local to this file.
 */
#include "ui/canvas/canvas_engine.h"

#include "client/ip_client.h"

namespace ui {
namespace {

class ClientEngine : public CanvasEngine
{
public:
    explicit ClientEngine(IPE::CIPClient& client) : m_client(client) {}

    QSize workingSize() const override { return m_client.getLDRCacheImageInfo(); }

    void requestPreview(IPE::E_TOOL_PAGE page, const PreviewRequest& request, int commandId) override
    {
        m_client.getPreview(
            page,
            {.output = request.output, .region = request.region, .zoom = request.scale, .rotation = request.rotation},
            commandId);
    }

    void requestCut(IPE::E_TOOL_PAGE page, const QList<double>& values) override
    {
        m_client.setPipeline(page, IPE::E_FAST_ALGORIGHTM_TYPE::Cut, values, IPE::CommandId::CutFrame, true);
    }

    void requestBlend(IPE::E_TOOL_PAGE page, int originalShare) override
    {
        // The share runs against the effect's strength: an effect at 70 per cent leaves 30 for the
        // photo. The number is passed on as it comes, so the caller does that subtraction.
        m_client.setPipeline(page, IPE::E_EFFECT_ALGORIGHTM_TYPE::Blend, originalShare, IPE::CommandId::Render, true);
    }

private:
    IPE::CIPClient& m_client;
};

} // namespace

std::unique_ptr<CanvasEngine> CanvasEngine::over(IPE::CIPClient& client)
{
    return std::make_unique<ClientEngine>(client);
}

} // namespace ui
