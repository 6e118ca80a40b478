#pragma once

#include "imaging/codec/detail/band_reducer.h"

#include <FreeImage.h>
#include <QByteArray>
#include <opencv2/core.hpp>

#include <functional>

namespace imaging::detail {

/// Answers the sink for a picture of this size and type once a reader knows them; null to read nothing.
using SinkFor = std::function<BandSink(cv::Size size, int type)>;
/// The same for a picture that comes in passes.
using PassSinkFor = std::function<PassSink(cv::Size size, int type)>;

enum class BandedRead {
    NotInBands, ///< a file laid out otherwise, which is read whole as before; nothing was handed over
    Failed,     ///< damaged, or stopped by its sink
    Read,
};

/// Reads a PNG file row by row, as the image library would decode it with `flags` (PNG_IGNOREGAMMA or none), in
/// the same samples: blue first, grey of 8 bits or fewer as one channel, which the library makes BGR, transparency as
/// a fourth channel. The file's gamma is applied to a palette's colours too, as the library applies it to the same
/// colours stored as such, where it leaves most palettes as they are stored. An interlaced file, whose rows are whole
/// only after its last pass, is handed over a row of a pass at a time. Left to the library: grey of 8 bits or fewer
/// with a transparent level, which it places in a table by the level of fewer bits, and grey of 2 or 4 bits whose gamma
/// is applied, which it applies to those fewer bits.
BandedRead readPngInBands(const QByteArray& file, int flags, const SinkFor& sinkFor, const PassSinkFor& passSinkFor);

/// Reads a file of one of our own readers' layouts (readOwnLayout()) in bands where its rows can be read in order:
/// Radiance files of rows, PFM files, and BMP files uncompressed, of colour masks or in runs, which give the samples of
/// readOwnLayout() or of the library's decoding; others are left to those.
BandedRead readOwnLayoutInBands(const QByteArray& file, FREE_IMAGE_FORMAT format, const SinkFor& sinkFor);

/// How many rows of `width` pixels of `type` a band holds: some megabytes, at least one row.
int bandRowsFor(int width, int type);

} // namespace imaging::detail
