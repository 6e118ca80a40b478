/*
 * Keeps the pictures that can stand for the photo and chooses among them. A placeholder is painted
 * alone; otherwise the latest frame goes on top, over a coarser picture where it does not cover
 * the view. hold() freezes the view that the present frame is shown in, and the next setFrame()
 * ends both the hold and the placeholder.
 */
#include "ui/canvas/picture_layers.h"

#include <QPainter>

namespace ui {

bool sameShape(QSize first, QSize second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    // The larger is always scaled down to the smaller, so the tolerance of two pixels counts at
    // the smaller size: 6000 x 4000 against 301 x 200 gives 300 x 200, which passes.
    if (first.width() > second.width())
        std::swap(first, second);
    const QSize difference = second.scaled(first, Qt::KeepAspectRatio) - first;
    return std::abs(difference.width()) <= 2 && std::abs(difference.height()) <= 2;
}

QRect Frame::placeIn(const ViewGeometry& view) const
{
    const QRectF place = view.toView().mapRect(QRectF(region));
    return {place.topLeft().toPoint(), place.size().toSize().expandedTo({1, 1})};
}

void Frame::paint(QPainter& painter, const ViewGeometry& view) const
{
    if (image.isNull())
        return;
    // Not rounded to pixels of the view, which on a sharper screen would resample a picture shown at 100 %.
    const QRectF place = view.toView().mapRect(QRectF(region));
    const int turn = rotation - view.rotation();
    if (turn == 0) {
        painter.drawImage(place, image);
        return;
    }
    // The place is measured along the view's axes, but drawing happens along turned ones, so a
    // quarter turn swaps the sides: a place of 300 x 200 is filled by drawing 200 x 300.
    const QSizeF size = turn % 180 == 0 ? place.size() : place.size().transposed();
    painter.save();
    painter.translate(place.center());
    painter.rotate(turn);
    painter.drawImage(QRectF({-size.width() / 2, -size.height() / 2}, size), image);
    painter.restore();
}

void PictureLayers::setFrame(const Frame& frame, const ViewGeometry& view, bool edited)
{
    // A whole frame from before a hold or placeholder must not show through under the new frame.
    if (m_heldView || !m_placeholder.isNull())
        m_wholeFrame = {};
    m_heldView.reset();
    m_placeholder = {};
    m_frame = frame;

    if (frame.region.size() == view.pictureSize()) {
        m_wholeFrame = frame;
        m_wholeFrameOutdated = false;
    } else if (edited) {
        // The whole frame is kept although it lacks the edit; paint() falls back on it only if the
        // small preview does not fit.
        m_wholeFrameOutdated = true;
    }
}

void PictureLayers::setPlaceholder(const QImage& image, int longestSide)
{
    m_placeholder = image;
    m_placeholderSide = longestSide;
}

void PictureLayers::hold(const ViewGeometry& view)
{
    // A second hold before the next frame keeps the first view, and without a frame there is
    // nothing to hold.
    if (!m_heldView && !m_frame.image.isNull())
        m_heldView = view;
}

void PictureLayers::paint(QPainter& painter, const ViewGeometry& view) const
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_placeholder.isNull()) {
        // In a view of 1000 x 700 with a longest side of 600, a 300 x 200 placeholder is drawn 600
        // x 400 at (200, 150).
        const QSize room = view.viewSize().boundedTo({m_placeholderSide, m_placeholderSide});
        const QSize size = m_placeholder.size().scaled(room, Qt::KeepAspectRatio);
        const QSize margins = view.viewSize() - size;
        painter.drawImage(QRect({margins.width() / 2, margins.height() / 2}, size), m_placeholder);
        return;
    }
    if (m_frame.image.isNull())
        return;

    ViewGeometry shown = m_heldView.value_or(view);
    shown.setViewSize(view.viewSize(), view.pixelRatio());
    if (!m_frame.region.contains(shown.visibleRegion())) {
        const bool smallIsBetter = m_wholeFrame.image.isNull() || m_wholeFrameOutdated;
        // A preview of other proportions would be stretched over the picture, so it is passed
        // over. The whole frame then serves, and paints nothing if it is null.
        if (smallIsBetter && sameShape(m_smallPreview.size(), shown.pictureSize()))
            Frame{m_smallPreview, QRect({}, shown.pictureSize())}.paint(painter, shown);
        else
            m_wholeFrame.paint(painter, shown);
    }
    m_frame.paint(painter, shown);
}

} // namespace ui
