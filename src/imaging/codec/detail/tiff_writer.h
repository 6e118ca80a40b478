#pragma once

#include "imaging/core/banded_picture.h"

#include <QByteArray>
#include <opencv2/core.hpp>

namespace imaging::detail {

/// A TIFF file of an 8-bit or 16-bit BGR picture, byte for byte what FreeImage writes for it: LZW with the horizontal
/// predictor for 8 bits, uncompressed for 16, in the library's default strips, with the profile where there is one. An
/// 8-bit picture asked for 16 bits is widened, times 256. The rows are converted a band at a time on their way into the
/// file, so the picture is never held a second time, as that library's own bitmap would hold it. Empty for any other
/// picture.
QByteArray encodeTiff(const cv::Mat& pixels, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre);
/// The same file of an 8-bit picture that is made band by band as it is written.
QByteArray encodeTiff(const BandedPicture& picture, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre);

/// The 16-bit file of encodeTiff with room for the pixels that is made but never written to, so that it costs no
/// memory: another writer can lay the file out again around them before fillTiff() writes them. Empty for no size.
QByteArray layOutTiff(cv::Size size, const QByteArray& profile, unsigned dotsPerMetre);

/// Writes an 8-bit or 16-bit BGR picture into the rows of an uncompressed 16-bit file of its size, widening 8 bits
/// as encodeTiff does, wherever the file's strips lie. False, with nothing written, for a file laid out otherwise.
bool fillTiff(char* bytes, qsizetype size, const cv::Mat& pixels);
bool fillTiff(char* bytes, qsizetype size, const BandedPicture& picture);

} // namespace imaging::detail
