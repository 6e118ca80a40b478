#include "ui/kit/frame_grip.h"

namespace ui {

std::optional<Qt::Edges> edgesNear(const QRectF& frame, QPointF position, double reach)
{
    if (!frame.adjusted(-reach, -reach, reach, reach).contains(position))
        return std::nullopt;
    Qt::Edges edges;
    if (position.x() <= frame.left() + reach)
        edges |= Qt::LeftEdge;
    else if (position.x() >= frame.right() - reach)
        edges |= Qt::RightEdge;
    if (position.y() <= frame.top() + reach)
        edges |= Qt::TopEdge;
    else if (position.y() >= frame.bottom() - reach)
        edges |= Qt::BottomEdge;
    return edges;
}

Qt::CursorShape resizeCursor(Qt::Edges edges)
{
    const bool sideways = edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool upright = edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    if (sideways && upright)
        return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    return sideways ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace ui
