/*
 * Shows the picture under a crop frame and turns pointer, wheel, typed sizes and angles into
 * changes of one CropGeometry. After such a change showGeometry places the label and button, sends
 * the new values out and repaints. A cut, undo, redo or reset changes the history first and then
 * goes through setCutImgShow, which makes the shown picture again from the source and hands it to
 * the geometry. Sizes cross between picture pixels and saved pixels in shown and inPicture.
 */
#include "ui/tools/crop/cut_view.h"

#include "imaging/core/crop_record.h"
#include "ui/kit/frame_grip.h"
#include "ui/kit/skin.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

namespace {

constexpr QSize kViewSize{434, 350};
constexpr QSize kMiniatureMargins{10, 10};
constexpr double kCornerMark = 19;

// An empty handle stands for the inside of the frame, which moves it as a whole; edges resize it.
Qt::CursorShape cursorOf(Qt::Edges handle, bool held)
{
    if (!handle)
        return held ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    return ui::resizeCursor(handle);
}

/// Moves a child to `corner`, or as near as its parent has room.
void placeInside(QWidget& child, QPointF corner)
{
    // The child must fit in its parent, since std::clamp needs an upper bound that is not below 0.
    // A label 60 wide in a view 434 wide ends up between 0 and 374.
    const QSize room = child.parentWidget()->size() - child.size();
    child.move(std::clamp(int(corner.x()), 0, room.width()), std::clamp(int(corner.y()), 0, room.height()));
}

} // namespace

CCutView::CCutView(QWidget* parent)
    : QWidget(parent), m_geometry(kViewSize), m_sizeLabel(new QLabel(this)), m_cutButton(new QPushButton(this))
{
    setObjectName("cutView");
    // The geometry was built for this size, so the widget must keep it.
    setFixedSize(kViewSize);
    setFocusPolicy(Qt::WheelFocus);
    // Moves must arrive without a button held too, or the cursor would not follow the handles.
    setMouseTracking(true);

    m_sizeLabel->setObjectName("sizeLabel");
    m_sizeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cutButton->setObjectName("pbtCut");
    m_cutButton->setCursor(Qt::ArrowCursor);
    // In a dialog, Enter could otherwise press this button while a size is being typed.
    m_cutButton->setAutoDefault(false);
    ui::setFaces(m_cutButton,
                 {.normal = "CutDlg/cut_default", .hover = "CutDlg/cut_hover", .pressed = "CutDlg/cut_pressed"},
                 tr("Crop"));
    connect(m_cutButton, &QPushButton::clicked, this, &CCutView::onCut);
}

void CCutView::initCutView(const QImage& picture, QSize exportSize)
{
    m_srcImage = picture;
    // Leaning to the larger side by under half a pixel, as the saved crop is scaled, the whole side shows whole.
    const auto scale = [](int saved, int side) { return saved > 0 && side > 0 ? (saved + 0.499) / side : 1.0; };
    // A side of 1000 saved as 3000 gets 3.000499, and the whole side shows as 3000. Without an
    // export size the scale is 1.
    m_exportScale = {scale(exportSize.width(), picture.width()), scale(exportSize.height(), picture.height())};
    m_typed = {};
    // The first step is the whole picture, uncut; later cuts are described relative to the source
    // as well.
    m_history.clear({.offset = {}, .size = picture.size()});
    setCutImgShow(true);
}

QList<double> CCutView::cropResult() const
{
    const undoData& crop = m_history.current();
    const QSizeF size = crop.size;
    const QSizeF source = m_srcImage.size();
    // The first five values go to CropRecord::fromValues in setCutImgShow, so their order must
    // match what it reads.
    return {crop.offset.x(), crop.offset.y(), size.width(), size.height(), crop.angle, source.width(), source.height()};
}

