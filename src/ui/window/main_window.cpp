/*
 * Passes the window's commands and the calls of its views on to the parts held by ui::Editor, and
 * itself handles what concerns the window: size and place, title buttons, dragging, painting and
 * drops. The constructor registers the window as the singleton before it builds the editor; the
 * event handlers reach through m_editor, so the application filter and the first change of window
 * state come after that. Size rests on limits that work on each other: a minimum fitted to the
 * screen, a fixed size when restored by the title button, and a maximum that maximise() sets anew.
 */
#include "ui/window/main_window.h"

#include "client/ip_client.h"
#include "platform/settings.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/keyboard.h"
#include "ui/kit/screen_fit.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/cache_files.h"
#include "ui/window/console_pump.h"
#include "ui/window/editor.h"
#include "ui/window/film_strip.h"
#include "ui/window/image_opener.h"
#include "ui/window/navigator.h"
#include "ui/window/page_switcher.h"
#include "ui/window/popups.h"
#include "ui/window/save_flow.h"
#include "ui/window/selection_marks.h"
#include "ui/window/share_entry.h"
#include "ui/window/view_tools.h"
#include "ui/window/widgets/mid_widget.h"
#include "ui/window/workspace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

constexpr QSize kMinimumSize(1024, 724);
constexpr QSize kRestoredSize(1136, 799);

} // namespace

QSize ui::leastWindowSize(QSize available, QMargins frame)
{
    return windowSizeOnScreen(kMinimumSize, available, frame);
}

// A window of 1136 x 799 on a free area of 1920 x 1040 at (0, 0) gets the corner (392, 120): half
// of 784 and half of 241, rounded down.
QPoint ui::restoredWindowPlace(QSize window, QRect available, QMargins frame)
{
    // Half the room that the window leaves, as the frame's corner, but never with the frame off the screen.
    const QPoint corner = available.topLeft() +
                          QPoint((available.width() - window.width()) / 2, (available.height() - window.height()) / 2);
    return frameOnScreen(QRect(corner, window.grownBy(frame)), available).topLeft();
}

// Cuts the frame picture into nine pairs of target and source rectangles, so that the corners keep
// their size and the rest stretches. In a window 799 high the left edge runs from 194 to 745,
// which is 799 - 54, and so is 551 high, or 799 - 248. The corners' sources leave out a margin of
// the picture: 12 at the left and right, 30 above and 22 below. Both sizes are in
// device-independent pixels.
QList<std::pair<QRect, QRect>> ui::windowFramePieces(QSize window, QSize picture)
{
    const int w = window.width();
    const int h = window.height();
    const int iw = picture.width();
    const int ih = picture.height();
    // The edges and the middle do not all start where the corners end.
    return {
        {{0, 0, 87, 194}, {12, 30, 87, 194}},                         // top left
        {{w - 87, 0, 87, 194}, {iw - 99, 30, 87, 194}},               // top right
        {{0, h - 54, 87, 54}, {12, ih - 76, 87, 54}},                 // bottom left
        {{w - 87, h - 54, 87, 54}, {iw - 99, ih - 76, 87, 54}},       // bottom right
        {{87, 0, w - 174, 194}, {87, 30, iw - 174, 194}},             // top edge
        {{87, h - 54, w - 174, 54}, {87, ih - 76, iw - 198, 54}},     // bottom edge
        {{0, 194, 87, h - 248}, {12, 224, 87, ih - 248}},             // left edge
        {{w - 87, 194, 87, h - 248}, {iw - 99, 194, 87, ih - 248}},   // right edge
        {{87, 194, w - 174, h - 248}, {87, 194, iw - 174, ih - 248}}, // centre
    };
}

void ui::maximise(QWidget& window)
{
    // After onShowMax() the maximum may still be the fixed restored size, which would hold the
    // window small. The screen's free area replaces it before the window is maximised.
    if (const QScreen* shownOn = window.screen())
        window.setMaximumSize(shownOn->availableGeometry().size());
    window.showMaximized();
}

