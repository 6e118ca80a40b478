#pragma once

#include <FreeImage.h>
#include <QByteArray>
#include <opencv2/core.hpp>

#include <atomic>
#include <chrono>
#include <optional>

namespace imaging::detail {

struct DecodeRequest {
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    int flags = 0; ///< the library's flags for the format
    /// What our JPEG reader is asked for; a picture read in bands, and any floating-point one, is reduced by area until
    /// its longer side is this.
    int longSide = 0;
    /// Where the format is read in bands, the picture is given reduced by area as fittedToScreen() fits it to this.
    int fitSide = 0;
    bool onlyMeasure = false;
    /// Measures as onlyMeasure does, and decodes only when the measured size is plausible, within its budget.
    bool measureFirst = false;
};

/// What a decoder made of a file.
struct Decoding {
    bool read = false;  ///< the file was decoded, if perhaps to a sample type with no colour meaning
    cv::Mat pixels;     ///< in the pixel types of g_FDib2Ipl()
    QByteArray profile; ///< the ICC profile that the library found
    cv::Size measured;  ///< the size that the library found in the header, when measuring
    cv::Size fullSize;  ///< of the picture decoded, when `pixels` are a copy reduced for `longSide`
    bool hasExif = false;
    bool timedOut = false; ///< the helper was stopped when its time was up, rather than ending or being cancelled
};

/// The moment by which every helper of one import has ended, however many it takes.
using Deadline = std::chrono::steady_clock::time_point;

/// Decodes here, with the libraries themselves: for the helper process, and for what it was spared from.
Decoding decodeHere(const QByteArray& file, const DecodeRequest& request);

/// Decodes the open file `descriptor` in a helper process, which reads that file and no other, and whose memory and
/// time are limited by the size that the file claims, or by what any photo needs when it claims none or is measured
/// first, so that a library that loops or allocates without end takes only that process with it. Anything that goes
/// wrong there comes back as a file not read; once `abort` is set or the deadline has passed the helper is stopped, and
/// none is started after the deadline.
Decoding decodeContained(int descriptor, const DecodeRequest& request, std::optional<cv::Size> claimed,
                         const std::atomic<bool>* abort, Deadline deadline);

} // namespace imaging::detail
