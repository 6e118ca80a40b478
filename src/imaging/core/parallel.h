#pragma once

#include "imaging/core/pixel.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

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

/// Makes a result for each index in [0, count) on at most `threads` threads, which take the indices in turn, and hands
/// each result to `take` in the order of the indices, one at a time, once those before it have been taken: memory
/// stays with the few threads that had it, and few results wait. `make` answers none, or `take` false, to stop the
/// rest. Answers whether every result was made and taken.
template <typename Result, typename Make, typename Take>
bool makeInOrder(int count, int threads, const Make& make, const Take& take)
{
    std::vector<std::optional<Result>> waiting(static_cast<std::size_t>(std::max(count, 0)));
    std::mutex taking;
    int taken = 0;
    std::atomic<int> next = 0;
    std::atomic<bool> failed = false;
    const int workers = std::clamp(threads, 1, std::max(count, 1));
    const auto work = [&] {
        for (int index = next++; index < count && !failed; index = next++) {
            std::optional<Result> result = make(index);
            if (!result) {
                failed = true;
                return;
            }
            const std::scoped_lock lock(taking);
            waiting[std::size_t(index)] = std::move(result);
            for (; taken < count && waiting[std::size_t(taken)] && !failed; ++taken)
                if (!take(taken, std::move(*std::exchange(waiting[std::size_t(taken)], std::nullopt))))
                    failed = true;
        }
    };
    // Threads of their own: the library's pool may leave the loop to the calling thread alone, which then makes every
    // result while the others wait.
    std::vector<std::thread> helpers;
    for (int worker = 1; worker < workers; ++worker)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return !failed && taken == count;
}

} // namespace imaging
