#pragma once

#include <algorithm>
#include <cmath>

namespace imaging::hdr {

/// Linear light of an sRGB level; both run from 0 to 1.
inline float decodeSrgb(float level)
{
    return level <= 0.04045f ? level / 12.92f : std::pow((level + 0.055f) / 1.055f, 2.4f);
}

inline float encodeSrgb(float light)
{
    return light <= 0.0031308f ? light * 12.92f : 1.055f * std::pow(light, 1 / 2.4f) - 0.055f;
}

/// Eases from 0 at `from` to 1 at `to`, which may be the smaller of the two.
inline float smoothStep(float from, float to, float value)
{
    const float t = std::clamp((value - from) / (to - from), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

} // namespace imaging::hdr
