/*
 * Turns linear light into a luminance plane plus three planes of colour ratios, and shrinks such
 * maps. Either `radianceOf` or another caller allocates a map, fills it through `setRow` and then
 * calls `measure`, which must come last because its statistics read the whole luminance plane.
 * Integer pictures pass through a table of decoded levels first, while floating-point rows go
 * straight to `setRow`.
 */
#include "imaging/hdr/radiance_map.h"

#include "imaging/core/parallel.h"
#include "imaging/hdr/curves.h"
#include "imaging/hdr/sampling.h"

#include <opencv2/imgproc.hpp>

namespace imaging::hdr {

namespace {

constexpr float kDarkest = 1e-30f;
constexpr float kBrightest = 1e30f;
constexpr float kStopsOfOneExposure = 12;
constexpr float kMiddleGrey = 0.18f;

template <typename Level>
void decodeInto(RadianceMap& radiance, const cv::Mat& picture)
{
    // The table holds one entry for each possible level, 256 or 65536, so the curve is evaluated
    // once per level and not three times per pixel.
    constexpr int kWhite = std::numeric_limits<Level>::max();
    std::vector<float> lightOf(kWhite + 1);
    for (int level = 0; level <= kWhite; ++level)
        lightOf[level] = decodeSrgb(float(level) / kWhite);

    forEachRow(picture.rows, [&](int y) {
        std::vector<cv::Vec3f> light(picture.cols);
        std::ranges::transform(rowOf<cv::Vec<Level, 3>>(picture, y), light.begin(), [&](const auto& pixel) {
            return cv::Vec3f(lightOf[pixel[0]], lightOf[pixel[1]], lightOf[pixel[2]]);
        });
        radiance.setRow(y, light);
    });
}

} // namespace

RadianceMap RadianceMap::allocate(cv::Size size)
{
    return {.colour = cv::Mat(size, CV_32FC3), .tone = {.lum = cv::Mat(size, CV_32FC1)}};
}

void RadianceMap::setRow(int y, std::span<const cv::Vec3f> light)
{
    // NaN fails the comparison and so becomes `kDarkest`. With a positive floor, luminance is
    // never zero and its inverse stays finite.
    const auto finite = [](float value) { return value > kDarkest ? std::min(value, kBrightest) : kDarkest; };
    float* blue = planeOf(colour, 0).ptr<float>(y);
    float* green = planeOf(colour, 1).ptr<float>(y);
    float* red = planeOf(colour, 2).ptr<float>(y);
    float* luminance = tone.lum.ptr<float>(y);
    for (std::size_t x = 0; x < light.size(); ++x) {
        const float b = finite(light[x][0]);
        const float g = finite(light[x][1]);
        const float r = finite(light[x][2]);
        // The weights add up to 1, so a grey pixel gets ratios of 1. No ratio can exceed about
        // 8.8, which is 1 / 0.114 for pure blue.
        luminance[x] = 0.299f * r + 0.587f * g + 0.114f * b;
        const float inverse = 1 / luminance[x];
        blue[x] = b * inverse;
        green[x] = g * inverse;
        red[x] = r * inverse;
    }
}

void RadianceMap::measure(float stops)
{
    double smallest = 0;
    double largest = 0;
    cv::minMaxLoc(tone.lum, &smallest, &largest);
    tone.Lmin = float(smallest);
    tone.Lmax = float(largest);
    tone.range = stops + kStopsOfOneExposure;
    // For a single exposure the range is 12 EV, so the floor lies no lower than `Lmax` / 4096.
    tone.LminClip = std::max(tone.Lmin, tone.Lmax / std::exp2(tone.range));
    // The exposure, in EV, that shows the median as middle grey.
    tone.offset = std::log2(kMiddleGrey / std::max(Distribution(tone.lum).at(0.5), tone.LminClip));
}

RadianceMap radianceOf(const cv::Mat& picture)
{
    CV_Assert(picture.type() == CV_8UC3 || picture.type() == CV_16UC3 || picture.type() == CV_32FC3);
    RadianceMap radiance = RadianceMap::allocate(picture.size());
    if (picture.depth() == CV_8U)
        decodeInto<uchar>(radiance, picture);
    else if (picture.depth() == CV_16U)
        decodeInto<ushort>(radiance, picture);
    else
        forEachRow(picture.rows, [&](int y) { radiance.setRow(y, rowOf<cv::Vec3f>(picture, y)); });
    radiance.measure(0);
    return radiance;
}

RadianceMap fittedInto(const RadianceMap& radiance, int longSide)
{
    const cv::Size size = fittedInto(radiance.colour.size(), longSide);
    if (size == radiance.colour.size())
        return radiance;

    // The statistics stay those of the full-size map; they are not measured again. The colour
    // planes need their final size here, because `cv::resize` writes into an existing plane only
    // when size and type already match.
    RadianceMap reduced{.colour = cv::Mat(size, CV_32FC3), .tone = radiance.tone};
    for (int plane = 0; plane < 3; ++plane)
        cv::resize(planeOf(radiance.colour, plane), planeOf(reduced.colour, plane), size, 0, 0, cv::INTER_AREA);
    cv::resize(radiance.tone.lum, reduced.tone.lum, size, 0, 0, cv::INTER_AREA);
    return reduced;
}

} // namespace imaging::hdr
