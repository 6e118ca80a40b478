#pragma once

#include "imaging/effects/pipeline/pipe.h"

#include <optional>

namespace imaging::pr {

/// Hue counts 4096 to each sixth of the circle from red; saturation runs to kOne; value is the largest channel.
struct PRHSV {
    int h, s, v;
};

/// The change of saturation at red, yellow, green, cyan, blue and magenta: -kOne gives grey, kOne / 2 adds a half.
using HSVAdjParam = std::array<int, 6>;

constexpr HSVAdjParam atEveryHue(int change)
{
    return {change, change, change, change, change, change};
}

/// The channels must not be negative.
PRHSV RGB2HSV(PRColor colour);
PRColor HSV2RGB(PRHSV colour);

/// Changes the saturation by an amount interpolated between the six hues. With `newHue` every pixel then takes that
/// hue.
Pipe SaturationAdj(const HSVAdjParam& changes, std::optional<int> newHue = {});

} // namespace imaging::pr
