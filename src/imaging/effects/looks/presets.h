#pragma once

#include "imaging/effects/position.h"
#include "imaging/pixeltrans/effects_map.h"

/// Pictures here have four 8-bit channels in the order alpha, red, green, blue.
namespace imaging::effects {

/// A colour preset: adjustments that go into one colour map, then pixel effects. Only the whole part of a number
/// counts.
struct EffectParams {
    float tint = 1;
    float temperature = 6504;
    float lensAmount = 0;
    float lensMidpoint = 0;
    float brightness = 0;
    float contrast = 0;
    float whitePoint = 0; ///< Below `blackPoint`, so the levels stay as they are.
    float blackPoint = 255;
    float light = 0;
    float dark = 0;
    float saturation = 0;
    bool useSepia = false;
    bool useEmboss = false;
    bool useMemo = false;
    bool useLomo = false;
    bool useVintage = false;
    bool useExcludeRedCyan = false;
    bool useExcludeBlueYellow = false;
    bool useTechnicolor1 = false;
    bool useTechnicolor2 = false;
    bool useTechnicolor3 = false;
    bool useScanLines = false;
    bool useScanDots = false;
    bool useGradientGr = false;
    bool useGradientBy = false;
    bool useHalftoneColor = false;
    bool useHalftoneBW = false;
    bool embossShade = false;
};

/// Applies one of the presets 1 to 15; any other number applies the defaults.
void ColorEffect(const cv::Mat& source, cv::Mat& target, int preset, const _Position* position);

/// The position places the lens darkening.
void colorEffectalg(const cv::Mat& source, cv::Mat& target, const EffectParams& params,
                    const _Position* position = nullptr);

/// Composes the curves and colour mixes that `params` asks for into the map.
void ApplyColorEx(ColorMapDatass& map, const EffectParams& params);

/// Runs the pixel effects that `params` asks for, in place.
void ApplyEffectEx(cv::Mat& picture, const EffectParams& params);

/// Projects every colour onto the plane of two colours (red, green, blue), keeping its luminance.
void exclude(ColorMapDatass& map, const cv::Vec3f& first, const cv::Vec3f& second);

} // namespace imaging::effects
