/*
 * Changes rows of wide pixels in place: one call applies the gains, another the colour matrix and
 * then curves or two-strip colour. Flags in the map, or the presence of curves, decide which
 * stages run; a stage that is off leaves the row as it was. The gains can also be had as tables
 * for 8-bit samples, which are filled by running the row code over all 256 levels, so that both
 * ways agree.
 */
#include "imaging/pixeltrans/pass/channel_stages.h"

namespace imaging::pass {
namespace {

void applyMatrix(const ColorMat matrix, WideRow row)
{
    for (WidePixel& pixel : row) {
        const auto mixed = [r = std::int64_t{pixel.r}, g = std::int64_t{pixel.g},
                            b = std::int64_t{pixel.b}](const std::array<int, 4>& mix) {
            // Factors count in 1/1024, and so does the offset in the fourth entry: 1024 there adds
            // one level of the 15-bit scale. The result may lie outside that scale.
            return narrow((r * mix[0] + g * mix[1] + b * mix[2] + mix[3]) >> 10);
        };
        pixel = {mixed(matrix[0]), mixed(matrix[1]), mixed(matrix[2])};
    }
}

void applyCurves(const std::array<ToneCurve, 3>& curves, WideRow row)
{
    // The curves are stored blue first, while a pixel is built red first.
    const auto& [blue, green, red] = curves;
    for (WidePixel& pixel : row)
        pixel = {interpolatedLevel(red, pixel.r), interpolatedLevel(green, pixel.g), interpolatedLevel(blue, pixel.b)};
}

/// Screens a tinted red record over a tinted green one.
void applyTwoStrip(const std::array<int, 6> shares, WideRow row)
{
    for (WidePixel& pixel : row) {
        const std::int64_t red = std::min(pixel.r, 32768);
        const std::int64_t green = std::min(pixel.g, 32768);
        const auto screened = [&](int channel) {
            const std::int64_t first = red * shares[channel] >> 15;
            const std::int64_t second = green * shares[channel + 3] >> 15;
            // Multiplies what the two records leave dark: 16384 and 16384 give 32768 - 8192 =
            // 24576, and full light in either gives full light.
            return narrow(32768 - ((32768 - first) * (32768 - second) >> 15));
        };
        pixel = {screened(0), screened(1), screened(2)};
    }
}

} // namespace

void applyGains(const ColorMapBase& map, WideRow row)
{
    if (!(map.pixelFlags & kGainStage))
        return;
    // Narrow gains times 15-bit samples cannot overflow, which spares the loop from checking.
    const std::int64_t red = narrow(map.gains[0]);
    const std::int64_t green = narrow(map.gains[1]);
    const std::int64_t blue = narrow(map.gains[2]);
    for (WidePixel& pixel : row) {
        // The shift makes 8192 a gain of one; a gain of 16384 turns 12800 into 25600.
        pixel = {static_cast<int>(pixel.r * red >> 13), static_cast<int>(pixel.g * green >> 13),
                 static_cast<int>(pixel.b * blue >> 13)};
    }
}

std::array<SampleTable, 3> gainTables(const ColorMapBase& map)
{
    std::array<WidePixel, 256> levels;
    for (int sample = 0; sample < 256; ++sample)
        levels[sample] = WidePixel{sample << 7, sample << 7, sample << 7};
    applyGains(map, levels);
    std::array<SampleTable, 3> tables;
    for (int sample = 0; sample < 256; ++sample) {
        // `PTColor::applyToBytes` relies on this limit when it maps single pixels, as it does not
        // call `limited` on what it looks up.
        const auto limit = [](int value) { return std::clamp(value, -kLimitedLevel, kLimitedLevel); };
        tables[0][sample] = limit(levels[sample].b);
        tables[1][sample] = limit(levels[sample].g);
        tables[2][sample] = limit(levels[sample].r);
    }
    return tables;
}

void applyChannelMixing(const ColorMapDatass& map, WideRow row)
{
    if (map.pixelFlags & kMatrixStage)
        applyMatrix(map.matrix, row);
    // Curves take precedence: with them present, the two-strip flag has no effect.
    if (map.channelCurves)
        applyCurves(*map.channelCurves, row);
    else if (map.pixelFlags & kTwoStripStage)
        applyTwoStrip(map.technicolor, row);
}

} // namespace imaging::pass
