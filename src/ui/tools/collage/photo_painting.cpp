/*
 * Draws photos smoothly at reduced sizes and makes corners look round. The full photo stays
 * unchanged: ScalablePhoto picks among halved copies, and coverCorners() paints over what is
 * already there, so it has to run after the photo is drawn.
 */
#include "ui/tools/collage/photo_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>

namespace ui {

void ScalablePhoto::draw(QPainter& painter, const QRectF& area)
{
    const double shownWidth = area.width() * painter.device()->devicePixelRatio() *
                              QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter.worldTransform());
    int level = 0;
    // A photo 4000 wide shown on 450 device pixels steps down to 2000, 1000 and 500, and the 500
    // is drawn. Each copy is made when first needed and kept for later calls.
    for (; m_halves[level].width() >= 2 * shownWidth && m_halves[level].width() > 1 && m_halves[level].height() > 1;
         ++level) {
        if (level + 1 == m_halves.size())
            m_halves << m_halves[level].scaled(m_halves[level].size() / 2, Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
    }
    painter.drawImage(area, m_halves[level]);
}

void coverCorners(QPainter& painter, const QRectF& area, double radius, const QColor& colour, bool outlined)
{
    // An area of 100 by 40 limits the radius to 20.
    radius = std::min({radius, area.width() / 2, area.height() / 2});
    if (radius <= 0)
        return;
    if (!outlined) {
        QPainterPath corners;
        corners.addRect(area);
        corners.addRoundedRect(area, radius, radius);
        // The path's default odd-even fill leaves only what lies between the rectangle and the
        // rounded outline.
        return painter.fillPath(corners, colour);
    }

    // Each corner from the end of one side along its quarter circle to the end of the other, and back by the corner.
    const QSizeF box(2 * radius, 2 * radius);
    const struct {
        QPointF corner;
        QPointF box;
        double start;
    } pieces[] = {{area.topLeft(), area.topLeft(), 90},
                  {area.topRight(), {area.right() - box.width(), area.top()}, 0},
                  {area.bottomLeft(), {area.left(), area.bottom() - box.height()}, 180},
                  {area.bottomRight(), area.bottomRight() - QPointF(box.width(), box.height()), 270}};
    // Separate closed pieces, so that the pen does not run along the straight sides of the area.
    QPainterPath corners;
    for (const auto& [corner, topLeft, start] : pieces) {
        corners.arcMoveTo({topLeft, box}, start);
        corners.arcTo({topLeft, box}, start, 90);
        corners.lineTo(corner);
        corners.closeSubpath();
    }
    painter.save();
    painter.setPen(QPen(colour, 0));
    painter.setBrush(colour);
    painter.drawPath(corners);
    painter.restore();
}

} // namespace ui
