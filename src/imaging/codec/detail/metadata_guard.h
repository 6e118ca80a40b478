#pragma once

#include <QByteArray>

#include <optional>

namespace imaging::detail {

/// Whether an XMP packet can be read in a few tens of milliseconds and as many megabytes: not too long, with not too
/// many elements and attributes, nested not too deep and declaring no entities. The library's reading of one takes
/// time that grows with the square of the properties of a namespace, and about a kilobyte for each item of a list.
bool isTameXmp(const char* packet, qsizetype length);

/// The file as the metadata library may be given it: a PNG, JPEG or TIFF file with each XMP packet that is not tame,
/// and each text of a PNG file that would inflate beyond what a packet may hold, hidden from it, so that the rest of
/// its metadata is still read; the file as it is when nothing needs hiding; none when a file of another format holds
/// such a packet, or a large TIFF file that would have to be copied, of which nothing is then read. What is hidden is
/// left out of a copy of only the metadata where the format allows.
std::optional<QByteArray> tamedForMetadata(const QByteArray& file);

} // namespace imaging::detail
