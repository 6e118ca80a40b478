#pragma once

#include <array>

namespace imaging {

/// Rows are the output red, green, blue and a spare; columns the input red, green, blue and a constant.
using ColorMat = std::array<std::array<int, 4>, 4>;

/// The identity on the scale where `one` stands for 1.0.
constexpr ColorMat identityMatrix(int one)
{
    return {{{one, 0, 0, 0}, {0, one, 0, 0}, {0, 0, one, 0}, {0, 0, 0, one}}};
}

/// The product a x b on the scale of `b`, with `a` in units of 1/32768.
ColorMat mat_mul(const ColorMat& a, const ColorMat& b);

/// Makes a change of saturation, in percent, act after what `matrix` holds.
void saturateMatrix(ColorMat& matrix, int saturation);

} // namespace imaging
