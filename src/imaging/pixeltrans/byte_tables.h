#pragma once

#include "imaging/pixeltrans/colour_map.h"

// Builders of a colour map's 8-bit form: its three byte tables and its colour matrix. They take the arguments of their
// 10-bit namesakes in colour_map.h and set no flag.

namespace imaging {

/// Composes every fourth entry of a 10-bit curve.
void ptApplyCurve(ColorMapData& map, const ToneCurve& curve);
void ptExposure(ColorMapData& map, int amount);
void ptContrast(ColorMapData& map, int amount);
void ptGamma(ColorMapData& map, double gamma);
void ptFillLight(ColorMap& map, int amount);
void ptLevel(ColorMapData& map, int black, int mid, int white);

/// Overwrites the tables so that they cast the colour of that light: the opposite of `ptWhiteBalanceSP`.
void ptWhiteBalance(ColorMapData& map, double temperature, double tint);

/// Multiplies a change of saturation into the matrix. The hue only counts for telling whether the call is neutral.
void ptAdjustColorGlobal(ColorMapData& map, int hue, int saturation);

} // namespace imaging
