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
    for (; m_halves[level].width() >= 2 * shownWidth && m_halves[level].width() > 1 && m_halves[level].height() > 1;
         ++level) {
        if (level + 1 == m_halves.size())
            m_halves << m_halves[level].scaled(m_halves[level].size() / 2, Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
    }
    painter.drawImage(area, m_halves[level]);
}

void coverCorners(QPainter& painter, const QRectF& area, double radius, const QColor& colour)
{
    radius = std::min({radius, area.width() / 2, area.height() / 2});
    if (radius <= 0)
        return;
    QPainterPath corners;
    corners.addRect(area);
    corners.addRoundedRect(area, radius, radius);
    painter.fillPath(corners, colour);
}

} // namespace ui
