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

/// Whether the file is long enough for its format's header and, for the size that it claims, for that many pixels at
/// the best compression that the format's coding allows. A shorter file holds no picture, and cannot be even a cut
/// photo of that size: decoded, it would take the memory of all those pixels for a picture of nothing.
bool holdsClaimedPicture(const QByteArray& file, FREE_IMAGE_FORMAT format, std::optional<cv::Size> claimed);

/// Whether a JPEG file is coded in one sequential pass, which the decoder turns into rows as it goes. The others are
/// decoded whole before any row comes out, in memory for all their coefficients.
bool isSequentialJpeg(const QByteArray& file);

} // namespace imaging::detail
