/*
 * Draws the three channel histograms as overlapping bars on top of an existing picture. The counts
 * are smoothed and scaled to heights in pixels, then sorted within each bin, and only then are the
 * rows painted from those finished tables. The channels whose bars reach a pixel's level choose
 * its colour, and outlines just below darken it; away from both, the picture shows through.
 */
#include "imaging/pixeltrans/histogram_picture.h"

#include "imaging/core/parallel.h"

#include <algorithm>
#include <cmath>

namespace imaging {
namespace {

constexpr int kBins = 256;

/// For each bin the heights of blue, green and red.
using Bars = std::array<std::array<std::int64_t, 3>, kBins>;

/// By the channels that cover a pixel: 1 is blue, 2 green and 4 red.
constexpr Bgr kBarColours[] = {
    {},
    {.b = 179, .g = 91, .r = 43},
    {.b = 72, .g = 180, .r = 72},
    {.b = 228, .g = 228, .r = 48},
    {.b = 39, .g = 39, .r = 205},
    {.b = 180, .g = 5, .r = 214},
    {.b = 54, .g = 204, .r = 215},
    {.b = 149, .g = 149, .r = 149},
};

std::int64_t smoothedAt(const std::array<int, kBins>& counts, int bin)
{
    constexpr double kWeightAtDistance[] = {0.194332301397444, 0.173896183817453, 0.12460206049450016,
                                            0.071490858439652, 0.032844746549672905};
    // The nine weights add up to 1, and the outermost bins are repeated past the ends, so a flat
    // histogram stays flat there, give or take rounding.
    double sum = 0;
    for (int offset = -4; offset <= 4; ++offset)
        sum += kWeightAtDistance[std::abs(offset)] * counts[std::clamp(bin + offset, 0, kBins - 1)];
    return static_cast<std::int64_t>(sum);
}

/// The count that reaches the top of the picture: the peak, with headroom when the bars would fill most of the area.
std::int64_t topCount(const Bars& bars, std::int64_t peak)
{
    double sixthPowers = 0;
    for (const auto& bin : bars) {
        for (const std::int64_t height : bin)
            sixthPowers += std::pow(height, 6);
    }
    // The sixth root over 768 beats the peak only when ignored outer bins are hundreds of times
    // higher. The added 3 keeps this divisor above 0 for an empty histogram.
    const std::int64_t top = std::max(peak, static_cast<std::int64_t>(std::pow(sixthPowers, 1.0 / 6) / 768)) + 3;

    std::int64_t empty = 0;
    for (const auto& bin : bars) {
        for (const std::int64_t height : bin)
            empty += std::max<std::int64_t>(0, top - height);
    }
    // The 768 is 256 bins of three channels. With a quarter empty the top grows by 2 * 0.75 = 1.5;
    // at half the factor is 1, so the scale does not jump.
    const double emptyShare = empty / (768.0 * top);
    return emptyShare < 0.5 ? static_cast<std::int64_t>(top * 2 * (1 - emptyShare)) : top;
}

Bars barsOf(const ChannelHistograms& histograms, int fullHeight)
{
    // Clipped shadows and highlights pile up in the outermost bins, which would flatten everything else.
    constexpr int kIgnoredBins = 9;
    const std::array<int, kBins>* const channels[] = {&histograms.blue, &histograms.green, &histograms.red};
    Bars bars;
    std::int64_t peak = 0;
    for (int bin = 0; bin < kBins; ++bin) {
        for (int channel = 0; channel < 3; ++channel) {
            const std::int64_t smoothed = smoothedAt(*channels[channel], bin);
            bars[bin][channel] = (3 * std::int64_t{(*channels[channel])[bin]} + 7 * smoothed) / 10;
            if (bin >= kIgnoredBins && bin < kBins - kIgnoredBins)
                peak = std::max(peak, smoothed);
        }
    }

    const std::int64_t top = topCount(bars, peak);
    for (auto& bin : bars) {
        for (std::int64_t& height : bin)
            height = height * fullHeight / top;
    }
    return bars;
}

void paint(Bgr& pixel, int level, const std::array<std::int64_t, 3>& heights, const TS& sorted, int bin)
{
    // Level 0 is the bottom row, which even bars of height 0 cover, so it takes the colour of all
    // three.
    const int cover = (level <= heights[0]) | (level <= heights[1]) << 1 | (level <= heights[2]) << 2;
    if (cover != 0)
        pixel = kBarColours[cover];

    // Every outline just below the pixel shades it, the highest first.
    for (const int height : {sorted.largest[bin], sorted.middle[bin], sorted.smallest[bin]}) {
        // The shading fades upwards: a sample keeps 49/67 of its value at distance 1 and 65/67 at
        // 5.
        const int distance = level - height;
        if (distance < 1 || distance > 5)
            continue;
        for (std::uint8_t* sample : {&pixel.b, &pixel.g, &pixel.r})
            *sample = static_cast<std::uint8_t>(*sample * ((10 - distance) * distance + 40) / 67);
    }
}

} // namespace

void ptDrawHistography(const ChannelHistograms& histograms, cv::Mat& picture)
{
    if (picture.type() != CV_8UC3 || picture.cols < 2)
        return;
    const int bottom = picture.rows - 1;
    const Bars bars = barsOf(histograms, bottom);
    TS sorted;
    // The calls carry no bin number, so they must go in bin order to match the lookup by bin in
    // paint.
    for (const auto& [blue, green, red] : bars)
        dispatch(static_cast<int>(red), static_cast<int>(green), static_cast<int>(blue), sorted);
    forEachRow(picture, [&](int y, std::span<Bgr> row) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            // The first column shows bin 0 and the last bin 255; a single column would divide by
            // zero, hence the early return.
            const std::size_t bin = x * (kBins - 1) / (row.size() - 1);
            paint(row[x], bottom - y, bars[bin], sorted, static_cast<int>(bin));
        }
    });
}

} // namespace imaging
