/*
 * Blends two chains that both start from the same incoming strip. The layer's chain runs on a copy
 * and the base's chain on the strip itself; then one blender, picked from a table when the pipe is
 * built, mixes the copy into the strip. The mode is a template parameter down to the single
 * channel, so each mode gets its own loop without a choice per pixel. Opacity and the layer's
 * alpha are joined into one weight before the mixing.
 */
#include "imaging/effects/pipeline/merge.h"

#include "imaging/core/vectorised.h"
#include "imaging/effects/pipeline/operators.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace imaging::pr {

namespace {

// Levelled highlights and vivid light reach millions, so products need 64 bits.
using Wide = std::int64_t;

constexpr Wide kMax = kOne - 1;
constexpr int kHalf = kOne / 2;

inline Wide product(int a, int b)
{
    return Wide{a} * b;
}

/// Multiplies below the middle of `selector` and screens above it.
inline Wide contrastBlend(int a, int b, int selector)
{
    // A shift by 14 instead of 15 doubles the product. The two forms meet at the middle: with a
    // and b both 16384, the lower gives 16384 and the upper 16385.
    const Wide doubled = product(a, b) >> 14;
    return selector >= kHalf ? 2 * (a + b) - kMax - doubled : doubled;
}

inline Wide softLight(int a, int b)
{
    const float radicand = static_cast<float>(std::max(a, 0)) * kOne;
    const int root = static_cast<int>(std::sqrt(static_cast<double>(radicand)));
    // A bright layer moves the base towards its square root, a dark one towards its square. A base
    // of 8192 becomes 16384 under a layer of kOne and 2048 under a layer of 0. The root is taken
    // of a base raised to at least 0, as the base may be negative.
    const Wide reach = b >= kHalf ? root - a : a - (product(a, a) >> 15);
    return a + ((reach * (2 * b - kMax)) >> 15);
}

inline Wide vividLight(int a, int b)
{
    if (b < kHalf)
        return kMax - (((kMax - a) * b) >> 14);
    // The divisor reaches zero at b == kOne, so a full layer is answered before the division.
    return b >= kOne ? kMax : product(a, kHalf) / (kOne - b);
}

/// The blend value of one channel: `a` is the base, `b` the layer.
template <BlendMode mode>
inline Wide blendValue(int a, int b)
{
    using enum BlendMode;
    switch (mode) {
    case Multiply: return product(a, b) >> 15;
    case Screen: return a + b - (product(a, b) >> 15);
    case Overlay: return contrastBlend(a, b, a);
    case HardLight: return contrastBlend(a, b, b);
    case SoftLight: return softLight(a, b);
    case VividLight: return vividLight(a, b);
    case LinearLight: return a + 2 * b - kMax;
    // Holds the base between 2 * b - kOne and 2 * b: a base of 20000 becomes 16000 under a layer
    // of 8000, and 27232 under 30000.
    case PinLight: return 2 * b < a ? 2 * b : std::max(a, 2 * b - kOne);
    case HardMix: return kMax - a > b ? 0 : kMax;
    case ColorDodge: return b >= kOne ? kMax : std::min(kMax, product(a, kOne) / (kOne - b));
    case ColorDodgeAdditive: return b >= kOne ? kMax : std::min(kMax, a + product(a, b) / (kOne - b));
    // The 1 added to the divisor avoids a division by zero for a black layer and makes a layer of
    // kMax leave the base unchanged.
    case ColorBurn: return std::max<Wide>(0, kMax - (kMax - a) * kOne / (std::max(b, 0) + 1));
    case LinearDodge: return std::min(kOne - 1, a + b);
    case Add: return a + b;
    case LinearBurn: return std::max(0, a + b - (kOne - 1));
    case Lighten: return std::max(a, b);
    case Darken: return std::min(a, b);
    case Difference: return std::abs(a - b);
    case Exclude: return a + b - (product(a, b) >> 14);
    // These modes mix with a layer that is its own blend value; see `matchLuminance`.
    case Opacity:
    case Color:
    case Luminosity: break;
    }
    return b;
}

/// Replaces the layer by the colour of one strip on the luminance of the other.
void matchLuminance(const Strip& colours, const Strip& luminances, Strip& layer)
{
    for (int i = 0, size = layer.size; i < size; ++i) {
        const PRColor colour = colours.at(i);
        // The luminance weights add up to kOne, so adding the same lift to all three channels
        // moves the luminance by exactly that lift and keeps their differences. Both strips are
        // read at i before the layer is written there, which lets `layer` be one of them.
        const int lift = luminance(luminances.at(i)) - luminance(colour);
        layer.set(i, {colour.r + lift, colour.g + lift, colour.b + lift});
    }
}

template <BlendMode mode>
VELMORA_VECTORISED void blendPlane(int* __restrict base, const int* __restrict layer, const int* __restrict opacity,
                                   int size)
{
    for (int i = 0; i < size; ++i) {
        const int change = static_cast<int>(blendValue<mode>(base[i], layer[i]) - base[i]);
        // With base 10000, blend value 20000 and opacity 8192, the base moves a quarter of the
        // way, to 12500.
        base[i] += static_cast<int>(product(change, opacity[i]) >> 15);
    }
}

template <BlendMode mode>
void blendStrip(Strip& base, Strip& layer, int opacity)
{
    if (!layer.hasAlpha) {
        layer.alpha.fill(opacity);
    } else if (opacity != kOne) {
        for (int i = 0, size = layer.size; i < size; ++i)
            layer.alpha[i] = static_cast<int>(product(layer.alpha[i], opacity) >> 15);
    }

    // Luminance needs all three channels of the base, so this must come before the loop below,
    // which overwrites them one by one.
    if constexpr (mode == BlendMode::Color)
        matchLuminance(layer, base, layer);
    else if constexpr (mode == BlendMode::Luminosity)
        matchLuminance(base, layer, layer);

    for (std::size_t channel = 0; channel < base.colour.size(); ++channel)
        blendPlane<mode>(base.colour[channel].data(), layer.colour[channel].data(), layer.alpha.data(), base.size);
}

// Indexed by the value of the mode. The length comes from Luminosity, which must therefore stay
// the last enumerator.
constexpr auto kBlenders = []<std::size_t... modes>(std::index_sequence<modes...>)
{
    return std::array{&blendStrip<static_cast<BlendMode>(modes)>...};
}
(std::make_index_sequence<static_cast<std::size_t>(BlendMode::Luminosity) + 1>());

} // namespace

Pipe ColorMerge(Pipe layer, BlendMode mode, int opacity)
{
    return ColorMerge({}, std::move(layer), mode, opacity);
}

Pipe ColorMerge(Pipe base, Pipe layer, BlendMode mode, int opacity)
{
    const auto blend = kBlenders[static_cast<std::size_t>(mode)];
    return Pipe([base = std::move(base), layer = std::move(layer), blend, opacity](Strip& strip, const PREP& place) {
        // The copy must be taken before the base's chain changes the strip in place. Clearing the
        // flag keeps an incoming alpha from counting as the layer's own.
        Strip above = strip;
        above.hasAlpha = false;
        layer.execute(above, place);
        base.execute(strip, place);
        blend(strip, above, opacity);
    });
}

} // namespace imaging::pr
