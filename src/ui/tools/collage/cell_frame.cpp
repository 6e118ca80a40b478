/*
 * Holds a frame in the pixels of a small navigator picture and converts it from and to a crop in
 * photo pixels. The photo is fitted into the navigator's room as m_base, and m_zoomed is that size
 * times the zoom, centred on it. The frame m_rect is measured from the corner of m_base, so crop()
 * subtracts the corner of the zoomed picture before it scales.
 */
#include "ui/tools/collage/cell_frame.h"

#include <algorithm>

namespace ui {
namespace {

constexpr QSize kNavigatorRoom(148, 133);
constexpr QSize kOnePixel(1, 1);
constexpr int kReach = 5;
constexpr int kSmallestSide = 20;

int nearest(double value)
{
    return int(value + 0.5);
}

} // namespace

// A 1480 x 1000 photo fits as 148 x 100. At zoom 2 one navigator pixel is 5 photo pixels and the
// zoomed corner lies at (-74, -50), so a crop at (400, 300) of 500 x 400 becomes a frame at (6,
// 10) of 100 x 80, with aspect 1.25.
CellFrame::CellFrame(QSize photo, const QRect& crop, double zoom) : m_zoom(zoom)
{
    setPhotoSize(photo);
    const QPointF ratio = photoPixelsPerPixel();
    const QPoint corner = photoArea().topLeft();
    m_rect = {QPoint(nearest(crop.x() / ratio.x() + corner.x()), nearest(crop.y() / ratio.y() + corner.y())),
              QSize(nearest(crop.width() / ratio.x()), nearest(crop.height() / ratio.y())).expandedTo(kOnePixel)};
    m_aspect = double(m_rect.width()) / m_rect.height();
}

// No side falls below one pixel, since later divisions use them: a 2000 x 5 photo would otherwise
// scale to a height of 0.
void CellFrame::setPhotoSize(QSize photo)
{
    m_photo = photo.expandedTo(kOnePixel);
    m_base = m_photo.scaled(kNavigatorRoom, Qt::KeepAspectRatio).expandedTo(kOnePixel);
    setZoom(m_zoom);
}

// The frame stays put, so a higher zoom narrows the part of the photo under it. The zoom must not
// be 0, as photoPixelsPerPixel divides by it.
void CellFrame::setZoom(double zoom)
{
    m_zoom = zoom;
    m_zoomed = {int(m_base.width() * zoom), int(m_base.height() * zoom)};
}

QPointF CellFrame::photoPixelsPerPixel() const
{
    return QPointF(double(m_photo.width()) / m_base.width(), double(m_photo.height()) / m_base.height()) / m_zoom;
}

QRect CellFrame::photoArea() const
{
    const QSize spare = m_base - m_zoomed;
    return {QPoint(spare.width() / 2, spare.height() / 2), m_zoomed};
}

QRect CellFrame::crop(bool nearestPixel) const
{
    const QPointF ratio = photoPixelsPerPixel();
    const QRect frame = m_rect.translated(-photoArea().topLeft());
    const auto pixels = [nearestPixel](double value) { return nearestPixel ? nearest(value) : int(value); };
    const QRect part(pixels(frame.x() * ratio.x()), pixels(frame.y() * ratio.y()), pixels(frame.width() * ratio.x()),
                     pixels(frame.height() * ratio.y()));
    // Rounding may reach past the photo, which would give the cell a black edge.
    return part & QRect({}, m_photo);
}

// The frame keeps its own aspect while the photo's sides swap, and shrinks where it no longer
// fits. On a new base of 89 x 133, a 100 x 80 frame becomes 89 x 71 and is centred at (0, 31).
void CellFrame::turn()
{
    setPhotoSize(m_photo.transposed());
    QSize size = m_rect.size();
    if (size.width() > m_base.width())
        size = {m_base.width(), int(m_base.width() / m_aspect)};
    if (size.height() > m_base.height())
        size = {int(m_base.height() * m_aspect), m_base.height()};
    size = size.expandedTo(kOnePixel);
    m_rect = {QPoint((m_base.width() - size.width()) / 2, (m_base.height() - size.height()) / 2), size};
}

void CellFrame::mirror(bool leftRight)
{
    if (leftRight)
        m_rect.moveLeft(m_base.width() - m_rect.x() - m_rect.width());
    else
        m_rect.moveTop(m_base.height() - m_rect.y() - m_rect.height());
}

// Distances are positive inside the frame. The left side is asked before the right, so it wins in
// a frame too narrow to keep them apart.
CellFrame::Zone CellFrame::zoneAt(QPoint position) const
{
    const int fromLeft = position.x() - m_rect.x();
    const int fromTop = position.y() - m_rect.y();
    const int fromRight = m_rect.width() - fromLeft;
    const int fromBottom = m_rect.height() - fromTop;
    if (std::min({fromLeft, fromTop, fromRight, fromBottom}) < -kReach)
        return Zone::None;
    if (fromTop <= kReach && std::min(fromLeft, fromRight) <= kReach)
        return fromLeft <= kReach ? Zone::TopLeft : Zone::TopRight;
    if (fromLeft <= kReach)
        return fromBottom <= kReach ? Zone::BottomLeft : Zone::Left;
    if (fromRight <= kReach)
        return fromBottom <= kReach ? Zone::BottomRight : Zone::Right;
    if (std::abs(fromTop) < kReach)
        return Zone::Top;
    return std::abs(fromBottom) < kReach ? Zone::Bottom : Zone::Move;
}

// Applies the movement to the given start, not to the current frame, so a limit met during a drag
// leaves no trace in later calls.
void CellFrame::drag(const QRect& start, Zone zone, QPoint movement)
{
    using enum Zone;
    const int roomRight = m_base.width() - start.x() - start.width();
    const int roomBelow = m_base.height() - start.y() - start.height();
    int dx = movement.x();
    int dy = movement.y();
    if (zone == None)
        return;
    if (zone == Move) {
        m_rect = start.translated(std::max(-start.x(), std::min(dx, roomRight)),
                                  std::max(-start.y(), std::min(dy, roomBelow)));
        return;
    }

    // A side pulls the top-left or the bottom-right corner, and that corner stays on the frame's diagonal.
    const bool pullsLeft = zone == TopLeft || zone == Left || zone == Top || zone == BottomLeft;
    const bool pullsTop = zone == TopLeft || zone == Left || zone == Top || zone == TopRight;
    const int slope = pullsLeft == pullsTop ? 1 : -1;
    const auto leadByX = [&](int value) {
        dx = value;
        dy = int(slope * dx / m_aspect);
    };
    const auto leadByY = [&](int value) {
        dy = value;
        dx = int(slope * dy * m_aspect);
    };
    if (zone == Top || zone == Bottom || ((zone == TopLeft || zone == BottomRight) && std::abs(dx) <= std::abs(dy)))
        leadByY(dy);
    else
        leadByX(dx);

    // Each limit sets one axis and derives the other, which keeps the aspect. For a start at (6,
    // 10) of 100 x 80 on a 148 x 100 base, pulling the bottom-right corner by (30, 20) gives dy
    // 24, over the room of 10, so the pull becomes (12, 10).
    if (pullsLeft ? dx <= -start.x() : dx >= roomRight)
        leadByX(pullsLeft ? -start.x() : roomRight);
    if (pullsTop ? dy <= -start.y() : dy >= roomBelow)
        leadByY(pullsTop ? -start.y() : roomBelow);

    const int spareWidth = start.width() - kSmallestSide;
    const int spareHeight = start.height() - kSmallestSide;
    if ((pullsLeft ? dx : -dx) >= spareWidth)
        leadByX(pullsLeft ? spareWidth : -spareWidth);
    if ((pullsTop ? dy : -dy) >= spareHeight)
        leadByY(pullsTop ? spareHeight : -spareHeight);

    const QRect pulled = start.adjusted(pullsLeft ? dx : 0, pullsTop ? dy : 0, pullsLeft ? 0 : dx, pullsTop ? 0 : dy);
    // The smallest size is applied after the edges and can push a frame that began below it past
    // the left or top edge; the start is then kept.
    m_rect = pulled.x() < 0 || pulled.y() < 0 ? start : pulled;
}

} // namespace ui
