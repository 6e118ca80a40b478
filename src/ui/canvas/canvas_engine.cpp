#include "ui/canvas/canvas_engine.h"

#include "client/ip_client.h"

namespace ui {
namespace {

class ClientEngine : public CanvasEngine
{
public:
    QSize workingSize() const override { return g_pClient->getLDRCacheImageInfo(); }

    void requestPreview(IPE::E_TOOL_PAGE page, const PreviewRequest& request, int commandId) override
    {
        g_pClient->getPreview(
            page,
            {.output = request.output, .region = request.region, .zoom = request.scale, .rotation = request.rotation},
            commandId);
    }

    void requestCut(IPE::E_TOOL_PAGE page, const QList<double>& values) override
    {
        g_pClient->setPipeline(page, IPE::E_FAST_ALGORIGHTM_TYPE::Cut, values, IPE::CommandId::CutFrame, true);
    }

    void requestBlend(IPE::E_TOOL_PAGE page, int originalShare) override
    {
        g_pClient->setPipeline(page, IPE::E_EFFECT_ALGORIGHTM_TYPE::Blend, originalShare, IPE::CommandId::Render, true);
    }
};

} // namespace

CanvasEngine& CanvasEngine::client()
{
    static ClientEngine engine;
    return engine;
}

} // namespace ui