CMainWindow::CMainWindow(IPE::CIPClient& client, ui::Extensions extensions)
{
    setObjectName("MainWindow");
    setWindowTitle(tr("velmora") + "[*]");
    setWindowIcon(ui::skinIcon("Other/windowIcon"));
    // There is no window handle yet, so this first fit counts no frame. It is done again from
    // event() once the frame's margins are known.
    fitLeastSizeToScreen();
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::ClickFocus);
    // Set before the editor is built, so that the views and panels made with it can find the
    // window.
    CSingleton::getSingleton()->setCMainWindow(this);

    m_editor = std::make_unique<ui::Editor>(*this, client, std::move(extensions));
    m_editor->start();
    m_console = ui::ConsolePump::startIfConfigured(client.getBase());

    connect(&m_editor->canvas, &CRenderViewWidget::dropData, this, &CMainWindow::onDropUpdate);
    connect(CSignalPool::getSingleton(), &CSignalPool::signalShowActNewBuild, this, &CMainWindow::onSetActMergeEnable);
    ui::followSkin(this, [this] { update(); });
    setUpTitleButtons();
    // The filter uses m_editor, so it is installed after the editor exists and removed first in
    // the destructor.
    qApp->installEventFilter(this);

    restoreState(settings::layout.get());
    // The stored geometry is not taken: the window always starts maximised, at the top-left corner of the screen.
    // Restored by the desktop's own controls it takes the restored size, as far as the screen holds it.
    const QSize available = screen() ? screen()->availableGeometry().size() : QSize();
    // On a free area of 1280 x 720 this gives 1136 x 720. Without a screen the full restored size
    // is taken.
    resize(available.isEmpty() ? kRestoredSize : kRestoredSize.boundedTo(available));
    move(0, 0); // with its frame
    // This raises a WindowStateChange, whose handler uses m_editor and its title buttons, so both
    // must be there by now.
    setWindowState(Qt::WindowMaximized);
}

CMainWindow::~CMainWindow()
{
    // From here on no event of the application may reach eventFilter(), since the editor is being
    // stopped.
    qApp->removeEventFilter(this);
    m_editor->stop();
    // The views and panels go while this is still the hub that they know.
    delete takeCentralWidget();
    CSingleton::getSingleton()->setCMainWindow(nullptr);
    ui::removeOffloadCaches();
    ui::emptyPreviewCache();
}

// Runs at the start and again on each change of window state, to change the middle button's face.
void CMainWindow::setUpTitleButtons()
{
    const auto dress = [](QPushButton* button, const QString& name, const QString& caption) {
        const QString stem = "main/" + name;
        ui::setFaces(button, {.normal = stem + "_default", .hover = stem + "_hover", .pressed = stem + "_pressed"},
                     caption);
    };
    const ui::WindowForm& form = m_editor->form;
    dress(form.minBtn, "min", tr("Minimize"));
    dress(form.maxBtn, isMaximized() ? "normal" : "max", tr("Zoom"));
    dress(form.closeBtn, "close", tr("Close"));
    // Qt::UniqueConnection keeps the repeated calls from adding connections. Without it a click
    // after one change of state would run onShowMax() twice, undoing itself.
    connect(form.minBtn, &QPushButton::clicked, this, &QWidget::showMinimized, Qt::UniqueConnection);
    connect(form.maxBtn, &QPushButton::clicked, this, &CMainWindow::onShowMax, Qt::UniqueConnection);
    connect(form.closeBtn, &QPushButton::clicked, this, &QWidget::close, Qt::UniqueConnection);
}

const ui::DocumentState& CMainWindow::state() const
{
    // The editor is made once and lives as long as the window, and so does this reference.
    return m_editor->state;
}

void CMainWindow::openDir(const QString& folder)
{
    m_editor->opener->openDir(folder);
}

IPE::E_TOOL_PAGE CMainWindow::getToolPage() const
{
    return m_editor->state.page();
}

QString CMainWindow::getCurrentFile() const
{
    return m_editor->state.path();
}

int CMainWindow::getIquality() const
{
    return settings::quality.get();
}

void CMainWindow::setToApply(bool toApply)
{
    if (toApply)
        m_editor->state.edited();
    else
        m_editor->state.discarded();
}

void CMainWindow::setMainWindowModified(bool modified)
{
    if (modified)
        m_editor->state.changed();
    else
        m_editor->state.saved();
}

void CMainWindow::markEdited()
{
    m_editor->state.edited();
}

void CMainWindow::enabledUndo(bool enabled)
{
    m_editor->state.setCanUndo(enabled);
}

void CMainWindow::enabledRedo(bool enabled)
{
    m_editor->state.setCanRedo(enabled);
}

