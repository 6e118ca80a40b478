#pragma once

#include "client/requests.h"
#include "imaging/pixeltrans/fixed_point.h"

namespace IPE {

using imaging::wholePixels;

/// Where a previewed region lies in the whole picture: the region's corner and the whole picture's size, both at the
/// preview's scale and in the turned picture.
QRect placementOf(const PreviewRegion& view, QSize whole);

} // namespace IPE
