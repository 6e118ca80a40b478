#pragma once

#include "imaging/hdr/progress.h"
#include "imaging/hdr/radiance_map.h"

namespace imaging::hdr {

/// What a tone-mapping operator does, in terms all of them share. The defaults expose the scene and roll its
/// highlights off, nothing more.
struct ToneRecipe {
    float highlightCompression = 0; ///< pulls what is brighter than average towards it; about 1 is strong
    float shadowCompression = 0;    ///< the same for what is darker
    float fillLight = 0;            ///< EV added to the shadows
    float edge = 0;         ///< steps under this many EV are detail and escape compression; 0 for a global curve
    float fineDetail = 1;   ///< gain of the detail at the finest,
    float middleDetail = 1; ///< the middle
    float broadDetail = 1;  ///< and the broadest scale
    float exposure = 0;     ///< EV above the automatic exposure
    float contrast = 1;
    float saturation = 1;
};

/// An 8-bit sRGB picture (BGR) of the radiance. Everything is measured on a copy of fixed size and relative to the
/// scene's own brightness, so neither the size nor the scale of the radiance changes the look.
cv::Mat render(const RadianceMap& radiance, const ToneRecipe& recipe, const Progress& progress);

} // namespace imaging::hdr