void CMainWindow::enabledActSaveAs(bool)
{
    // A view that is being emptied may not be the current page's, so the page is asked.
    m_editor->refresh();
}

void CMainWindow::showWaitMsg()
{
    // A running activity is left as it is: no rendering activity is begun over it.
    // enableRightTabWidge() ends the activity, whichever it is.
    if (!m_editor->state.isBusy())
        m_editor->workspace->beginActivity(ui::Activity::Rendering);
}

void CMainWindow::setSwitchingToolBar(bool switching)
{
    m_editor->state.setSwitching(switching);
}

void CMainWindow::setZoomSliderValue(double scale)
{
    m_editor->view->setZoomSliderValue(scale);
}

void CMainWindow::hideImageInfo()
{
    m_editor->popups->hideImageInfo();
}

void CMainWindow::hideDialog()
{
    // The page may be null, in which case there is nothing to close.
    if (ui::ToolPage* collage = m_editor->host.page(ui::Page::Collage))
        collage->closePopups();
}

void CMainWindow::resetActiveWindow()
{
    // Used after a file dialog closes, so that the keyboard goes to this window again.
    activateWindow();
    setFocus();
}

void CMainWindow::resetAdjustMask()
{
    m_editor->host.fitMask();
}

void CMainWindow::setCopy()
{
    m_editor->view->onCopy();
}

void CMainWindow::coverImageFile()
{
    m_editor->saving->coverImageFile();
}

void CMainWindow::onDropUpdate(const QStringList& paths)
{
    // A notice must not keep the program that the drop came from waiting.
    m_editor->later([this, paths] { m_editor->opener->onDropUpdate(paths); });
}

void CMainWindow::onDropUpdateforColorSplesh(const QStringList& paths)
{
    // Deferred like the drop on the window. The paths are captured by value, because the caller's
    // list may be gone when the call is made.
    m_editor->later([this, paths] { m_editor->opener->onDropOnSplash(paths); });
}

void CMainWindow::onZoomFit()
{
    m_editor->view->onZoomFit();
}

QSlider* CMainWindow::getZoomSlider() const
{
    return m_editor->form.middle->m_pZoomSlider;
}

void CMainWindow::applyCut(const QImage& picture, const QList<double>& values)
{
    m_editor->view->applyCut(picture, values);
}

void CMainWindow::doCut()
{
    setMainWindowModified(true);
    m_editor->canvas.showCut();
}

int CMainWindow::getCurrentPrecsize() const
{
    return settings::precision.get();
}

void CMainWindow::enableRightTabWidge()
{
    m_editor->workspace->endActivity();
}

void CMainWindow::disableToolBar(bool disabled)
{
    m_editor->state.setLocked(ui::Lock::Merging, disabled);
}

void CMainWindow::setClearHDRAllActEnabled(bool enabled)
{
    m_editor->state.setCanClearSources(enabled);
}

void CMainWindow::initAdjust()
{
    m_editor->host.initAdjustment();
    m_editor->refresh();
}

void CMainWindow::clearGouGouList()
{
    m_editor->marks->clear();
}

void CMainWindow::cancelSingleGouGou(const QString& path)
{
    m_editor->marks->unmark(path);
}

void CMainWindow::setIfImageJoint(ui::CollageLayout layout)
{
    m_editor->state.editCollage([&](ui::CollageState& collage) { collage.layout = layout; });
}

void CMainWindow::setSpliceChooseLabel(const QStringList& paths)
{
    m_editor->marks->setSpliceChooseLabel(paths);
}

std::pair<QImage, QString> CMainWindow::photoForCell()
{
    // The navigator chooses the path, and the image is the strip's thumbnail for that path, not
    // the photo at full size.
    const QString path = m_editor->navigator->photoForCells();
    return {m_editor->strip->thumbnail(path), path};
}

void CMainWindow::setToolBarForSplice(bool zoomable)
{
    // Sets all three flags at once, so it overrides what setZoomFitEnabled() and
    // setZoomOriginalEnabled() set earlier. A caller that wants them to differ must call those two
    // afterwards.
    m_editor->state.editCollage(
        [&](ui::CollageState& collage) { collage.canZoom = collage.canFit = collage.canShowOriginal = zoomable; });
    // The collage's photos changed, which the commands ask its view about.
    m_editor->refresh();
}

void CMainWindow::setZoomFitEnabled(bool enabled)
{
    m_editor->state.editCollage([&](ui::CollageState& collage) { collage.canFit = enabled; });
}

