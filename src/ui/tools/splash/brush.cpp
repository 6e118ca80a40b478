/*
 * Draws the brush as a white disc that fades out beyond its solid core, which by default reaches
 * 17.5 of 35 pixels.
 */
#include "ui/tools/splash/brush.h"

#include <QPainter>

namespace ui {

QPixmap Brush::picture() const
{
    const int radius = diameter / 2;
    const QColor core(255, 255, 255, opacity);
    QRadialGradient gradient(radius, radius, radius);
    gradient.setColorAt(0, core);
    gradient.setColorAt(double(softness) / kHardest, core);
    // At kHardest the core stop already sits at 1; a transparent one would replace it and fade the
    // whole disc.
    if (softness != kHardest)
        gradient.setColorAt(1, Qt::transparent);

    QPixmap result(diameter, diameter);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(result.rect());
    return result;
}

} // namespace ui
