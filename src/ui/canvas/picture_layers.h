#pragma once

#include "ui/canvas/view_geometry.h"

#include <QImage>

#include <optional>

class QPainter;

namespace ui {

/// A rendered part of the photo, which knows where it belongs in any view.
struct Frame {
    QImage image;
    QRect region; ///< in pixels of the unrotated photo
    int rotation = 0;

    QRect placeIn(const ViewGeometry& view) const;
    void paint(QPainter& painter, const ViewGeometry& view) const;
};

/// The pictures from which the canvas is painted. While the engine is still rendering a new view, the last frame is
/// moved, scaled and turned into it, over coarser pictures of the whole photo, so that nothing goes blank.
class PictureLayers
{
public:
    bool isEmpty() const { return m_frame.image.isNull() && m_placeholder.isNull(); }
    /// Whether what shows follows the view, and so can be panned and worked on.
    bool isLive() const { return !m_frame.image.isNull() && m_placeholder.isNull() && !m_heldView; }
    const Frame& frame() const { return m_frame; }

    /// `edited` tells that the photo itself has changed, which outdates the last whole frame.
    void setFrame(const Frame& frame, const ViewGeometry& view, bool edited);
    /// An unrotated, reduced picture of the whole photo; may be null.
    void setSmallPreview(const QImage& image) { m_smallPreview = image; }
    /// Shown alone until the next frame: centred and fitted, its longer side at most `longestSide`.
    void setPlaceholder(const QImage& image, int longestSide);
    /// Goes on painting as in `view` until the next frame, because the pictures do not belong in the new view.
    void hold(const ViewGeometry& view);
    void clear() { *this = {}; }

    void paint(QPainter& painter, const ViewGeometry& view) const;

private:
    Frame m_frame;
    Frame m_wholeFrame;
    bool m_wholeFrameOutdated = false;
    QImage m_smallPreview;
    QImage m_placeholder;
    int m_placeholderSide = 0;
    std::optional<ViewGeometry> m_heldView;
};

/// Whether two sizes have the same proportions, but for the rounding of the smaller.
bool sameShape(QSize first, QSize second);

} // namespace ui
