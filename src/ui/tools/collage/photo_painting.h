#pragma once

#include <QImage>
#include <QList>

class QPainter;

namespace ui {

/// A photo that stays smooth however small it is drawn: it keeps halved copies of itself and draws the nearest.
class ScalablePhoto
{
public:
    explicit ScalablePhoto(const QImage& photo) : m_halves{photo} {}

    QImage image() const { return m_halves.first(); }
    void draw(QPainter& painter, const QRectF& area);

private:
    QList<QImage> m_halves;
};

/// Rounds the corners of `area` by covering them with the colour of what surrounds it; `outlined` also draws the
/// edge of each covered corner with a pen of a pixel.
void coverCorners(QPainter& painter, const QRectF& area, double radius, const QColor& colour, bool outlined = false);

} // namespace ui
