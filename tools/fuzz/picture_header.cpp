// Our own reading of picture headers, which every picture file meets before any
// library sees it, the least that a file of each format holds for what its header
// claims, the check of ICC profiles before the colour library opens one, the BMP
// files that we rewrite for the library to read, and our own readers of the
// layouts that the library reads wrongly. The walk of a BMP file's runs by its
// header check must agree with their expansion: a file that the check lets
// through places at least one pixel. An OpenEXR file is moved for the library
// as the helper moves it. PNG, Radiance, PFM and BMP files are read in bands too.
#include "harness.h"

#include "imaging/codec/colour_profile.h"
#include "imaging/codec/detail/band_reducer.h"
#include "imaging/codec/detail/banded_readers.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/exr_layout.h"
#include "imaging/codec/detail/header.h"
#include "imaging/codec/detail/layout_readers.h"

#include <cstdlib>

namespace fuzz {
namespace {

constexpr FREE_IMAGE_FORMAT kFormats[] = {
    FIF_JPEG, FIF_PNG,  FIF_GIF,   FIF_BMP,   FIF_TIFF, FIF_EXR, FIF_HDR, FIF_PPM, FIF_PBMRAW, FIF_ICO,
    FIF_PFM,  FIF_WEBP, FIF_PSD,   FIF_TARGA, FIF_PCX,  FIF_SGI, FIF_RAS, FIF_DDS, FIF_WBMP,   FIF_PICT,
    FIF_XPM,  FIF_PCD,  FIF_KOALA, FIF_CUT,   FIF_J2K,  FIF_RAW, FIF_IFF, FIF_MNG, FIF_JNG};

} // namespace

void fuzzOne(QByteArrayView input)
{
    // A copy of exactly the input's size, so that the sanitizer sees any step
    // past its end.
    const QByteArray file(input.data(), input.size());
    for (const FREE_IMAGE_FORMAT format : kFormats) {
        const std::optional<cv::Size> size = imaging::detail::claimedSize(file, format);
        if (size)
            imaging::detail::isPlausible(*size);
        imaging::detail::holdsClaimedPicture(file, format, size);
    }
    imaging::isSoundProfile(file);
    imaging::detail::isSequentialJpeg(file);
    imaging::detail::exrForLibrary(file);
    const QByteArray expanded = imaging::detail::asLibraryReadsBmp(file);
    if (const std::optional<cv::Size> size = imaging::detail::claimedSize(file, FIF_BMP);
        size && !size->empty() && imaging::detail::isPlausible(*size) && expanded.isEmpty())
        std::abort();
    // Pictures of a size that the input could hold, whose pixels are read.
    constexpr int kLargestRead = 1 << 16;
    for (const FREE_IMAGE_FORMAT format :
         {FIF_BMP, FIF_DDS, FIF_RAS, FIF_HDR, FIF_PCX, FIF_PBM, FIF_PSD, FIF_TARGA, FIF_PFM})
        if (const std::optional<cv::Size> size = imaging::detail::claimedSize(file, format);
            size && !size->empty() && qint64(size->width) * size->height <= kLargestRead)
            imaging::detail::readOwnLayout(file, format);
    // The readers in bands, each reducing to a few pixels on the way.
    using namespace imaging::detail;
    for (const FREE_IMAGE_FORMAT format : {FIF_PNG, FIF_HDR, FIF_PFM, FIF_BMP}) {
        const std::optional<cv::Size> size = claimedSize(file, format);
        if (!size || size->empty() || qint64(size->width) * size->height > kLargestRead ||
            !holdsClaimedPicture(file, format, size))
            continue;
        std::optional<BandReducer> reducer;
        std::optional<PassReducer> passes;
        const SinkFor sinkFor = [&](cv::Size read, int type) {
            reducer = BandReducer::of(read, type, reducedFor(read, 3));
            return reducer ? reducer->sink() : BandSink();
        };
        const PassSinkFor passSinkFor = [&](cv::Size read, int type) {
            passes = PassReducer::of(read, type, reducedFor(read, 3));
            return passes ? passes->sink() : PassSink();
        };
        if (format == FIF_PNG)
            readPngInBands(file, 0, sinkFor, passSinkFor);
        else
            readOwnLayoutInBands(file, format, sinkFor);
    }
}

std::vector<QByteArray> seeds()
{
    // The headers of pictures 5 pixels wide and 3 high, with little or nothing
    // after them.
    const QByteArray exrChannel = QByteArray("R\0\1\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0", 18);
    const QByteArray exr = QByteArray::fromHex("762f310102000000") + QByteArray("channels\0chlist\0\x13\0\0\0", 20) +
                           exrChannel + QByteArray(1, '\0') + QByteArray("compression\0compression\0\1\0\0\0\0", 29) +
                           QByteArray("dataWindow\0box2i\0\x10\0\0\0", 21) +
                           QByteArray::fromHex("00000000000000000400000002000000") + QByteArray(1 + 3 * 8, '\0');
    // Tiled, mip-mapped, of tiles of 4 by 4 over a window above row 0, whose
    // first chunk is deflated and the rest are named with no bytes.
    const QByteArray tiled =
        QByteArray::fromHex("762f310102020000") + QByteArray("channels\0chlist\0\x13\0\0\0", 20) + exrChannel +
        QByteArray(1, '\0') + QByteArray("compression\0compression\0\1\0\0\0\3", 29) +
        QByteArray("dataWindow\0box2i\0\x10\0\0\0", 21) + QByteArray::fromHex("00000000fdffffff04000000ffffffff") +
        QByteArray("tiles\0tiledesc\0\x09\0\0\0", 19) + QByteArray::fromHex("040000000400000001") +
        QByteArray(1, '\0') +
        QByteArray::fromHex("ae00000000000000 0000000000000000 0000000000000000 0000000000000000") +
        QByteArray::fromHex("00000000 00000000 00000000 00000000 0c000000 789c63606060000000040001");
    return {
        QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffdb004300") + QByteArray(64, '\1') +
            QByteArray::fromHex("ffc00011080003000503012200021101031101ffda000c03"
                                "010002110311003f00ffd9"),
        QByteArray::fromHex("ffd8ffc20011080003000503012200021101031101ffda000c03"
                            "010002110311003f00ffd9"),
        QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000005000000030802000000"),
        QByteArray::fromHex("474946383961 0500 0300 000000 21fe014100 2c00000000 "
                            "0500 0300 00 0202 3b"),
        QByteArray::fromHex("424d000000000000000036000000280000000500000003000000010018"),
        QByteArray::fromHex("49492a0008000000020000010300010000000500000001010300"
                            "01000000030000000000000000"),
        exr,
        tiled,
        "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 3 +X 5\n",
        "P6\n# a comment\n5 3\n255\n",
        "PF\n5 3\n-1.0\n",
        QByteArray::fromHex("524946460000000057454250565038580a000000000000000400000200"),
        QByteArray("8BPS\0\1", 6) + QByteArray(6, '\0') + QByteArray::fromHex("0003000000030000000500080003"),
        QByteArray("8BPS\0\1", 6) + QByteArray(6, '\0') +
            QByteArray::fromHex("000300000003000000050008000300000000000000000000000000010006000600060006000600060006"
                                "0006000600fe00fe00fe00fe00fe00fe00fe00fe00fe00"),
        QByteArray::fromHex("000001000100 05030000 01001800 6c000000 16000000 28000000 05000000 06000000 0100 1800") +
            QByteArray(24 + 3 * 16 + 3 * 4, '\0'),
        QByteArray::fromHex("000002000000000000000000 0500 0300 1800") + QByteArray(45, '\x20'),
        QByteArray::fromHex("424d000000000000000036000000280000000500000003000000010018"),
        "P3\n5 3\n255\n" + QByteArray("1 2 3 ").repeated(15),
        // A GIF whose codes begin too wide, a PSD of rows of no bytes, runs of a
        // BMP, and headers of formats that the library decodes followed by a
        // byte of pixels.
        QByteArray::fromHex("474946383961 0500 0300 000000 2c00000000 "
                            "0500 0300 00 ff02 0000 003b"),
        QByteArray("8BPS\0\1", 6) + QByteArray(6, '\0') +
            QByteArray::fromHex("00030000000300000005000800030000000000000000000000000001") + QByteArray(18, '\0'),
        QByteArray::fromHex("424d00000000000000003600000028000000050000000300000001000800"
                            "01000000") +
            QByteArray(20, '\0') + QByteArray::fromHex("0563 0000 0200 0101 0001"),
        QByteArray::fromHex("424d0000000000000000360000002800000005000000fdffffff010018") + QByteArray(24, '\0') +
            QByteArray(3 * 16, '\x40'),
        QByteArray::fromHex("000101000003001800000000 0500 0300 0800") + QByteArray(9 + 15, '\x01'),
        QByteArray::fromHex("0a050108 0000 0000 0400 0200").leftJustified(128, '\0') + '\xc5',
        QByteArray::fromHex("59a66a95 00000005 00000003 00000018").leftJustified(32, '\0') + '\1',
        QByteArray::fromHex("44445320 7c000000 07100000 03000000 05000000").leftJustified(128, '\0') + '\1',
        // A BMP of colour masks with alpha, a DDS of interpolated alpha, and
        // Sun rasters of a full colour map and of runs.
        QByteArray::fromHex("424d0000000000000000460000002800000005000000fdffffff01001000"
                            "06000000") +
            QByteArray(20, '\0') + QByteArray::fromHex("000f0000f00000000f00000000f00000") + QByteArray(36, '\x5a'),
        QByteArray::fromHex("44445320 7c000000 07100800 03000000 05000000").leftJustified(80, '\0') +
            QByteArray::fromHex("04000000 44585435").leftJustified(48, '\0') +
            QByteArray::fromHex("ff00 249249249249 1f00e0ff e4e4e4e4 00ff 000000000000 1f00e0ff 1b1b1b1b"),
        QByteArray::fromHex("59a66a95 00000005 00000003 00000008 00000012 00000001 00000001 00000300") +
            QByteArray(768, '\x30') + QByteArray(18, '\xff'),
        QByteArray::fromHex("59a66a95 00000005 00000003 00000018 00000008 00000002 00000000 00000000 "
                            "80 00 80 2f 41 07 80 01"),
        QByteArray::fromHex("01da 0001 0002 0005 0003 0003").leftJustified(512, '\0') + '\1',
        QByteArray::fromHex("0000 05 03 f8"),
        // An XPM file, tiny bodies after headers of 20,000 x 20,000 pixels in codings
        // of runs, and ICC profiles of a table of 16-bit samples and of one with a
        // colour table of its own.
        "/* XPM */\nstatic char *x[] = {\n\"5 3 1 1\",\n\"a c #102030\",\n\"aaaaa\",\n\"aaaaa\",\n\"aaaaa\"\n};\n",
        QByteArray::fromHex("474946383961 204e 204e f00000 000000ffffff 2c00000000 204e 204e 00 0202 4401 00 3b"),
        QByteArray::fromHex("00000a000000000000000000 204e 204e 2020") + QByteArray(16, '\0'),
        QByteArray::fromHex("59a66a95 00004e20 00004e20 00000018 00000000 00000002 00000000 00000000 80ff00"),
        (QByteArray::fromHex("00000400 6c636d73 02100000 6d6e7472 52474220 58595a20").leftJustified(36, '\0') + "acsp")
                .leftJustified(128, '\0') +
            QByteArray::fromHex("00000001 41324230 00000090 00000370 6d667432 00000000 03031100") +
            QByteArray(36, '\0') + QByteArray::fromHex("00020002"),
        (QByteArray::fromHex("00000400 6c636d73 02100000 6d6e7472 52474220 58595a20").leftJustified(36, '\0') + "acsp")
                .leftJustified(128, '\0') +
            QByteArray::fromHex(
                "00000001 41324230 00000090 00000370 6d414220 00000000 03030000 000000000000000000000000 "
                "00000020 00000000 070707") +
            QByteArray(13, '\0') + QByteArray::fromHex("02000000"),
        // Runs of a BMP of 16,383 x 16,383 that move, end rows and end the
        // picture, and runs of four bits with packets as they stand.
        QByteArray::fromHex("424d00000000000000003600000028000000ff3f0000ff3f000001000800"
                            "01000000") +
            QByteArray(20, '\0') + QByteArray::fromHex("ff10 0002ffff 0000 0003 070809 00 0002 0501 0000 0001"),
        QByteArray::fromHex("424d0000000000000000360000002800000007000000030000000100040002000000") +
            QByteArray(20, '\0') + QByteArray::fromHex("0512 0005 345670 0000 0002 0101 0304 0000 0001"),
        // An interleaved IFF bitmap of four by two in three planes, and a PCX
        // header whose rows are shorter than its width.
        QByteArray::fromHex("464f524d 00000046 494c424d 424d4844 00000014 00040002 00000000 03000000 0000 0101 "
                            "00040002 434d4150 00000018")
                .leftJustified(68, '\3') +
            QByteArray::fromHex("424f4459 0000000c 0000 0000 0000 0000 0000 0000"),
        QByteArray::fromHex("0a050108 0000 0000 3f9c dc05 4800 4800").leftJustified(65, '\0') +
            QByteArray::fromHex("03 0200 0100").leftJustified(64, '\0'),
        // An MNG file of a PNG picture of five by three, and a lossy WebP key
        // frame of five by three whose first partition is of ten bytes.
        QByteArray::fromHex("8a4d4e470d0a1a0a 0000001c 4d484452 00000005 00000003 00000001") + QByteArray(20, '\0') +
            QByteArray::fromHex("0000000d 49484452 00000005 00000003 0802000000 00000000 0000000a 49444154 "
                                "789c6360000000010001 00000000"),
        QByteArray::fromHex("52494646 26000000 57454250 56503820 1a000000 500100 9d012a 0500 0300") +
            QByteArray(16, '\x11'),
        // PICT files of four by two: indexed pixels in rows of fewer than eight
        // bytes, which stand as they are, and 32-bit pixels in planes, each row
        // one run as it stands.
        QByteArray(512, '\0') +
            QByteArray::fromHex("0000 0000000000020004 001102ff 0c00fffe0000 00480000 00480000 0000000000020004 "
                                "00000000 001e 0001 000a 0000000000020004 0098 8004 0000000000020004 0000 0000 "
                                "00000000 00480000 00480000 0000 0008 0001 0008 00000000 00000000 00000000 "
                                "00000000 0000 0001 0000 ffffffffffff 0001 000000000000 0000000000020004 "
                                "0000000000020004 0000 04 00010001 04 01000100 00ff"),
        QByteArray(512, '\0') +
            QByteArray::fromHex("0000 0000000000020004 001102ff 0c00fffe0000 00480000 00480000 0000000000020004 "
                                "00000000 001e 0001 000a 0000000000020004 009a 000000ff 8010 0000000000020004 "
                                "0000 0004 00000000 00480000 00480000 0010 0020 0003 0008 00000000 00000000 "
                                "00000000 0000000000020004 0000000000020004 0000 "
                                "0d0b 102030405060708090a0b0c0 0d0b c0b0a0908070605040302010 00ff"),
        // Radiance files of columns from the bottom with CR LF line ends, and of
        // old-style runs, a run right after a run; a PCX file of sixteen colours
        // in four planes of one bit; a plain bitmap whose digits run together; a
        // cursor; a BMP of the second OS/2 header; an interlaced GIF of three rows.
        "#?RADIANCE\r\n\r\n+X 5 +Y 3\r\n" + QByteArray("\x80\x40\x20\x83").repeated(15),
        "#?RADIANCE\n\n-Y 3 +X 300\n" + QByteArray::fromHex("80402083 0101012b 01010101 02020202") +
            QByteArray::fromHex("80402083 010101ff 01010100").repeated(2),
        QByteArray::fromHex("0a050101 0000 0000 0400 0200").leftJustified(16, '\0') + QByteArray(48, '\x7f') +
            QByteArray::fromHex("00 04 0200 0100").leftJustified(64, '\0') + QByteArray::fromHex("c3a8 c300 c5ff 41"),
        "P1 5 3 101100101011100",
        QByteArray::fromHex("000002000100 05030000 02000100 6c000000 16000000 28000000 05000000 06000000 0100 2000") +
            QByteArray(24 + 4 * 15 + 4 * 3, '\0'),
        QByteArray::fromHex("424d 00000000 00000000 8e000000 40000000 05000000 03000000 0100 0800 00000000") +
            QByteArray(52, '\0') + QByteArray(4 * 16 + 8 * 3, '\x03'),
        QByteArray::fromHex("474946383961 0500 0300 f00000 000000ffffff 2c00000000 0500 0300 40 02 "
                            "0a 8c2d99872a1cdc33a04e 00 3b"),
        // An indexed PSD in runs, Targa files of a 15-bit map from index 5 in runs
        // and of 15-bit colours, a Sun raster of one bit in runs, and a grey PFM.
        QByteArray("8BPS\0\1", 6) + QByteArray(6, '\0') +
            QByteArray::fromHex("0001 00000003 00000005 0008 0002 00000300") + QByteArray(768, '\x61') +
            QByteArray::fromHex("00000000 00000000 0001 0002 0002 0002 fc07 fc08 fc09"),
        QByteArray::fromHex("000109 0500 0800 0f 0000 0000 0500 0300 08 20") + QByteArray(16, '\x4a') +
            QByteArray::fromHex("8405 0306 0708 0c 8d05 00ff"),
        QByteArray::fromHex("000002 0000 0000 00 0000 0000 0500 0300 0f 20") + QByteArray(30, '\x3c'),
        QByteArray::fromHex("59a66a95 00000005 00000003 00000001 00000006 00000002 00000000 00000000 "
                            "8005a8 8000 00"),
        "Pf\n5 3\n1.0\n" + QByteArray(60, '\x3f'),
    };
}

} // namespace fuzz
