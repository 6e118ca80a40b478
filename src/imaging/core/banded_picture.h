#pragma once

#include "imaging/core/band_memory.h"

#include <opencv2/core.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace imaging {

/// A picture that is made a band of rows at a time, for a writer that never needs to hold it whole: a save's last
/// colour pass, run as the file is encoded.
struct BandedPicture {
    cv::Size size;
    int type = CV_8UC3;
    /// Fills `band`, a picture of the full width and of `type`, with the rows from `top` on. False when they cannot be
    /// made. It may be called from any thread, but by one at a time.
    std::function<bool(int top, cv::Mat& band)> make;
    /// Whether `make` may also be called on several threads at once, and then does its own work on the thread that
    /// calls it alone.
    bool concurrent = false;
    /// Where given, the rows from `top` on as they are held, which must not be written to, without a copy; empty where
    /// they are not held in one piece. Called as `make` is.
    std::function<cv::Mat(int top, int rows)> view = {};

    bool empty() const { return !make || size.empty(); }
    /// All the rows in one picture, for a reader that needs them so; empty when they cannot be made.
    cv::Mat whole() const
    {
        cv::Mat picture(size, type);
        return !empty() && make(0, picture) ? picture : cv::Mat();
    }
};

/// A picture still in its file: its size and format are known, and its pixels are decoded when they are asked for, a
/// band of rows at a time or whole. Both give the pixels that a full read of the file gives. It may be shared between
/// threads.
class DeferredPicture
{
public:
    virtual ~DeferredPicture() = default;

    virtual cv::Size size() const = 0;
    virtual int type() const = 0;

    /// The whole picture, decoded the first time that it is asked for and then held, so that all who hold this share
    /// it. Empty when the file can no longer be read.
    cv::Mat whole() const
    {
        const std::scoped_lock lock(m_decoding);
        if (!m_whole)
            m_whole = decode();
        return *m_whole;
    }

    /// The rows, read from the file as they are asked for, fastest from the top down; a band fails where the file can
    /// no longer be read. Rows of the whole picture, once that is held.
    BandedPicture bands() const
    {
        const std::scoped_lock lock(m_decoding);
        if (!m_whole)
            return readBands();
        return {.size = size(),
                .type = type(),
                .make =
                    [picture = *m_whole](int top, cv::Mat& band) {
                        if (band.type() != picture.type() || band.cols != picture.cols || top < 0 ||
                            band.rows > picture.rows - top)
                            return false;
                        picture.rowRange(top, top + band.rows).copyTo(band);
                        return true;
                    },
                .view =
                    [picture = *m_whole](int top, int rows) {
                        return top >= 0 && rows > 0 && rows <= picture.rows - top ? picture.rowRange(top, top + rows)
                                                                                  : cv::Mat();
                    }};
    }

protected:
    virtual cv::Mat decode() const = 0;
    virtual BandedPicture readBands() const = 0;

private:
    mutable std::mutex m_decoding;
    mutable std::optional<cv::Mat> m_whole;
};

/// The picture's rows for writers that ask for bands on several threads at once, which it makes one at a time: each
/// band into a picture of its own of that many rows.
inline std::function<bool(int top, int rows, cv::Mat& band)> madeForThreads(const BandedPicture& picture)
{
    return [&picture, making = std::make_shared<std::mutex>()](int top, int rows, cv::Mat& band) {
        createBand(band, rows, picture.size.width, picture.type);
        if (picture.concurrent)
            return picture.make(top, band);
        const std::scoped_lock lock(*making);
        return picture.make(top, band);
    };
}

} // namespace imaging
