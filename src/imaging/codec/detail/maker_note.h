#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace imaging::detail {

/// A part of a file or of a TIFF structure: where it begins and how many bytes it holds.
struct BytePlace {
    std::size_t at = 0, size = 0;
};

/// Where the TIFF structure of a file's EXIF data lies, from which the offsets in it count: after the signature of a
/// JPEG file's EXIF block, in a PNG file's EXIF chunk before its pictures, or the whole of a file that is built as one.
/// None for other files, and where the structure is not whole.
std::optional<BytePlace> exifStructureIn(std::span<const std::uint8_t> file);

/// Where the maker note of the Exif directory of a TIFF structure lies in it; none without one, or when it does not lie
/// wholly inside.
std::optional<BytePlace> makerNoteIn(std::span<const std::uint8_t> tiff);

/// Makes readable again a maker note that was copied unchanged, `original`, to another place in `tiff`, where its own
/// directory gives its values by offsets from the start of the TIFF structure, as it lay at `from` in the structure
/// that it came from: those offsets move by as much as the note moved, and so does the place that some cameras state
/// at its end. A note that the library laid out anew, or whose offsets count from its own start, is left as it is.
void rebaseMakerNote(std::span<std::uint8_t> tiff, std::size_t from, std::span<const std::uint8_t> original);

} // namespace imaging::detail
