/*
 * Builds the three byte tables and the matrix of a map, one adjustment at a time. Tone builders
 * hand a formula to composeBytes, which replaces each table entry by its image, so each acts on
 * the result of those before and their order matters. Fill light and white balance fill the tables
 * themselves: the first adds shifts to the entries, the second ignores what they held.
 */
#include "imaging/pixeltrans/byte_tables.h"

#include "imaging/pixeltrans/fixed_point.h"

#include <cmath>
#include <numeric>

namespace imaging {
namespace {

std::uint8_t toByte(double value)
{
    return static_cast<std::uint8_t>(truncateInto(value, 0, 255));
}

std::array<ByteTable*, 3> tablesOf(ColorMapData& map)
{
    return {&map.redTable, &map.greenTable, &map.blueTable};
}

/// Makes the curve that `levelAt` gives act after what the tables hold.
template <typename Function>
void composeBytes(ColorMapData& map, const Function& levelAt)
{
    for (ByteTable* table : tablesOf(map)) {
        for (std::uint8_t& level : *table)
            level = toByte(static_cast<double>(levelAt(level)));
    }
}

} // namespace

void ptApplyCurve(ColorMapData& map, const ToneCurve& curve)
{
    composeBytes(map, [&](int level) { return curve[4 * level] >> 2; });
}

void ptExposure(ColorMapData& map, int amount)
{
    composeBytes(map, [=](std::int64_t i) { return i + i * amount * (255 - i) / 16320; });
}

void ptContrast(ColorMapData& map, int amount)
{
    // The term added below vanishes at 0, 127 and 255, so those levels stay put. At 50, level 64
    // drops by 36 to 28.
    const int strength = std::max(amount, -33);
    composeBytes(map, [=](std::int64_t i) { return i + (i - 127) * i * strength * (255 - i) / 1048576; });
}

void ptGamma(ColorMapData& map, double gamma)
{
    if (gamma != 1.0)
        composeBytes(map, [=](int level) { return 255 * std::pow(level * (1.0 / 255), 1 / gamma); });
}

void ptFillLight(ColorMap& map, int amount)
{
    std::array<double, 256> darker{};
    for (int level = 1; level < 256; ++level) {
        // Four histogram bins make one byte level, so darker[n] counts the pixels in the bins
        // below 4n.
        const auto bins = map.histogram.luminance.begin() + 4 * (level - 1);
        darker[level] = std::accumulate(bins, bins + 4, darker[level - 1]);
    }
    const double total = darker.back();
    if (amount == 0 || total == 0)
        return;

    const double exponent = (amount / 100.0) / (1 + amount / 100.0);
    for (ByteTable* table : tablesOf(map)) {
        for (int position = 0; position < 256; ++position) {
            std::uint8_t& level = (*table)[position];
            // The shift is worked out for the table position, not for the level stored there. At
            // amount 100 the exponent is 1/2: with a quarter of the pixels darker than position
            // 64, the entry rises by 63.
            level = toByte(level + std::trunc(255 * std::pow(darker[level] / total, exponent) - position));
        }
    }
}

void ptLevel(ColorMapData& map, int black, int mid, int white)
{
    if (black != 0 || mid != -1 || white != 255)
        ptApplyCurve(map, ptDrawCurve(init_level(black, mid, white)));
}

void ptWhiteBalance(ColorMapData& map, double temperature, double tint)
{
    if (WhiteBalance{temperature, tint} == WhiteBalance())
        return;
    const auto [red, green, blue] = temp2mul(temperature, tint);
    const double luminance = 0.299 * red + 0.587 * green + 0.114 * blue;
    for (int level = 0; level < 256; ++level) {
        // Earlier tone changes are lost here, so call this before the builders whose effect must
        // stay.
        map.redTable[level] = toByte(red / luminance * level);
        map.greenTable[level] = toByte(green / luminance * level);
        map.blueTable[level] = toByte(blue / luminance * level);
    }
}

void ptAdjustColorGlobal(ColorMapData& map, int hue, int saturation)
{
    if (hue != 0 || saturation != 0)
        saturateMatrix(map.matrix, saturation);
}

} // namespace imaging
