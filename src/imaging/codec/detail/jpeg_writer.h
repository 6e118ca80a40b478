#pragma once

#include "imaging/core/banded_picture.h"

#include <QByteArray>
#include <opencv2/core.hpp>

namespace imaging::detail {

/// A baseline JPEG file of an 8-bit BGR picture, byte for byte what FreeImage writes at that quality with the profile
/// and resolution, but encoded straight from the picture's rows: that library would first copy the picture into a
/// bitmap of its own and then again row by row, and on every core. Empty for any other picture.
QByteArray encodeJpeg(const cv::Mat& pixels, int quality, const QByteArray& profile, unsigned dotsPerMetre);

/// The same file of a picture that is made band by band as it is encoded, so that it is never held whole.
QByteArray encodeJpeg(const BandedPicture& picture, int quality, const QByteArray& profile, unsigned dotsPerMetre);

} // namespace imaging::detail
