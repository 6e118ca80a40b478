#pragma once

#include "imaging/hdr/progress.h"
#include "imaging/hdr/radiance_map.h"

namespace imaging::hdr {

enum class ToneOperator {
    None = 0,       ///< for pictures that need no mapping; given radiance, it acts as the Balancer
    Balancer = 1,   ///< natural: compresses the lighting and keeps the detail
    Enhancer = 2,   ///< bold: raises detail at every scale
    Compressor = 3, ///< one curve for the whole picture
    General = 4,
};

/// The operator and the sliders of all operators. Sliders run from 0 to 100 unless noted.
struct ToneSettings {
    ToneOperator kind = ToneOperator::None;
    int balancerStrength = 58;
    int balancerLocalLighting = 45;
    int enhancerStrength = 42;
    int enhancerFillLight = 0;
    int compressorStrength = 58;
    int generalStrength = 50; ///< how much of the compression and the detail takes effect
    int generalCompress = 100;
    int generalDetails = 50;
    int generalSmooth = 0;     ///< softens the finest detail
    int generalBright = 0;     ///< from -100
    int generalContrast = 0;   ///< from -100
    int generalSaturate = 50;  ///< from -100, which is grey
    int generalThickness = 50; ///< moves the added detail from thin lines to broad shapes
};

/// The radiance as an 8-bit sRGB picture (BGR) of the same size.
cv::Mat toneMap(const RadianceMap& radiance, const ToneSettings& settings, const Progress& progress = ignoreProgress);

} // namespace imaging::hdr
