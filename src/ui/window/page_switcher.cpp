/*
 * Moves the window from one tool page to another. A target that starts a new document goes through
 * the save questions to an empty page, while any other target carries the picture on once pending
 * edits are applied or dropped. Either way, a switch that goes through ends in enter(), which
 * destroys the old page's pipeline before it makes the new page current. An engine apply splits
 * the switch in two: handOver() starts it and onIPClientApplyFinished() completes it on the
 * client's signal. Whatever depends on the page being left is therefore read before enter() runs.
 */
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
#include "ui/window/widgets/window_form.h"
#include "ui/window/workspace.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

namespace ui {

PageSwitcher::PageSwitcher(const Ground& ground, Parts parts) : m_ground(ground), m_parts(parts)
{
    using IPE::CIPClient;
    // The window is the context object, so the connections end with it. They capture `this`, so
    // the switcher must live for as long as the client can emit.
    QObject::connect(&ground.client, &CIPClient::applyPipelineFinished, &ground.window,
                     [this](Page, Page target, int, bool applied) { onIPClientApplyFinished(target, applied); });
    // Both signals deliver a finished picture to whichever view page is current when they arrive.
    for (const auto signal : {&CIPClient::applyToColor, &CIPClient::applyToFont}) {
        QObject::connect(&ground.client, signal, &ground.window,
                         [this](Page, Page, int, const QImage& picture) { loadView(picture); });
    }
}

void PageSwitcher::request(Page target)
{
    const DocumentState& state = m_ground.state;
    const bool possible = target != state.page() && !state.switching() && !state.isLocked();
    // Noted before any question is asked, since a dialog takes the focus. Only a direct child of
    // the page bar counts; with the focus anywhere else the pointer is null and enter() leaves the
    // focus alone.
    QWidget* focused = QApplication::focusWidget();
    m_pressedButton = focused && focused->parentWidget() == m_ground.form.pageBar ? focused : nullptr;
    if (possible && (!m_ground.sources.isShown() || m_ground.sources.mayLeave())) {
        if (startsNewDocument(target))
            startNewDocument(target);
        else
            carryOn(target);
    }
}

void PageSwitcher::startNewDocument(Page target)
{
    // `target` is captured by value, so the operation stays valid even if it runs after this
    // function has returned.
    const SaveFlow::Operation enterNew = [this, target] {
        m_parts.strip.showBottomWidget(true);
        enterEmpty(target);
    };
    const auto* collage = m_ground.host.currentAs<CollagePage>();
    if (collage && target == Page::HdrMerge) {
        // The collage asks about itself; the question of the switch follows for what is still unsaved.
        const auto askForSwitch = [this, enterNew] {
            // Evaluated only when the collage's question has been settled, so it reads the
            // modified flag as that answer left it.
            if (m_ground.state.modified() && !m_parts.saving.givenUp())
                m_parts.saving.saveTips(SaveQuestion::SwitchToHdr, enterNew, SaveFlow::Asker::Page);
            else
                enterNew();
        };
        return collage->hasUnsavedWork()
                   ? m_parts.saving.saveTips(SaveQuestion::Save, askForSwitch, SaveFlow::Asker::Page)
                   : askForSwitch();
    }
    // From fine edit, Raw asks Save, HdrMerge asks SwitchToHdr and any other target asks
    // SwitchToCollage. From the collage, HdrMerge has returned above, so whatever is left asks
    // Save.
    const SaveQuestion question = target == Page::Raw || collage ? SaveQuestion::Save
                                  : target == Page::HdrMerge     ? SaveQuestion::SwitchToHdr
                                                                 : SaveQuestion::SwitchToCollage;
    m_parts.saving.saveTips(question, enterNew, SaveFlow::Asker::Page);
}

void PageSwitcher::carryOn(Page target)
{
    DocumentState& state = m_ground.state;
    m_ground.host.current().closePopups();
    // A lambda, because the same plan is worked out again after the question and compared with the
    // first; it reads the state afresh at each call.
    const auto plan = [this, &state, target] {
        return planDeparture({.from = state.page(),
                              .to = target,
                              .hasPicture = m_parts.workspace.hasPicture(),
                              .toApply = state.toApply(),
                              .templateLayout = state.collage().layout == CollageLayout::Template});
    };
    const Page from = state.page();
    const Departure departure = plan();
    // A plan holds two handovers: `applied` follows the answer Apply, while `otherwise` serves
    // both Discard and the case where nothing needs asking.
    if (!departure.asks)
        return handOver(departure.otherwise, target);

    const ApplyAnswer answer = askToApply();
    // The question runs events, and work that was still queued may have moved the window on or taken its picture.
    if (state.page() != from || state.switching() || state.isLocked() || plan() != departure)
        return;
    switch (answer) {
    case ApplyAnswer::Apply: return handOver(departure.applied, target);
    // discard() goes by the page still current, so it has to run before the handover changes the
    // page.
    case ApplyAnswer::Discard: discard(target); return handOver(departure.otherwise, target);
    case ApplyAnswer::Cancel: return;
    }
}

ApplyAnswer PageSwitcher::askToApply()
{
    if (!isDevelopPage(m_ground.state.page()))
        return CApplyDlg(&m_ground.window).ask();
    CApplyForHDRDlg question(&m_ground.window);
    if (m_ground.state.page() == Page::Raw)
        question.setRawBackImage();
    return question.ask();
}

void PageSwitcher::discard(Page target)
{
    IPE::CIPClient& client = m_ground.client;
    CRenderViewWidget& canvas = m_ground.canvas;
    // Only the way to browsing and fine edit keeps what the page's crops cut.
    const bool cropsKept = target == Page::Browse || target == Page::FineEdit;
    // The state is told for every page, but the engine and canvas resets below are skipped for
    // pages with a view of their own.
    m_ground.state.discarded(cropsKept);
    if (hasOwnView(m_ground.state.page()))
        return;

    // The latest first: a resize that the page still holds came after its crops.
    if (m_ground.host.current().holdsResize())
        client.resetResizeImage();
    if (cropsKept)
        return;
    // The sum below adds 360 because % keeps the sign of a negative number: a canvas at 0 with a
    // cut rotation of -90 gives (0 - 90 + 360) % 360 = 270.
    client.resetCutImage();
    // A crop bakes the rotation in, so the uncut picture needs it again.
    if (target != Page::Text)
        canvas.setRotation((canvas.rotation() + int(client.m_dCutRotation) % 360 + 360) % 360);
}

void PageSwitcher::handOver(Handover handover, Page target)
{
    switch (handover) {
    case Handover::Nothing: return enterEmpty(target);
    // A precondition of both view handovers is that the page still current is a ViewPage.
    case Handover::ViewResult: return handOverPicture(m_ground.host.currentAs<ViewPage>()->picture(), target);
    case Handover::ViewSource: return handOverPicture(m_ground.host.currentAs<ViewPage>()->sourcePicture(), target);
    // The target is not entered here. The old page stays current until applyPipelineFinished
    // reaches onIPClientApplyFinished(), which enters the target or reports the failure.
    case Handover::EngineResult:
        m_ground.host.current().leavePicking();
        m_parts.workspace.beginActivity(Activity::Applying);
        if (isDevelopPage(m_ground.state.page()))
            m_ground.canvas.setApplyHDR(true);
        return m_ground.client.applyPipeline(m_ground.state.page(), target);
    // Leaving a view adds both turns: a canvas at 180 and a view turn of 270 give 450 % 360 = 90.
    // That must precede enterWithPicture(), because enter() sets the view turn back to 0.
    case Handover::WorkingPicture:
        if (!hasOwnView(target)) {
            // A view took the picture turned, and the engine's picture is not, so the canvas turns it again.
            if (hasOwnView(m_ground.state.page()))
                m_ground.canvas.setRotation((m_ground.canvas.rotation() + m_ground.state.viewTurn()) % 360);
            return enterWithPicture(target);
        }
        // Read before the switch and stored as the view turn only after it, since enter() would
        // wipe the value. The minus sign below makes a canvas rotation of 90 a counter-clockwise
        // quarter turn, as QTransform turns an image clockwise for positive angles.
        const int rotation = m_ground.canvas.rotation();
        enterWithPicture(target);
        // The view takes the picture turned, so the header goes on showing the turned size.
        m_ground.state.setViewTurn(rotation);
        m_ground.canvas.setRotation(0);
        return loadView(m_ground.client.getOriginalImage(target).transformed(QTransform().rotate(-rotation)));
    }
}

void PageSwitcher::handOverPicture(const QImage& picture, Page target)
{
    if (picture.isNull())
        return enterEmpty(target);
    IPE::CIPClient& client = m_ground.client;
    const Page from = m_ground.state.page();
    // RGB888 has no alpha channel, so any transparency in the view's picture is dropped here.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);

    // Each of these has completed the switch by the time it returns.
    m_parts.workspace.beginActivity(Activity::Applying);
    if (from == Page::ColourSplash)
        client.applyColorSpleshImg(from, target, rgb);
    else if (from == Page::Text)
        client.applyFontImg(from, target, rgb);
    else
        client.applyFreeSpliceImg(from, target, rgb);

    // Looked up after the apply, so this is the target's page and not the collage. A target
    // without a view is passed over.
    if (auto* withView = m_ground.host.currentAs<ViewPage>(); withView && from == Page::Collage)
        withView->markAsCollage();
}

void PageSwitcher::onIPClientApplyFinished(Page target, bool applied)
{
    // On failure the page, its edits and the modified state stay as they are, since nothing below
    // has run.
    if (!applied) {
        m_parts.workspace.endActivity();
        return m_ground.canvas.showMessage(tr("The changes could not be applied."));
    }
    DocumentState& state = m_ground.state;
    state.applied();
    state.setLoaded(true);
    state.setActivity(Activity::Rendering);
    m_ground.host.initAdjustment();
    m_ground.canvas.setRotation(0);
    // A turn, a crop or a resize may have been applied.
    m_parts.popups.describeSize(m_ground.client.getLDRCacheImageInfo());
    // Applying in place, with the target already current, needs no new pipeline: resetting the
    // crop and fitting the picture is enough.
    if (target != state.page())
        return enterWithPicture(target);
    m_ground.canvas.initCutParam();
    m_ground.canvas.setFitScale();
}

void PageSwitcher::enter(Page target)
{
    const Page from = m_ground.state.page();
    m_parts.popups.hideAll();
    m_ground.host.current().leavePicking();
    m_ground.canvas.setFxBelndWidgetShow(false);
    m_ground.canvas.clearRegionWait();
    // The merge sources belong to this page alone, so leaving it empties and hides them and leaves
    // no tile current.
    if (from == Page::HdrMerge) {
        m_ground.sources.clear();
        m_ground.sources.setShown(false);
        m_parts.strip.setCurrent({});
    }
    m_ground.state.setCollage({});
    // Starts at 0 for each page; handOver() sets it again afterwards where a view takes the
    // picture turned.
    m_ground.state.setViewTurn(0);

    m_ground.client.destroyPipeline(from);
    m_ground.host.setCurrentPage(target);
    m_parts.strip.setRawOnly(target == Page::Raw);
    m_parts.workspace.arrangeViews();
    m_ground.hub.resetActiveWindow();
    // A page button pressed from the keyboard takes the focus back, also after a question or an apply that the
    // switch waited for, so that Tab goes on from it into the page's panel.
    if (m_pressedButton)
        m_pressedButton->setFocus(Qt::OtherFocusReason);
    m_pressedButton.clear();
}

void PageSwitcher::enterEmpty(Page target)
{
    enter(target);
    m_parts.workspace.clear();
}

void PageSwitcher::enterWithPicture(Page target)
{
    CRenderViewWidget& canvas = m_ground.canvas;
    const Page from = m_ground.state.page();
    enter(target);
    // A page with its own view gets no pipeline here. Its picture comes through loadView(), from
    // handOver() or from the client's signals, and colour splash shows the canvas's last image
    // until then.
    if (hasOwnView(target)) {
        if (auto* splash = m_ground.host.currentAs<SplashPage>(); splash && !startsNewDocument(from))
            splash->showPlaceholder(canvas.getLastImage(), canvas.getLastImagePoint());
        canvas.setNullImg(false);
        return;
    }
    // Set before the pipeline is requested, so that request() refuses a further switch from this
    // moment on.
    m_ground.state.setSwitching(true);
    m_ground.client.CreatPipeline(target);
    canvas.initCutParam();
    canvas.setFitScale();
}

void PageSwitcher::loadView(const QImage& picture)
{
    // On a page without a view the picture is ignored and the activity is left running.
    if (auto* withView = m_ground.host.currentAs<ViewPage>()) {
        withView->setPicture(picture);
        m_parts.workspace.endActivity();
    }
}

} // namespace ui
