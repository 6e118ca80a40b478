#pragma once

#include <FreeImage.h>
#include <QByteArray>
#include <opencv2/core.hpp>

#include <optional>

namespace imaging::detail {

/// The pixels of a file laid out in one of the ways that the library reads wrongly, read here instead: BMP files of
/// colour masks, DDS files of compressed blocks, Sun rasters of 1, 8, 24 or 32 bits, indexed PSD files, Targa files
/// of colour maps, of 15-bit colours or after a map that their pixels do not use, and PFM files. Top row first, blue
/// first, 8-bit BGR, or BGRA where the file holds transparency, or for PFM float BGR; empty when such a file holds no
/// pixel. None for a file laid out otherwise, which the library reads. Only for a process that a damaged file may take
/// with it.
std::optional<cv::Mat> readOwnLayout(const QByteArray& file, FREE_IMAGE_FORMAT format);

} // namespace imaging::detail
