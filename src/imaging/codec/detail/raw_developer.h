#pragma once

#include <QByteArray>
#include <opencv2/core.hpp>

#include <functional>
#include <string>

namespace imaging::detail {

/// What developRaw() made of a file.
struct RawDevelopment {
    cv::Mat pixels;      ///< 16-bit BGR, top row first; empty when the file was not developed
    QByteArray profile;  ///< the ICC profile that the file holds
    std::string failure; ///< why it was not, for the library's messages
};

/// Develops a RAW file at full size as the image library's RAW loader does by default, with the same decoding library
/// and settings: linear 16 bits, the camera's white balance where it has one and else one averaged over the picture,
/// the camera's colour matrix, no automatic brightening, and AHD demosaicing. That loader reads the file a byte at a
/// time through its stream and copies the result twice; this reads it from memory and copies the result once, into
/// what `allocate` gives for the developed size, or fails where that is empty.
RawDevelopment developRaw(const QByteArray& file, const std::function<cv::Mat(cv::Size)>& allocate);

} // namespace imaging::detail
