#pragma once

#include "ui/canvas/canvas_overlay.h"

namespace ui {

/// The quick crop on the canvas: a frame that is moved by its inside and resized by its edges and corners.
class CropFrame : public CanvasOverlay
{
public:
    /// Starts a little inside a picture of this size.
    explicit CropFrame(QSize picture);

    /// In pixels of the unrotated picture.
    QRect rect() const { return m_frame.toRect(); }

    void paint(QPainter& painter, const ViewGeometry& view) const override;
    std::optional<QCursor> cursorAt(QPointF position, const ViewGeometry& view) const override;
    bool press(QPointF position, const ViewGeometry& view) override;
    void drag(QPointF position, const ViewGeometry& view) override;

private:
    /// The edges, as the view shows them, that a press takes hold of: none for the inside, nothing for the outside.
    std::optional<Qt::Edges> gripAt(QPointF position, const ViewGeometry& view) const;

    QRectF m_frame;
    QRectF m_frameAtPress; ///< in the view
    QPointF m_pressedAt;
    Qt::Edges m_grip;
};

} // namespace ui
