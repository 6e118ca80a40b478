#pragma once

#include "imaging/core/banded_picture.h"

#include <QByteArray>
#include <QIODevice>
#include <opencv2/core.hpp>

namespace imaging::detail {

/// How the strips of a TIFF file are packed: as below, or by runs, or deflated.
enum class TiffPacking { Usual, PackBits, Deflate };

/// A TIFF file of an 8-bit or 16-bit BGR picture, byte for byte what FreeImage writes for it: LZW with the horizontal
/// predictor for 8 bits, uncompressed for 16, in the library's default strips, with the profile where there is one. An
/// 8-bit picture asked for 16 bits is widened, times 256. The rows are converted a band at a time on their way into the
/// file, so the picture is never held a second time, as that library's own bitmap would hold it. Empty for any other
/// picture.
QByteArray encodeTiff(const cv::Mat& pixels, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre,
                      TiffPacking packing = TiffPacking::Usual);
/// The same file of an 8-bit picture that is made band by band as it is written.
QByteArray encodeTiff(const BandedPicture& picture, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre,
                      TiffPacking packing = TiffPacking::Usual);

/// The 16-bit file of encodeTiff with room for the pixels that is made but never written to, so that it costs no
/// memory: another writer can lay the file out again around them before writeTiff() writes it. Empty for no size.
QByteArray layOutTiff(cv::Size size, const QByteArray& profile, unsigned dotsPerMetre);

/// Writes an uncompressed 16-bit file of the picture's size to `out`, with the rows of an 8-bit or 16-bit BGR picture,
/// widened as encodeTiff does, in the room that the file has for them wherever its strips lie, and the rest of the
/// file as it is; the rows are made and written a band at a time, so that the file is never held whole. False, with
/// nothing written, for a file laid out otherwise; false when a band cannot be made or written.
bool writeTiff(const char* bytes, qsizetype size, const cv::Mat& pixels, QIODevice& out);
bool writeTiff(const char* bytes, qsizetype size, const BandedPicture& picture, QIODevice& out);

} // namespace imaging::detail
