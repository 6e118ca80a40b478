#pragma once

#include <QRect>

namespace ui {

/// The frame of the cell navigator: which part of a photo its cell shows. The photo is fitted into the navigator and
/// zoomed about its centre; the frame, in navigator pixels, keeps the proportions of the cell.
class CellFrame
{
public:
    enum class Zone { None, Move, TopLeft, TopRight, BottomLeft, BottomRight, Left, Right, Top, Bottom };

    CellFrame() = default;
    CellFrame(QSize photo, const QRect& crop, double zoom);

    QRect rect() const { return m_rect; }
    QSize navigatorSize() const { return m_base; }
    double zoom() const { return m_zoom; }

    /// Where the zoomed photo lies in the navigator.
    QRect photoArea() const;

    /// The part of the photo inside the frame, to the nearest photo pixel; the previews of a drag cut the fractions.
    QRect crop(bool nearestPixel = true) const;

    void setZoom(double zoom);

    /// Follows a quarter turn of the photo: the frame is fitted in and centred.
    void turn();
    void mirror(bool leftRight);

    Zone zoneAt(QPoint position) const;

    /// Makes the frame what `start` becomes when its `zone` is pulled by `movement`.
    void drag(const QRect& start, Zone zone, QPoint movement);

private:
    void setPhotoSize(QSize photo);
    QPointF photoPixelsPerPixel() const;

    QSize m_photo{1, 1};
    QSize m_base{1, 1};
    QSize m_zoomed{1, 1};
    QRect m_rect;
    double m_aspect = 1;
    double m_zoom = 1;
};

} // namespace ui
