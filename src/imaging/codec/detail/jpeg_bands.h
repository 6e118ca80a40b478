#pragma once

#include <QByteArray>
#include <cstdio> // jpeglib.h needs it first
#include <jpeglib.h>

#include <atomic>
#include <optional>
#include <vector>

namespace imaging::detail {

/// Whole rows of blocks of a picture as a file of their own.
struct JpegBand {
    QByteArray file;
    int firstRow = 0; ///< of the whole picture, in its own pixels, that the band stands for
    int rows = 0;
    /// Rows of the file before and after those, decoded only so that the colours of the band's edges are
    /// interpolated from their true neighbours.
    int rowsAbove = 0;
    int rowsBelow = 0;
};

/// Cuts a picture coded in one interleaved baseline scan into `count` files of whole rows of blocks, which the
/// decoder turns into exactly the rows that it gives for the whole file. Each file holds `contextRows` rows of blocks
/// of its neighbours too, where it has them, which an interpolated upsampling of the colours reads. The coded data has
/// no marks where a row of blocks begins: each part of it is read from a guess at once, and a reading from a wrong
/// guess falls into step with the true one within a few blocks, which the reading before it then finds.
///
/// `info` has read the header of `file`. None when the picture is not of that kind, its data is damaged or ends
/// early, or the readings never fall into step: the decoder, reading the whole file, then judges it.
std::optional<std::vector<JpegBand>> cutIntoBands(const jpeg_decompress_struct& info, const QByteArray& file, int count,
                                                  int contextRows, const std::atomic<bool>* abort);

} // namespace imaging::detail
