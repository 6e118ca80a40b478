#pragma once

#include "imaging/core/banded_picture.h"

#include <QByteArray>
#include <opencv2/core.hpp>

#include <optional>

namespace imaging::detail {

/// What FreeImage gives a picture of unknown resolution: 72 dots per inch.
constexpr unsigned kDefaultDotsPerMetre = 2835;

/// A chunk of a PNG file as it lies there: length, type, data and checksum.
QByteArray pngChunk(const char (&type)[5], const QByteArray& data);

/// How the rows of a PNG file are packed: filtered and deflated, stored as they are, or filtered and deflated in the
/// seven passes of an interlaced file.
enum class PngPacking { Deflated, Stored, Interlaced };

/// A PNG file of an 8-bit or 16-bit BGR picture, with the profile and the resolution when given; empty for any other
/// picture. Rows are filtered and deflated in bands on all cores, joined into one stream.
QByteArray encodePng(const cv::Mat& pixels, const QByteArray& profile, std::optional<unsigned> dotsPerMetre,
                     PngPacking packing = PngPacking::Deflated);

/// The same file of an 8-bit picture that is made band by band as it is encoded, so that it is never held whole.
QByteArray encodePng(const BandedPicture& picture, const QByteArray& profile, std::optional<unsigned> dotsPerMetre,
                     PngPacking packing = PngPacking::Deflated);

} // namespace imaging::detail
