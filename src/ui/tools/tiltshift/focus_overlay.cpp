/*
 * Draws a focus zone over the photo and turns pointer gestures into changes to it. press() picks
 * the grip under the pointer and copies the zone; drag() works out the new zone from that copy and
 * the whole way since the press, so limits met on the way leave no trace; release() ends the
 * gesture. The zone is in picture pixels, while knobs and catch distances are in view pixels, so
 * the methods convert through the ViewGeometry they are given.
 */
#include "ui/tools/tiltshift/focus_overlay.h"

#include "ui/kit/skin.h"

#include <QPainter>

namespace ui {
namespace {

// In pixels of the view.
constexpr double kLineReach = 6;
constexpr double kKnobReach = 12;
constexpr double kSmallestGap = 14;

/// The two-headed arrow nearest to a direction in the view.
Qt::CursorShape resizeCursor(const QLineF& direction)
{
    constexpr Qt::CursorShape kShapes[] = {Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor,
                                           Qt::SizeFDiagCursor};
    // The angle runs counter-clockwise from 0 to below 360, so the rounded step is 0 to 8 and
    // opposite directions share a cursor: 50 degrees gives step 1, the rising diagonal, and 350
    // gives step 8, which wraps to horizontal.
    return kShapes[qRound(direction.angle() / 45) % 4];
}

void paintKnob(QPainter& painter, QPointF centre, double radius, const QColor& colour)
{
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius - 3, radius - 3);
}

} // namespace

void FocusOverlay::setZone(const FocusZone& zone)
{
    m_zone = zone;
    m_grip = Grip::None;
    m_moved = false;
}

std::array<QPointF, 2> FocusOverlay::turnKnobs(const ViewGeometry& view) const
{
    const QSizeF shown = view.visibleRegion().size();
    // Taken from the visible part, so the knobs keep their distance on screen at any zoom: with
    // 800 by 600 picture pixels showing, they lie 180 to each side of the centre.
    const QPointF reach = m_zone.direction * std::min(shown.width(), shown.height()) * 0.3;
    return {view.toView().map(m_zone.centre - reach), view.toView().map(m_zone.centre + reach)};
}

void FocusOverlay::paintBoundary(QPainter& painter, const ViewGeometry& view, double distance) const
{
    const QTransform toView = view.toView();
    if (!m_zone.isBand()) {
        painter.drawEllipse(toView.map(m_zone.centre), distance * view.zoom(), distance * view.zoom());
        return;
    }
    // Width plus height exceeds the diagonal, so from a centre in the picture the line runs past
    // its edges at any angle; the clip in paint() cuts it.
    const QPointF reach = m_zone.direction * (view.pictureSize().width() + view.pictureSize().height());
    for (const double side : {-distance, distance}) {
        const QPointF middle = m_zone.centre + m_zone.across() * side;
        painter.drawLine(toView.map(QLineF(middle - reach, middle + reach)));
    }
}

void FocusOverlay::paint(QPainter& painter, const ViewGeometry& view) const
{
    if (m_zone.mode == FocusMode::None)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);

    // White on a dark seam shows on any photo.
    painter.save();
    painter.setClipRect(view.pictureRect());
    painter.setPen(QPen(QColor(0, 0, 0, 110), 3.5));
    // Both seams come first, so that neither covers a white line where the boundaries lie close.
    paintBoundary(painter, view, m_zone.inner);
    paintBoundary(painter, view, m_zone.outer);
    painter.setPen(QPen(Qt::white, 1.5));
    paintBoundary(painter, view, m_zone.inner);
    painter.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    paintBoundary(painter, view, m_zone.outer);
    painter.restore();

    if (m_zone.isBand()) {
        for (const QPointF knob : turnKnobs(view))
            paintKnob(painter, knob, 5.5, QColor(60, 60, 60));
    }
    paintKnob(painter, view.toView().map(m_zone.centre), 8, colours().accent);
}

