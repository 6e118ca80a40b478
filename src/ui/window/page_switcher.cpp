#include "ui/window/page_switcher.h"

#include "client/ip_client.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/question_dialogs.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/film_strip.h"
#include "ui/window/main_window.h"
#include "ui/window/popups.h"
#include "ui/window/save_flow.h"
#include "ui/window/selection_marks.h"
#include "ui/window/workspace.h"

namespace ui {

PageSwitcher::PageSwitcher(Editor& editor) : m_editor(editor)
{
    using IPE::CIPClient;
    QObject::connect(&editor.client, &CIPClient::applyPipelineFinished, &editor.window,
                     [this](Page, Page target, int, bool applied) { onIPClientApplyFinished(target, applied); });
    for (const auto signal : {&CIPClient::applyToColor, &CIPClient::applyToFont}) {
        QObject::connect(&editor.client, signal, &editor.window,
                         [this](Page, Page, int, const QImage& picture) { loadView(picture); });
    }
}

void PageSwitcher::request(Page target)
{
    const DocumentState& state = m_editor.state;
    const bool possible = target != state.page && !state.switching && !state.isLocked();
    if (possible && (!m_editor.sources.isShown() || m_editor.sources.mayLeave())) {
        if (startsNewDocument(target))
            startNewDocument(target);
        else
            carryOn(target);
    }
    m_editor.refresh();
}

void PageSwitcher::startNewDocument(Page target)
{
    const SaveQuestion question = target == Page::Raw || m_editor.state.page == Page::Collage ? SaveQuestion::Save
                                  : target == Page::HdrMerge ? SaveQuestion::SwitchToHdr
                                                             : SaveQuestion::SwitchToCollage;
    m_editor.saving->saveTips(question, [this, target] {
        m_editor.strip->showBottomWidget(true);
        enterEmpty(target);
    });
}

void PageSwitcher::carryOn(Page target)
{
    DocumentState& state = m_editor.state;
    m_editor.host.current().closePopups();
    const auto plan = [this, &state, target] {
        return planDeparture({.from = state.page,
                              .to = target,
                              .hasPicture = m_editor.workspace->hasPicture(),
                              .toApply = state.toApply,
                              .templateLayout = state.collage.layout == CollageLayout::Template});
    };
    const Page from = state.page;
    const Departure departure = plan();
    if (!departure.asks)
        return handOver(departure.otherwise, target);

    const ApplyAnswer answer = askToApply();
    // The question runs events, and work that was still queued may have moved the window on or taken its picture.
    if (state.page != from || state.switching || state.isLocked() || plan() != departure)
        return;
    switch (answer) {
    case ApplyAnswer::Apply: return handOver(departure.applied, target);
    case ApplyAnswer::Discard: discard(target); return handOver(departure.otherwise, target);
    case ApplyAnswer::Cancel: return;
    }
}

ApplyAnswer PageSwitcher::askToApply()
{
    if (!isDevelopPage(m_editor.state.page))
        return CApplyDlg(&m_editor.window).ask();
    CApplyForHDRDlg question(&m_editor.window);
    if (m_editor.state.page == Page::Raw)
        question.setRawBackImage();
    return question.ask();
}

void PageSwitcher::discard(Page target)
{
    IPE::CIPClient& client = m_editor.client;
    CRenderViewWidget& canvas = m_editor.canvas;
    m_editor.state.toApply = false;
    m_editor.state.modified = m_editor.state.modifiedBeforeEdits;
    if (hasOwnView(m_editor.state.page))
        return;

    // The latest first: a resize that the page still holds came after its crops.
    if (m_editor.host.current().holdsResize())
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
    case Handover::ViewResult: return handOverPicture(m_editor.host.currentAs<ViewPage>()->picture(), target);
    case Handover::ViewSource: return handOverPicture(m_editor.host.currentAs<ViewPage>()->sourcePicture(), target);
    case Handover::EngineResult:
        m_editor.host.current().leavePicking();
        m_editor.workspace->beginActivity(Activity::Applying);
        if (isDevelopPage(m_editor.state.page))
            m_editor.canvas.setApplyHDR(true);
        return m_editor.client.applyPipeline(m_editor.state.page, target);
    case Handover::WorkingPicture:
        if (!hasOwnView(target))
            return enterWithPicture(target);
        const int rotation = m_editor.canvas.rotation();
        enterWithPicture(target);
        m_editor.canvas.setRotation(0);
        return loadView(m_editor.client.getOriginalImage(target).transformed(QTransform().rotate(-rotation)));
    }
}

