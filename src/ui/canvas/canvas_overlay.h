#pragma once

#include "ui/canvas/view_geometry.h"

#include <QCursor>

#include <optional>

class QPainter;

namespace ui {

/// Something drawn over the photo and dragged on it. It keeps its place in picture pixels and is told the view with
/// every call; positions are in view pixels.
class CanvasOverlay
{
public:
    virtual ~CanvasOverlay() = default;

    virtual void paint(QPainter& painter, const ViewGeometry& view) const = 0;

    /// The cursor for what a press here would take hold of; none where the press is left to the canvas.
    virtual std::optional<QCursor> cursorAt(QPointF position, const ViewGeometry& view) const = 0;

    /// Called only where cursorAt() gives a cursor. True when the press takes hold of the overlay, which then follows
    /// the pointer by drag() until release(); false when the press alone has done what it does.
    virtual bool press(QPointF position, const ViewGeometry& view) = 0;
    virtual void drag(QPointF position, const ViewGeometry& view) = 0;
    virtual void release() {}
};

} // namespace ui
