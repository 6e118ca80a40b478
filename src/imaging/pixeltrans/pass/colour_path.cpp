#include "imaging/pixeltrans/pass/colour_path.h"

#include "imaging/core/parallel.h"
#include "imaging/pixeltrans/fixed_point.h"
#include "imaging/pixeltrans/pass/channel_stages.h"

#include <bit>
#include <cstring>

namespace imaging::pass {
namespace {

/// The largest factor on offsets, 256 in units of 1/32768. It keeps scaled offsets well inside 32 bits.
constexpr std::int64_t kLargestScale = 1 << 23;

/// A sixth of the hue circle: the order of the channels in it, and its sectors from mid = min to mid = max.
struct Sextant {
    int WidePixel::*max, WidePixel::*mid, WidePixel::*min;
    std::array<int, 3> sectors;
    bool runsBackwards;
};

constexpr Sextant kSextants[] = {
    {&WidePixel::r, &WidePixel::g, &WidePixel::b, {0, 1, 2}, false},
    {&WidePixel::g, &WidePixel::r, &WidePixel::b, {4, 3, 2}, true},
    {&WidePixel::g, &WidePixel::b, &WidePixel::r, {4, 5, 6}, false},
    {&WidePixel::b, &WidePixel::g, &WidePixel::r, {8, 7, 6}, true},
    {&WidePixel::b, &WidePixel::r, &WidePixel::g, {8, 9, 10}, false},
    {&WidePixel::r, &WidePixel::b, &WidePixel::g, {0, 11, 10}, true},
};

const Sextant& sextantOf(const WidePixel& pixel)
{
    if (pixel.g > pixel.b)
        return kSextants[pixel.r > pixel.g ? 0 : pixel.r > pixel.b ? 1 : 2];
    return kSextants[pixel.g > pixel.r ? 3 : pixel.b > pixel.r ? 4 : 5];
}

/// Cuts off what gains and vignette have taken beyond twice the full scale.
inline WidePixel limited(const WidePixel& pixel)
{
    // One test for the common case: a negative channel, too, has high bits set.
    if (static_cast<unsigned>(pixel.r | pixel.g | pixel.b) <= kLimitedLevel) [[likely]]
        return pixel;
    const auto limit = [](int value) { return std::clamp(value, -kLimitedLevel, kLimitedLevel); };
    return {limit(pixel.r), limit(pixel.g), limit(pixel.b)};
}

inline int luminanceOf(const WidePixel& pixel)
{
    return (kRedWeight * pixel.r + kGreenWeight * pixel.g + kBlueWeight * pixel.b) >> 15;
}

int scaleOf(std::int64_t chroma, int inverseCapacity)
{
    return static_cast<int>(std::clamp<std::int64_t>(chroma * inverseCapacity >> 13, 0, kLargestScale));
}

/// Shrinks all offsets alike until the pixel is in range.
WidePixel fitted(int luminance, WidePixel offsets)
{
    const auto shrink = [&offsets](std::int64_t room, int reach) {
        offsets = {static_cast<int>(offsets.r * room / reach), static_cast<int>(offsets.g * room / reach),
                   static_cast<int>(offsets.b * room / reach)};
    };
    if (const int above = std::max({offsets.r, offsets.g, offsets.b}); luminance + above > kFullScale)
        shrink(kFullScale - luminance, above);
    if (const int below = -std::min({offsets.r, offsets.g, offsets.b}); luminance < below)
        shrink(luminance, below);
    return {luminance + offsets.r, luminance + offsets.g, luminance + offsets.b};
}

/// The pixel moved from one luminance to another, with its offsets scaled.
inline WidePixel rebuilt(const WidePixel& pixel, int from, int to, std::int64_t scale)
{
    const auto offset = [=](int value) { return static_cast<int>((value - from) * scale >> 15); };
    const WidePixel offsets = {offset(pixel.r), offset(pixel.g), offset(pixel.b)};
    const WidePixel result = {to + offsets.r, to + offsets.g, to + offsets.b};
    return static_cast<unsigned>(result.r | result.g | result.b) <= kFullScale ? result : fitted(to, offsets);
}

/// Turns the hue around the colour hexagon by tenths of a degree, keeping the largest and the smallest value.
WidePixel rotated(const WidePixel& pixel, const Sextant& sextant, int turn)
{
    const int max = pixel.*sextant.max;
    const int min = pixel.*sextant.min;
    const int range = max - min;
    if (turn == 0 || range == 0)
        return pixel;

    const int start = (pixel.*sextant.mid - min) * 600 / range;
    const int position = (start + (sextant.runsBackwards ? -turn : turn) % 3600 + 3600) % 3600;
    const int rising = min + position % 600 * range / 600;
    const int falling = min + (600 - position % 600) * range / 600;
    const int arrangements[6][3] = {{max, rising, min},  {falling, max, min}, {min, max, rising},
                                    {min, falling, max}, {rising, min, max},  {max, min, falling}};
    const auto& values = arrangements[position / 600];
    WidePixel result{};
    result.*sextant.max = values[0];
    result.*sextant.mid = values[1];
    result.*sextant.min = values[2];
    return result;
}

/// Reads sector tables between the two sectors nearest to a pixel's hue.
class SectorMix
{
public:
    SectorMix(const WidePixel& pixel, const Sextant& sextant)
    {
        const int max = pixel.*sextant.max;
        const int mid = pixel.*sextant.mid;
        const int min = pixel.*sextant.min;
        const int half = (min + max) >> 1;
        const bool upper = mid > half;
        m_from = sextant.sectors[upper ? 1 : 0];
        m_to = sextant.sectors[upper ? 2 : 1];
        m_fromWeight = (upper ? max : half) - mid;
        m_toWeight = mid - (upper ? half : min);
        if (m_fromWeight + m_toWeight == 0)
            m_fromWeight = 1;
    }

