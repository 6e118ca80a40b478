#include "imaging/effects/pipeline/hsv.h"

#include "imaging/core/vectorised.h"

#include <algorithm>

namespace imaging::pr {

// Which sixth of the circle a pixel lies in is as good as random in a photo, so nothing here branches on it.
namespace {

constexpr int kSector = 4096;

/// Exact for whole numbers of this size and, unlike an integer division, open to the vectoriser.
inline int quotient(int dividend, int scale, int divisor)
{
    return static_cast<int>(static_cast<double>(dividend) * scale / std::max(divisor, 1));
}

inline PRHSV toHsv(PRColor colour)
{
    const auto [r, g, b] = colour;
    const int value = std::max(r, std::max(g, b));
    const int low = std::min(r, std::min(g, b));
    const int middle = r + g + b - value - low;

    const int blueSide = r < g ? 3 : r < b ? 4 : 5;
    const int greenSide = r > g ? 0 : r > b ? 1 : 2;
    const int sector = g < b ? blueSide : greenSide;
    const int progress = sector & 1 ? value - middle : middle - low;
    const int hue = sector * kSector + quotient(progress, kSector, value - low);
    return {value == low ? 0 : hue, quotient(value - low, kOne, value), value};
}

inline PRColor toRgb(PRHSV colour)
{
    // A hue outside the circle takes the form of its last sector.
    const int sector = static_cast<unsigned>(colour.h >> 12) > 5 ? 5 : colour.h >> 12;
    const int chroma = static_cast<int>((std::int64_t{colour.s} * colour.v) >> 15);
    const int ramp = ((colour.h & (kSector - 1)) * chroma) >> 12;
    const int low = colour.v - chroma;
    const int middle = sector & 1 ? colour.v - ramp : low + ramp;

    // A channel is at its largest in two neighbouring sectors and at its smallest in the two opposite them.
    const auto channel = [&](int firstLargest) {
        const int turned = sector - firstLargest + (sector < firstLargest ? 6 : 0);
        const int falling = ((turned == 2) | (turned == 5)) ? middle : low;
        return turned < 2 ? colour.v : falling;
    };
    return {channel(5), channel(1), channel(3)};
}

VELMORA_VECTORISED void adjustSaturation(Strip& strip, HSVAdjParam changes, std::optional<int> newHue)
{
    const bool keepHue = !newHue;
    const int fixedHue = newHue.value_or(0);
    for (int i = 0, size = strip.size; i < size; ++i) {
        PRHSV colour = toHsv(strip.at(i));

        // The changes of the two nearest hues, each weighted by its nearness.
        const auto share = [&](int anchor) {
            return changes[anchor % 6] * std::max(kSector - std::abs(colour.h - anchor * kSector), 0);
        };
        const int change = (share(0) + share(1) + share(2) + share(3) + share(4) + share(5) + share(6)) >> 12;
        const unsigned scaled = (static_cast<unsigned>(change + kOne) * static_cast<unsigned>(colour.s)) >> 15;
        colour.s = std::min(static_cast<int>(scaled), kOne);
        colour.h = keepHue ? colour.h : fixedHue;
        strip.set(i, toRgb(colour));
    }
}

} // namespace

PRHSV RGB2HSV(PRColor colour)
{
    return toHsv(colour);
}

PRColor HSV2RGB(PRHSV colour)
{
    return toRgb(colour);
}

Pipe SaturationAdj(const HSVAdjParam& changes, std::optional<int> newHue)
{
    return Pipe([=](Strip& strip, const PREP&) { adjustSaturation(strip, changes, newHue); });
}

} // namespace imaging::pr
