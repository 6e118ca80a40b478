#include "imaging/pixeltrans/smooth_filter.h"

#include "imaging/core/parallel.h"
#include "imaging/core/vectorised.h"
#include "imaging/pixeltrans/fixed_point.h"

#include <cmath>
#include <numeric>

namespace imaging {
namespace {

constexpr double kSmallestSigma = 0.1;
constexpr int kLargestSquareKernel = 7;
/// Keeps the sums of the unsharp mask inside 32 bits.
constexpr int kLargestSquareAmount = 10000;

/// Weights in units of 1/32768.
using Kernel = std::vector<int>;
/// For each weight, where the samples that it multiplies begin.
using TapRows = std::vector<const std::uint8_t*>;

int tapCountFor(double sigma)
{
    constexpr std::pair<double, int> kTapsBelow[] = {{1.1, 3}, {1.9, 5}, {2.5, 7}, {4, 11}, {6, 17}};
    for (const auto& [limit, taps] : kTapsBelow) {
        if (sigma < limit)
            return taps;
    }
    return 27;
}

/// (1 + strength) times the identity, less `strength` times the Gaussian; a strength of -1 is the plain blur.
/// The weights are truncated, so they add up to a little less than 1.
Kernel unsharpKernel(cv::Size size, double sigma, double strength)
{
    std::vector<double> bell;
    for (int y = -size.height / 2; y <= size.height / 2; ++y) {
        for (int x = -size.width / 2; x <= size.width / 2; ++x)
            bell.push_back(std::exp((x * x + y * y) / (-2 * sigma * sigma)));
    }
    const double sum = std::accumulate(bell.begin(), bell.end(), 0.0);

    Kernel kernel;
    for (const double height : bell)
        kernel.push_back(truncateToInt(height * strength / sum * -32768));
    kernel[kernel.size() / 2] += truncateToInt((strength + 1) * 32768);
    return kernel;
}

VELMORA_VECTORISED void convolve(const Kernel& kernel, const TapRows& rows, std::uint8_t* output, int count)
{
    // The sums of one stretch stay in the first-level cache while every tap is added.
    constexpr int kStretch = 1024;
    for (int start = 0; start < count; start += kStretch) {
        const int length = std::min(kStretch, count - start);
        int sums[kStretch] = {};
        for (std::size_t tap = 0; tap < kernel.size(); ++tap) {
            const std::uint8_t* samples = rows[tap] + start;
            const int weight = kernel[tap];
            for (int i = 0; i < length; ++i)
                sums[i] += weight * samples[i];
        }
        for (int i = 0; i < length; ++i)
            output[start + i] = static_cast<std::uint8_t>(std::clamp(sums[i] >> 15, 0, 255));
    }
}

/// Adds to each sample `gain` / 32768 of the part of its way to the blurred sample that lies beyond the threshold.
VELMORA_VECTORISED void combine(std::uint8_t* samples, const std::uint8_t* blurred, int count, int threshold, int gain)
{
    for (int i = 0; i < count; ++i) {
        const int difference = blurred[i] - samples[i];
        const int excess = std::max(difference - threshold, 0) + std::min(difference + threshold, 0);
        samples[i] = static_cast<std::uint8_t>(std::clamp(samples[i] + (excess * gain >> 15), 0, 255));
    }
}

/// The taps of a kernel of `size` whose top-left tap is the first pixel of row `y`.
void pointAt(TapRows& rows, const cv::Mat& padded, int y, cv::Size size)
{
    rows.clear();
    for (int down = 0; down < size.height; ++down) {
        for (int across = 0; across < size.width; ++across)
            rows.push_back(padded.ptr(y + down, across));
    }
}

/// Empty when cancelled.
cv::Mat blurredAcross(const cv::Mat& source, const Kernel& kernel, Progress_info* progressInfo)
{
    const int taps = static_cast<int>(kernel.size());
    cv::Mat result(source.size(), source.type());
    PassProgress progress(progressInfo, source.rows);
    forEachBand(source.rows, [&](int begin, int end) {
        cv::Mat padded;
        TapRows rows;
        for (int y = begin; y < end && progress.beginRow(y); ++y) {
            cv::copyMakeBorder(source.row(y), padded, 0, 0, taps / 2, taps / 2, cv::BORDER_REFLECT);
            pointAt(rows, padded, 0, {taps, 1});
            convolve(kernel, rows, result.ptr(y), source.cols * 3);
        }
    });
    return progress.completed() ? result : cv::Mat();
}

bool accepts(const cv::Mat& source, const cv::Mat& destination)
{
    return !source.empty() && source.type() == CV_8UC3 && destination.type() == CV_8UC3 &&
           destination.cols >= source.cols && destination.rows >= source.rows;
}

} // namespace

bool ptSmoothFilterSP(const cv::Mat& source, cv::Mat& destination, double sigma, int amount, int threshold,
                      Progress_info* progressInfo)
{
    if (amount == 0 || sigma <= kSmallestSigma)
        return true;
    if (!accepts(source, destination))
        return false;

    const int taps = tapCountFor(sigma);
    const int reach = taps / 2;
    const Kernel kernel = unsharpKernel({taps, 1}, sigma, -1);
    cv::Mat surroundings = source;
    surroundings.adjustROI(reach, reach, 0, 0);
    const int rowsAbove = static_cast<int>((source.data - surroundings.data) / source.step);
    const cv::Mat across = blurredAcross(surroundings, kernel, progressInfo);
    if (across.empty())
        return false;

    // At this gain a difference of one level already saturates.
    constexpr int kLargestGain = 256 * 32768;
    threshold = std::clamp(threshold, 0, 255);
    const int gain = truncateInto(amount * 0.01 * -32768 * 256 / (256 - threshold), -kLargestGain, kLargestGain);

    const int count = source.cols * 3;
    // A row of the blur down the columns.
    const auto blurDown = [&](int y, TapRows& rows, std::uint8_t* blurred) {
        for (int tap = 0; tap < taps; ++tap)
            rows[tap] = across.ptr(cv::borderInterpolate(rowsAbove + y + tap - reach, across.rows, cv::BORDER_REFLECT));
        convolve(kernel, rows, blurred, count);
    };

    if (!progressInfo) {
        forEachBand(source.rows, [&](int begin, int end) {
            std::vector<std::uint8_t> blurred(count);
            TapRows rows(taps);
            for (int y = begin; y < end; ++y) {
                blurDown(y, rows, blurred.data());
                combine(destination.ptr(y), blurred.data(), count, threshold, gain);
            }
        });
        return true;
    }

    // Whoever follows the work sees the blur down the columns as a pass of its own, which ends before the destination
    // is touched: a stop during either blur leaves the destination as it was.
    cv::Mat blurred(source.size(), CV_8UC3);
    PassProgress down(progressInfo, source.rows);
    forEachBand(source.rows, [&](int begin, int end) {
        TapRows rows(taps);
        for (int y = begin; y < end && down.beginRow(y); ++y)
            blurDown(y, rows, blurred.ptr(y));
    });
    if (!down.completed())
        return false;
    PassProgress combining(progressInfo, source.rows);
    forEachBand(source.rows, [&](int begin, int end) {
        for (int y = begin; y < end && combining.beginRow(y); ++y)
            combine(destination.ptr(y), blurred.ptr(y), count, threshold, gain);
    });
    return combining.completed();
}

bool ptSmoothFilter(const cv::Mat& source, cv::Mat& destination, double sigma, int amount, Progress_info* progressInfo)
{
    if (amount < 1 || sigma <= kSmallestSigma)
        return true;
    if (!accepts(source, destination))
        return false;

    const int taps = std::min(tapCountFor(sigma), kLargestSquareKernel);
    const int reach = taps / 2;
    const Kernel kernel = unsharpKernel({taps, taps}, sigma, std::min(amount, kLargestSquareAmount) * 0.01);
    cv::Mat padded;
    cv::copyMakeBorder(source, padded, reach, reach, reach, reach, cv::BORDER_REFLECT);

    PassProgress progress(progressInfo, source.rows);
    forEachBand(source.rows, [&](int begin, int end) {
        TapRows rows;
        for (int y = begin; y < end && progress.beginRow(y); ++y) {
            pointAt(rows, padded, y, {taps, taps});
            convolve(kernel, rows, destination.ptr(y), source.cols * 3);
        }
    });
    return progress.completed();
}

} // namespace imaging
