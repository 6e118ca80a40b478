#include "ui/window/page_switcher.h"

#include "client/ip_client.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/question_dialogs.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/film_strip.h"
#include "ui/window/merge_sources.h"
#include "ui/window/popups.h"
#include "ui/window/save_flow.h"
#include "ui/window/workspace.h"

namespace ui {

PageSwitcher::PageSwitcher(Parts parts) : m_parts(parts)
{
    using IPE::CIPClient;
    QObject::connect(&parts.client, &CIPClient::applyPipelineFinished, &parts.window,
                     [this](Page, Page target, int, bool applied) { onIPClientApplyFinished(target, applied); });
    for (const auto signal : {&CIPClient::applyToColor, &CIPClient::applyToFont}) {
        QObject::connect(&parts.client, signal, &parts.window,
                         [this](Page, Page, int, const QImage& picture) { loadView(picture); });
    }
}

void PageSwitcher::request(Page target)
{
    const DocumentState& state = m_parts.state;
    const bool possible = target != state.page() && !state.switching() && !state.isLocked();
    if (possible && (!m_parts.sources.isShown() || m_parts.sources.mayLeave())) {
        if (startsNewDocument(target))
            startNewDocument(target);
        else
            carryOn(target);
    }
}

void PageSwitcher::startNewDocument(Page target)
{
    const SaveQuestion question = target == Page::Raw || m_parts.state.page() == Page::Collage ? SaveQuestion::Save
                                  : target == Page::HdrMerge ? SaveQuestion::SwitchToHdr
                                                             : SaveQuestion::SwitchToCollage;
    m_parts.saving.saveTips(question, [this, target] {
        m_parts.strip.showBottomWidget(true);
        enterEmpty(target);
    });
}

void PageSwitcher::carryOn(Page target)
{
    DocumentState& state = m_parts.state;
    m_parts.host.current().closePopups();
    const auto plan = [this, &state, target] {
        return planDeparture({.from = state.page(),
                              .to = target,
                              .hasPicture = m_parts.workspace.hasPicture(),
                              .toApply = state.toApply(),
                              .templateLayout = state.collage().layout == CollageLayout::Template});
    };
    const Page from = state.page();
    const Departure departure = plan();
    if (!departure.asks)
        return handOver(departure.otherwise, target);

    const ApplyAnswer answer = askToApply();
    // The question runs events, and work that was still queued may have moved the window on or taken its picture.
    if (state.page() != from || state.switching() || state.isLocked() || plan() != departure)
        return;
    switch (answer) {
    case ApplyAnswer::Apply: return handOver(departure.applied, target);
    case ApplyAnswer::Discard: discard(target); return handOver(departure.otherwise, target);
    case ApplyAnswer::Cancel: return;
    }
}

ApplyAnswer PageSwitcher::askToApply()
{
    if (!isDevelopPage(m_parts.state.page()))
        return CApplyDlg(&m_parts.window).ask();
    CApplyForHDRDlg question(&m_parts.window);
    if (m_parts.state.page() == Page::Raw)
        question.setRawBackImage();
    return question.ask();
}

void PageSwitcher::discard(Page target)
{
    IPE::CIPClient& client = m_parts.client;
    CRenderViewWidget& canvas = m_parts.canvas;
    m_parts.state.setToApply(false);
    m_parts.state.setModified(m_parts.state.modifiedBeforeEdits());
    if (hasOwnView(m_parts.state.page()))
        return;

    // The latest first: a resize that the page still holds came after its crops.
    if (m_parts.host.current().holdsResize())
        client.resetResizeImage();
    if (target == Page::Browse || target == Page::FineEdit)
        return;
    client.resetCutImage();
    // A crop bakes the rotation in, so the uncut picture needs it again.
    if (target != Page::Text)
        canvas.setRotation((canvas.rotation() + int(client.m_dCutRotation) % 360 + 360) % 360);
}

void PageSwitcher::handOver(Handover handover, Page target)
{
    switch (handover) {
    case Handover::Nothing: return enterEmpty(target);
    case Handover::ViewResult: return handOverPicture(m_parts.host.currentAs<ViewPage>()->picture(), target);
    case Handover::ViewSource: return handOverPicture(m_parts.host.currentAs<ViewPage>()->sourcePicture(), target);
    case Handover::EngineResult:
        m_parts.host.current().leavePicking();
        m_parts.workspace.beginActivity(Activity::Applying);
        if (isDevelopPage(m_parts.state.page()))
            m_parts.canvas.setApplyHDR(true);
        return m_parts.client.applyPipeline(m_parts.state.page(), target);
    case Handover::WorkingPicture:
        if (!hasOwnView(target))
            return enterWithPicture(target);
        const int rotation = m_parts.canvas.rotation();
        enterWithPicture(target);
        // The view takes the picture turned, so the header goes on showing the turned size.
        m_parts.state.setViewTurn(rotation);
        m_parts.canvas.setRotation(0);
        return loadView(m_parts.client.getOriginalImage(target).transformed(QTransform().rotate(-rotation)));
    }
}

void PageSwitcher::handOverPicture(const QImage& picture, Page target)
{
    if (picture.isNull())
        return enterEmpty(target);
    IPE::CIPClient& client = m_parts.client;
    const Page from = m_parts.state.page();
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    // Each of these has completed the switch by the time it returns.
    m_parts.workspace.beginActivity(Activity::Applying);
    if (from == Page::ColourSplash)
        client.applyColorSpleshImg(from, target, rgb);
    else if (from == Page::Text)
        client.applyFontImg(from, target, rgb);
    else
        client.applyFreeSpliceImg(from, target, rgb);

    if (auto* withView = m_parts.host.currentAs<ViewPage>(); withView && from == Page::Collage)
        withView->markAsCollage();
}

void PageSwitcher::onIPClientApplyFinished(Page target, bool applied)
{
    if (!applied) {
        m_parts.workspace.endActivity();
        return m_parts.canvas.showMessage(tr("The changes could not be applied."));
    }
    DocumentState& state = m_parts.state;
    state.setToApply(false);
    state.setLoaded(true);
    state.setActivity(Activity::Rendering);
    m_parts.host.initAdjustment();
    m_parts.canvas.setRotation(0);
    // A turn, a crop or a resize may have been applied.
    m_parts.popups.describeSize(m_parts.client.getLDRCacheImageInfo());
    if (target != state.page())
        return enterWithPicture(target);
    m_parts.canvas.initCutParam();
    m_parts.canvas.setFitScale();
}

void PageSwitcher::enter(Page target)
{
    const Page from = m_parts.state.page();
    m_parts.popups.hideAll();
    m_parts.host.current().leavePicking();
    m_parts.canvas.setFxBelndWidgetShow(false);
    m_parts.canvas.clearRegionWait();
    if (from == Page::HdrMerge) {
        m_parts.sources.clear();
        m_parts.sources.setShown(false);
        m_parts.strip.setCurrent({});
    }
    m_parts.state.setCollage({});
    m_parts.state.setViewTurn(0);

    m_parts.client.destroyPipeline(from);
    m_parts.host.setCurrentPage(target);
    m_parts.strip.setRawOnly(target == Page::Raw);
    m_parts.workspace.arrangeViews();
    m_parts.hub.resetActiveWindow();
}

void PageSwitcher::enterEmpty(Page target)
{
    enter(target);
    m_parts.workspace.clear();
}

void PageSwitcher::enterWithPicture(Page target)
{
    CRenderViewWidget& canvas = m_parts.canvas;
    const Page from = m_parts.state.page();
    enter(target);
    if (hasOwnView(target)) {
        if (auto* splash = m_parts.host.currentAs<SplashPage>(); splash && !startsNewDocument(from))
            splash->showPlaceholder(canvas.getLastImage(), canvas.getLastImagePoint());
        canvas.setNullImg(false);
        return;
    }
    m_parts.state.setSwitching(true);
    m_parts.client.CreatPipeline(target);
    canvas.initCutParam();
    canvas.setFitScale();
}

void PageSwitcher::loadView(const QImage& picture)
{
    if (auto* withView = m_parts.host.currentAs<ViewPage>()) {
        withView->setPicture(picture);
        m_parts.workspace.endActivity();
    }
}

} // namespace ui
