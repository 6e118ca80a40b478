#pragma once

#include "ui/canvas/canvas_overlay.h"

#include <QPointer>
#include <QRgb>

class CRenderViewWidget;

namespace ui {

/// The white-balance picker of one page. While it picks, a click on the photo tells the colour under the pointer and a
/// right click ends the picking; it also passes on the engine's automatic white balance. It speaks through the canvas
/// signals that its page listens to, so the canvas need not know which page is current: the page installs its own
/// (CRenderViewWidget::setEyedropper) while it is the current one.
class Eyedropper : public CanvasOverlay
{
public:
    /// Signals of the canvas.
    struct Signals {
        void (CRenderViewWidget::*picked)(QRgb colour);
        void (CRenderViewWidget::*ended)();
        void (CRenderViewWidget::*estimated)(int temperature, int tint);
    };

    Eyedropper(CRenderViewWidget& canvas, const Signals& reports);
    ~Eyedropper() override;
    Eyedropper(const Eyedropper&) = delete;
    Eyedropper& operator=(const Eyedropper&) = delete;

    bool isPicking() const { return m_picking; }
    void start() { m_picking = true; }
    /// Leaves picking and says so.
    void end();
    /// The engine's answer to a request for the automatic white balance, in slider units.
    void estimated(int temperature, int tint);

    void paint(QPainter&, const ViewGeometry&) const override {}
    /// While picking, every press is the picker's: it shows the pipette over the photo and the arrow beside it.
    std::optional<QCursor> cursorAt(QPointF position, const ViewGeometry& view) const override;
    bool press(QPointF position, const ViewGeometry& view) override;
    void drag(QPointF, const ViewGeometry&) override {}

private:
    QPointer<CRenderViewWidget> m_canvas;
    Signals m_signals;
    bool m_picking = false;
};

} // namespace ui
