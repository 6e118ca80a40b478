#pragma once

#include "imaging/pixeltrans/colour_map.h"
#include "imaging/pixeltrans/measure.h"
#include "imaging/pixeltrans/transform.h"

namespace imaging {

/// The colour map of the effects library, applied by `ptApplyMaps` (apply_map.h). Beyond the engine's it has a colour
/// matrix, a curve for each channel and two-strip colour, and its gains multiply.
struct ColorMapDatass : ColorMapBase {
    ColorMapDatass() { gains.fill(8192); }

    std::optional<std::array<ToneCurve, 3>> channelCurves; ///< blue, green, red; they take the place of `technicolor`
    ColorMat matrix = identityMatrix(1024);
    std::array<int, 6> technicolor{}; ///< red's share in the output red, green and blue, then green's; of 32768
    ChannelHistograms histogram;
};

ColorMapDatass ptNewColorMaps();
ColorMapDatass ptNewColorMapWithHistographys(const ChannelHistograms& histogram);

/// Multiplies the gains by the factors that divide out a light of that colour.
void ptWhiteBalanceSPs(ColorMapDatass& map, double temperature, double tint);

/// Multiplies the gains by 2^(amount / 100).
void ptRealExposures(ColorMapDatass& map, int amount);

/// Multiplies a change of saturation into the matrix, after which the map can no longer be applied.
void ptAdjustColorGlobalss(ColorMapDatass& map, int hue, int saturation);

/// Rebuilds the colours from red and green alone, with shares from 0 to 1 in the order of `technicolor`.
void ptTechnicolors(ColorMapDatass& map, const std::array<float, 6>& shares);

/// Makes a mix of red, green and blue act after what the matrix holds.
void ptColorMats(ColorMapDatass& map, const cv::Matx33f& mix);

/// Composes a curve into one channel: 0 is blue, 1 green, anything else red.
void ptApplyCurves(ColorMapDatass& map, const ToneCurve& curve, int channel);

/// Fill light needs a luminance histogram, which this map does not have; both leave it alone.
inline void ptFillLights(ColorMapDatass&, int) {}
inline void ptFillLightSPs(ColorMapDatass&, int) {}

// Everything else is shared with the engine; these are the effects library's names for it.
inline constexpr auto& ptExposureSPs = ptExposureSP;
inline constexpr auto& ptContrastSPs = ptContrastSP;
inline constexpr auto& ptBrightnessSPs = ptBrightnessSP;
inline constexpr auto& ptGammaSPss = ptGammaSP;
inline constexpr auto& ptLightDarkSPs = ptLightDarkSP;
inline constexpr auto& ptWhiteBlackPoints = ptWhiteBlackPoint;
inline constexpr auto& ptLevelSPss = ptLevelSP;
inline constexpr auto& ptApplyCurveSPs = ptApplyCurveSP;
inline constexpr auto& init_levelss = init_level;
inline constexpr auto& ptDrawCurves = ptDrawCurve;
inline constexpr auto& ptAdjustColorGlobalSsP = ptAdjustColorGlobalSP;
inline constexpr auto& ptAdjustColosr = ptAdjustColor;
inline constexpr auto& ptBlends = ptBlend;
inline constexpr auto& ptFades = ptFade;
inline constexpr auto& ptLensCorrections = ptLensCorrection;
inline constexpr auto& ptAberrations = ptAberration;
inline constexpr auto& ptColorDevidess = ptColorDevide;
inline constexpr auto& saturatematss = saturateMatrix;
inline constexpr auto& temp_mulss = temp2mul;
inline constexpr auto& mul_tempss = mul2temp;
inline constexpr auto& ptGetTemps = ptGetTemp;
inline constexpr auto& ptTempToBalancesss = ptTempToBalance;
inline constexpr auto& ptBalanceToTem = ptBalanceToTemp;
inline constexpr auto& ptColorToTemps = ptColorToTemp;
inline constexpr auto& ptPickTempsss = ptPickTemp;
inline constexpr auto& ptGetBrightRangess = ptGetBrightRange;
inline constexpr auto& ptRotateClones = ptRotateClone;
inline constexpr auto& ptNewTransforms = ptNewTransform;
inline constexpr auto& ptTransformShifts = ptTransformShift;
inline constexpr auto& ptTransformScales = ptTransformScale;
inline constexpr auto& ptTransformRotates = ptTransformRotate;

} // namespace imaging
