#pragma once

#include "imaging/core/splice_param.h"
#include "materials/painting.h"

namespace art {

struct Background {
    QRgb ground;
    Layers layers;
};

/// The backgrounds of the free collage, in the order of their tiles.
std::vector<Background> collageBackgrounds();

/// What lies between the background colour and the photos of the template at `position` of the list.
QImage templateTexture(int position, const QList<IPE::spliceParam>& records);

/// What a cell shows while it has no photo.
QImage emptyCell(QSize size);

/// A simple landscape that stands for a photo in thumbnails. They differ by `number`.
QImage standInPhoto(QSize size, int number);

} // namespace art
