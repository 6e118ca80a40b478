#pragma once

#include <FreeImage.h>
#include <QByteArray>
#include <opencv2/core.hpp>

#include <atomic>
#include <optional>

namespace imaging::detail {

/// The size that the file's own header claims, read here before any library sees the file: empty when the header is
/// damaged, truncated or contradicts itself, none for the formats whose header this does not read. What it answers
/// says nothing about whether the size is plausible. Gives up, answering an empty size, once `abort` is set.
std::optional<cv::Size> claimedSize(const QByteArray& file, FREE_IMAGE_FORMAT format,
                                    const std::atomic<bool>* abort = nullptr);

/// The depth of the deepest samples that a decoding of the file may give: CV_32F for the floating-point formats and a
/// TIFF of floating-point or 32-bit samples, CV_16U for a PNG or TIFF of 16-bit samples and for the formats whose
/// depth this does not read, CV_8U for the rest. It is for the memory that decoding takes, not for the decoder.
int deepestSamples(const QByteArray& file, FREE_IMAGE_FORMAT format);

/// Whether the file is long enough for its format's header and, for the size that it claims, for that many pixels at
/// the best compression that the format's coding allows. A shorter file holds no picture, and cannot be even a cut
/// photo of that size: decoded, it would take the memory of all those pixels for a picture of nothing.
bool holdsClaimedPicture(const QByteArray& file, FREE_IMAGE_FORMAT format, std::optional<cv::Size> claimed);

/// Whether a JPEG file is coded in one sequential pass, which the decoder turns into rows as it goes. The others are
/// decoded whole before any row comes out, in memory for all their coefficients.
bool isSequentialJpeg(const QByteArray& file);

/// Where the JPEG decoder finds the next marker in the `size` bytes from `at` on: past stray bytes before it, which it
/// passes over with a warning, as it does a 0xFF followed by a zero, and past the 0xFF that pad it. The offset of the
/// 0xFF right before the marker's code, or -1 when the bytes end first.
qint64 nextJpegMarker(const uchar* bytes, qint64 size, qint64 at);

/// How a Radiance file lays out its pixels: `lines` scan lines of `along` pixels each, from `pixels` on. The first
/// axis of its resolution line is the one of the scan lines; each axis runs the way of its sign, +X to the right and
/// +Y upwards, so that `size` is the picture as it stands.
struct RadianceLayout {
    cv::Size size;
    qint64 lines = 0;
    qint64 along = 0;
    bool linesAreColumns = false; ///< the first axis is X
    bool linesRise = false;       ///< the first axis has a + sign
    bool alongRises = false;      ///< the second axis has a + sign
    bool isRgbe = true;           ///< no FORMAT line, or one of red, green, blue and an exponent
    qint64 pixels = 0;
};

/// The layout of a Radiance file, whose lines may end in CR LF; none when its header is damaged or cut.
std::optional<RadianceLayout> radianceLayout(const QByteArray& file);

} // namespace imaging::detail
