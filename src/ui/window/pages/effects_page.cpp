/*
 * Connects the effects tab to the engine and the canvas. Choices made in the tab become pipeline
 * calls on the client, thumbnails are requested from the client and return to the tab by signal,
 * and the tab tells the canvas when its blend control is to be reset or shown. Entering turns the
 * thumbnail loading on and leaving turns it off, so the two calls have to stay paired.
 */
#include "client/ip_client.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/tools/effects/effect_tab.h"
#include "ui/window/extensions.h"

namespace ui {
namespace {

class EffectsPage : public ToolPage
{
public:
    explicit EffectsPage(const PageContext& context)
        : m_tab(new CEffectTab(nullptr, &context.hub)), m_canvas(context.canvas)
    {
        using Algorithm = IPE::E_EFFECT_ALGORIGHTM_TYPE;
        using IPE::CIPClient;
        // A pointer, so that the lambdas can copy it; a reference to this local variable would
        // dangle once the constructor returns.
        CIPClient* client = &context.client;

        // A look is sent as a pair, effect first and frame second, so changing either sends both
        // again. Its last argument is fixed at false, whereas the vignette below passes on the
        // tab's own choice.
        QObject::connect(m_tab, &CEffectTab::lookRequested, client, [client](int effectId, int frameId) {
            client->setPipeline(Page::Effects, Algorithm::EffectAndFrame, QList{effectId, frameId},
                                IPE::CommandId::Effect, false);
        });
        QObject::connect(m_tab, &CEffectTab::vignetteRequested, client, [client](int strength, bool droppable) {
            client->setPipeline(Page::Effects, Algorithm::Vignette, strength, IPE::CommandId::Effect, droppable);
        });
        // The thumbnails show the picture turned as the canvas shows it.
        QObject::connect(m_tab, &CEffectTab::thumbnailRequested, client,
                         [client, canvas = &m_canvas](int effectId, bool refreshSource, double pixelRatio) {
                             client->importEffectIcon(effectId, refreshSource, pixelRatio, canvas->rotation());
                         });
        QObject::connect(client, &CIPClient::updateEffectIcon, m_tab, &CEffectTab::onUpdateEffectIcon);
        QObject::connect(client, &CIPClient::exitThread, m_tab, &CEffectTab::onExitThread);
        QObject::connect(m_tab, &CEffectTab::effectChanged, &m_canvas, &CRenderViewWidget::resetFXBlendValue);
        QObject::connect(m_tab, &CEffectTab::blendOffered, &m_canvas, &CRenderViewWidget::setFxBelndWidgetShow);
    }

    QWidget* panel() override { return m_tab; }

    void enter(Page) override
    {
        m_tab->loadThumbnailEffect(true);
        reset();
    }

    void leave(Page) override { m_tab->loadThumbnailEffect(false); }

    void reset() override
    {
        // Both halves are reset together, so that no blend value of the canvas outlasts the effect
        // it was set for.
        m_tab->initEffctParams();
        m_canvas.initFXBlendValue();
    }

    bool undo() override { return m_tab->undo(); }
    bool redo() override { return m_tab->redo(); }
    // A disabled tab hides the slider even when its effect offers blending.
    bool showsBlendSlider() const override { return m_tab->isEnabled() && m_tab->offersBlend(); }
    void setPaused(bool paused) override { m_tab->stopTimer(paused); }

private:
    CEffectTab* m_tab;
    CRenderViewWidget& m_canvas;
};

} // namespace

std::unique_ptr<ToolPage> makeEffectsPage(const PageContext& context)
{
    return std::make_unique<EffectsPage>(context);
}

} // namespace ui
