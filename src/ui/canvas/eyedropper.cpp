/*
 * Answers presses on the photo with a colour, emitted through canvas signals that are handed in as
 * member pointers. The canvas is held weakly and may go first, so it is checked before each use.
 */
#include "ui/canvas/eyedropper.h"

#include "ui/canvas/render_view_widget.h"
#include "ui/kit/skin.h"

namespace ui {

Eyedropper::Eyedropper(CRenderViewWidget& canvas, const Signals& reports) : m_canvas(&canvas), m_signals(reports) {}

Eyedropper::~Eyedropper()
{
    // Another picker may have been installed since, and that one must stay.
    if (m_canvas && m_canvas->eyedropper() == this)
        m_canvas->setEyedropper(nullptr);
}

void Eyedropper::end()
{
    m_picking = false;
    if (m_canvas)
        emit(m_canvas->*m_signals.ended)();
}

void Eyedropper::estimated(int temperature, int tint)
{
    if (m_canvas)
        emit(m_canvas->*m_signals.estimated)(temperature, tint);
}

std::optional<QCursor> Eyedropper::cursorAt(QPointF position, const ViewGeometry& view) const
{
    if (!m_picking)
        return std::nullopt;
    if (!view.pictureRect().contains(position))
        return QCursor(Qt::ArrowCursor);
    return QCursor(skinPixmap("/GrayTheme/Splice/Freesplice/mouseCursor"), 1, 18);
}

bool Eyedropper::press(QPointF position, const ViewGeometry&)
{
    if (m_canvas) {
        if (const std::optional<QRgb> colour = m_canvas->colourAt(position))
            emit(m_canvas->*m_signals.picked)(*colour);
    }
    // Nothing is held for dragging, and picking goes on until end(), so several colours can be
    // tried in turn.
    return false;
}

} // namespace ui
