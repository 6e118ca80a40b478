/*
 * Works out where the crop frame lies, how the view shows it and what a cut leaves of the source.
 * setPicture() comes first and resets all but the view size; setAngle() then replaces both the
 * frame and the bounds that resizing and dragging are held in. Edits work in picture pixels about
 * the picture's centre. A drag starts with beginDrag(), as each drag() counts from the frame saved
 * there. cutFrom() changes nothing here and returns the new state.
 */
#include "ui/tools/crop/crop_geometry.h"

#include "ui/kit/frame_grip.h"
#include "ui/tools/crop/line.h"

#include <QPolygonF>

#include <algorithm>

namespace ui::crop {
namespace {

// In view pixels
constexpr double kMargin = 25;
constexpr double kGrip = 5;
constexpr double kSmallestDraggedSide = 40;
constexpr double kLongestOpeningSide = 3000;

constexpr double kLargestZoom = 2;
constexpr int kSmallestCut = 2;

// The level after this one. The first step above the percentage gives what to add, so 50 % takes
// the step below 56 and becomes 56 %; from 100 % on a tenth is added, up to the largest zoom.
double getZoomFactor(double zoom)
{
    struct Step {
        double below;
        double add;
    };
    constexpr Step kSteps[] = {{14, 1}, {22, 2}, {28, 3}, {40, 4}, {50, 5},
                               {56, 6}, {63, 7}, {71, 8}, {80, 9}, {100, 10}};
    constexpr double kRoundingSlack = 1e-9;

    const double percent = std::max(1.0, 100 * zoom);
    // The slack keeps a product a hair under a limit from taking the smaller step before it.
    const auto step = std::ranges::upper_bound(kSteps, percent + kRoundingSlack, {}, &Step::below);
    return std::min(kLargestZoom, (percent + (step == std::end(kSteps) ? percent / 10 : step->add)) / 100);
}

QRectF centred(QSizeF size)
{
    return {QPointF(-size.width(), -size.height()) / 2, size};
}

QRectF movedInto(QRectF frame, const QRectF& bounds)
{
    // The left and top bounds win, so a frame too large for the bounds lies at their top-left
    // corner.
    frame.moveTo(std::max(bounds.left(), std::min(frame.left(), bounds.right() - frame.width())),
                 std::max(bounds.top(), std::min(frame.top(), bounds.bottom() - frame.height())));
    return frame;
}

/// The largest upright rectangle of a shape about the origin, which is the centre of `outline` too. Its corners lie on
/// its diagonals, and it ends where one of these first meets an edge.
QRectF computeRotateCutFrame(const QPolygonF& outline, QSizeF shape)
{
    double halfWidth = outline.boundingRect().width() / 2;
    for (const double rise : {shape.height(), -shape.height()}) {
        const CLine diagonal({0, 0}, {shape.width(), rise});
        // Two neighbouring edges are enough, since the other two mirror them through the origin.
        for (const int edge : {0, 1}) {
            if (const std::optional<QPointF> corner = diagonal.getIntersection({outline[edge], outline[edge + 1]}))
                halfWidth = std::min(halfWidth, std::abs(corner->x()));
        }
    }
    return centred(shape * (2 * halfWidth / shape.width()));
}

} // namespace

void CropGeometry::setPicture(QSize size, bool limitZoom)
{
    *this = CropGeometry(m_view);
    m_picture = size.expandedTo({1, 1});
    m_frame = m_bounds = wholePicture();

    // The fit level leaves the margin on both sides and never enlarges: 1000 x 500 in a 400 x 300
    // view gives min(1, 0.35, 0.5) = 0.35.
    m_zoomList = {std::min({1.0, (m_view.width() - 2 * kMargin) / m_picture.width(),
                            (m_view.height() - 2 * kMargin) / m_picture.height()})};
    while (m_zoomList.last() < kLargestZoom) {
        const double next = getZoomFactor(m_zoomList.last());
        if (limitZoom && next * std::max(size.width(), size.height()) > kLongestOpeningSide)
            break;
        m_zoomList << next;
    }
}

QRectF CropGeometry::wholePicture() const
{
    return centred(m_picture);
}

QTransform CropGeometry::frameToView() const
{
    return QTransform::fromTranslate(m_view.width() / 2.0 + m_pan.x(), m_view.height() / 2.0 + m_pan.y())
        .scale(zoom(), zoom());
}

QTransform CropGeometry::pictureToView() const
{
    return frameToView().rotate(m_angle).translate(-m_picture.width() / 2.0, -m_picture.height() / 2.0);
}

QRectF CropGeometry::visibleArea() const
{
    return pictureToView().inverted().mapRect(QRectF({}, m_view)) & QRectF({}, m_picture);
}

void CropGeometry::zoomTo(int index, QPointF anchor)
{
    // The picture point under the anchor is noted before the zoom changes and brought back by
    // panning, as far as panBy() lets it.
    const QPointF held = frameToView().inverted().map(anchor);
    m_zoomIndex = std::clamp(index, 0, int(m_zoomList.size()) - 1);
    panBy(anchor - frameToView().map(held));
}

void CropGeometry::panBy(QPointF viewPixels)
{
    // The margin grows with the zoom. A side of 350 in a view of 400 at the fit level gives -25 +
    // 25, so no panning; at twice that zoom it gives 150 + 50 = 200 each way.
    const double margin = kMargin * zoom() / m_zoomList.first();
    const auto limited = [&](double pan, int picture, int view) {
        const double limit = std::max(0.0, (picture * zoom() - view) / 2 + margin);
        return std::clamp(pan, -limit, limit);
    };
    m_pan = {limited(m_pan.x() + viewPixels.x(), m_picture.width(), m_view.width()),
             limited(m_pan.y() + viewPixels.y(), m_picture.height(), m_view.height())};
}

void CropGeometry::setAngle(double degrees)
{
    m_zoomIndex = 0;
    m_pan = {};
    m_angle = degrees;
    const QPolygonF outline = QTransform().rotate(degrees).map(QPolygonF(wholePicture()));
    // The bounds shrink to the new frame, so that no corner inside them can leave the turned
    // picture. An empty frame would give no diagonal, and the picture's shape is used instead.
    m_frame = m_bounds = computeRotateCutFrame(outline, m_frame.isEmpty() ? m_picture : m_frame.size());
}

QSize CropGeometry::wholeFrameSize() const
{
    // Only the rounding error of the ratio's arithmetic is forgiven.
    constexpr double kSlack = 1e-6;
    return {int(m_frame.width() + kSlack), int(m_frame.height() + kSlack)};
}

void CropGeometry::setRatio(double ratio, bool keepSize)
{
    m_ratio = ratio;
    if (ratio == 0)
        return;
    if (!keepSize)
        m_frame = centred(QSizeF(ratio, 1).scaled(m_picture, Qt::KeepAspectRatio));
    else if (m_frame.width() > m_frame.height())
        setFrameWidth(m_frame.width());
    else
        setFrameHeight(m_frame.height());
}

void CropGeometry::setFrameWidth(double width)
{
    resizeFrame({width, m_ratio == 0 ? m_frame.height() : width / m_ratio}, Qt::Vertical);
}

void CropGeometry::setFrameHeight(double height)
{
    resizeFrame({m_ratio == 0 ? m_frame.width() : height * m_ratio, height}, Qt::Horizontal);
}

void CropGeometry::resizeFrame(QSizeF size, Qt::Orientation following)
{
    // The side that follows the ratio changes only where it fits, in whole pixels; past the edge it stays as it was.
    if (following == Qt::Horizontal && qRound(size.width()) > qRound(m_bounds.width()))
        size.setWidth(m_frame.width());
    else if (following == Qt::Vertical && qRound(size.height()) > qRound(m_bounds.height()))
        size.setHeight(m_frame.height());
    // The top-left corner stays unless the frame would pass the far edge: with bounds from -200 to
    // 200, a left of 0 and a width of 300 move it to -100.
    m_frame = movedInto({m_frame.topLeft(), size.boundedTo(m_bounds.size())}, m_bounds);
}

std::optional<Qt::Edges> CropGeometry::handleAt(QPointF position) const
{
    return ui::edgesNear(frameInView(), position, kGrip);
}

void CropGeometry::drag(Qt::Edges handle, QPointF distance)
{
    distance /= zoom();
    if (!handle)
        m_frame = movedInto(m_frameBeforeDrag.translated(distance), m_bounds);
    else
        m_frame = m_ratio == 0 ? resizedFreely(handle, distance) : resizedInRatio(handle, distance);
}

QRectF CropGeometry::resizedFreely(Qt::Edges handle, QPointF distance) const
{
    const double least = kSmallestDraggedSide / zoom();
    QRectF frame = m_frameBeforeDrag;
    // The bounds are applied last and win over the least size.
    if (handle & Qt::LeftEdge)
        frame.setLeft(std::max(m_bounds.left(), std::min(frame.left() + distance.x(), frame.right() - least)));
    if (handle & Qt::RightEdge)
        frame.setRight(std::min(m_bounds.right(), std::max(frame.right() + distance.x(), frame.left() + least)));
    if (handle & Qt::TopEdge)
        frame.setTop(std::max(m_bounds.top(), std::min(frame.top() + distance.y(), frame.bottom() - least)));
    if (handle & Qt::BottomEdge)
        frame.setBottom(std::min(m_bounds.bottom(), std::max(frame.bottom() + distance.y(), frame.top() + least)));
    return frame;
}

QRectF CropGeometry::resizedInRatio(Qt::Edges handle, QPointF distance) const
{
    // An edge takes the top-left or the bottom-right corner along.
    const bool movesLeft = handle & Qt::LeftEdge || handle == Qt::TopEdge;
    const bool movesTop = handle & Qt::TopEdge || handle == Qt::LeftEdge;
    double across = distance.x();
    // The result is a width in each case, so 20 down at a ratio of 1.5 counts as 30 across.
    if (handle == Qt::TopEdge || handle == Qt::BottomEdge)
        across = distance.y() * m_ratio;
    else if (handle == (Qt::TopEdge | Qt::LeftEdge) || handle == (Qt::BottomEdge | Qt::RightEdge))
        across = std::min(distance.x(), distance.y());

    const QRectF& before = m_frameBeforeDrag;
    const double roomAcross = movesLeft ? before.right() - m_bounds.left() : m_bounds.right() - before.left();
    const double roomDown = movesTop ? before.bottom() - m_bounds.top() : m_bounds.bottom() - before.top();
    // The width at which the shorter side is 40 view pixels: at zoom 1 a ratio of 1.5 gives 60 x
    // 40, and 0.5 gives 40 x 80.
    const double least = kSmallestDraggedSide / zoom() * std::max(1.0, m_ratio);
    const double wanted = before.width() + (movesLeft ? -across : across);
    const double width = std::min({std::max(wanted, least), roomAcross, roomDown * m_ratio});
    const double height = width / m_ratio;
    return {movesLeft ? before.right() - width : before.left(), movesTop ? before.bottom() - height : before.top(),
            width, height};
}

std::optional<undoData> CropGeometry::cutFrom(const undoData& before) const
{
    const QSize size = frameSize().expandedTo({kSmallestCut, kSmallestCut}).boundedTo(m_picture);
    if (size == m_picture)
        return std::nullopt;

    // Turned back onto the picture's own axes and counted from its top-left corner.
    QPointF corner = QTransform().rotate(-m_angle).map(m_frame.topLeft()) - wholePicture().topLeft();
    // Rounding corner and size apart can pass the edge: in a picture 101 wide, 50.5 and 50.5
    // become 51 and 51, and the corner moves back to 50.
    if (m_angle == 0)
        corner = movedInto(QRect(corner.toPoint(), size), QRectF({}, m_picture)).topLeft();
    // The picture may be turned against the source already, so the corner is turned back by the
    // earlier angle before it is added.
    return undoData{.offset = before.offset + QTransform().rotate(-before.angle).map(corner),
                    .size = size,
                    .angle = before.angle + m_angle};
}

} // namespace ui::crop