void CMainWindow::setZoomOriginalEnabled(bool enabled)
{
    m_editor->state.editCollage([&](ui::CollageState& collage) { collage.canShowOriginal = enabled; });
}

void CMainWindow::setShareEnabled(bool enabled)
{
    // The sense is turned round: enabling sharing takes the lock off.
    m_editor->state.setLocked(ui::Lock::Sharing, !enabled);
}

void CMainWindow::showSettings()
{
    m_editor->popups->showSettings();
}

// Switches the window itself between maximised and normal, not the picture's zoom. Unlike
// onShowMax() it fixes no size and leaves the place to showNormal().
void CMainWindow::onShowZoom()
{
    if (isMaximized())
        showNormal();
    else
        ui::maximise(*this);
}

void CMainWindow::showPage(ui::Page page)
{
    m_editor->switcher->request(page);
}

void CMainWindow::onOpenFile()
{
    m_editor->opener->onOpenFile();
}

void CMainWindow::onOpenDir()
{
    m_editor->opener->onOpenDir();
}

void CMainWindow::onAddFiles()
{
    m_editor->opener->onAddFiles();
}

void CMainWindow::onsaveFileAs()
{
    m_editor->saving->onsaveFileAs();
}

void CMainWindow::onShare()
{
    m_editor->share->onShare();
}

void CMainWindow::onCopy()
{
    m_editor->view->onCopy();
}

void CMainWindow::onRotateClockwise()
{
    m_editor->view->rotate(true);
}

void CMainWindow::onRotateCounterClockwise()
{
    m_editor->view->rotate(false);
}

void CMainWindow::onPreviousImage()
{
    m_editor->navigator->step(-1);
}

void CMainWindow::onNextImage()
{
    m_editor->navigator->step(1);
}

void CMainWindow::onUndo()
{
    m_editor->view->stepHistory(false);
}

void CMainWindow::onRedo()
{
    m_editor->view->stepHistory(true);
}

void CMainWindow::onShowCutDlg()
{
    m_editor->view->onShowCutDlg();
}

void CMainWindow::onZoomOriginal()
{
    m_editor->view->onZoomOriginal();
}

// This and onMinSize() change the picture's zoom by one step up or down; the window keeps its
// size.
void CMainWindow::onMaxSize()
{
    m_editor->view->zoomBy(ui::ViewTools::kZoomStep);
}

void CMainWindow::onMinSize()
{
    m_editor->view->zoomBy(-ui::ViewTools::kZoomStep);
}

void CMainWindow::onShowFullScreen()
{
    m_editor->view->onShowFullScreen();
}

void CMainWindow::onComparewithSrc()
{
    m_editor->view->onComparewithSrc();
}

void CMainWindow::onMergeToHDR()
{
    m_editor->marks->onMergeToHDR();
}

void CMainWindow::onClearHDR()
{
    m_editor->marks->onClearHDR();
}

void CMainWindow::onNewSplice()
{
    m_editor->marks->onNewSplice();
}

void CMainWindow::onSetActMergeEnable(bool hasPicture)
{
    // A collage that reports while another page is shown is not the one that New Collage would start over.
    if (m_editor->state.page() != ui::Page::Collage)
        return;
    m_editor->state.editCollage([&](ui::CollageState& collage) { collage.canStartNew = hasPicture; });
}

void CMainWindow::checkIsSave_WhenMergeToHDR()
{
    // The merge is started by the continuation, so nothing here may count on its having begun when
    // saveTips() returns.
    m_editor->saving->saveTips(SaveQuestion::SwitchToHdr, [this] { m_editor->sources.startMerge(); });
}

void CMainWindow::hideMergeHDRUI(bool hide)
{
    m_editor->sources.setShown(!hide);
}

void CMainWindow::onHelp()
{
    m_editor->popups->onHelp();
}

void CMainWindow::onHomePage()
{
    m_editor->popups->onHomePage();
}

void CMainWindow::showInfo()
{
    m_editor->popups->showInfo();
}

void CMainWindow::onShowImageInfo()
{
    m_editor->popups->onShowImageInfo();
}

void CMainWindow::skinChanging()
{
    m_editor->popups->skinChanging();
}

void CMainWindow::onStyleComboGrayActivated()
{
    ui::Popups::chooseSkin(true);
}

