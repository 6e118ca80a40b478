#pragma once

#include <FreeImage.h>
#include <QByteArray>
#include <opencv2/core.hpp>

#include <optional>

namespace imaging::detail {

/// The pixels of a file laid out in one of the ways that the library reads wrongly, read here instead: BMP files of
/// colour masks, DDS files of compressed blocks, and Sun rasters of 8, 24 or 32 bits. Top row first, blue first, 8-bit
/// BGR, or BGRA where the file holds transparency; empty when such a file holds no pixel. None for a file laid out
/// otherwise, which the library reads. Only for a process that a damaged file may take with it.
std::optional<cv::Mat> readOwnLayout(const QByteArray& file, FREE_IMAGE_FORMAT format);

} // namespace imaging::detail
