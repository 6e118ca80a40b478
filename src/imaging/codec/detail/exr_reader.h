#pragma once

#include "imaging/codec/detail/band_sink.h"

#include <QByteArray>
#include <opencv2/core.hpp>

#include <optional>

namespace imaging::detail {

/// The first part of an OpenEXR file, given band by band to the sink that `sinkFor` makes, as blue, green and red of
/// 32-bit floating point, in blocks of its scan lines or rows of its tiles: its red, green and blue; else those of its
/// first layer that has all three (`Layer 1.R` ...); else its luminance, plain or of its first layer that has one, in
/// all three. Only a file that meets exrSize() is given to the library. False when it cannot be read, none for a file
/// of other channels, which is left to the image library.
BandedRead readExrInBands(const QByteArray& file, const SinkFor& sinkFor);

/// readExrInBands() of the whole picture.
std::optional<cv::Mat> readExr(const QByteArray& file);

} // namespace imaging::detail
