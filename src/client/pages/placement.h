#pragma once

#include "client/requests.h"

namespace IPE {

/// Truncates towards zero, and holds any value within reach of an int.
int wholePixels(double length);

/// Where a previewed region lies in the whole picture: the region's corner and the whole picture's size, both at the
/// preview's scale and in the turned picture.
QRect placementOf(const PreviewRegion& view, QSize whole);

} // namespace IPE
