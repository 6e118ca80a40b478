#pragma once

#include "imaging/core/pixel.h"

#include <opencv2/core.hpp>

#include <span>

namespace imaging {

#if defined(__SANITIZE_THREAD__)
namespace detail {
/// Under the thread sanitizer, has OpenCV run its parallel loops, ours and its own, on threads that the sanitizer sees.
bool useSanitizerVisibleThreads();
inline const bool kSanitizerVisibleThreads = useSanitizerVisibleThreads();
} // namespace detail
#endif

/// Cuts [0, count) into bands and calls `work(begin, end)` for each, on all cores. Returns when all are done.
/// Use it where a band needs scratch memory of its own; results must not depend on where the cuts fall.
/// `bandsPerThread` may be raised where a band needs nothing of its own, so that a core which is held up elsewhere
/// leaves less work waiting at the end.
template <typename Work>
void forEachBand(int count, const Work& work, int bandsPerThread = 4)
{
    cv::parallel_for_(
        cv::Range(0, count), [&work](const cv::Range& band) { work(band.start, band.end); },
        cv::getNumThreads() * bandsPerThread);
}

/// Calls `work(y)` for every y in [0, rows), on all cores.
template <typename Work>
void forEachRow(int rows, const Work& work)
{
    forEachBand(rows, [&work](int begin, int end) {
        for (int y = begin; y < end; ++y)
            work(y);
    });
}

template <typename Pixel = Bgr>
std::span<Pixel> rowOf(cv::Mat& image, int y)
{
    return {image.ptr<Pixel>(y), static_cast<std::size_t>(image.cols)};
}

template <typename Pixel = Bgr>
std::span<const Pixel> rowOf(const cv::Mat& image, int y)
{
    return {image.ptr<Pixel>(y), static_cast<std::size_t>(image.cols)};
}

/// Calls `work(y, row)` for every row of `image`, on all cores.
template <typename Pixel = Bgr, typename Work>
void forEachRow(cv::Mat& image, const Work& work)
{
    CV_Assert(image.empty() || image.elemSize() == sizeof(Pixel));
    forEachRow(image.rows, [&](int y) { work(y, rowOf<Pixel>(image, y)); });
}

} // namespace imaging
