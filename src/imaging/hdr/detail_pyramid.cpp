/*
 * Splits log luminance into bands of detail and adds them up again under a gain per scale. The
 * constructor filters the picture once per pivot brightness, then interpolates between those views
 * into m_bands, finest first. sum() only reads the bands, so one pyramid can serve many gains.
 */
#include "imaging/hdr/detail_pyramid.h"

#include "imaging/core/parallel.h"

#include <opencv2/imgproc.hpp>

namespace imaging::hdr {

namespace {

constexpr int kBands = 9;

std::vector<cv::Mat> gaussianPyramid(const cv::Mat& plane)
{
    std::vector<cv::Mat> pyramid;
    cv::buildPyramid(plane, pyramid, kBands);
    return pyramid;
}

cv::Mat enlarged(const cv::Mat& plane, cv::Size size)
{
    // Halving rounds odd sizes up (5 to 3), so doubling alone would give 6; the caller's size
    // keeps the levels matching.
    cv::Mat larger;
    cv::pyrUp(plane, larger, size);
    return larger;
}

/// The Laplacian pyramid of the picture as seen from `pivot`: small differences from it are kept, and those
/// well beyond `edge` fade out, slowly enough that no gradient is ever reversed.
std::vector<cv::Mat> bandsAround(const cv::Mat& stops, float pivot, float edge)
{
    cv::Mat limited(stops.size(), CV_32FC1);
    const float* values = stops.ptr<float>();
    std::transform(values, values + stops.total(), limited.ptr<float>(), [=](float value) {
        const float t = (value - pivot) / edge;
        return edge * t / (1 + 0.3f * t * t);
    });
    std::vector<cv::Mat> bands = gaussianPyramid(limited);
    // Finest first, as each step needs the next level still unsubtracted. The last level stays a
    // plain blur and joins no band.
    for (int band = 0; band < kBands; ++band)
        bands[band] -= enlarged(bands[band + 1], bands[band].size());
    return bands;
}

} // namespace

DetailPyramid::DetailPyramid(const cv::Mat& stops, float edge)
{
    CV_Assert(stops.type() == CV_32FC1 && stops.isContinuous());
    double lowest = 0;
    double highest = 0;
    cv::minMaxLoc(stops, &lowest, &highest);
    const float spacing = 0.7f * edge;
    // A range of 10 EV with spacing 0.7 gives 14 + 2 = 16 pivots, the last at 10.5, past the
    // highest value. A flat picture still gets the two that interpolation needs.
    const int pivots = int((highest - lowest) / spacing) + 2;
    std::vector<std::vector<cv::Mat>> views(pivots);
    forEachRow(pivots, [&](int i) { views[i] = bandsAround(stops, float(lowest) + float(i) * spacing, edge); });

    // Each coefficient comes from the two views whose pivots are nearest to the brightness around it.
    const std::vector<cv::Mat> surroundings = gaussianPyramid(stops);
    for (int band = 0; band < kBands; ++band) {
        forEachRow<float>(m_bands.emplace_back(surroundings[band].size(), CV_32FC1), [&](int y, std::span<float> row) {
            const auto around = rowOf<float>(surroundings[band], y);
            for (int x = 0; x < std::ssize(row); ++x) {
                const float position = (around[x] - float(lowest)) / spacing;
                // Position 2.25 mixes views 2 and 3 as 0.75 to 0.25; the clamp keeps view + 1
                // valid.
                const int view = std::clamp(int(position), 0, pivots - 2);
                const float below = views[view][band].at<float>(y, x);
                row[x] = below + (views[view + 1][band].at<float>(y, x) - below) * (position - float(view));
            }
        });
    }
}

cv::Mat DetailPyramid::sum(const std::function<float(float)>& gain) const
{
    cv::Mat total = m_bands.back() * gain(1);
    // Coarse to fine: the running total is enlarged to each band's size before that band joins it.
    for (int band = kBands - 2; band >= 0; --band)
        cv::scaleAdd(m_bands[band], gain(float(band) / (kBands - 1)), enlarged(total, m_bands[band].size()), total);
    return total;
}

} // namespace imaging::hdr