    std::int64_t operator()(const SectorTable& table) const
    {
        return (table[m_from] * m_fromWeight + table[m_to] * m_toWeight) / (m_fromWeight + m_toWeight);
    }

private:
    int m_from, m_to;
    std::int64_t m_fromWeight, m_toWeight;
};

} // namespace

const ToneModel kEngineModel = {
    .tone = [](const ToneCurve& curve, int y) { return curve[std::min(y * 1023 / 32640, 1023)] * 32640 / 1023; },
    .capacity =
        [](int y) {
            if (y >= kFullScale)
                return (y - 32511) * 256;
            return y <= 0 ? 65536 : (y * (kFullScale - y) >> 7) + 65536;
        },
    .chroma = [](int y, int saturation) { return std::int64_t{kFullScale - y} * y * saturation >> 15; },
};

// Its capacity peaks above mid-grey, so that highlights keep more of their colour.
const ToneModel kEffectsModel = {
    .tone = interpolatedLevel,
    .capacity =
        [](int y) {
            if (y >= kFullScale)
                return (y - 32511) * 4915;
            return y <= 0 ? (256 - y) * 127 : ((y * (38390 - y) + 4913920) >> 7) * 109 >> 7;
        },
    .chroma = [](int y, int saturation) { return (std::int64_t{38390 - y} * y * 109 + 535617280) * saturation >> 22; },
};

PTColor::PTColor(const ColorMapBase& map, const ToneModel& model) : m_map(map), m_model(model)
{
    if (map.colorFlags & kSectorStage)
        return;
    m_steps.resize(kFullScale + 1);
    forEachRow(kFullScale + 1, [this](int luminance) { m_steps[luminance] = globalStep(luminance); });
}

PTColor::Step PTColor::globalStep(int luminance) const
{
    const int inRange = std::clamp(luminance, 0, kFullScale);
    if (!(m_map.colorFlags & kLuminanceStage))
        return {inRange, luminance == inRange ? scaleOf(m_map.saturation, 1 << 20) : 0};
    const int mapped = m_model.tone(m_map.toneCurve, inRange);
    return {mapped, scaleOf(m_model.chroma(mapped, m_map.saturation), (1 << 28) / m_model.capacity(luminance))};
}

WidePixel PTColor::mapWithSectors(const WidePixel& pixel) const
{
    const int luminance = luminanceOf(pixel);
    const bool hasCurve = m_map.colorFlags & kLuminanceStage;
    const int inRange = std::clamp(luminance, 0, kFullScale);
    const int mapped = hasCurve ? m_model.tone(m_map.toneCurve, inRange) : inRange;
    const Sextant& sextant = sextantOf(pixel);
    std::int64_t range = pixel.*sextant.max - pixel.*sextant.min;
    if (range == 0)
        return {mapped, mapped, mapped};

    const SectorMix mix(pixel, sextant);
    const int inverseCapacity = (1 << 28) / m_model.capacity(luminance);
    if (hasCurve)
        range = range * (std::int64_t{kFullScale - mapped} * mapped * inverseCapacity >> 18) >> 15;
    const int lit = std::clamp(narrow(mapped + (range * mix(m_map.sectorLightness) >> 15)), 0, kFullScale);
    const int scale =
        scaleOf(mix(m_map.sectorSaturation) * m_model.chroma(lit, m_map.saturation) >> 8, inverseCapacity);
    return rotated(rebuilt(pixel, luminance, lit, scale), sextant, narrow(m_map.hue + mix(m_map.sectorHue)));
}

void PTColor::apply(WideRow row) const
{
    if (m_steps.empty()) {
        for (WidePixel& pixel : row)
            pixel = mapWithSectors(limited(pixel));
        return;
    }

    const Step* steps = m_steps.data();
    const int hue = m_map.hue;
    for (WidePixel& pixel : row)
        pixel = mapTabulated(limited(pixel), steps, hue);
}

inline WidePixel PTColor::mapTabulated(const WidePixel& input, const Step* steps, int hue) const
{
    const int luminance = luminanceOf(input);
    const Step step = static_cast<unsigned>(luminance) <= kFullScale ? steps[luminance] : globalStep(luminance);
    const WidePixel result = rebuilt(input, luminance, step.luminance, step.scale);
    return hue == 0 ? result : rotated(result, sextantOf(input), hue);
}

// Only for AVX2. The base instruction set cannot multiply signed 32-bit lanes into 64 bits, and unvectorised the blocks
// lose to the loop that maps each pixel in one go.
[[gnu::target("avx2")]] std::uint32_t PTColor::mapBlock(const std::uint8_t* pixels,
                                                        const std::array<SampleTable, 3>& tables, const Step* steps,
                                                        std::uint8_t* result)
{
    // Each stage is a loop of its own over the block, with no branch inside, so that the vectoriser takes it whole.
    const auto& [blue, green, red] = tables;
    int r[kBlock], g[kBlock], b[kBlock];
    for (int i = 0; i < kBlock; ++i) {
        // The clamps are `limited`, spelled so that every lane takes them.
        r[i] = std::clamp(red[pixels[3 * i + 2]], -kLimitedLevel, kLimitedLevel);
        g[i] = std::clamp(green[pixels[3 * i + 1]], -kLimitedLevel, kLimitedLevel);
        b[i] = std::clamp(blue[pixels[3 * i]], -kLimitedLevel, kLimitedLevel);
    }

    int luminance[kBlock], to[kBlock], scale[kBlock];
    std::uint32_t leftOver[kBlock];
    for (int i = 0; i < kBlock; ++i) {
        luminance[i] = luminanceOf({r[i], g[i], b[i]});
        leftOver[i] = static_cast<unsigned>(luminance[i]) > kFullScale;
        const int index = std::clamp(luminance[i], 0, kFullScale);
        to[i] = steps[index].luminance;
        scale[i] = steps[index].scale;
    }

    for (int i = 0; i < kBlock; ++i) {
        // The offset of `rebuilt`. Its bits that survive the cast to int are the same whether the shift is arithmetic
        // or logical, and the vector units shift 64-bit lanes only logically.
        const auto offset = [&](int value) {
            return static_cast<int>(
                static_cast<std::uint64_t>(std::int64_t{value - luminance[i]} * std::int64_t{scale[i]}) >> 15);
        };
        const int newRed = to[i] + offset(r[i]), newGreen = to[i] + offset(g[i]), newBlue = to[i] + offset(b[i]);
        leftOver[i] |= static_cast<unsigned>(newRed | newGreen | newBlue) > kFullScale;
        result[3 * i] = static_cast<std::uint8_t>(newBlue >> 7);
        result[3 * i + 1] = static_cast<std::uint8_t>(newGreen >> 7);
        result[3 * i + 2] = static_cast<std::uint8_t>(newRed >> 7);
    }

    std::uint32_t leftOverBits = 0;
    for (int i = 0; i < kBlock; ++i)
        leftOverBits |= leftOver[i] << i;
    return leftOverBits;
}

void PTColor::applyToBytes(const std::uint8_t* pixels, const std::array<SampleTable, 3>& tables, std::uint8_t* result,
                           int count) const
{
    const Step* steps = m_steps.data();
    const int hue = m_map.hue;
    const auto mapOne = [&](const std::uint8_t* bytes, std::uint8_t* mapped) {
        const auto& [blue, green, red] = tables;
        const WidePixel pixel = mapTabulated({red[bytes[2]], green[bytes[1]], blue[bytes[0]]}, steps, hue);
        mapped[0] = static_cast<std::uint8_t>(pixel.b >> 7);
        mapped[1] = static_cast<std::uint8_t>(pixel.g >> 7);
        mapped[2] = static_cast<std::uint8_t>(pixel.r >> 7);
    };

    int x = 0;
    // Most pixels need neither a turn of hue nor fitting, and are mapped in blocks; the rest one by one, over again.
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hue == 0 && hasAvx2) {
        // A block is mapped into a buffer first, so that the pixels left over still read their own bytes when the
        // pass works in place.
        std::uint8_t block[3 * kBlock];
        for (; x + kBlock <= count; x += kBlock) {
            const std::uint8_t* source = pixels + 3 * x;
            for (std::uint32_t left = mapBlock(source, tables, steps, block); left; left &= left - 1) {
                const int i = std::countr_zero(left);
                mapOne(source + 3 * i, block + 3 * i);
            }
            std::memcpy(result + 3 * x, block, sizeof block);
        }
    }
    for (; x < count; ++x)
        mapOne(pixels + 3 * x, result + 3 * x);
}

} // namespace imaging::pass
