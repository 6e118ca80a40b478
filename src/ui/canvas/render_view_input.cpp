// The pointer on the canvas: pan, eyedropper, overlays, the copy pop-up and dropped files.

#include "ui/canvas/render_view_widget.h"

#include "platform/picture_suffixes.h"
#include "ui/canvas/blend_slider.h"
#include "ui/canvas/crop_frame.h"
#include "ui/canvas/eyedropper.h"
#include "ui/canvas/merge_picker.h"
#include "ui/canvas/wait_display.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/right_key_widget.h"
#include "ui/kit/skin.h"

#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>

namespace {

/// The local pictures of a drop, each once. Files that hold an HDR picture already are no sources for a merge.
QStringList droppedPaths(const QMimeData& data, bool forMerge)
{
    QStringList paths = ui::droppedPictures(data);
    // With `forMerge` false nothing is removed. Otherwise the part after the last dot is
    // lower-cased before the lookup, so `a.b.HDR` is looked up as `hdr`.
    paths.removeIf([forMerge](const QString& path) {
        return forMerge && platform::isAmong(platform::kHdrSuffixes, QFileInfo(path).suffix().toLower());
    });
    return paths;
}

} // namespace

// A drag belongs to the overlay that got the press. Dropping the flag on a change keeps later
// moves and the release from reaching an overlay that was never pressed; setting the same overlay
// again leaves its drag running.
void CRenderViewWidget::setOverlay(ui::CanvasOverlay* overlay)
{
    if (overlay != m_overlay)
        m_draggingOverlay = false;
    m_overlay = overlay;
    update();
}

// Painting, pressing, dragging and the cursor all go through this choice, so one overlay at most
// is at work. The eyedropper goes before the crop frame, and that before the tool's overlay. While
// the picture is not live there is none, even in the middle of a drag, so callers must test for
// null.
ui::CanvasOverlay* CRenderViewWidget::activeOverlay() const
{
    if (!m_layers.isLive())
        return nullptr;
    if (isPicking())
        return m_eyedropper;
    return m_cropFrame ? m_cropFrame.get() : m_overlay;
}

void CRenderViewWidget::mousePressEvent(QMouseEvent* event)
{
    m_hub->hideImageInfo();
    if (!m_layers.isLive() || pickerShown() || m_waitDisplay->isBusy())
        return;

    const QPointF position = event->position();
    // `buttons()` must hold the right button alone, so the pop-up does not open during a
    // left-button drag. While picking, the right button is left to the release, which ends the
    // picking.
    if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton && !isPicking()) {
        m_copyPopup->show(event->globalPosition().toPoint());
        m_copyPopup->setFocus();
    } else if (event->button() == Qt::LeftButton) {
        ui::CanvasOverlay* overlay = activeOverlay();
        // A cursor from the overlay means that it claims this point. If its press() then answers
        // false, neither a drag nor a pan begins.
        if (overlay && overlay->cursorAt(position, m_view)) {
            m_draggingOverlay = overlay->press(position, m_view);
        } else {
            m_panFrom = position;
        }
        updateCursor(position);
    }
}

void CRenderViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF position = event->position();
    if (m_draggingOverlay) {
        if (ui::CanvasOverlay* overlay = activeOverlay())
            overlay->drag(position, m_view);
        update();
    } else if (m_panFrom) {
        // The exchange hands out the previous position and stores the new one, so each move pans
        // by its own step: from (100, 50) to (110, 45) it is (10, -5), and the next step counts
        // from (110, 45).
        m_view.pan(position - *std::exchange(m_panFrom, position));
        refreshRegion();
        update();
    } else {
        updateCursor(position);
        if (m_layers.isLive())
            m_blendSlider->pointerMoved();
    }
}

void CRenderViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && isPicking())
        m_eyedropper->end();
    if (event->button() == Qt::LeftButton) {
        m_panFrom.reset();
        // The exchange stands first so that the flag is cleared even when no overlay is active any
        // more.
        if (std::exchange(m_draggingOverlay, false) && activeOverlay())
            activeOverlay()->release();
        update();
    }
    updateCursor(event->position());
}

// The order decides: a running pan keeps the closed hand even over an overlay's handle, and the
// resting cursor comes last.
void CRenderViewWidget::updateCursor(QPointF position)
{
    const ui::CanvasOverlay* overlay = activeOverlay();
    if (!m_layers.isLive() || pickerShown())
        unsetCursor();
    else if (m_panFrom && !isPicking())
        setCursor(Qt::ClosedHandCursor);
    else if (const auto cursor = overlay ? overlay->cursorAt(position, m_view) : std::nullopt)
        setCursor(*cursor);
    else
        setCursor(m_restingCursor);
}

void CRenderViewWidget::setRestingCursor(Qt::CursorShape shape)
{
    // Only stored here; it shows at the next updateCursor().
    m_restingCursor = shape;
}

void CRenderViewWidget::setEyedropper(ui::Eyedropper* eyedropper)
{
    m_eyedropper = eyedropper;
}

void CRenderViewWidget::startPicking()
{
    if (m_eyedropper)
        m_eyedropper->start();
}

bool CRenderViewWidget::isPicking() const
{
    return m_eyedropper && m_eyedropper->isPicking();
}

void CRenderViewWidget::initMouseStyle()
{
    if (isPicking())
        m_eyedropper->end();
    // No mouse event is at hand here, so the position comes from the global cursor.
    updateCursor(mapFromGlobal(QCursor::pos()));
}

std::optional<QRgb> CRenderViewWidget::colourAt(QPointF position) const
{
    const ui::Frame& frame = m_layers.frame();
    const QRect place = frame.placeIn(m_view);
    // `contains` also rules out an empty place, so the divisions below never divide by zero.
    if (!m_layers.isLive() || !place.contains(position.toPoint()) || frame.rotation != rotation())
        return std::nullopt;
    const QPoint inside = position.toPoint() - place.topLeft();
    // Scales from the painted size to the frame's own pixels. With an image 800 wide painted 400
    // wide, x = 399 reads column 798; as x stays below the painted width, the result stays below
    // the image's width.
    return frame.image.pixel(inside.x() * frame.image.width() / place.width(),
                             inside.y() * frame.image.height() / place.height());
}

void CRenderViewWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!droppedPaths(*event->mimeData(), pickerShown()).isEmpty())
        event->acceptProposedAction();
}

void CRenderViewWidget::dropEvent(QDropEvent* event)
{
    const bool forMerge = pickerShown();
    const QStringList paths = droppedPaths(*event->mimeData(), forMerge);
    // While the picker shows and the display is busy, the drop is left unaccepted, so the sources
    // stay as they are.
    if (paths.isEmpty() || (forMerge && m_waitDisplay->isBusy()))
        return;
    // Never a move: the sender would delete the files.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (forMerge)
        m_picker->addDropPhoto(paths);
    emit dropData(paths);
}
