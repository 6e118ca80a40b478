#pragma once

#include <QList>
#include <QRectF>
#include <QTransform>

#include <optional>

/// Everything cut so far, in terms of the source picture.
struct undoData {
    QPointF offset; ///< of the crop's top-left corner in the unturned source
    QSize size;
    double angle = 0; ///< degrees clockwise

    bool operator==(const undoData&) const = default;
};

namespace ui::crop {

/// Where the picture and the upright crop frame lie in the crop view.
///
/// The frame is kept in picture pixels counted from the picture's centre, along the axes of the screen. The picture
/// turns about that centre, so neither zooming nor panning touches the frame.
class CropGeometry
{
public:
    explicit CropGeometry(QSize view) : m_view(view) {}

    /// Fits a new picture, unturned, with a free frame around all of it. With `limitZoom` the zoom levels end before it
    /// would be shown more than 3000 pixels long.
    void setPicture(QSize size, bool limitZoom);
    QSize pictureSize() const { return m_picture; }

    QTransform pictureToView() const;
    /// The part of the picture that the view shows, in picture pixels.
    QRectF visibleArea() const;

    double zoom() const { return m_zoomList[m_zoomIndex]; }
    int zoomIndex() const { return m_zoomIndex; }
    const QList<double>& zoomLevels() const { return m_zoomList; }
    /// Goes to a level, or as near as there is one. The picture stays in place under `anchor`.
    void zoomTo(int index, QPointF anchor);
    void panBy(QPointF viewPixels);

    /// Fits the picture again, turns it, and makes the frame the largest of its shape that stays inside.
    void setAngle(double degrees);
    double angle() const { return m_angle; }

    QRectF frameInView() const { return frameToView().mapRect(m_frame); }
    QSize frameSize() const { return m_frame.size().toSize(); }
    /// The whole pixels that the frame holds all of, each side truncated.
    QSize wholeFrameSize() const;

    /// Holds the frame to width / height; 0 frees it. It becomes the largest such frame, or with `keepSize` keeps its
    /// longer side.
    void setRatio(double ratio, bool keepSize);
    /// The other side follows a fixed ratio where it fits inside the picture, and the frame moves back inside it if it
    /// has to.
    void setFrameWidth(double width);
    void setFrameHeight(double height);

    /// The edges that a press here takes hold of: no edge to move the frame, and nothing outside it.
    std::optional<Qt::Edges> handleAt(QPointF position) const;
    void beginDrag() { m_frameBeforeDrag = m_frame; }
    /// `distance` is in view pixels from where the drag began.
    void drag(Qt::Edges handle, QPointF distance);

    /// What `before` becomes by cutting to the frame, which is at least 2 x 2; none when the frame holds everything.
    std::optional<undoData> cutFrom(const undoData& before) const;

private:
    QRectF wholePicture() const;
    QTransform frameToView() const;
    void resizeFrame(QSizeF size, Qt::Orientation following);
    QRectF resizedFreely(Qt::Edges handle, QPointF distance) const;
    QRectF resizedInRatio(Qt::Edges handle, QPointF distance) const;

    QSize m_view;
    QSize m_picture;
    QList<double> m_zoomList{1};
    int m_zoomIndex = 0;
    QPointF m_pan;
    double m_angle = 0;
    double m_ratio = 0;
    QRectF m_frame;
    QRectF m_bounds;
    QRectF m_frameBeforeDrag;
};

} // namespace ui::crop
