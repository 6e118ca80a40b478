#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/header.h"
#include "imaging/codec/picture_file.h"
#include "support/fixtures.h"
#include "support/picture_files.h"
#include "support/streamed_png.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace imaging;
using namespace imaging::detail;
using fixtures::exrAttribute;
using fixtures::exrFile;

namespace {

QByteArray littleEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

/// A BMP file whose header, of `headerSize` bytes, describes `rows` of `bits` per pixel, coded by `compression`.
QByteArray bmpFile(int headerSize, cv::Size size, int bits, int compression, const QByteArray& rows,
                   const QByteArray& colours = {})
{
    QByteArray header = littleEndian(headerSize) + littleEndian(size.width) + littleEndian(size.height) +
                        littleEndian16(1) + littleEndian16(bits) + littleEndian(compression) +
                        littleEndian(rows.size()) + littleEndian(2835) + littleEndian(2835) +
                        littleEndian(colours.size() / 4) + littleEndian(0);
    if (headerSize > 40) // the masks of red, green, blue and alpha, then the colour space
        header +=
            littleEndian(0xff0000) + littleEndian(0xff00) + littleEndian(0xff) + littleEndian(0xff000000) + "BGRs";
    header = header.leftJustified(headerSize, '\0');
    const int pixels = 14 + headerSize + colours.size();
    return "BM" + littleEndian(pixels + rows.size()) + littleEndian(0) + littleEndian(pixels) + header + colours + rows;
}

/// The samples of the one float channel of exrFile() over `width` x `height` pixels from (left, top): 100, ten times
/// the row and the column, so that every pixel tells where it lies.
QByteArray exrSamples(int left, int top, int width, int height)
{
    QByteArray samples;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            QByteArray sample(4, '\0');
            qToLittleEndian(float(100 + 10 * y + x), sample.data());
            samples += sample;
        }
    return samples;
}

/// The headers of exrFile() with a table that names `chunks`, each lying after the one before it, in the order that
/// `order` gives, or their own; the headers of several parts are given without the file's first eight bytes.
QByteArray exrChunked(const QByteArray& headers, const std::vector<QByteArray>& chunks, std::vector<int> order = {})
{
    if (order.empty())
        for (int index = 0; index < int(chunks.size()); ++index)
            order.push_back(index);
    QByteArray file = headers;
    std::vector<quint32> offsets;
    quint32 at = quint32(headers.size() + 8 * order.size());
    for (const QByteArray& chunk : chunks) {
        offsets.push_back(at);
        at += quint32(chunk.size());
    }
    for (const int index : order)
        file += littleEndian(offsets[std::size_t(index)]) + littleEndian(0);
    for (const QByteArray& chunk : chunks)
        file += chunk;
    return file;
}

QByteArray rowChunk(int y, const QByteArray& data)
{
    return littleEndian(quint32(y)) + littleEndian(quint32(data.size())) + data;
}

QByteArray tileChunk(int x, int y, int level, const QByteArray& data, int levelY = -1)
{
    return littleEndian(x) + littleEndian(y) + littleEndian(level) + littleEndian(levelY < 0 ? level : levelY) +
           littleEndian(quint32(data.size())) + data;
}

/// A tiled file of exrFile()'s channel, its tiles of `width` x `height` in the level mode `mode`.
QByteArray tiledHeaders(std::array<qint32, 4> window, quint32 width, quint32 height, char mode, char compression = '\0')
{
    QByteArray headers =
        exrFile(window, {}, exrAttribute("tiles", "tiledesc", littleEndian(width) + littleEndian(height) + mode));
    headers[5] = '\2';
    return headers.replace(QByteArray("compression\0\1\0\0\0\0", 17),
                           QByteArray("compression\0\1\0\0\0", 16) + compression);
}

QByteArray box(qint32 left, qint32 top, qint32 right, qint32 bottom)
{
    return littleEndian(left) + littleEndian(top) + littleEndian(right) + littleEndian(bottom);
}

