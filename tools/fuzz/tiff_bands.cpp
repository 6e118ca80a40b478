// Our reading of TIFF files through libtiff, band by band, in strips side by side, rows of tiles or rows of a large
// strip: as the decoder reads them, whole into a copy of the picture's size and reduced on the way, and whole by the
// reader that takes the files which are not read in bands.
#include "harness.h"

#include "band_reading.h"
#include "support/tiff_layout.h"

#include "imaging/codec/detail/tiff_reader.h"

#include <QFile>
#include <opencv2/core.hpp>
#include <tiffio.h>

#include <cmath>
#include <optional>

namespace fuzz {
namespace {

struct Kind {
    int photometric = PHOTOMETRIC_RGB;
    int samples = 3;
    int bits = 8;
    int format = SAMPLEFORMAT_UINT;
    int compression = COMPRESSION_ADOBE_DEFLATE;
    bool planar = false;
    int rowsPerStrip = 2; ///< 0 for tiles of 16 by 16
    int extra = 0;
};

/// A TIFF file of 5 by 7 pixels of `kind`, written by libtiff.
QByteArray tiffOf(const Kind& kind)
{
    const cv::Size size(5, 7);
    const QString path = scratchFile("seed.tif", {});
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return {};
    fixtures::setTiffLayout(tiff, size.width, size.height, kind);
    const bool tiled = kind.rowsPerStrip == 0;
    const int planes = kind.planar ? kind.samples : 1, perPixel = kind.planar ? 1 : kind.samples;
    const int width = tiled ? 16 : size.width, height = tiled ? 16 : kind.rowsPerStrip;
    const std::size_t rowBytes = (std::size_t(width) * perPixel * kind.bits + 7) / 8;
    std::vector<uchar> chunk(rowBytes * std::size_t(height));
    for (std::size_t at = 0; at < chunk.size(); ++at)
        chunk[at] = uchar(at * 37 % 251);
    if (kind.format == SAMPLEFORMAT_IEEEFP)
        for (std::size_t at = 0; at < chunk.size() / 4; ++at)
            reinterpret_cast<float*>(chunk.data())[at] = std::sin(float(at)) * 3;
    for (int plane = 0; plane < planes; ++plane)
        for (int top = 0; top < size.height; top += height) {
            if (tiled)
                TIFFWriteTile(tiff, chunk.data(), 0, uint32_t(top), 0, uint16_t(plane));
            else
                TIFFWriteEncodedStrip(tiff, TIFFComputeStrip(tiff, uint32_t(top), uint16_t(plane)), chunk.data(),
                                      tmsize_t(rowBytes) * std::min(height, size.height - top));
        }
    TIFFClose(tiff);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void fuzzOne(QByteArrayView input)
{
    using namespace imaging::detail;
    // Strips are still decoded side by side, by fewer readers than the machine's cores.
    static const bool threads = (cv::setNumThreads(2), true);
    (void)threads;
    // A copy of exactly the input's size, so that the sanitizer sees any step past its end.
    const QByteArray file(input.data(), input.size());
    const std::optional<cv::Size> claimed = claimedSize(file, FIF_TIFF);
    readInBands(file, FIF_TIFF, [&](const SinkFor& sinkFor, int longSide) {
        QByteArray profile;
        const BandedRead read = readTiffInBands(file, profile, sinkFor);
        if (read == BandedRead::NotInBands && longSide == 0 && (!claimed || !isLarger(*claimed, kLargestWhole)))
            readTiff(file, profile);
        return read;
    });
}

std::vector<QByteArray> seeds()
{
    std::vector<QByteArray> seeds;
    for (const Kind& kind : std::initializer_list<Kind>{
             {},
             {.bits = 16, .compression = COMPRESSION_NONE},
             {.bits = 16, .compression = COMPRESSION_LZW, .planar = true},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .compression = COMPRESSION_PACKBITS},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 16, .rowsPerStrip = 0},
             {.samples = 4, .extra = EXTRASAMPLE_UNASSALPHA},
             {.samples = 4, .bits = 16, .extra = EXTRASAMPLE_ASSOCALPHA},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 2, .bits = 16, .extra = EXTRASAMPLE_ASSOCALPHA},
             {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4},
             {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4, .bits = 16, .planar = true, .rowsPerStrip = 0},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 32, .format = SAMPLEFORMAT_IEEEFP},
             {.bits = 32, .format = SAMPLEFORMAT_IEEEFP, .compression = COMPRESSION_NONE, .rowsPerStrip = 0},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 12, .rowsPerStrip = 0},
             {.bits = 10, .compression = COMPRESSION_NONE, .rowsPerStrip = 3},
             {.photometric = PHOTOMETRIC_YCBCR, .compression = COMPRESSION_JPEG, .rowsPerStrip = 16},
             {.photometric = PHOTOMETRIC_PALETTE, .samples = 1, .rowsPerStrip = 0},
         })
        if (QByteArray file = tiffOf(kind); !file.isEmpty())
            seeds.push_back(std::move(file));
    return seeds;
}

} // namespace fuzz
