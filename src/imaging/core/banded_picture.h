#pragma once

#include <opencv2/core.hpp>

#include <functional>
#include <memory>
#include <mutex>

namespace imaging {

/// A picture that is made a band of rows at a time, for a writer that never needs to hold it whole: a save's last
/// colour pass, run as the file is encoded.
struct BandedPicture {
    cv::Size size;
    int type = CV_8UC3;
    /// Fills `band`, a picture of the full width and of `type`, with the rows from `top` on. False when they cannot be
    /// made. It may be called from any thread, but by one at a time.
    std::function<bool(int top, cv::Mat& band)> make;

    bool empty() const { return !make || size.empty(); }
    /// All the rows in one picture, for a reader that needs them so; empty when they cannot be made.
    cv::Mat whole() const
    {
        cv::Mat picture(size, type);
        return !empty() && make(0, picture) ? picture : cv::Mat();
    }
};

/// The picture's rows for writers that ask for bands on several threads at once, which it makes one at a time: each
/// band into a picture of its own of that many rows.
inline std::function<bool(int top, int rows, cv::Mat& band)> madeForThreads(const BandedPicture& picture)
{
    return [&picture, making = std::make_shared<std::mutex>()](int top, int rows, cv::Mat& band) {
        band.create(rows, picture.size.width, picture.type);
        const std::scoped_lock lock(*making);
        return picture.make(top, band);
    };
}

} // namespace imaging