void CMainWindow::onStyleComboBlackActivated()
{
    ui::Popups::chooseSkin(false);
}

void CMainWindow::onShowMinimize()
{
    showMinimized();
}

void CMainWindow::onShowMax()
{
    if (!isMaximized())
        return ui::maximise(*this);
    // Restored by the window's own controls, it takes the fixed restored size in the middle of the screen, and
    // never more than the screen holds.
    showNormal();
    // The steps follow showNormal(), because the size and place set here are those of the normal
    // state. The window must have been shown before, or windowHandle() would be null.
    const QRect desktop = screen()->availableGeometry();
    const QMargins frame = windowHandle()->frameMargins();
    const QSize restored = ui::windowSizeOnScreen(kRestoredSize, desktop.size(), frame);
    // Makes the minimum equal the maximum, which fitLeastSizeToScreen() and keepOnScreen() take as
    // the sign of a fixed size. They then leave the minimum alone and replace the size as a whole.
    setFixedSize(restored);
    move(ui::restoredWindowPlace(restored, desktop, frame));
}

// Moves the window, and shrinks it if need be, until its frame lies on the screen. It needs a
// window handle, so it is called only while the window is visible.
void CMainWindow::keepOnScreen()
{
    const QMargins frame = windowHandle()->frameMargins();
    // pos() is the frame's corner, but size() leaves the frame out, so the margins are added here
    // and taken off again below. With a title bar of 30 and no other margin, 1024 x 724 is checked
    // as 1024 x 754.
    const QRect outer = ui::frameOnScreen(QRect(pos(), size().grownBy(frame)), screen()->availableGeometry());
    if (const QSize inside = outer.size().shrunkBy(frame); inside != size()) {
        // A plain resize() cannot leave the limits of a fixed size, so these are moved along with
        // it.
        if (minimumSize() == maximumSize())
            setFixedSize(inside);
        else
            resize(inside);
    }
    move(outer.topLeft());
}

void CMainWindow::showBottomWidget(bool shown)
{
    m_editor->strip->showBottomWidget(shown);
}

void CMainWindow::onHideBottomWidget()
{
    m_editor->popups->hideAll();
    // isHidden() tells whether the row itself was hidden, whereas isVisible() would also be false
    // whenever the window around it is not shown.
    showBottomWidget(m_editor->form.stripRow->isHidden());
}

void CMainWindow::onHideAdjustWidget()
{
    m_editor->host.setVisible(!m_editor->host.isVisible());
}

void CMainWindow::onShowDisTip()
{
    m_editor->workspace->onShowDisTip();
}

int CMainWindow::getAdjustCurrentTabIndex() const
{
    // Indexed by page.
    constexpr int kTabs[] = {0, 3, 2, 5, 1, 4, 8, 6, 7, 9};
    // Page values from 0 to 9 have an entry: the page of value 1 gives 3, that of value 4 gives 1.
    // The order follows the Page enum, so a page added to it or moved needs its entry here, or the
    // lookup gives another tab or reads past the end.
    return kTabs[int(m_editor->state.page())];
}

int CMainWindow::isJointPage() const
{
    // The plain number of the enum value, so callers that compare it depend on the order of
    // CollageLayout.
    return int(m_editor->state.collage().layout);
}

void CMainWindow::setUndo_RedoDisabled()
{
    m_editor->state.forgetHistory();
}

bool CMainWindow::showFXBlendWidget() const
{
    return m_editor->host.current().showsBlendSlider();
}

void CMainWindow::setFxBelndWidgetShow(bool show)
{
    m_editor->canvas.setFxBelndWidgetShow(show);
}

void CMainWindow::getImageCutParam(QVector4D& crop, bool& hasCrop) const
{
    m_editor->canvas.getImageCutParam(crop, hasCrop);
}

// True while the colour-splash page has no picture, and also when there is no such page.
bool CMainWindow::getColorSpleshImg() const
{
    const auto* splash = m_editor->host.page<ui::ViewPage>(ui::Page::ColourSplash);
    return !splash || !splash->hasPicture();
}

