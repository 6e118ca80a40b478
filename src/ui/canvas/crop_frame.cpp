/*
 * Draws the quick crop frame and lets it be moved and resized. The frame is stored in picture
 * pixels, while painting, hit testing and dragging work in view pixels, so drag() maps its result
 * back through the inverse transform. press() must come before drag(): it records the grip, the
 * pointer and the frame, and every drag() starts again from that record, so rounding does not pile
 * up.
 */
#include "ui/canvas/crop_frame.h"

#include "ui/kit/frame_grip.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {
namespace {

constexpr double kReach = 8;
constexpr double kSmallestSide = 20;

/// As std::clamp, but for limits that may cross in a tiny picture.
double held(double value, double low, double high)
{
    // The low limit wins where they cross: held(5, 10, 3) gives 10.
    return std::max(low, std::min(value, high));
}

} // namespace

// Leaves a tenth free on each side: for 1000 x 500 the frame is 800 x 400 at (100, 50).
CropFrame::CropFrame(QSize picture) : m_frame(QPointF(picture.width(), picture.height()) * 0.1, QSizeF(picture) * 0.8)
{
}

void CropFrame::paint(QPainter& painter, const ViewGeometry& view) const
{
    const QRectF frame = view.toView().mapRect(m_frame).toRect();
    QPainterPath outside;
    outside.addRect(view.pictureRect());
    // A path fills by the odd-even rule unless told otherwise, so the second rectangle cuts a hole
    // and only the surroundings are darkened.
    outside.addRect(frame);
    painter.fillPath(outside, QColor(0, 0, 0, 140));

    painter.setPen(QColor(255, 255, 255, 90));
    for (const double third : {1.0 / 3, 2.0 / 3}) {
        const double x = frame.left() + frame.width() * third;
        const double y = frame.top() + frame.height() * third;
        painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    }
    painter.setPen(Qt::white);
    painter.drawRect(frame);

    painter.setPen(QColor(0, 0, 0, 160));
    painter.setBrush(Qt::white);
    for (const double x : {frame.left(), frame.center().x(), frame.right()}) {
        for (const double y : {frame.top(), frame.center().y(), frame.bottom()}) {
            // Three by three positions less the centre make the eight handles.
            if (QPointF(x, y) != frame.center())
                painter.drawRect(QRectF(x - 3, y - 3, 6, 6));
        }
    }
}

std::optional<Qt::Edges> CropFrame::gripAt(QPointF position, const ViewGeometry& view) const
{
    return edgesNear(view.toView().mapRect(m_frame), position, kReach);
}

std::optional<QCursor> CropFrame::cursorAt(QPointF position, const ViewGeometry& view) const
{
    const std::optional<Qt::Edges> grip = gripAt(position, view);
    if (!grip)
        return std::nullopt;
    // A grip without edges is the inside, which moves the frame; it differs from no grip at all,
    // handled above.
    return *grip ? resizeCursor(*grip) : Qt::SizeAllCursor;
}

bool CropFrame::press(QPointF position, const ViewGeometry& view)
{
    m_grip = gripAt(position, view).value_or(Qt::Edges());
    m_pressedAt = position;
    m_frameAtPress = view.toView().mapRect(m_frame);
    return true;
}

void CropFrame::drag(QPointF position, const ViewGeometry& view)
{
    const QRectF bounds = view.pictureRect();
    const QRectF moved = m_frameAtPress.translated(position - m_pressedAt);
    QRectF frame = m_frameAtPress;
    // Moving keeps the size: a frame 100 wide in a picture that ends at 500 stops with its left
    // side at 400.
    if (!m_grip) {
        frame.moveTo(held(moved.left(), bounds.left(), bounds.right() - frame.width()),
                     held(moved.top(), bounds.top(), bounds.bottom() - frame.height()));
    }
    // A corner grip has two edges, so two of these tests apply. The opposite edge stays put: with
    // the right side at 300, the left one stops at 280.
    if (m_grip & Qt::LeftEdge)
        frame.setLeft(held(moved.left(), bounds.left(), frame.right() - kSmallestSide));
    if (m_grip & Qt::RightEdge)
        frame.setRight(held(moved.right(), frame.left() + kSmallestSide, bounds.right()));
    if (m_grip & Qt::TopEdge)
        frame.setTop(held(moved.top(), bounds.top(), frame.bottom() - kSmallestSide));
    if (m_grip & Qt::BottomEdge)
        frame.setBottom(held(moved.bottom(), frame.top() + kSmallestSide, bounds.bottom()));
    // In a picture smaller than the smallest side the limits above let the frame reach outside;
    // the intersection cuts it back.
    m_frame = view.toView().inverted().mapRect(frame & bounds);
}

} // namespace ui
