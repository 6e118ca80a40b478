#pragma once

#include "imaging/core/splice_param.h"

#include <QList>

/// The XML files that describe collage templates and free layouts.
namespace ui {

/// The number of folders in `resources` whose name contains "template".
int countTemplates(const QString& resources);

/// The name of the template at a position of the list, counted from 0.
QString templateName(int position);

/// The canvas and the cells of the template in the folder `name` of `resources`. Empty when the description cannot be
/// read, gives sizes or cell numbers that make no sense, or names a picture outside its folder.
QList<IPE::spliceParam> readXML(const QString& resources, const QString& name);

/// The number under which the usage record counts a template; 0 for one it does not know.
int templateStatisticsId(const QString& name);

/// Where a free layout puts one photo, on a canvas of kFreeCanvasSize.
struct PhotoPlace {
    QRect box;
    int rotation = 0;
};

inline constexpr QSize kFreeCanvasSize(1024, 768);

/// The places of a layout file, for the topmost photo first; empty when it cannot be read.
QList<PhotoPlace> getXmlData(const QString& path);

} // namespace ui
