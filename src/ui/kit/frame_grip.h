#pragma once

#include <QCursor>
#include <QRectF>

#include <optional>

namespace ui {

/// The edges of `frame` that a press at `position` takes hold of when it is within `reach` of them: none inside the
/// frame, which moves it whole, and nothing outside it.
std::optional<Qt::Edges> edgesNear(const QRectF& frame, QPointF position, double reach);

/// The cursor that resizes by one edge or by the corner of two.
Qt::CursorShape resizeCursor(Qt::Edges edges);

} // namespace ui
