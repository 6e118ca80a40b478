/*
 * Shows the splash picture and turns mouse, wheel, key and panel signals into strokes, panning and
 * zooming. View positions become working-copy pixels through pictureRect() and m_scale, which both
 * drawing and painting use, so the two stay aligned when either value changes. A drag lives in
 * m_dragPoint: press sets it, move advances it and release clears it, while isPanning() decides
 * whether it paints or pans. A stroke is a run of paintLine() calls that endStroke() must close,
 * or it would not become a history step of its own. Slow work first shows a wait text, since it
 * blocks the event loop.
 */
#include "ui/tools/splash/splash_view.h"

#include "ui/canvas/wait_display.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/picture_save.h"
#include "ui/kit/right_key_widget.h"
#include "ui/kit/skin.h"
#include "ui/tools/splash/splash_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

// The floor keeps the divisions by m_scale in paintLine() away from zero.
constexpr double kSmallestScale = 0.01;
constexpr int kWheelPercent = 5;

// The result is negative when the inner size is the larger: 1000 wide in a view of 800 starts at
// -100.
QPoint centred(QSize inner, QSize outer)
{
    return {(outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2};
}

} // namespace

CColorSpleshViewWidget::CColorSpleshViewWidget(IEditorHub& hub, CColorSplesh& panel, QWidget* parent)
    : QWidget(parent), m_hub(hub), m_panel(panel), m_wait(new ui::WaitDisplay(this)),
      m_copyPopup(new CRightKeyWidget(this))
{
    setObjectName("m_pColorSpleshViewWidget");
    // With this attribute Qt does not clear the background, so paintEvent() has to fill the
    // exposed area itself before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    setFocusPolicy(Qt::WheelFocus);

    m_previewTimer.setSingleShot(true);
    m_previewTimer.setInterval(60ms);
    connect(&m_previewTimer, &QTimer::timeout, this, [this] { showBrushPreview({}); });
    connect(m_copyPopup, &CRightKeyWidget::signalCopyImage, this, &CColorSpleshViewWidget::onCopyImage);
    connectPanel();
    m_panel.disabled();
}

void CColorSpleshViewWidget::connectPanel()
{
    connect(&m_panel, &CColorSplesh::signalBeforOrNext, this, [this](ColorVer ver) {
        m_colorVer = ver;
        update();
    });
    connect(&m_panel, &CColorSplesh::signalEllipseParaChange, this, [this](int diameter, int softness, int opacity) {
        m_brush = {diameter, softness, opacity};
        updateCursor();
    });
    connect(&m_panel, &CColorSplesh::sigUpdateBrushWidget, this, [this](const QPixmap& brush, bool brief) {
        // This call stops the timer, so the start for a brief preview has to come after it. A run
        // of brief previews thus keeps the brush in view until 60 ms after the last.
        showBrushPreview(brush);
        if (brief)
            m_previewTimer.start();
    });
    connect(&m_panel, &CColorSplesh::sigStopBrushWidget, this, [this] { showBrushPreview({}); });
    connect(&m_panel, &CColorSplesh::sigSelectPaintObject, this, [this](int object) {
        // Must run before m_paintObject changes: from then on isPanning() is true, and the release
        // of the button would no longer end the stroke.
        if (m_dragPoint && !isPanning() && object == PAINT_OBJECT_PAN)
            endStroke();
        m_paintObject = PaintObject(object);
        updateCursor();
        if (isVisible())
            setFocus();
    });
    connect(&m_panel, &CColorSplesh::signalClearBtnClicked, this, [this] {
        m_picture.clear();
        historyChanged();
    });
}

// Resets the drag, placeholder and wait text along with the picture, so that a drag begun on the
// old photo cannot go on painting the new one. A null image takes the same path but stops with the
// panel disabled and the document not marked as edited.
void CColorSpleshViewWidget::setCurrentShowImg(const QImage& image)
{
    m_picture = ui::SplashPicture(image);
    m_placeholder = {};
    m_dragPoint.reset();
    m_wait->showActivity({});
    m_panel.init();
    historyChanged();
    m_hub.enabledActSaveAs(!image.isNull());
    if (image.isNull())
        return m_panel.disabled();

    // Turning the photo grey is an edit already.
    markModified();
    m_panel.enabled();
    zoomToFit();
}

