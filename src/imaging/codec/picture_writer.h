#pragma once

#include "imaging/codec/colour_profile.h"
#include "imaging/core/banded_picture.h"

#include <QString>
#include <opencv2/core.hpp>

#include <optional>

namespace imaging {

enum class FileFormat { Jpeg, Png, Tiff, Bmp };

/// The format that the end of a path asks for, in any letter case; none when it is not one that can be written.
std::optional<FileFormat> formatForPath(const QString& path);

/// The numbers are those of the "quality" setting. Any other number gives the encoder's default, which is Middle.
enum class JpegQuality { High = 0, Middle = 1, Low = 2 };

/// How the strips of a TIFF file are packed: LZW with the horizontal predictor for 8 bits and uncompressed for 16, or
/// by runs, or deflated.
enum class TiffStrips { Usual, PackBits, Deflate };

struct SaveOptions {
    JpegQuality quality = JpegQuality::High;
    bool sixteenBit = false; ///< for TIFF and PNG; the other formats always get 8 bits

    /// Convert from sRGB to this space and embed its profile. BMP, which cannot hold one, stays in sRGB.
    std::optional<ColourSpace> colourSpace = {};
    Intent intent = Intent::Perceptual;

    std::optional<int> dotsPerInch = {};

    bool uncompressedPng = false; ///< rows stored as they are, unfiltered and not deflated
    bool interlacedPng = false;   ///< for a file that shows coarse to fine as it arrives
    TiffStrips tiffStrips = TiffStrips::Usual;

    /// The photo whose EXIF, IPTC and XMP data are copied: as they were when it was opened, when they were kept then
    /// (PictureFile::keepMetadata), else as the file holds them. It may be the file being replaced.
    QString metadataSource = {};
};

/// Writes an sRGB picture (grey, BGR or BGRA, whose alpha is dropped; 8 or 16 bits) in the format that the path asks
/// for. The file is replaced whole, or left untouched with the reason in `error`. Nothing throws.
[[nodiscard]] bool savePicture(const cv::Mat& image, const QString& path, const SaveOptions& options = {},
                               QString* error = nullptr);

/// The same file of an 8-bit BGR picture that is made as it is written. A JPEG, TIFF or 8-bit PNG file in sRGB takes it
/// a band at a time, so that it is never held whole; any other file makes it whole first.
[[nodiscard]] bool savePicture(const BandedPicture& picture, const QString& path, const SaveOptions& options = {},
                               QString* error = nullptr);

} // namespace imaging
