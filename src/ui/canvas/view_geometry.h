#pragma once

#include <QRect>
#include <QTransform>

namespace ui {

/// A part of the picture as the engine is asked to render it.
struct PreviewRequest {
    QRect region; ///< in pixels of the unrotated picture, and inside it
    QSize output; ///< before rotation
    double scale = 1;
    int rotation = 0; ///< counter-clockwise

    /// The size of the picture that comes back.
    QSize turnedOutput() const;

    bool operator==(const PreviewRequest&) const = default;
};

/// `size` after a turn by a multiple of 90 degrees.
QSize turned(QSize size, int rotation);

/// Where a picture lies in a view: its zoom, quarter turns and pan. A side that fits is centred; one that does not
/// always fills the view. At zoom 1 each pixel of the picture takes one pixel of the screen, however many of those a
/// pixel of the view holds.
class ViewGeometry
{
public:
    QSize pictureSize() const { return m_picture; }
    QSize viewSize() const { return m_view; }
    double pixelRatio() const { return m_pixelRatio; }
    double zoom() const { return m_zoom; }
    int rotation() const { return m_rotation; }

    /// Also centres the picture.
    void setPictureSize(QSize size);
    /// `pixelRatio` is the screen's pixels in a pixel of the view.
    void setViewSize(QSize size, double pixelRatio = 1);
    /// Keeps the point in the middle of the view where it is.
    void setZoom(double zoom);
    /// Degrees counter-clockwise, a multiple of 90.
    void setRotation(int degrees);
    /// Moves the picture by `offset` view pixels, as far as it goes.
    void pan(QPointF offset);

    /// The zoom at which the whole picture fills the view; never above one pixel of the picture on a pixel of the view,
    /// that is the pixel ratio.
    double fitZoom() const;
    bool showsWholePicture() const;

    /// From pixels of the unrotated picture to pixels of the view.
    QTransform toView() const;
    QPointF toPicture(QPointF inView) const;

    /// The whole picture in the view; it may reach outside.
    QRectF pictureRect() const;

    /// The whole pixels of the unrotated picture that show, at least in part.
    QRect visibleRegion() const;

    /// What to ask for to fill the view.
    PreviewRequest request() const;

private:
    /// Pixels of the view for a pixel of the picture.
    double viewScale() const { return m_zoom / m_pixelRatio; }
    void keepInView();

    QSize m_picture{0, 0};
    QSize m_view{0, 0};
    double m_pixelRatio = 1;
    double m_zoom = 1;
    int m_rotation = 0;
    QPointF m_centre; ///< the picture point in the middle of the view
};

} // namespace ui