void CColorSpleshViewWidget::setRenderImageAndPoint(const QImage& image, QPoint position)
{
    // Has to come first, because it also clears the placeholder and the wait text that are set
    // below.
    setCurrentShowImg({});
    m_placeholder = image;
    m_placeholderPosition = position;
    m_wait->showActivity(tr("Load Color Splash ..."));
}

void CColorSpleshViewWidget::setMapChangeImage(const QImage& thumbnail)
{
    // A thumbnail of 100 x 50 in a view of 400 x 400 becomes 400 x 200 and lies at (0, 100).
    const QImage enlarged = thumbnail.isNull() ? thumbnail : thumbnail.scaled(size(), Qt::KeepAspectRatio);
    setRenderImageAndPoint(enlarged, centred(enlarged.size(), size()));
}

// Also centres the picture again and ends the fitted state, which is why zoomToFit() sets m_fitted
// after calling this.
void CColorSpleshViewWidget::setScaled(double scale)
{
    m_scale = std::max(scale, kSmallestScale);
    m_fitted = false;
    m_pan = {};
    update();
}

void CColorSpleshViewWidget::zoomToFit()
{
    if (m_picture.isNull())
        return;
    setScaled(getFitScale());
    m_fitted = true;
    m_hub.setZoomSliderValue(m_scale);
}

// The smaller ratio lets both sides fit, and the limit of 1 keeps small pictures from being
// enlarged. A working copy of 2000 x 1000 in a view of 800 x 600 gives min(0.4, 0.6, 1) = 0.4.
double CColorSpleshViewWidget::getFitScale() const
{
    const QSizeF working = m_picture.size();
    return m_picture.isNull() ? 1 : std::min({width() / working.width(), height() / working.height(), 1.0});
}

QRect CColorSpleshViewWidget::pictureRect() const
{
    // At least one pixel each way, so that a very thin picture at a small scale does not round
    // away to nothing.
    const QSize shown = (m_picture.size() * m_scale).expandedTo({1, 1});
    return {centred(shown, size()) + m_pan, shown};
}

void CColorSpleshViewWidget::undo()
{
    m_picture.undo();
    historyChanged();
}

void CColorSpleshViewWidget::redo()
{
    m_picture.redo();
    historyChanged();
}

void CColorSpleshViewWidget::rotate(bool clockwise)
{
    if (m_picture.isNull())
        return;
    m_picture.turn(clockwise);
    m_hub.setMainWindowModified(true);
    zoomToFit();
}

QImage CColorSpleshViewWidget::getCutImage()
{
    showWait(tr("Getting image ..."));
    const QImage result = m_picture.workingResult();
    m_wait->showActivity({});
    return result;
}

void CColorSpleshViewWidget::onCutFinished(const QList<double>& data)
{
    if (m_picture.isNull())
        return;
    // Set before showWait(), whose immediate repaint draws the dimmed page. The updates requested
    // further down are painted after the return, when the flag has its old value again.
    const QScopedValueRollback dimmed(m_dimmed, true);
    showWait(tr("Applying crop ..."));
    m_picture.crop(data);
    m_wait->showActivity({});
    historyChanged();
    zoomToFit();
}

bool CColorSpleshViewWidget::saveColorSplesh(const QString& path, int quality, bool answering, QString* error)
{
    return ui::savePicture(getSaveImage(), path, quality, m_hub.getCurrentFile(),
                           answering ? ui::QualityFor::EveryFormat : ui::QualityFor::Jpeg, error);
}

void CColorSpleshViewWidget::onCopyImage()
{
    if (!m_picture.isNull())
        QApplication::clipboard()->setImage(getSaveImage());
}

void CColorSpleshViewWidget::showWait(const QString& text)
{
    m_wait->showActivity(text);
    // Painted at once, as an update() would wait for the event loop and so appear only after the
    // work it announces.
    repaint();
}