void PageSwitcher::handOverPicture(const QImage& picture, Page target)
{
    if (picture.isNull())
        return enterEmpty(target);
    IPE::CIPClient& client = m_editor.client;
    const Page from = m_editor.state.page;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    // Each of these has completed the switch by the time it returns.
    m_editor.workspace->beginActivity(Activity::Applying);
    if (from == Page::ColourSplash)
        client.applyColorSpleshImg(from, target, rgb);
    else if (from == Page::Text)
        client.applyFontImg(from, target, rgb);
    else
        client.applyFreeSpliceImg(from, target, rgb);

    if (auto* withView = m_editor.host.currentAs<ViewPage>(); withView && from == Page::Collage)
        withView->markAsCollage();
}

void PageSwitcher::onIPClientApplyFinished(Page target, bool applied)
{
    if (!applied) {
        m_editor.workspace->endActivity();
        return m_editor.canvas.showMessage(tr("The changes could not be applied."));
    }
    DocumentState& state = m_editor.state;
    state.toApply = false;
    state.loaded = true;
    state.activity = Activity::Rendering;
    m_editor.host.initAdjustment();
    m_editor.canvas.setRotation(0);
    // A turn, a crop or a resize may have been applied.
    m_editor.popups->describeSize(m_editor.client.getLDRCacheImageInfo());
    if (target != state.page)
        return enterWithPicture(target);
    m_editor.canvas.initCutParam();
    m_editor.canvas.setFitScale();
}

void PageSwitcher::enter(Page target)
{
    const Page from = m_editor.state.page;
    m_editor.popups->hideAll();
    m_editor.host.current().leavePicking();
    m_editor.canvas.setFxBelndWidgetShow(false);
    m_editor.canvas.clearRegionWait();
    if (from == Page::HdrMerge) {
        m_editor.sources.clear();
        m_editor.sources.setShown(false);
        m_editor.strip->setCurrent({});
    }
    m_editor.marks->clear();
    m_editor.state.collage = {};

    m_editor.client.destroyPipeline(from);
    m_editor.host.setCurrentPage(target);
    m_editor.strip->setRawOnly(target == Page::Raw);
    m_editor.workspace->arrangeViews();
    m_editor.window.resetActiveWindow();
}

void PageSwitcher::enterEmpty(Page target)
{
    enter(target);
    m_editor.workspace->clear();
}

void PageSwitcher::enterWithPicture(Page target)
{
    CRenderViewWidget& canvas = m_editor.canvas;
    const Page from = m_editor.state.page;
    enter(target);
    if (hasOwnView(target)) {
        if (auto* splash = m_editor.host.currentAs<SplashPage>(); splash && !startsNewDocument(from))
            splash->showPlaceholder(canvas.getLastImage(), canvas.getLastImagePoint());
        canvas.setNullImg(false);
        return;
    }
    m_editor.state.switching = true;
    m_editor.client.CreatPipeline(target);
    canvas.initCutParam();
    canvas.setFitScale();
    m_editor.refresh();
}

void PageSwitcher::loadView(const QImage& picture)
{
    if (auto* withView = m_editor.host.currentAs<ViewPage>()) {
        withView->setPicture(picture);
        m_editor.workspace->endActivity();
    }
}

} // namespace ui