FocusOverlay::Grip FocusOverlay::gripAt(QPointF position, const ViewGeometry& view) const
{
    if (m_zone.mode == FocusMode::None)
        return Grip::None;
    const auto isNear = [position](QPointF knob) { return QLineF(knob, position).length() <= kKnobReach; };
    if (isNear(view.toView().map(m_zone.centre)))
        return Grip::Move;
    if (m_zone.isBand() && std::ranges::any_of(turnKnobs(view), isNear))
        return Grip::Turn;
    if (!view.pictureRect().contains(position))
        return Grip::None;

    const double distance = m_zone.distanceTo(view.toPicture(position));
    const double fromInner = std::abs(distance - m_zone.inner);
    const double fromOuter = std::abs(distance - m_zone.outer);
    // Distances are in picture pixels and the reach in view pixels: at zoom 0.5, 10 picture pixels
    // off a line is 5 on screen and catches it. A tie goes to the outer line.
    if (std::min(fromInner, fromOuter) * view.zoom() <= kLineReach)
        return fromInner < fromOuter ? Grip::Inner : Grip::Outer;
    // Zoomed in, the zone may fill the view, which must still be panned.
    return distance < m_zone.inner && view.showsWholePicture() ? Grip::Move : Grip::None;
}

std::optional<QCursor> FocusOverlay::cursorAt(QPointF position, const ViewGeometry& view) const
{
    switch (gripAt(position, view)) {
    case Grip::None: return std::nullopt;
    case Grip::Move: return Qt::SizeAllCursor;
    case Grip::Turn: return QCursor(skinPixmap("/TiltShift/turnCursor"));
    default:
        const QPointF outwards = m_zone.isBand() ? m_zone.centre + m_zone.across() : view.toPicture(position);
        return resizeCursor(view.toView().map(QLineF(m_zone.centre, outwards)));
    }
}

bool FocusOverlay::press(QPointF position, const ViewGeometry& view)
{
    m_grip = gripAt(position, view);
    m_pressedAt = view.toPicture(position);
    m_zoneAtPress = m_zone;
    m_moved = false;
    return true;
}

void FocusOverlay::drag(QPointF position, const ViewGeometry& view)
{
    const QPointF point = view.toPicture(position);
    // Measured against the press, so a line caught slightly off does not jump: pressed at 103 with
    // inner at 100 and dragged to 123, it becomes 120.
    const double growth = m_zoneAtPress.distanceTo(point) - m_zoneAtPress.distanceTo(m_pressedAt);
    const double gap = kSmallestGap / view.zoom();

    FocusZone zone = m_zoneAtPress;
    switch (m_grip) {
    case Grip::None: return;
    case Grip::Move:
        zone.centre += point - m_pressedAt;
        zone.centre = {std::clamp<double>(zone.centre.x(), 0, view.pictureSize().width()),
                       std::clamp<double>(zone.centre.y(), 0, view.pictureSize().height())};
        break;
    case Grip::Turn:
        // angleTo() counts counter-clockwise and rotate() clockwise with y pointing down, so the
        // angle is taken from the pointer back to the press. Pressed right of the centre and
        // dragged straight below it, that is 90, and (1, 0) becomes (0, 1).
        zone.direction =
            QTransform().rotate(QLineF(zone.centre, point).angleTo({zone.centre, m_pressedAt})).map(zone.direction);
        break;
    case Grip::Inner:
        zone.inner = std::max(zone.inner + growth, gap);
        // The inner line pushes the outer one ahead: with a gap of 14, 100 and 110 grown by 30
        // become 130 and 144. Dragged back, the outer line returns, as each step starts from the
        // zone at the press.
        zone.outer = std::max(zone.outer, zone.inner + gap);
        break;
    case Grip::Outer: zone.outer = std::max(zone.outer + growth, zone.inner + gap); break;
    }
    if (zone == std::exchange(m_zone, zone))
        return;
    m_moved = true;
    emit dragged();
}

void FocusOverlay::release()
{
    m_grip = Grip::None;
    if (std::exchange(m_moved, false))
        emit settled();
}

} // namespace ui