void CColorSpleshViewWidget::showBrushPreview(const QPixmap& brush)
{
    // Otherwise the timer of an earlier brief preview could remove this one too soon. A null
    // pixmap hides the preview.
    m_previewTimer.stop();
    m_brushPreview = brush;
    update();
}

void CColorSpleshViewWidget::markModified()
{
    m_hub.markEdited();
}

void CColorSpleshViewWidget::setPhotosInStrip(bool photos)
{
    // The flag matters only to the hint of the empty page, so nothing is redrawn while a photo is
    // shown or when the value stays the same.
    if (std::exchange(m_photosInStrip, photos) != photos && m_picture.isNull())
        update();
}

void CColorSpleshViewWidget::historyChanged()
{
    m_hub.showHistory(m_picture.canUndo(), m_picture.canRedo());
    update();
}

void CColorSpleshViewWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), ui::colours().backdrop);
    if (m_picture.isNull()) {
        // Without a photo, nor one on its way, the page says how to get one, as the other pages do.
        if (m_placeholder.isNull() && m_wait->text().isEmpty())
            ui::paintEmptyHint(painter, rect(), m_photosInStrip);
        return painter.drawImage(m_placeholderPosition, m_placeholder);
    }

    paintPicture(painter, event->rect());
    if (!m_brushPreview.isNull()) {
        const QPixmap backdrop = ui::skinPixmap("/ColorSplesh/ban1");
        painter.drawPixmap(centred(backdrop.deviceIndependentSize().toSize(), size()), backdrop);
        painter.drawPixmap(centred(m_brushPreview.size(), size()), m_brushPreview);
    }
    if (m_dimmed)
        painter.fillRect(rect(), QColor(35, 35, 35, 220));
}

void CColorSpleshViewWidget::paintPicture(QPainter& painter, const QRect& exposed) const
{
    // Only what is exposed is composed, in pixels of the screen.
    const double ratio = devicePixelRatioF();
    const QRect shown = pictureRect();
    const QSize whole = shown.size() * ratio;
    // With a ratio of 2, the picture at (-100, 0) and an exposed area of 50 x 30 at (10, 20), this
    // is 100 x 60 at (220, 40) in screen pixels of the whole picture. One pixel more on each side
    // covers rounding, and the cut to `whole` keeps what render() demands of its area.
    const QRectF wanted((exposed.topLeft() - shown.topLeft()).toPointF() * ratio, exposed.size().toSizeF() * ratio);
    const QRect area = wanted.toAlignedRect().adjusted(-1, -1, 1, 1) & QRect(QPoint(), whole);
    if (area.isEmpty())
        return;
    QImage part = m_picture.render(whole, area, m_colorVer);
    part.setDevicePixelRatio(ratio);
    // The way back to view units. In the example above, (-200, 0) + (219, 39) halved gives (9.5,
    // 19.5), which is the exposed corner less the extra pixel.
    painter.drawImage((shown.topLeft() * ratio + area.topLeft()).toPointF() / ratio, part);
}

void CColorSpleshViewWidget::resizeEvent(QResizeEvent*)
{
    m_wait->place();
    // With a photo open, a resize therefore replaces a zoom or pan chosen by hand.
    zoomToFit();
}

void CColorSpleshViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_picture.isNull())
        return;
    if (event->button() == Qt::RightButton) {
        // The pop-up would take the release that ends a stroke.
        if (!m_dragPoint)
            m_copyPopup->show(event->globalPosition().toPoint());
        return;
    }
    m_panel.clearSursor();
    if (event->button() == Qt::LeftButton) {
        // The press itself paints nothing; the first stamp comes with the move or the release.
        m_dragPoint = event->pos();
        updateCursor();
    }
}

void CColorSpleshViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragPoint)
        return;
    // Takes the last position and stores the new one in one step, so that successive segments join
    // without a gap.
    const QPoint from = std::exchange(*m_dragPoint, event->pos());
    if (isPanning())
        pan(event->pos() - from);
    else
        paintLine(from, event->pos());
}

void CColorSpleshViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragPoint)
        return;
    m_dragPoint.reset();
    if (!isPanning()) {
        // Makes a click without any movement leave a stamp too. It has to precede endStroke() to
        // belong to the same history step.
        paintLine(event->pos(), event->pos());
        endStroke();
    }
    updateCursor();
}

// Converts from the view to the working copy, the brush included, so that a stroke looks equally
// wide at any zoom. At scale 0.4 with the picture at (0, 100), the view point (200, 200) is pixel
// (500, 250) and a diameter of 40 becomes 100. The touched area is mapped back and widened by two
// pixels against rounding, so only that part is redrawn.
void CColorSpleshViewWidget::paintLine(QPoint from, QPoint to)
{
    const QPoint origin = pictureRect().topLeft();
    ui::Brush brush = m_brush;
    brush.diameter = int(brush.diameter / m_scale);
    const QRectF touched = m_picture.paint((from - origin) / m_scale, (to - origin) / m_scale, brush, m_paintObject);
    const QRectF inView(origin + touched.topLeft() * m_scale, touched.size() * m_scale);
    update(inView.toAlignedRect().adjusted(-2, -2, 2, 2));
    markModified();
}

void CColorSpleshViewWidget::endStroke()
{
    m_picture.endStroke();
    historyChanged();
}

void CColorSpleshViewWidget::pan(QPoint offset)
{
    if (m_fitted || m_scale < getFitScale())
        return;
    // An edge of the picture can be brought as far as the middle of the view.
    const auto along = [](int wanted, int picture, int view) {
        // For a picture 1000 wide in a view of 800, a wanted offset of 700 is held at 500, which
        // puts the left edge at -100 + 500 = 400. A side shorter than the view stays centred.
        return picture < view ? 0 : std::clamp(wanted, -picture / 2, picture / 2);
    };
    const QSize shown = pictureRect().size();
    const QPoint wanted = m_pan + offset;
    m_pan = {along(wanted.x(), shown.width(), width()), along(wanted.y(), shown.height(), height())};
    update();
}

void CColorSpleshViewWidget::wheelEvent(QWheelEvent* event)
{
    if (m_picture.isNull())
        return;
    // Fine wheels and touchpads send parts of a step, so the rest is carried over. Three turns of
    // 50 make 150: one step of 120 is reported as 5 percent, and 30 remain.
    m_wheelRest += event->angleDelta().y();
    const int steps = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest %= QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        emit zoomStepped(steps * kWheelPercent);
}

void CColorSpleshViewWidget::keyPressEvent(QKeyEvent* event)
{
    // A held key repeats as pairs of release and press, which would switch panning off and on
    // during a drag.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        setSpaceDown(true);
}

void CColorSpleshViewWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        setSpaceDown(false);
}

void CColorSpleshViewWidget::focusOutEvent(QFocusEvent*)
{
    // The release of Space would go to another widget, and the view would be left panning.
    setSpaceDown(false);
}

void CColorSpleshViewWidget::setSpaceDown(bool down)
{
    // Like the change to the pan tool, this closes the stroke while isPanning() is still false.
    // Once panning, a further call finds no stroke to end.
    if (down && m_dragPoint && !isPanning())
        endStroke();
    m_spaceDown = down;
    updateCursor();
}

void CColorSpleshViewWidget::updateCursor()
{
    if (m_picture.isNull())
        setCursor(Qt::ArrowCursor);
    else if (isPanning())
        setCursor(m_dragPoint ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    else
        setCursor(QCursor(m_brush.picture()));
}

void CColorSpleshViewWidget::enterEvent(QEnterEvent*)
{
    // Space reaches the view only with the keyboard focus, so it is taken as soon as the pointer
    // enters, without a click.
    setFocus();
}

void CColorSpleshViewWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag is accepted here; what holds no pictures is sorted out in dropEvent(), which then
    // emits nothing.
    event->acceptProposedAction();
}

void CColorSpleshViewWidget::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    if (const QStringList paths = ui::droppedPictures(*event->mimeData()); !paths.isEmpty())
        emit dropData(paths);
}
