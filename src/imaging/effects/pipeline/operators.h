#pragma once

#include "imaging/effects/pipeline/pipe.h"

#include <limits>

namespace imaging::pr {

/// Row by row: the rows make red, green and blue, the columns weigh them; kOne is 1.0.
using PRColorMat = std::array<int, 9>;

constexpr PRColorMat kLuminanceMatrix{9798, 19234, 3736, 9798, 19234, 3736, 9798, 19234, 3736};
constexpr PRColorMat kHalfSaturationMatrix{21283, 9617, 1868, 4899, 26001, 1868, 4899, 9617, 18252};

constexpr int luminance(PRColor colour)
{
    return static_cast<int>((std::int64_t{colour.r} * kLuminanceMatrix[0] +
                             std::int64_t{colour.g} * kLuminanceMatrix[1] +
                             std::int64_t{colour.b} * kLuminanceMatrix[2]) >>
                            15);
}

/// Keeps `amount` of every colour's distance from its grey: 1 changes nothing, 0 leaves the luminance.
PRColorMat saturate(double amount);

/// Makes the grey red * r + green * g + blue * b.
PRColorMat RGB_mix(float red, float green, float blue);

Pipe ColorMat(const PRColorMat& matrix);

/// The matrix, then `offset` added to every channel.
Pipe ColorMatK(const PRColorMat& matrix, int offset);

/// Adds `scale.y` to every channel, then multiplies by `scale.x` / 1024.
Pipe ColorScale(PRPoint scale);

Pipe ColorLowUpLimit(int low, int high);

inline Pipe ColorLowLimit(int low)
{
    return ColorLowUpLimit(low, std::numeric_limits<int>::max());
}

/// The lightness as a grey, toned towards yellow-green in the mid tones.
Pipe PRBright();

/// Keeps `amount` / kOne of the colour and all of the lightness.
Pipe PRSaturateAdobe(int amount);

/// Makes the luminance the strip's alpha.
Pipe PRLuma();

/// Scales the strip's alpha.
Pipe alphaPercent(int percent);

} // namespace imaging::pr