/// A JPEG file whose frame header, of the given kind, claims the size, and which holds nothing else of use.
QByteArray jpegClaiming(int frameMarker, int width, int height, int length)
{
    QByteArray file = QByteArray::fromHex("ffd8ffdb004300") + QByteArray(64, '\1');
    file += QByteArray::fromHex("ff") + char(frameMarker) + QByteArray::fromHex("001108");
    for (const int side : {height, width})
        file += char(side >> 8) + QByteArray(1, char(side & 0xff));
    file += QByteArray::fromHex("03011100021101031101ffda000c03010002110311003f00");
    return file + QByteArray(length - 2 - file.size(), '\x55') + QByteArray::fromHex("ffd9");
}

} // namespace

TEST(PictureHeader, ClaimsTheSizeThatEveryWrittenFormatDecodesTo)
{
    struct Case {
        FREE_IMAGE_FORMAT format;
        int flags;
        const char* name;
    };
    const Case cases[] = {
        {FIF_BMP, 0, "a.bmp"},
        {FIF_PNG, 0, "a.png"},
        {FIF_TIFF, 0, "a.tif"},
        {FIF_JPEG, 0, "a.jpg"},
        {FIF_JPEG, JPEG_PROGRESSIVE, "b.jpg"},
        {FIF_PPM, PNM_SAVE_RAW, "a.ppm"},
        {FIF_PPM, PNM_SAVE_ASCII, "b.ppm"},
        {FIF_TARGA, 0, "a.tga"},
    };
    const cv::Mat photo = fixtures::testPhoto({7, 5});
    const Bitmap bitmap = toBitmap(photo);
    for (const Case& test : cases) {
        const QByteArray file = encodeBitmap(bitmap.get(), test.format, test.flags);
        ASSERT_FALSE(file.isEmpty()) << test.name;
        EXPECT_EQ(claimedSize(file, test.format), cv::Size(7, 5)) << test.name;
        EXPECT_EQ(isSequentialJpeg(file), test.format == FIF_JPEG && !test.flags) << test.name;
        EXPECT_EQ(PictureFile(fixtures::writeFile(test.name, file)).load().pixels.size(), cv::Size(7, 5)) << test.name;
    }

    const Bitmap radiance = toBitmap(cv::Mat(5, 7, CV_32FC3, cv::Scalar(0.5, 1, 2)));
    for (const FREE_IMAGE_FORMAT format : {FIF_EXR, FIF_HDR}) {
        const QByteArray file = encodeBitmap(radiance.get(), format, 0);
        EXPECT_EQ(claimedSize(file, format), cv::Size(7, 5)) << format;
        EXPECT_EQ(PictureFile(fixtures::writeFile(QString("a.%1").arg(format), file)).load().pixels.size(),
                  cv::Size(7, 5))
            << format;
    }
    EXPECT_EQ(claimedSize(fixtures::radianceFile(), FIF_HDR), cv::Size(4, 2));
    // The library's writers of these leak.
    const std::pair<QByteArray, FREE_IMAGE_FORMAT> written[] = {
        {QByteArray::fromHex("474946383961 0700 0500 000000 2c00000000 0700 0500 00 02023b"), FIF_GIF},
        {QByteArray::fromHex("52494646 00000000 57454250 5650384c 0a000000 2f 06 00 01 00 0000000000"), FIF_WEBP},
        {QByteArray::fromHex("52494646 00000000 57454250 56503858 0a000000 00000000 060000 040000"), FIF_WEBP},
        {QByteArray::fromHex(
             "3842505300010000000000000003 00000005 00000007 00080003 00000000 00000000 00000000 0000") +
             QByteArray(7 * 5 * 3, '\0'),
         FIF_PSD},
    };
    for (const auto& [file, format] : written)
        EXPECT_EQ(claimedSize(file, format), cv::Size(7, 5)) << format;

    // The library writes none of these: their headers by hand, each padded to its full length and followed by a byte
    // of pixels.
    const auto padded = [](const char* hex, qsizetype length) {
        const QByteArray header = QByteArray::fromHex(hex);
        return header + QByteArray(length - header.size(), '\0') + '\1';
    };
    const std::pair<QByteArray, FREE_IMAGE_FORMAT> unwritten[] = {
        {padded("0a050108 0000 0000 0600 0400 4800 4800"
                "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "00 03 0800",
                128),
         FIF_PCX},
        {padded("01da 0001 0002 0007 0005 0003", 512), FIF_SGI},
        {padded("59a66a95 00000007 00000005 00000018", 32), FIF_RAS},
        {padded("44445320 7c000000 07100000 05000000 07000000", 128), FIF_DDS},
    };
    for (const auto& [file, format] : unwritten) {
        EXPECT_EQ(claimedSize(file, format), cv::Size(7, 5)) << format;
        EXPECT_EQ(claimedSize(file.left(16), format), cv::Size()) << format;
    }
}