void CCutView::setCutImgShow(bool opening)
{
    // Replacing the list also drops the reduced copies of the previous picture. An uncut picture
    // is taken as it is, without resampling.
    m_reductions = {isDoneCut() ? imaging::applyCrop(m_srcImage, imaging::CropRecord::fromValues(cropResult().first(5)))
                                : m_srcImage};
    const QSize size = shownImage().size();
    m_geometry.setPicture(size, opening);
    // A drag begun on the previous picture must not go on over the new one.
    m_drag.reset();

    const QSize fitted = size.scaled(CCutMinview::kSize - kMiniatureMargins, Qt::KeepAspectRatio);
    // Small pictures are not enlarged, and a very long one keeps at least one pixel across. 4000
    // by 1000 becomes 164 by 41, which makes the scale below 0.041.
    const QSize miniature = fitted.boundedTo(size).expandedTo({1, 1});
    m_navScale = double(std::max(miniature.width(), miniature.height())) / std::max({size.width(), size.height(), 1});

    emit sigSetMaxSize(shown(size.width(), Qt::Horizontal), shown(size.height(), Qt::Vertical));
    emit sigInitZoomSlider(int(m_geometry.zoomLevels().size()) - 1);
    emit sigInitMinView(reducedFor(m_navScale).scaled(miniature, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    emit sigUpdateUndo(m_history.canUndo(), m_history.canRedo());
    emit sigInitCutDlg();
    // Comes last, so that the limits and the zoom range are announced before the values that lie
    // within them.
    showGeometry();
}

const QImage& CCutView::reducedFor(double scale)
{
    // Each halving doubles the scale still to be applied: 0.2 becomes 0.4, then 0.8, so the
    // quarter-size copy is used. Copies are made when first needed and kept. The scale must be
    // above 0, or the loop would not end.
    qsizetype level = 0;
    for (; scale <= 0.5; scale *= 2) {
        if (++level == m_reductions.size()) {
            const QImage& larger = m_reductions.last();
            m_reductions << larger.scaled(larger.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    // The reference points into the list, so it must not be held over another call, which may add
    // a copy and move the others.
    return m_reductions[level];
}

int CCutView::shown(int pixels, Qt::Orientation side) const
{
    return int(std::lround(pixels * (side == Qt::Horizontal ? m_exportScale.width() : m_exportScale.height())));
}

int CCutView::inPicture(int shownPixels, Qt::Orientation side) const
{
    return int(std::lround(shownPixels / (side == Qt::Horizontal ? m_exportScale.width() : m_exportScale.height())));
}

QSize CCutView::shownFrameSize() const
{
    const QSize frame = m_geometry.frameSize();
    // A typed side stays as typed while the frame is what it asked for: on a reduced copy several sizes share a pixel.
    const auto side = [&](int typed, int pixels, Qt::Orientation orientation) {
        // With 1000 pixels saved as 4000, a typed 801 means 200 picture pixels, which would read
        // 800. It stays 801 until the frame is no longer 200 wide.
        return typed > 0 && inPicture(typed, orientation) == pixels ? typed : shown(pixels, orientation);
    };
    return {side(m_typed.width(), frame.width(), Qt::Horizontal), side(m_typed.height(), frame.height(), Qt::Vertical)};
}

void CCutView::showGeometry()
{
    const QSize size = shownFrameSize();
    const QRectF frame = m_geometry.frameInView();
    m_sizeLabel->setText(QString("%1*%2").arg(size.width()).arg(size.height()));
    m_sizeLabel->adjustSize();
    placeInside(*m_sizeLabel, frame.topLeft() - QPointF(2, m_sizeLabel->height() + 2));
    placeInside(*m_cutButton, frame.bottomRight() + QPointF(2 - m_cutButton->width(), 5));

    emit sigCutSizeChange(size.width(), size.height());
    emit sigUpdateZoomSlider(m_geometry.zoomIndex());
    // The visible area is in picture pixels; the navigator expects pixels of its miniature.
    emit sigUpdateMinView(QTransform::fromScale(m_navScale, m_navScale).mapRect(m_geometry.visibleArea()));
    update();
}

void CCutView::setRotateMode(bool rotating)
{
    m_rotating = rotating;
    m_cutButton->setVisible(!rotating);
    // A handle's cursor would otherwise stay until the pointer next moves.
    unsetCursor();
    update();
}

double CCutView::getImgRatio() const
{
    return double(m_geometry.pictureSize().width()) / m_geometry.pictureSize().height();
}

void CCutView::setConstrainScale(double ratio, bool keepSize)
{
    m_geometry.setRatio(ratio, keepSize);
    // With a ratio the two sides limit each other, so the largest frame of that ratio is announced
    // rather than the picture's size.
    const QSize largest = ratio == 0 || keepSize ? m_geometry.pictureSize() : m_geometry.wholeFrameSize();
    emit sigSetMaxSize(shown(largest.width(), Qt::Horizontal), shown(largest.height(), Qt::Vertical));
    showGeometry();
}

void CCutView::onCutWidthChange(int width)
{
    // Noted before the frame changes, as showGeometry reads it. If the geometry settles on another
    // width, shownFrameSize goes back to the real one.
    m_typed.setWidth(width);
    m_geometry.setFrameWidth(inPicture(width, Qt::Horizontal));
    showGeometry();
}

void CCutView::onCutHeightChange(int height)
{
    m_typed.setHeight(height);
    m_geometry.setFrameHeight(inPicture(height, Qt::Vertical));
    showGeometry();
}

void CCutView::onRotate(double degrees)
{
    m_geometry.setAngle(degrees);
    showGeometry();
}

void CCutView::setZoomStep(int step)
{
    // A step set this way has no pointer position, so the middle of the view serves as anchor.
    m_geometry.zoomTo(step, QRectF(rect()).center());
    showGeometry();
}

void CCutView::onMinImgRectChanged(QPointF displacement)
{
    // Miniature pixels become picture pixels, then view pixels: at a miniature scale of 0.041 and
    // a zoom of 0.5, 4.1 pixels are 100 in the picture and 50 in the view.
    m_geometry.panBy(displacement * m_geometry.zoom() / m_navScale);
    showGeometry();
}

void CCutView::onMinviewWheelEvt(int steps, QPointF anchor)
{
    m_geometry.zoomTo(m_geometry.zoomIndex() + steps, anchor);
    showGeometry();
}

void CCutView::onCut()
{
    // The new cut is worked out on top of the current step, so one record describes all cuts
    // together. Without a result, neither history nor picture changes.
    if (const std::optional<undoData> cut = m_geometry.cutFrom(m_history.current())) {
        m_history.record(*cut);
        setCutImgShow();
    }
}

void CCutView::onUndo()
{
    m_history.undo();
    setCutImgShow();
}

void CCutView::onRedo()
{
    m_history.redo();
    setCutImgShow();
}

void CCutView::onReset()
{
    m_history.clear({.offset = {}, .size = m_srcImage.size()});
    setCutImgShow();
}

void CCutView::paintEvent(QPaintEvent*)
{
    if (shownImage().isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF picture({}, m_geometry.pictureSize());
    // Counted in device pixels: a zoom of 0.4 takes the half-size copy on a plain screen, but the
    // full picture at a pixel ratio of 2.
    const QImage& reduced = reducedFor(m_geometry.zoom() * devicePixelRatio());
    const QPolygonF outline = m_geometry.pictureToView().map(picture);
    painter.setTransform(m_geometry.pictureToView());
    painter.drawImage(picture, reduced);
    // The outline is already in view coordinates, and its pen must not be scaled or turned with
    // the picture.
    painter.resetTransform();
    painter.setPen(QPen(QColor(114, 115, 118), 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPolygon(outline);

    const QRectF frame = m_geometry.frameInView();
    // By the odd-even rule the overlap of picture and frame stays clear, and the rest of the
    // picture is darkened.
    QPainterPath outside;
    outside.addPolygon(outline);
    outside.addRect(frame);
    painter.fillPath(outside, QColor(0, 0, 0, 160));
    drawFrame(painter, frame);
}

void CCutView::drawFrame(QPainter& painter, const QRectF& frame) const
{
    const int grey = m_rotating ? 210 : 240;
    QPen pen(QColor(grey, grey, grey), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    // Moved in by half the pen's width, so the line lies inside the frame.
    painter.drawRect(frame.adjusted(1, 1, -1, -1));

    // The corner marks go away while an edge or corner is dragged, but stay while the whole frame
    // is moved.
    if (!m_rotating && !(m_drag && m_drag->handle)) {
        pen.setWidth(3);
        painter.setPen(pen);
        for (const QPointF corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
            const QPointF inwards = frame.center() - corner;
            // The clamp gives both direction and length: the arms point inwards and end at the
            // middle of a small frame. At a width of 30 they are 15 long instead of 19.
            const QPointF across(std::clamp(inwards.x(), -kCornerMark, kCornerMark), 0);
            const QPointF down(0, std::clamp(inwards.y(), -kCornerMark, kCornerMark));
            painter.drawPolyline(QPolygonF{corner + across, corner, corner + down});
        }
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(pen.color(), 1, Qt::DotLine));
    const int divisions = m_rotating ? 6 : 3;
    for (int line = 1; line < divisions; ++line) {
        const double x = frame.left() + line * frame.width() / divisions;
        const double y = frame.top() + line * frame.height() / divisions;
        painter.drawLine(QLineF(x, frame.top(), x, frame.bottom()).toLine());
        painter.drawLine(QLineF(frame.left(), y, frame.right(), y).toLine());
    }
}

void CCutView::showCursor(QPointF position)
{
    // During a drag the handle first taken counts, even when the pointer has left it.
    const std::optional<Qt::Edges> handle = m_drag ? m_drag->handle : m_geometry.handleAt(position);
    setCursor(handle && !m_rotating ? cursorOf(*handle, m_drag.has_value()) : Qt::ArrowCursor);
}

void CCutView::mousePressEvent(QMouseEvent* event)
{
    if (const std::optional<Qt::Edges> handle = m_geometry.handleAt(event->position()); handle && !m_rotating) {
        m_drag = Drag{*handle, event->position()};
        m_geometry.beginDrag();
        showCursor(event->position());
    }
}

void CCutView::mouseMoveEvent(QMouseEvent* event)
{
    showCursor(event->position());
    if (m_drag) {
        // The whole way since the press is passed, not the step since the last event, so beginDrag
        // must have come first.
        m_geometry.drag(m_drag->handle, event->position() - m_drag->from);
        showGeometry();
    }
}

void CCutView::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.reset();
    showCursor(event->position());
    // Repaints to bring back the corner marks hidden during a resize.
    update();
}

void CCutView::wheelEvent(QWheelEvent* event)
{
    // Zooming during a drag would change the geometry that the drag is measured against.
    if (!m_rotating && !m_drag)
        onMinviewWheelEvt(m_wheel.take(*event), event->position());
}
