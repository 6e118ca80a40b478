#pragma once

#include <FreeImage.h>
#include <QByteArray>
#include <opencv2/core.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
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

/// The moment by which every helper of one import has ended, unless a helper still makes progress then.
using Deadline = std::chrono::steady_clock::time_point;

/// When a helper's time is up: at its deadline, which each step of its progress moves to a stall's length after the
/// step, but never beyond the latest that the work its file declares allows. A valid picture that takes long, on a
/// slow or busy machine, goes on while it progresses; a helper that stalls is stopped as before.
class ProgressClock
{
public:
    using Duration = std::chrono::steady_clock::duration;
    static constexpr Duration kStall = std::chrono::seconds(6);

    ProgressClock(Deadline deadline, Deadline latest, Duration stall = kStall)
        : m_deadline(deadline), m_latest(std::max(latest, deadline)), m_stall(stall)
    {
    }

    /// Notes the count of steps that the helper has made by `now`; answers whether its time is up.
    bool isUp(Deadline now, std::uint64_t steps)
    {
        if (steps != m_steps) {
            m_steps = steps;
            m_deadline = std::min(m_latest, std::max(m_deadline, now + m_stall));
        }
        return now > m_deadline;
    }

    Deadline deadline() const { return m_deadline; }

private:
    Deadline m_deadline, m_latest;
    Duration m_stall;
    std::uint64_t m_steps = 0;
};

/// Decodes here, with the libraries themselves: for the helper process, and for what it was spared from.
Decoding decodeHere(const QByteArray& file, const DecodeRequest& request);

/// What a helper that decodes a picture of the size claimed, or of none, will hold: of the memory that the helpers
/// share (see DecodeBudget).
qint64 heldBytes(const DecodeRequest& request, std::optional<cv::Size> claimed);

/// Decodes the open file `descriptor` in a helper process, which reads that file and no other, and whose memory and
/// time are limited by the size that the file claims, or by what any photo needs when it claims none or is measured
/// first, so that a library that loops or allocates without end takes only that process with it. Anything that goes
/// wrong there comes back as a file not read; once `abort` is set or the deadline has passed without progress the
/// helper is stopped, and none is started after the deadline. Where its progress moved the deadline on, that is
/// written to `movedTo`, for the helpers after it.
Decoding decodeContained(int descriptor, const DecodeRequest& request, std::optional<cv::Size> claimed,
                         const std::atomic<bool>* abort, Deadline deadline, Deadline* movedTo = nullptr);

} // namespace imaging::detail
