#pragma once

#include "imaging/codec/detail/checked_bytes.h"

#include <QByteArray>
#include <opencv2/core.hpp>

#include <atomic>

namespace imaging::detail {

/// The size of the first part of an OpenEXR file, read before any library sees the file; empty when a header or a
/// table of chunks is damaged, or when the chunks cannot hold the pixels that the headers claim. Every attribute of
/// every header is checked against the end of the file, every table against what the file can hold, and every chunk
/// that a table names against the least bytes that its coding makes of its pixels, and the chunks together against
/// the file, so that no table names one chunk many times over. A file cut short is taken while it holds a sixteenth of
/// what its chunks need. The library's reader believes headers and tables, and loops or allocates without end.
cv::Size exrSize(const CheckedBytes& file, const std::atomic<bool>* abort = nullptr);

/// The rows of a block of scan lines in a coding, which the format numbers from 0; 0 for a coding that it does not
/// know.
int exrBlockRows(int compression);

/// The file as the library can read it: one whose first part's data window begins above row 0, which the library
/// cannot place, is copied with that window and the rows that its chunks name moved down to begin at row 0; any other
/// is given as it is. The picture is the data window whatever its place, so the pixels are the same.
QByteArray exrForLibrary(const QByteArray& file);

} // namespace imaging::detail
