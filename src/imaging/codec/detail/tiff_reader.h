#pragma once

#include "imaging/codec/detail/band_sink.h"

#include <QByteArray>
#include <opencv2/core.hpp>

#include <optional>

namespace imaging::detail {

/// The first picture of a TIFF file as it is stored, in the pixel types of g_FDib2Ipl(); empty when it cannot be read.
/// `profile` receives its ICC profile.
cv::Mat readTiff(const QByteArray& file, QByteArray& profile);

/// The first picture of a TIFF file of grey, RGB or CMYK samples, given band by band to the sink that `sinkFor` makes,
/// in the pixel types of readTiff() and with the same pixels: a strip at a time, a row of tiles, or some rows of a
/// strip too large to be decoded at once; `profile` then receives its ICC profile. False when it cannot be read, none
/// for a picture of another kind, which is to be read whole.
BandedRead readTiffInBands(const QByteArray& file, QByteArray& profile, const SinkFor& sinkFor);

/// Keeps libtiff from printing its errors and warnings: Qt's plug-in would leave it printing a line for every tag that
/// it does not know.
void silenceLibtiff();

} // namespace imaging::detail