// Sets the smallest size for the current screen and frame, and brings a normal, visible window
// back on the screen. event() calls it often, so it works only when one of the two has changed.
void CMainWindow::fitLeastSizeToScreen()
{
    const QScreen* shownOn = screen();
    // The desktop's frame, known once the window is shown, takes its part of the screen too.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize available = shownOn ? shownOn->availableGeometry().size() : QSize();
    if (m_fittedTo == std::pair(frame, available))
        return;
    // Stored before anything is resized or moved: the Move event that keepOnScreen() can cause
    // leads back here, and the equal pair then ends the call at once.
    m_fittedTo = {frame, available};
    // A size held fixed, restored or while busy, keeps its own limits.
    if (minimumSize() != maximumSize())
        setMinimumSize(ui::leastWindowSize(available, frame));
    if (!isMaximized() && !isFullScreen() && isVisible())
        keepOnScreen();
}

bool CMainWindow::event(QEvent* event)
{
    // These events can come with another screen or other frame margins. Where neither has changed,
    // the call costs one comparison.
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowStateChange: fitLeastSizeToScreen(); break;
    default: break;
    }
    return QMainWindow::event(event);
}

// Installed on the application, so it sees the events of other windows and widgets too. A true
// result ends an event before its receiver gets it, which only the key branch can cause.
bool CMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Each press comes to its window once, before any widget sees it.
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
        // isWindowType() holds for a QWindow and not for a widget. The press may belong to another
        // window, such as a pop-up, so the page is given the position on the screen.
        if (const auto* mouse = static_cast<QMouseEvent*>(event); mouse->button() == Qt::LeftButton)
            m_editor->host.current().pressedAt(mouse->globalPosition().toPoint());
    }
    // Before the panels, some of which end the keys that no control takes.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget())
        return ui::pressFocusedButton(*this, *static_cast<QKeyEvent*>(event));
    return false;
}

bool CMainWindow::isInDragBand(const QMouseEvent& event) const
{
    // Counted from the top of the central widget: 5 to 22 are inside, 4 and 23 are not. The check
    // suits presses and double clicks; a move event reports no button of its own and would fail
    // it.
    const int y = event.position().toPoint().y() - centralWidget()->y();
    return event.button() == Qt::LeftButton && y >= 5 && y <= 22 && cursor().shape() == Qt::ArrowCursor;
}

void CMainWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        hideImageInfo();
    m_editor->host.current().windowPressed();
    m_dragOffset.reset();
    // Measured from the frame's corner, which is what move() takes. With the corner at (100, 50)
    // and a press at (300, 60) the offset is (200, 10), and a pointer at (310, 80) puts the corner
    // at (110, 70).
    if (isInDragBand(*event))
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CMainWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragOffset)
        return;
    // Once the desktop has taken over the move, the offset is dropped so that the two do not both
    // move the window. Where it declines, the window follows the pointer here, event by event.
    if (windowHandle()->startSystemMove())
        m_dragOffset.reset();
    else
        move(event->globalPosition().toPoint() - *m_dragOffset);
}

void CMainWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_dragOffset.reset();
}

void CMainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click arrives here and not in mousePressEvent(), so it sets no
    // drag offset.
    if (isInDragBand(*event))
        onShowMax();
}

void CMainWindow::paintEvent(QPaintEvent*)
{
    const QPixmap frame = ui::skinPixmap("main/windowFram");
    QPainter painter(this);
    for (const auto& [target, source] : ui::windowFramePieces(size(), frame.deviceIndependentSize().toSize())) {
        // The pieces are in device-independent pixels, but the source rectangle is read in the
        // pixmap's own. At a ratio of 2, (12, 30, 87, 194) becomes (24, 60, 174, 388); the target
        // needs no scaling.
        const qreal scale = frame.devicePixelRatio();
        painter.drawPixmap(
            target, frame,
            QRectF(source.x() * scale, source.y() * scale, source.width() * scale, source.height() * scale));
    }
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    // A false answer ignores the event, and the window stays open.
    event->setAccepted(m_editor->saving->requestClose());
}

void CMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // The text page's pop-ups float over the window; the collage's tools lie inside its view and stay.
        constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (m_editor->state.page() == ui::Page::Text && (windowState() & kNotNormal))
            m_editor->host.current().closePopups();
        // isMaximized() has its new value by now, so the middle button gets the face for what a
        // click will do next.
        setUpTitleButtons();
    }
}

// While the canvas is shown it takes the drops itself, and the rest of the window takes none.
void CMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Taken whatever the drag carries; the pictures are picked out in dropEvent().
    event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event)
{
    if (!m_editor->canvas.isVisible())
        onDropUpdate(ui::droppedPictures(*event->mimeData()));
}
