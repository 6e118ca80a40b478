#pragma once

#include "ui/kit/skin.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace ui {

/// Fills a widget with a skin picture, less its `unused` rim, stretching all but the corners of `border`.
inline void paintNineSlice(QWidget& widget, const QString& name, QMargins border, QMargins unused = {})
{
    const QPixmap picture = skinPixmap(name);
    const int scale = qRound(picture.devicePixelRatio());
    QPainter painter(&widget);
    qDrawBorderPixmap(&painter, widget.rect(), border, picture, picture.rect() - unused * scale, border * scale);
}

} // namespace ui
