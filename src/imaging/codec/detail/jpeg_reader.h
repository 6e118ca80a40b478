#pragma once

#include "imaging/codec/detail/jpeg_bands.h"

#include <QByteArray>
#include <opencv2/core.hpp>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace imaging::detail {

struct JpegPicture {
    cv::Mat pixels; ///< 8-bit BGR; empty when the reading was aborted
    QByteArray profile;
    int bands = 1; ///< how many bands were decoded at once
};

/// How the decoder turns coded blocks into pixels.
enum class JpegDecoding {
    Accurate, ///< the decoder's defaults: the accurate integer transform and interpolated upsampling of the colours
    Fast,     ///< the fast integer transform and colours repeated, as FreeImage's JPEG_FAST asks, for previews
};

/// Decodes a colour JPEG straight into a picture, exactly as FreeImage does with the same decoding and requested
/// size (JPEG_FAST or JPEG_ACCURATE), but several times as fast around the decoder: that library clears its bitmap on
/// one core, hands the decoder a few kilobytes at a time, which keeps it off its fast path, and its rows must then be
/// copied out. A picture is reduced by the largest of 1/2, 1/4 and 1/8 that leaves its longer side at least `longSide`
/// (0 for the full size). None for what this does not read (grey, CMYK, damaged files ...), which is left to that
/// library.
///
/// A large picture is decoded in bands on all cores, to the same pixels; `bands` above 1 asks for that many bands
/// whatever the size of the picture.
std::optional<JpegPicture> readJpeg(const QByteArray& file, int longSide, JpegDecoding decoding,
                                    const std::atomic<bool>* abort, int bands = 0);

/// Whether the file of a JPEG coded arithmetically holds the data of at least a sixteenth of its rows, the least share
/// that a cut photo holds. That coder codes a flat block in far less than a bit, so that no size of file is too small
/// for its picture; but a file that ends before then, without even the marker that ends its data, is cut far short of
/// it, and would be decoded into the memory of all its pixels for a picture of nothing. Only so many rows are decoded,
/// at an eighth of their size, and none after the file has ended; of a file of several scans, only the blocks of its
/// first. Files of another coding are answered true.
bool reachesItsRows(const QByteArray& file);

/// A colour JPEG at its full size, cut into files of bands of its rows, each of which decodes by itself, accurately, to
/// the rows that a reading of the whole file gives: a reader then never holds the picture whole.
struct JpegBandFiles {
    cv::Size size;
    QByteArray profile;
    std::vector<JpegBand> bands; ///< from the top down, each of about the rows asked for
    J_COLOR_SPACE colourSpace = JCS_UNKNOWN;
};

/// None for what readJpeg() would not read in bands. What the decoder says of the header is passed on as readJpeg()
/// passes it on; a band of whose rows it says anything does not decode. `afterReading` is called once the file's bytes
/// are no longer read.
std::optional<JpegBandFiles> cutJpeg(const QByteArray& file, int bandRows, const std::atomic<bool>* abort,
                                     const std::function<void()>& afterReading);

/// The rows of one band as 8-bit BGR, in the first rows of `buffer` where that is large enough; empty when they cannot
/// be decoded.
cv::Mat decodeJpegBand(const JpegBandFiles& files, int index, cv::Mat buffer = {});

} // namespace imaging::detail
