#pragma once

#include <tiffio.h>

#include <cstdint>

/// Header only, so that the fuzzing harnesses, which link none of the test support, write their seeds by it too.
namespace fixtures {

/// Sets the fields of a TIFF directory of `width` x `height` pixels stored as `kind` says: its photometric, samples,
/// bits, format, compression, planar, rowsPerStrip (0 for tiles of 16 by 16) and extra (the kind of the sample after
/// the colours, if any).
template <typename Kind>
void setTiffLayout(TIFF* tiff, int width, int height, const Kind& kind)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, kind.format);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, kind.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.compression);
    if (kind.compression == COMPRESSION_JPEG) {
        TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 90);
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (kind.photometric == PHOTOMETRIC_SEPARATED)
        TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
    if (kind.extra) {
        const std::uint16_t extras[] = {std::uint16_t(kind.extra)};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extras);
    }
    if (kind.rowsPerStrip == 0) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.rowsPerStrip);
    }
}

} // namespace fixtures
