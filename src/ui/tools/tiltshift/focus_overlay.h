#pragma once

#include "ui/canvas/canvas_overlay.h"
#include "ui/tools/tiltshift/focus_zone.h"

#include <QObject>

#include <array>

namespace ui {

/// Shows the sharp zone and the end of its transition on the photo, and lets them be moved, resized and turned.
class FocusOverlay : public QObject, public CanvasOverlay
{
    Q_OBJECT

public:
    const FocusZone& zone() const { return m_zone; }
    /// Ends a drag without a signal.
    void setZone(const FocusZone& zone);

    void paint(QPainter& painter, const ViewGeometry& view) const override;
    std::optional<QCursor> cursorAt(QPointF position, const ViewGeometry& view) const override;
    bool press(QPointF position, const ViewGeometry& view) override;
    void drag(QPointF position, const ViewGeometry& view) override;
    void release() override;

signals:
    void dragged();
    /// A drag that changed the zone is over.
    void settled();

private:
    enum class Grip { None, Move, Turn, Inner, Outer };

    Grip gripAt(QPointF position, const ViewGeometry& view) const;
    /// Where a band is taken to turn it, in the view.
    std::array<QPointF, 2> turnKnobs(const ViewGeometry& view) const;
    void paintBoundary(QPainter& painter, const ViewGeometry& view, double distance) const;

    FocusZone m_zone;
    FocusZone m_zoneAtPress;
    QPointF m_pressedAt; ///< in the picture
    Grip m_grip = Grip::None;
    bool m_moved = false;
};

} // namespace ui
