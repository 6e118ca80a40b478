#pragma once

#include <QByteArray>

#include <optional>

namespace imaging::detail {

/// Whether an XMP packet can be read in a few tens of milliseconds and as many megabytes: not too long, with not too
/// many elements and attributes, nested not too deep and declaring no entities. The library's reading of one takes
/// time that grows with the square of the properties of a namespace, and about a kilobyte for each item of a list.
bool isTameXmp(const char* packet, qsizetype length);

/// The file as the metadata library may be given it. Only the bytes that its header and the lengths of its parts name
/// are read here, and the library is given no more: the head of a JPEG file before its pictures, without each XMP
/// packet that is not tame; a PNG file with each such packet, and each text that would inflate beyond what a packet
/// may hold, hidden; a TIFF file with the XMP tag of such a packet emptied; the parts of a PSD, WebP or JPEG 2000 file
/// that hold metadata; a RAW file of another build as it is, whose parts the library reads by their places. None, so
/// that nothing is read, when those parts of a file of the last two kinds hold such a packet, for a large TIFF file
/// that would have to be copied, and for the other formats, of which the library reads no metadata.
std::optional<QByteArray> tamedForMetadata(const QByteArray& file);

/// Where the count of the profile tag of a TIFF file's main directory lies, when the tag names bytes elsewhere in the
/// file; none for a file of another format or without one.
std::optional<qsizetype> tiffProfileCountAt(const QByteArray& file);

} // namespace imaging::detail
