/*
 * Converts the samples of decoded pictures and turns them upright. The sample conversions go
 * through mapSamples(), which works row by row in parallel, into a new picture or in place;
 * upright() moves whole bands of rows instead.
 */
#include "imaging/codec/samples.h"

#include "imaging/core/parallel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace imaging {
namespace {

/// Calls `convert` for every sample of `from` and stores the answers in `to`, which may be the same picture.
template <typename From, typename To, typename Convert>
void mapSamples(const cv::Mat& from, cv::Mat& to, const Convert& convert)
{
    CV_Assert(from.depth() == cv::DataType<From>::depth);
    // In place this does nothing, since size and type already match; otherwise it allocates the
    // result. Doing it before the parallel loop keeps the rows from racing to allocate.
    to.create(from.size(), CV_MAKETYPE(cv::DataType<To>::depth, from.channels()));
    const int count = from.cols * from.channels();
    forEachRow(from.rows,
               [&](int y) { std::transform(from.ptr<From>(y), from.ptr<From>(y) + count, to.ptr<To>(y), convert); });
}

std::vector<ushort> makeSrgbCurve()
{
    constexpr int kLevels = 65536;
    std::vector<ushort> curve(kLevels);
    for (int level = 0; level < kLevels; ++level) {
        const double linear = double(level) / kLevels;
        // Level 0 takes the linear branch, so log(0) is never computed. The switch lies lower than
        // in RawImageSource::getGamma(): levels 200 to 205 take the power branch here and the
        // linear one there.
        const double encoded = linear <= 0.00304 ? 12.92 * linear : 1.055 * std::exp(std::log(linear) / 2.4) - 0.055;
        curve[level] = ushort(encoded * kLevels);
    }
    return curve;
}

} // namespace

cv::Mat scaledToEightBits(const cv::Mat& image)
{
    cv::Mat result;
    // Divides by 257, so 256 gives 0 and 65534 gives 254, where highBytes() gives 1 and 255.
    mapSamples<ushort, uchar>(image, result, [](ushort sample) { return uchar(sample / (65535 / 255)); });
    return result;
}

cv::Mat highBytes(const cv::Mat& image)
{
    cv::Mat result;
    mapSamples<ushort, uchar>(image, result, [](ushort sample) { return uchar(sample >> 8); });
    return result;
}

void makeFinite(cv::Mat& image)
{
    std::vector<float> largestOfRow(image.rows);
    forEachRow(image.rows, [&](int y) {
        float largest = 0;
        for (const float sample : std::span(image.ptr<float>(y), image.cols * image.channels()))
            if (std::isfinite(sample))
                largest = std::max(largest, sample);
        largestOfRow[y] = largest;
    });
    // The ceiling is known only after all rows were seen, hence two passes. At least one row is
    // needed, as an empty range has no maximum.
    const float largest = std::ranges::max(largestOfRow);
    const float ceiling = largest > 0 ? largest : 1;
    // With samples -2, NaN, 3 and infinity the result is 0, 0, 3, 3, since NaN fails the
    // comparison. Without a positive finite sample, infinity becomes 1.
    mapSamples<float, float>(image, image, [=](float sample) { return sample > 0 ? std::min(sample, ceiling) : 0; });
}

void applySrgbCurve(cv::Mat& image)
{
    // Built on the first call and shared afterwards. It has an entry for every 16-bit value, so
    // the lookup needs no range check.
    static const std::vector<ushort> curve = makeSrgbCurve();
    mapSamples<ushort, ushort>(image, image, [](ushort sample) { return curve[sample]; });
}

cv::Mat upright(const cv::Mat& image, int orientation)
{
    // Orientations up to 1 return a header on the same pixels, not a copy.
    if (orientation <= 1 || image.empty())
        return image;

    // After any transposition, which of the result's axes still run backwards.
    const bool mirrored = orientation == 2 || orientation == 3 || orientation == 6 || orientation == 7;
    const bool upsideDown = orientation == 3 || orientation == 4 || orientation == 7 || orientation == 8;
    const bool transposed = exchangesSides(orientation);

    cv::Mat result(transposed ? image.cols : image.rows, transposed ? image.rows : image.cols, image.type());
    forEachBand(result.rows, [&](int begin, int end) {
        // An upside-down band takes its rows from the opposite end and is then flipped in itself:
        // of 100 rows, band 0..25 reads 75..100, and row 0 ends up holding row 99. The bands thus
        // stay independent.
        const cv::Range from = upsideDown ? cv::Range(result.rows - end, result.rows - begin) : cv::Range(begin, end);
        cv::Mat band = result.rowRange(begin, end);
        if (transposed)
            cv::transpose(image.colRange(from), band);
        else
            image.rowRange(from).copyTo(band);
        if (mirrored || upsideDown)
            cv::flip(band, band, mirrored && upsideDown ? -1 : mirrored ? 1 : 0);
    });
    return result;
}

} // namespace imaging