TEST(PictureHeader, RefusesDamagedHeadersBeforeAnyLibraryReadsThem)
{
    const QByteArray rows = QByteArray(64, '\0');
    struct Case {
        const char* name;
        QByteArray file;
        FREE_IMAGE_FORMAT format;
    };
    const Case cases[] = {
        // An attribute that runs past the end of the file, which the library's reader loops on for ever.
        {"long-attribute.exr",
         exrFile({0, 0, 3, 3}, {}, exrAttribute("comments", "string", "abc", 5'963'776)).leftJustified(173, '\0'),
         FIF_EXR},
        // A channel list far longer than the file, followed by about 2^31 rows, which it allocates tables for.
        {"huge-channels.exr",
         (QByteArray::fromHex("762f310102000000") + exrAttribute("channels", "chlist", {}, 538'976'288) +
          exrAttribute("dataWindow", "box2i", box(0, 0, 0, 0x7ffffffe)))
             .leftJustified(85, '\0'),
         FIF_EXR},
        {"one-column.exr", exrFile({0, 0, 0, 452'984'832}, rows).leftJustified(355, '\0'), FIF_EXR},
        {"tall.exr", exrFile({0, 0, 399, 738'197'803}, QByteArray(20'000, '\0')), FIF_EXR},
        // A window whose offset table the file cannot hold, and one turned inside out.
        {"no-offsets.exr", exrFile({0, 0, 99, 9999}, rows), FIF_EXR},
        {"inside-out.exr", exrFile({5, 5, 0, 0}, rows), FIF_EXR},
        {"progressive.jpg", jpegClaiming(0xc2, 49'157, 27'397, 613), FIF_JPEG},
        {"no-frame.jpg", QByteArray::fromHex("ffd8ffda000c03010002110311003f00ffd9"), FIF_JPEG},
        {"tall.png", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000017fffffff0802000000") + rows, FIF_PNG},
        {"wide.bmp",
         "BM" + QByteArray(8, '\0') + littleEndian(54) + littleEndian(40) + littleEndian(1 << 20) + littleEndian(1) +
             rows,
         FIF_BMP},
        {"giant.hdr", fixtures::radianceFile().replace("-Y 2 +X 4", "-Y 30000 +X 30000"), FIF_HDR},
        {"giant.ppm", "P6\n# comment\n100000 100000\n255\n" + rows, FIF_PPM},
    };
    for (const Case& test : cases) {
        const std::optional<cv::Size> claimed = claimedSize(test.file, test.format);
        ASSERT_TRUE(claimed) << test.name;
        EXPECT_FALSE(isPlausible(*claimed)) << test.name;
        EXPECT_TRUE(PictureFile(fixtures::writeFile(test.name, test.file)).load().pixels.empty()) << test.name;
    }
    EXPECT_EQ(claimedSize(cases[6].file, FIF_JPEG), cv::Size(49'157, 27'397));
    EXPECT_EQ(cases[6].file.size(), 613);
}

// The library believes an OpenEXR file's tables of chunks, and allocates for what they claim, or crashes on a window
// above row 0; every chunk must hold its pixels at its coding's best, and a cut file a sixteenth of them.
TEST(PictureHeader, WalksEveryTableOfOpenExrChunks)
{
    const QByteArray mipmap =
        exrChunked(tiledHeaders({0, 0, 3, 3}, 2, 2, 1),
                   {tileChunk(0, 0, 0, exrSamples(0, 0, 2, 2)), tileChunk(1, 0, 0, exrSamples(2, 0, 2, 2)),
                    tileChunk(0, 1, 0, exrSamples(0, 2, 2, 2)), tileChunk(1, 1, 0, exrSamples(2, 2, 2, 2)),
                    tileChunk(0, 0, 1, exrSamples(0, 0, 2, 2)), tileChunk(0, 0, 2, exrSamples(0, 0, 1, 1))});
    std::vector<QByteArray> ripmapTiles;
    // The levels across, then down: the width and height of each, and its numbers.
    constexpr std::array<int, 4> kRipmapLevels[] = {{4, 2, 0, 0}, {2, 2, 1, 0}, {1, 2, 2, 0},
                                                    {4, 1, 0, 1}, {2, 1, 1, 1}, {1, 1, 2, 1}};
    for (const auto& [width, height, levelX, levelY] : kRipmapLevels)
        for (int x = 0; x < width; x += 2)
            ripmapTiles.push_back(
                tileChunk(x / 2, 0, levelX, exrSamples(x, 0, std::min(2, width - x), height), levelY));
    std::vector<QByteArray> rows;
    for (int y = 0; y < 40; ++y)
        rows.push_back(rowChunk(y, exrSamples(0, y, 50, 1)));
    const QByteArray scanLines = exrChunked(exrFile({0, 0, 49, 39}), rows);
    const auto parts = [](std::array<qint32, 4> second) {
        QByteArray headers = QByteArray::fromHex("762f310102100000");
        const std::pair<const char*, std::array<qint32, 4>> windows[] = {{"a", {0, 0, 2, 1}}, {"b", second}};
        for (const auto& [name, window] : windows) {
            const QByteArray attributes = exrAttribute("name", "string", name) +
                                          exrAttribute("type", "string", "scanlineimage") +
                                          exrAttribute("chunkCount", "int", littleEndian(2));
            headers += exrFile(window, {}, attributes).mid(8);
        }
        std::vector<QByteArray> chunks;
        for (const quint32 part : {0, 1})
            for (int y = 0; y < 2; ++y)
                chunks.push_back(littleEndian(part) + rowChunk(y, exrSamples(0, y, 3, 1)));
        return exrChunked(headers + '\0', chunks);
    };

    struct Case {
        const char* name;
        QByteArray file;
        cv::Size size; ///< empty where the file is refused
        cv::Point origin{};
        bool decodes = true; ///< the library refuses a file that ends where a chunk should begin, which we let it try
    };
    const Case cases[] = {
        {"above.exr",
         exrChunked(exrFile({0, -2, 2, 0}),
                    {rowChunk(-2, exrSamples(0, -2, 3, 1)), rowChunk(-1, exrSamples(0, -1, 3, 1)),
                     rowChunk(0, exrSamples(0, 0, 3, 1))}),
         {3, 3},
         {0, -2}},
        {"tiled-above.exr",
         exrChunked(tiledHeaders({1, -3, 5, -1}, 4, 2, 0),
                    {tileChunk(0, 0, 0, exrSamples(1, -3, 4, 2)), tileChunk(1, 0, 0, exrSamples(5, -3, 1, 2)),
                     tileChunk(0, 1, 0, exrSamples(1, -1, 4, 1)), tileChunk(1, 1, 0, exrSamples(5, -1, 1, 1))}),
         {5, 3},
         {1, -3}},
        {"mipmap.exr", mipmap, {4, 4}},
        {"ripmap.exr", exrChunked(tiledHeaders({0, 0, 3, 1}, 2, 2, 2), ripmapTiles), {4, 2}},
        {"parts.exr", parts({0, 0, 2, 1}), {3, 2}},
        {"cut.exr", scanLines.left(scanLines.size() - 30 * 208), {50, 40}, {}, false},
        // The same chunk named for every row, tiles or parts with more pixels than their chunks can hold, tiles far
        // larger than their picture, and a file cut after less than a sixteenth of its rows.
        {"shared.exr", exrChunked(exrFile({0, 0, 49, 39}), {rows[0]}, std::vector<int>(40, 0)), {}},
        {"deflated.exr",
         exrChunked(tiledHeaders({0, 0, 3999, 3999}, 4000, 4000, 0, '\3'), {tileChunk(0, 0, 0, QByteArray(900, 'x'))}),
         {}},
        // Tiles of 4 by 8,388,608 for a picture of 5 by 3, each of which the library would decode whole.
        {"tall-tiles.exr",
         exrChunked(tiledHeaders({0, 0, 4, 2}, 4, 1 << 23, 0),
                    {tileChunk(0, 0, 0, exrSamples(0, 0, 4, 3)), tileChunk(1, 0, 0, exrSamples(4, 0, 1, 3))}),
         {}},
        {"enlarged-mipmap.exr", QByteArray(mipmap).replace(box(0, 0, 3, 3), box(0, 0, 3999, 3999)), {}},
        {"enlarged-part.exr", parts({0, 0, 2, 1999}), {}},
        {"almost-nothing.exr", scanLines.left(scanLines.size() - 38 * 208), {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(claimedSize(test.file, FIF_EXR), test.size) << test.name;
        const cv::Mat pixels = PictureFile(fixtures::writeFile(test.name, test.file)).load().pixels;
        if (!test.decodes)
            continue;
        ASSERT_EQ(pixels.size(), test.size) << test.name;
        for (int y = 0; y < pixels.rows; ++y)
            for (int x = 0; x < pixels.cols; ++x)
                EXPECT_EQ(pixels.at<cv::Vec3f>(y, x),
                          cv::Vec3f::all(float(100 + 10 * (y + test.origin.y) + x + test.origin.x)))
                    << test.name << " at " << x << ", " << y;
    }
}

TEST(PictureHeader, StopsReadingWhenTheImportIsCancelled)
{
    QByteArray file = QByteArray::fromHex("ffd8");
    for (int segment = 0; segment < 10'000; ++segment)
        file += QByteArray::fromHex("fffe0002");
    file += jpegClaiming(0xc0, 8, 8, 300).mid(2);
    EXPECT_EQ(claimedSize(file, FIF_JPEG), cv::Size(8, 8));
    const std::atomic<bool> cancelled = true;
    EXPECT_EQ(claimedSize(file, FIF_JPEG, &cancelled), cv::Size());
}

TEST(PictureHeader, ReadsEveryBmpHeaderAndRunLengthCoding)
{
    // Four by two pixels, bottom row first: 24 bits in rows of 12 bytes, 32 bits with alpha, and indices into a table
    // of grey levels.
    const cv::Size size(4, 2);
    QByteArray rows24, rows32, greys;
    for (int index = 0; index < 8; ++index) {
        rows24 += QByteArray(3, char(index * 30));
        rows32 += QByteArray(3, char(index * 30)) + char(255);
    }
    for (int level = 0; level < 256; ++level)
        greys += QByteArray(3, char(level)) + '\0';
    // Runs of 8 bits, the second row by indices as they stand; and of 4 bits, the first row in one run that goes past
    // its end, as writers fill a row up to whole words.
    const QByteArray runs8 = QByteArray::fromHex("0200 021e 0000 0004 5a78 96b4 0001");
    const QByteArray runs4 = QByteArray::fromHex("0612 0000 0004 3434 0001");
    cv::Mat expected(size, CV_8UC3), expected4(size, CV_8UC3);
    for (int x = 0; x < 4; ++x) {
        expected.at<cv::Vec3b>(1, x) = cv::Vec3b::all(uchar(x * 30));
        expected.at<cv::Vec3b>(0, x) = cv::Vec3b::all(uchar((x + 3) * 30));
        expected4.at<cv::Vec3b>(1, x) = cv::Vec3b::all(uchar(x % 2 ? 2 : 1));
        expected4.at<cv::Vec3b>(0, x) = cv::Vec3b::all(uchar(x % 2 ? 4 : 3));
    }
    expected.at<cv::Vec3b>(1, 2) = expected.at<cv::Vec3b>(1, 3) = cv::Vec3b::all(30);
    expected.at<cv::Vec3b>(1, 0) = expected.at<cv::Vec3b>(1, 1) = cv::Vec3b::all(0);

    struct Case {
        const char* name;
        QByteArray file;
        const cv::Mat& pixels;
    };
    const cv::Mat plain = [&] {
        cv::Mat picture(size, CV_8UC3);
        for (int index = 0; index < 8; ++index)
            picture.at<cv::Vec3b>(1 - index / 4, index % 4) = cv::Vec3b::all(uchar(index * 30));
        return picture;
    }();
    const Case cases[] = {
        {"v3.bmp", bmpFile(40, size, 24, 0, rows24), plain},
        {"v4.bmp", bmpFile(108, size, 24, 0, rows24), plain},
        {"v5.bmp", bmpFile(124, size, 24, 0, rows24), plain},
        {"v5-32.bmp", bmpFile(124, size, 32, 0, rows32), plain},
        {"v5-masks.bmp", bmpFile(124, size, 32, 3, rows32), plain},
        {"v4-masks.bmp", bmpFile(108, size, 32, 3, rows32), plain},
        {"runs8.bmp", bmpFile(40, size, 8, 1, runs8, greys), expected},
        {"runs8-v5.bmp", bmpFile(124, size, 8, 1, runs8, greys), expected},
        {"runs4.bmp", bmpFile(40, size, 4, 2, runs4, greys.left(64)), expected4},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(claimedSize(test.file, FIF_BMP), size) << test.name;
        const cv::Mat pixels = PictureFile(fixtures::writeFile(test.name, test.file)).load({.eightBit = true}).pixels;
        ASSERT_EQ(pixels.size(), size) << test.name;
        EXPECT_EQ(cv::norm(pixels, test.pixels, cv::NORM_INF), 0) << test.name;
    }
}

TEST(PictureHeader, RefusesFilesWithoutTheirPixels)
{
    const QByteArray psdHeader = QByteArray::fromHex("38425053 0001 000000000000 0003 00000055 00000080 0008 0003");
    const QByteArray noSections = QByteArray::fromHex("00000000 00000000 00000000");
    const QByteArray icoEntry = QByteArray::fromHex("000001000100 10100000 01002000") + littleEndian(40 + 1024);
    struct Case {
        const char* name;
        QByteArray file;
        FREE_IMAGE_FORMAT format;
    };
    const Case cases[] = {
        {"header-only.bmp", bmpFile(40, {128, 85}, 24, 0, {}), FIF_BMP},
        {"pixels-past-end.bmp", bmpFile(40, {4, 2}, 24, 0, QByteArray(24, '\1')).replace(10, 4, littleEndian(9999)),
         FIF_BMP},
        {"half.bmp", bmpFile(40, {4, 2}, 24, 0, QByteArray(12, '\1')), FIF_BMP},
        {"header-only.ppm", "P6\n128 85\n255\n", FIF_PPM},
        {"short.ppm", "P6\n4 2\n65535\n" + QByteArray(24, '\1'), FIF_PPM},
        {"header-only-text.ppm", "P3\n128 85\n255\n1 2 3\n", FIF_PPM},
        {"header-only.pbm", "P4 16 2\n\1", FIF_PBMRAW},
        {"header-only.pfm", "PF\n4 2\n-1.0\n", FIF_PFM},
        {"header-only.tga", QByteArray::fromHex("000002000000000000000000 8000 5500 1800"), FIF_TARGA},
        {"run-length-header.tga", QByteArray::fromHex("00000a000000000000000000 8000 5500 1800"), FIF_TARGA},
        {"header-only.psd", psdHeader, FIF_PSD},
        {"section-past-end.psd", psdHeader + QByteArray::fromHex("00000000 7fffffff") + QByteArray(64, '\0'), FIF_PSD},
        {"truncated.psd", psdHeader + noSections + QByteArray::fromHex("0000") + QByteArray(1000, '\7'), FIF_PSD},
        {"runs-past-end.psd",
         psdHeader + noSections + QByteArray::fromHex("0001") + QByteArray(3 * 85 * 2, '\x7f') + QByteArray(99, '\0'),
         FIF_PSD},
        // PCX rows shorter than the width that the header gives, of no bytes or of half the bytes needed.
        {"empty-rows.pcx",
         QByteArray::fromHex("0a050108 00000000 3f9c dc05 48004800").leftJustified(65, '\0') +
             QByteArray::fromHex("03 0000 0100").leftJustified(63, '\0') + QByteArray(64, '\5'),
         FIF_PCX},
        {"short-rows.pcx",
         QByteArray::fromHex("0a050108 00000000 0300 0100 48004800").leftJustified(65, '\0') +
             QByteArray::fromHex("03 0200 0100").leftJustified(63, '\0') + QByteArray(64, '\5'),
         FIF_PCX},
        // A directory entry running past the end, and a picture claiming a width that asks for terabytes.
        {"entry-past-end.ico", icoEntry + littleEndian(22) + QByteArray(40, '\0'), FIF_ICO},
        {"giant.ico",
         icoEntry + littleEndian(22) + littleEndian(40) + littleEndian(0x7fffffff) + littleEndian(0x7ffffffe) +
             QByteArray::fromHex("01002000") + QByteArray(1048, '\0'),
         FIF_ICO},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(claimedSize(test.file, test.format), cv::Size()) << test.name;
        EXPECT_FALSE(PictureFile(fixtures::writeFile(test.name, test.file)).load().pixels.data) << test.name;
    }
}

TEST(PictureHeader, MeasuresTheFirstPictureOfAnAnimationAgainstItsBody)
{
    // Chunks of their length, type and data; no reader here checks their sums.
    const auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray length(4, '\0');
        qToBigEndian(quint32(data.size()), length.data());
        return length + type + data + QByteArray(4, '\0');
    };
    const auto sides = [](quint32 width, quint32 height) {
        QByteArray bytes(8, '\0');
        qToBigEndian(width, bytes.data());
        qToBigEndian(height, bytes.data() + 4);
        return bytes;
    };
    const QByteArray mng =
        QByteArray("\x8aMNG\r\n\x1a\n") + chunk("MHDR", sides(16'383, 16'383) + QByteArray(20, '\0'));
    const QByteArray jng = QByteArray("\x8bJNG\r\n\x1a\n");
    const QByteArray rgb = QByteArray::fromHex("0802000000");
    const struct {
        const char* name;
        QByteArray file;
        FREE_IMAGE_FORMAT format;
        cv::Size size;
        bool holds;
    } cases[] = {
        {"eight.mng",
         mng + chunk("IHDR", sides(4, 2) + rgb) + chunk("IDAT", QByteArray(20, '\1')),
         FIF_MNG,
         {4, 2},
         true},
        {"huge.mng",
         mng + chunk("IHDR", sides(16'383, 16'383) + rgb) + chunk("IDAT", QByteArray(4'000, '\1')),
         FIF_MNG,
         {16'383, 16'383},
         false},
        {"huge.jng",
         jng + chunk("JHDR", sides(16'383, 16'383) + QByteArray(8, '\x08')) + chunk("JDAT", QByteArray(900, '\1')),
         FIF_JNG,
         {16'383, 16'383},
         false},
        {"no-picture.mng", mng + chunk("MEND", {}), FIF_MNG, {}, true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(claimedSize(test.file, test.format), test.size) << test.name;
        EXPECT_EQ(holdsClaimedPicture(test.file, test.format, claimedSize(test.file, test.format)), test.holds)
            << test.name;
    }
}

TEST(PictureHeader, RefusesLayoutsThatTheirDecodersRefuseOnlyAfterMakingRoom)
{
    const auto little = [](quint32 value, int width) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes.left(width);
    };
    // A lossy WebP key frame of 16,383 x 16,383 whose first partition claims more bytes than follow.
    const auto lossy = [&](quint32 partition, int bytes) {
        const QByteArray frame =
            little(partition << 5 | 0x10, 3) + QByteArray::fromHex("9d012a ff3f ff3f") + QByteArray(bytes, '\x7b');
        return "RIFF" + little(quint32(12 + frame.size()), 4) + "WEBPVP8 " + little(quint32(frame.size()), 4) + frame;
    };
    // A TIFF of one strip of `bits` a sample, coded for fax.
    const auto fax = [&](int bits) {
        QByteArray entries;
        for (const auto& [tag, value] : std::initializer_list<std::pair<int, quint32>>{{256, 16'383},
                                                                                       {257, 16'383},
                                                                                       {258, quint32(bits)},
                                                                                       {259, 3},
                                                                                       {262, 0},
                                                                                       {273, 200},
                                                                                       {277, 1},
                                                                                       {278, 16'383},
                                                                                       {279, 600}})
            entries += little(quint32(tag), 2) + little(4, 2) + little(1, 4) + little(value, 4);
        return (QByteArray("II*\0", 4) + little(8, 4) + little(9, 2) + entries + little(0, 4))
            .leftJustified(3'000, '\1');
    };
    EXPECT_EQ(claimedSize(lossy(100, 100), FIF_WEBP), cv::Size(16'383, 16'383));
    EXPECT_EQ(claimedSize(lossy(100, 99), FIF_WEBP), cv::Size());
    EXPECT_TRUE(holdsClaimedPicture(fax(1), FIF_TIFF, claimedSize(fax(1), FIF_TIFF)));
    EXPECT_FALSE(holdsClaimedPicture(fax(8), FIF_TIFF, claimedSize(fax(8), FIF_TIFF)));
}

namespace {

// The depth decides how much memory an opened picture takes, before any decoder has seen the file.
TEST(PictureHeader, OutlinesThePictureWithTheDepthOfItsSamples)
{
    using fixtures::TiffEntry;
    const cv::Mat photo(3, 5, CV_8UC3, cv::Scalar(10, 20, 30));
    const auto sixteen = [](int y, uchar* row) { std::fill_n(row, 5 * 6, uchar(y)); };
    const std::pair<QByteArray, int> cases[] = {
        {fixtures::pngFile(photo), CV_8U},
        {fixtures::pngFile(cv::Size(5, 3), 16, 2, 5 * 6, sixteen), CV_16U},
        {fixtures::jpegFile(photo), CV_8U},
        {fixtures::tiffFile(photo), CV_8U},
        {fixtures::tiffFile(photo, {{258, TiffEntry::Short, {16, 16, 16}}}), CV_16U},
        {fixtures::tiffFile(photo, {{258, TiffEntry::Short, {16}}, {339, TiffEntry::Short, {3}}}), CV_32F},
        {fixtures::tiffFile(photo, {{258, TiffEntry::Short, {32, 32, 32}}}), CV_32F},
        {fixtures::radianceFile(), CV_32F},
    };
    for (const auto& [content, depth] : cases) {
        const PictureFile file(fixtures::writeFile("outlined", content));
        const std::optional<PictureOutline> outline = file.outline();
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->depth, depth) << content.left(4).toHex().toStdString();
        EXPECT_EQ(outline->size, depth == CV_32F && content.startsWith("#?") ? cv::Size(4, 2) : cv::Size(5, 3));
    }
    EXPECT_FALSE(PictureFile(fixtures::writeFile("cut.png", fixtures::pngFile(photo).left(20))).outline());
}

} // namespace
