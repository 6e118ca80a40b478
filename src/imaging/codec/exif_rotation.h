#pragma once

#include <cstdint>
#include <span>

/// These work in place on an EXIF block: "Exif", two zero bytes, then a TIFF structure. The block may come from any
/// photo, so nothing in it is trusted.
namespace imaging {

/// Calls resetRotation() when the block's main directory has an Orientation other than 1.
void resetExifRotation(std::span<std::uint8_t> block);

/// Sets Orientation to 1 in the main directory and in the Exif, GPS and Interoperability directories, up to the first
/// maker note. The thumbnail's directory is left alone.
void resetRotation(std::span<std::uint8_t> block);

/// The bytes that one value of a TIFF field type takes; 0 for an unknown type.
int TagDataWid(int type);

} // namespace imaging
