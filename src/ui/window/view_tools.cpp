/*
 * Serves the commands for viewing the picture: zoom, turning, history steps, copy, compare, full
 * screen and crop. Most of them branch on the page: one with its own view does the work itself,
 * otherwise the canvas or the engine client does. Copy, full screen and crop share fetchPicture(),
 * which parks a callback until onUpdateFullScreenImage() brings the rendered picture. The slider
 * counts in percent; moving it asks for a zoom, while setZoomSliderValue() only shows one.
 */
#include "ui/window/view_tools.h"

#include "client/ip_client.h"
#include "ui/canvas/compare_src_widget.h"
#include "ui/canvas/full_screen_widget.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/editor_hub.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/departure.h"
#include "ui/window/workspace.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSlider>

namespace ui {

ViewTools::ViewTools(const Ground& ground, Parts parts)
    : m_ground(ground), m_parts(parts), m_slider(&parts.slider), m_compare(new CCompareSrcWidget(&ground.window)),
      m_fullScreen(new CFullScreenWidget(&ground.window))
{
    m_slider->setRange(1, 200);
    m_slider->setPageStep(19);
    m_slider->setValue(100);
    m_slider->setAccessibleName(QCoreApplication::translate("CMainWindow", "Zoom"));
    m_slider->installEventFilter(this);
    // Connected after the starting value is set, so that setting up the slider does not ask for a
    // zoom.
    connect(m_slider, &QSlider::valueChanged, this, &ViewTools::onSetZoomValue);
    connect(m_compare, &CCompareSrcWidget::cancelFullSrc, this, &ViewTools::onCompareSrcCancel);
    connect(&ground.client, &IPE::CIPClient::updateFullScreenImage, this,
            [this](Page, int, const QImage& picture) { onUpdateFullScreenImage(picture); });
}

bool ViewTools::eventFilter(QObject*, QEvent* event)
{
    // Swallowed, so that turning the wheel over the slider does not change the zoom.
    if (event->type() == QEvent::Wheel)
        return true;
    if (!m_slider->isEnabled() ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return false;

    // A click far from the handle jumps there.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Clamped because a button can be released outside the slider. Halfway along, the value is
    // int(1 + 199 * 0.5) = 100.
    const double share = std::clamp(mouse->position().x() / m_slider->width(), 0.0, 1.0);
    const int value = int(m_slider->minimum() + (m_slider->maximum() - m_slider->minimum()) * share);
    // Within one page step of the handle the slider handles the event itself: at 100, a click at
    // 110 is left to it, while one at 150 jumps.
    if (mouse->button() != Qt::LeftButton || std::abs(value - m_slider->value()) <= m_slider->pageStep())
        return false;
    m_slider->setValue(value);
    // Swallowing the event keeps the slider from adding a page step of its own. While the handle
    // is held the event must go through, or the slider would miss the release and stay pressed.
    return !m_slider->isSliderDown();
}

void ViewTools::setZoomSliderValue(double scale)
{
    constexpr double kRoundingSlack = 1e-9; // 0.29 * 100 is just below 29
    // Without the blocker the rounded percentage would go back to the view as a new zoom: 0.333
    // would come back as 0.33. The slider also stops at 200, so a view at 3.0 keeps its zoom while
    // 200 is shown.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(int(scale * 100 + kRoundingSlack));
}

void ViewTools::onSetZoomValue(int percent)
{
    m_ground.host.current().viewChanging();
    if (auto* withView = m_ground.host.currentAs<ViewPage>())
        withView->setZoom(percent / 100.0);
    else
        m_ground.canvas.setScale(percent / 100.0);
}

void ViewTools::zoomBy(int percent)
{
    // Goes through valueChanged to onSetZoomValue(). The slider keeps the sum within 1 to 200, and
    // at a limit nothing is sent.
    m_slider->setValue(m_slider->value() + percent);
}

void ViewTools::onZoomFit()
{
    m_ground.host.current().viewChanging();
    if (auto* withView = m_ground.host.currentAs<ViewPage>())
        withView->zoomToFit();
    else
        m_ground.canvas.setFitScale();
}

void ViewTools::onZoomOriginal()
{
    // The collage is told directly, so its zoom is set even when the slider already stands at 100.
    if (m_ground.state.page() == Page::Collage) {
        setZoomSliderValue(1.0);
        return m_ground.host.currentAs<ViewPage>()->zoomToOriginal();
    }
    // The slider asks for the zoom only when it moves: at 100 the view stays as it is.
    m_slider->setValue(100);
}

void ViewTools::rotate(bool clockwise)
{
    CRenderViewWidget& canvas = m_ground.canvas;
    if (auto* splash = m_ground.host.currentAs<SplashPage>()) {
        // The angle counts anticlockwise: a clockwise turn takes 0 to 270, and 90 to 360 % 360 =
        // 0. Adding 270 instead of subtracting 90 keeps it from going negative.
        canvas.setRotation((canvas.rotation() + (clockwise ? 270 : 90)) % 360);
        splash->rotate(clockwise);
        return m_parts.workspace.describeFile();
    }
    m_ground.host.current().viewChanging();
    canvas.setRotateAngle((canvas.rotation() + (clockwise ? 270 : 90)) % 360);
    m_ground.state.changed();
}

void ViewTools::stepHistory(bool forwards)
{
    DocumentState& state = m_ground.state;
    using Setter = void (DocumentState::*)(bool);
    // For an undo, `back` enables redo, and `on` disables undo once the page reports that no step
    // is left that way. For a redo the two change places.
    const Setter back = forwards ? &DocumentState::setCanUndo : &DocumentState::setCanRedo;
    const Setter on = forwards ? &DocumentState::setCanRedo : &DocumentState::setCanUndo;
    // The step taken can be taken back; the page says whether it was the last one that way.
    (state.*back)(true);
    if (forwards ? m_ground.host.current().redo() : m_ground.host.current().undo())
        (state.*on)(false);
}

void ViewTools::onCopy()
{
    if (auto* withView = m_ground.host.currentAs<ViewPage>())
        return withView->copy();
    // The canvas holds only what is on the screen; the clipboard gets the whole picture with its edits.
    fetchPicture([](const QImage& picture) { QApplication::clipboard()->setImage(picture); });
}

void ViewTools::onComparewithSrc()
{
    // The same command ends a comparison that is already showing.
    if (m_ground.state.isLocked(Lock::Comparing))
        return onCompareSrcCancel();

    if (auto* splash = m_ground.host.currentAs<SplashPage>()) {
        const QImage after = splash->workingPicture();
        // The colour picture is scaled to the size of the edited one, so that the two match point
        // for point.
        m_compare->setCompareImage(splash->colourPicture().scaled(after.size()), after);
    } else {
        const CRenderViewWidget& canvas = m_ground.canvas;
        m_compare->setCompareImage(canvas.displayPictureOf(m_ground.client.getOriginalImage(m_ground.state.page())),
                                   canvas.displayPicture());
    }
    m_ground.state.setLocked(Lock::Comparing, true);
    m_compare->showFullScreen();
}

void ViewTools::keepKeyWhileComparing(QAction* command)
{
    // With the action added to the compare widget too, its shortcut also works while that widget
    // has the keyboard.
    m_compare->addAction(command);
}

void ViewTools::onCompareSrcCancel()
{
    m_compare->hide();
    m_ground.state.setLocked(Lock::Comparing, false);
    m_ground.hub.resetActiveWindow();
}

// On the colour-splash page `use` runs before this returns; elsewhere it runs after the engine has
// answered. Callers must therefore put all that follows into `use`.
void ViewTools::fetchPicture(std::function<void(const QImage&)> use)
{
    if (auto* splash = m_ground.host.currentAs<SplashPage>())
        return use(splash->workingPicture());
    // There is one slot: a second fetch before the answer replaces the first callback. It is
    // filled before the request goes out, so that the answer finds it.
    m_useFetched = std::move(use);
    m_parts.workspace.beginActivity(Activity::Fetching);
    m_ground.client.doFullScreen(m_ground.state.page());
}

void ViewTools::onUpdateFullScreenImage(const QImage& picture)
{
    // Taking the callback out first means that it runs at most once, and that it may itself start
    // another fetch. An answer that finds no callback, or brings a null picture, still ends the
    // activity.
    const auto use = std::exchange(m_useFetched, {});
    m_parts.workspace.endActivity();
    // The worker rendered the whole picture meanwhile: ask again for what the view shows, at its zoom.
    m_ground.canvas.setScale(m_ground.canvas.view().zoom());
    // The lambda holds its own copies of the callback and the picture, as both locals are gone
    // once this method returns.
    if (use && !picture.isNull())
        m_ground.calls.later([use, picture] { use(picture); });
}

void ViewTools::onShowFullScreen()
{
    fetchPicture([this](const QImage& picture) { showFullScreen(picture); });
}

void ViewTools::showFullScreen(const QImage& picture)
{
    m_fullScreen->setFullScreenImage(picture);
}

bool ViewTools::isFullScreenShown() const
{
    return m_fullScreen->isVisible();
}

void ViewTools::onShowCutDlg()
{
    fetchPicture([this](const QImage& picture) { m_ground.extensions.cropDialog(m_parts.context, picture); });
}

void ViewTools::applyCut(const QImage& picture, const QList<double>& values)
{
    DocumentState& state = m_ground.state;
    CRenderViewWidget& canvas = m_ground.canvas;
    if (picture.isNull())
        return;

    // On the develop pages a crop drops only the history, in the pages and in the state alike, and
    // no reset is asked for here.
    if (isDevelopPage(state.page())) {
        m_ground.host.forEachPage(&ToolPage::clearHistory);
        state.forgetHistory();
    } else {
        m_ground.host.initAdjustment();
    }

    if (auto* splash = m_ground.host.currentAs<SplashPage>()) {
        splash->crop(values);
        m_parts.workspace.describeFile();
    } else {
        // The engine takes one flat list, so the order counts: the origin, the picture's size, the
        // canvas size, the dialog's values and last the rotation. With seven values from the
        // dialog that makes 6 + 7 + 1 = 14 entries.
        QList<double> crop{
            0, 0, double(picture.width()), double(picture.height()), double(canvas.width()), double(canvas.height())};
        crop << values << canvas.rotation();
        // Only now may the rotation be reset, since the list above has just read it; the other way
        // round the engine would always be given 0.
        canvas.setRotation(0);
        m_parts.workspace.beginActivity(Activity::Rendering);
        canvas.setApplyHDR(true);
        m_ground.client.applyCutImage(picture.convertToFormat(QImage::Format_RGB888), crop, state.page());
    }
    // The engine cuts the working picture, except where the page keeps its crops itself.
    if (m_ground.host.currentAs<SplashPage>() || isDevelopPage(state.page()))
        state.edited();
    else
        state.cropped();
}

} // namespace ui
