#pragma once

#include "imaging/pixeltrans/effects_map.h"
#include "imaging/pixeltrans/pass/wide_pixel.h"

namespace imaging::pass {

/// A 10-bit curve read between its entries, from the 15-bit scale to the 15-bit scale.
inline int interpolatedLevel(const ToneCurve& curve, int value)
{
    // A mix of channels can leave one below black; it reads the curve's foot, not its head.
    value = std::clamp(value, 0, kFullScale);
    const int index = value >> 5;
    const int fraction = value & 31;
    if (index < kMaxToneLevel)
        return (32 - fraction) * curve[index] + fraction * curve[index + 1];
    return std::clamp((32 + fraction) * curve[index] - fraction * curve[index - 1], 0, kFullScale);
}

/// The channel gains, if the map has any.
void applyGains(const ColorMapBase& map, WideRow row);

/// For blue, green and red, each 8-bit sample read as wide, with the gains applied and then limited as the colour path
/// limits its input.
std::array<SampleTable, 3> gainTables(const ColorMapBase& map);

/// The colour matrix, then either the channel curves or two-strip colour, as far as the map has them.
void applyChannelMixing(const ColorMapDatass& map, WideRow row);

} // namespace imaging::pass
