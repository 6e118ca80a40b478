// Hostile and damaged picture files, each made here, and what the codec makes of them: refused, or opened with
// exactly the pixels that they hold; and pictures that no file of their format could hold, which are not saved.
#include "imaging/codec/colour_profile.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/picture_writer.h"
#include "support/byte_fields.h"
#include "support/fixtures.h"

#include <QFile>
#include <QtEndian>
#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <vector>

using namespace imaging;
using fixtures::little16, fixtures::little32, fixtures::big16, fixtures::big32, fixtures::bytesOf;

namespace {

/// The colours of the pictures below, as blue, green, red.
const cv::Vec3b kColours[] = {{10, 20, 30},    {40, 50, 60},    {70, 80, 90},    {100, 110, 120},
                              {130, 140, 150}, {160, 170, 180}, {190, 200, 210}, {220, 230, 240}};

/// The picture of four by two whose pixels are the colours in reading order.
cv::Mat eightColours()
{
    cv::Mat picture(2, 4, CV_8UC3);
    for (int index = 0; index < 8; ++index)
        picture.at<cv::Vec3b>(index / 4, index % 4) = kColours[index];
    return picture;
}

/// Its top row, and then black where the file ends.
cv::Mat topRowOnly()
{
    cv::Mat picture = eightColours();
    picture.row(1).setTo(cv::Scalar::all(0));
    return picture;
}

/// The colours of a row as the bytes that the formats store them in, blue first.
QByteArray bgrRow(int row)
{
    QByteArray bytes;
    for (int x = 0; x < 4; ++x)
        for (int channel = 0; channel < 3; ++channel)
            bytes += char(kColours[row * 4 + x][channel]);
    return bytes;
}

/// A BMP file with the header that most writers use, whose `height` is negative for rows stored from the top.
QByteArray bmpFile(cv::Size size, int height, int bits, int compression, const QByteArray& pixels,
                   const QByteArray& colours = {})
{
    const QByteArray header = little32(40) + little32(size.width) + little32(height) + little16(1) + little16(bits) +
                              little32(compression) + little32(pixels.size()) + little32(2835) + little32(2835) +
                              little32(colours.size() / 4) + little32(0);
    const qint64 offset = 14 + 40 + colours.size();
    return "BM" + little32(offset + pixels.size()) + little32(0) + little32(offset) + header + colours + pixels;
}

QByteArray greyLevels()
{
    QByteArray colours;
    for (int level = 0; level < 256; ++level)
        colours += QByteArray(3, char(level)) + '\0';
    return colours;
}

/// A Targa header: no identification, the colour map of `mapEntries` of 24 bits when there are any, and the pixels'
/// bits; rows from the top when `descriptor` says so (0x20).
QByteArray targaHeader(int type, cv::Size size, int bits, int mapEntries = 0, int descriptor = 0x20)
{
    return bytesOf({0, mapEntries > 0, type}) + little16(0) + little16(mapEntries) + char(mapEntries ? 24 : 0) +
           little16(0) + little16(0) + little16(size.width) + little16(size.height) + char(bits) + char(descriptor);
}

/// A colour-mapped Targa file of the eight colours, whose map holds them backwards.
QByteArray colourMappedTarga(bool topFirst)
{
    QByteArray map, indices;
    for (int index = 7; index >= 0; --index)
        for (int channel = 0; channel < 3; ++channel)
            map += char(kColours[index][channel]);
    for (int stored = 0; stored < 2; ++stored)
        for (int x = 0, row = topFirst ? stored : 1 - stored; x < 4; ++x)
            indices += char(7 - (row * 4 + x));
    return targaHeader(1, {4, 2}, 8, 8, topFirst ? 0x20 : 0) + map + indices;
}

QByteArray sunRasterHeader(cv::Size size)
{
    // Standard coding of 24 bits, without a colour map.
    return big32(0x59a66a95) + big32(size.width) + big32(size.height) + big32(24) +
           big32(qint64(size.width) * size.height * 3) + big32(1) + big32(0) + big32(0);
}

/// A PCX header of 24 bits in three planes of a row each.
QByteArray pcxHeader(cv::Size size)
{
    QByteArray header = bytesOf({0x0a, 5, 1, 8}) + little16(0) + little16(0) + little16(size.width - 1) +
                        little16(size.height - 1) + little16(72) + little16(72) + QByteArray(48, '\0') + char(0) +
                        char(3) + little16(size.width) + little16(1);
    return header.leftJustified(128, '\0');
}

/// A row of the planes red, green and blue, each byte as it stands: all are below the bytes that begin a run.
QByteArray pcxRow(int row)
{
    QByteArray bytes;
    for (const int channel : {2, 1, 0})
        for (int x = 0; x < 4; ++x)
            bytes += char(kColours[row * 4 + x][channel]);
    return bytes;
}

/// A DDS header of uncompressed 24-bit pixels, top row first.
QByteArray ddsHeader(cv::Size size)
{
    constexpr int kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000, kRgb = 0x40;
    QByteArray header = "DDS " + little32(124) + little32(kCaps | kHeight | kWidth | kPitch | kPixelFormat) +
                        little32(size.height) + little32(size.width) + little32(size.width * 3) + little32(0) +
                        little32(0) + QByteArray(44, '\0') + little32(32) + little32(kRgb) + little32(0) +
                        little32(24) + little32(0xff0000) + little32(0xff00) + little32(0xff) + little32(0) +
                        little32(0x1000);
    return header.leftJustified(128, '\0');
}

/// An SGI header of three 8-bit channels stored as they stand, each a plane of rows from the bottom up.
QByteArray sgiHeader(cv::Size size)
{
    return (big16(474) + bytesOf({0, 1}) + big16(3) + big16(size.width) + big16(size.height) + big16(3) + big32(0) +
            big32(255))
        .leftJustified(512, '\0');
}

/// The plane of red of the eight colours.
QByteArray sgiRed()
{
    QByteArray bytes;
    for (const int row : {1, 0})
        for (int x = 0; x < 4; ++x)
            bytes += char(kColours[row * 4 + x][2]);
    return bytes;
}

/// A PSD file of three 8-bit channels, coded in runs, after empty colour, resource and layer sections.
QByteArray psdFile(cv::Size size, const QByteArray& counts, const QByteArray& runs)
{
    return "8BPS" + big16(1) + QByteArray(6, '\0') + big16(3) + big32(size.height) + big32(size.width) + big16(8) +
           big16(3) + big32(0) + big32(0) + big32(0) + big16(1) + counts + runs;
}

/// The eight colours as a PSD file: each row of each channel one run of four bytes as they stand.
QByteArray eightColoursPsd()
{
    QByteArray counts, runs;
    for (const int channel : {2, 1, 0}) {
        for (int row = 0; row < 2; ++row) {
            counts += big16(5);
            runs += char(3);
            for (int x = 0; x < 4; ++x)
                runs += char(kColours[row * 4 + x][channel]);
        }
    }
    return psdFile({4, 2}, counts, runs);
}

/// A GIF file of four by two pixels in the eight colours, whose codes of four bits each, lowest bit first, are
/// `codes`: codes of colours of three bits begin that wide, and a clear code before every second one keeps them so.
QByteArray gifFile(int codeBits, const QList<int>& codes, int claimedLength = -1)
{
    QByteArray palette;
    for (const cv::Vec3b& colour : kColours)
        palette += bytesOf({colour[2], colour[1], colour[0]});
    QByteArray data;
    quint32 pending = 0;
    int bits = 0;
    for (const int code : codes) {
        pending |= quint32(code) << bits;
        for (bits += 4; bits >= 8; bits -= 8, pending >>= 8)
            data += char(pending & 0xff);
    }
    if (bits > 0)
        data += char(pending & 0xff);
    const QByteArray block = char(claimedLength < 0 ? data.size() : claimedLength) + data;
    return "GIF89a" + little16(4) + little16(2) + bytesOf({0xf2, 0, 0}) + palette + ',' + little16(0) + little16(0) +
           little16(4) + little16(2) + char(0) + char(codeBits) + block;
}

/// The codes of the eight colours with a clear code before every second one, ending with the code of the end.
QList<int> eightColourCodes()
{
    constexpr int kClear = 8, kEnd = 9;
    QList<int> codes;
    for (int index = 0; index < 8; ++index) {
        if (index % 2 == 0)
            codes << kClear;
        codes << index;
    }
    return codes << kEnd;
}

/// A baseline JPEG file of a grey picture 16 pixels wide and 32 high, with a restart marker after its first row of
/// blocks. Grey that a block stores only the mean of is decoded exactly.
QByteArray greyJpeg(int level)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &bytes, &length);
    info.image_width = 16;
    info.image_height = 32;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    info.restart_in_rows = 1;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(16 * 3, JSAMPLE(level));
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray file(reinterpret_cast<const char*>(bytes), qsizetype(length));
    jpeg_destroy_compress(&info);
    std::free(bytes);
    return file;
}

/// The file up to the end of the first `marker` from its scan on; that of 0xFFDA ends with the scan's header.
/// A picture of blocks of 16 x 16 pixels, each of one grey level, the levels differing from block to block.
cv::Mat greyBlocks(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            picture.at<cv::Vec3b>(y, x) = cv::Vec3b::all(uchar(30 + (x / 16 * 53 + y / 16 * 29) % 190));
    return picture;
}

/// A JPEG file of a picture of flat blocks coded arithmetically, in full quality, which decodes to exactly its pixels.
QByteArray arithmeticJpeg(const cv::Mat& picture, bool progressive = false)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &bytes, &length);
    info.image_width = JDIMENSION(picture.cols);
    info.image_height = JDIMENSION(picture.rows);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    info.arith_code = TRUE;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < picture.rows; ++y) {
        JSAMPROW rows[] = {const_cast<JSAMPLE*>(picture.ptr<JSAMPLE>(y))};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray file(reinterpret_cast<const char*>(bytes), qsizetype(length));
    jpeg_destroy_compress(&info);
    std::free(bytes);
    return file;
}

/// An arithmetic JPEG of greyBlocks() with only the first `share` of its coded data, and no end.
QByteArray cutArithmeticJpeg(cv::Size size, double share)
{
    const QByteArray file = arithmeticJpeg(greyBlocks(size));
    const qsizetype scan = file.indexOf("\xff\xda");
    const qsizetype data = scan + 2 + qFromBigEndian<quint16>(file.constData() + scan + 2);
    QByteArray cut = file.left(data + qsizetype(double(file.size() - 2 - data) * share));
    if (cut.endsWith('\xff'))
        cut.chop(1);
    return cut;
}

/// The file with the sides of its frame, which begins at `frame`, made 20000 x 20000, and cut at the end of the data
/// of its first scan.
QByteArray cutClaiming20000(QByteArray file, const QByteArray& frame)
{
    const qsizetype at = file.indexOf(frame);
    for (const int side : {5, 7})
        qToBigEndian<quint16>(20000, file.data() + at + side);
    const auto byte = [&file](qsizetype index) { return uchar(file.at(index)); };
    qsizetype end = file.indexOf("\xff\xda");
    end += 2 + qFromBigEndian<quint16>(file.constData() + end + 2);
    while (end + 1 < file.size() && !(byte(end) == 0xFF && byte(end + 1) != 0 && (byte(end + 1) & 0xF8) != 0xD0))
        ++end;
    return file.left(end);
}

/// Blocks at the top of a picture all of one grey below them.
cv::Mat greyBlocksAbove(cv::Size size, int rows)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar::all(128));
    greyBlocks({size.width, rows}).copyTo(picture.rowRange(0, rows));
    return picture;
}

QByteArray cutAfter(const QByteArray& file, const QByteArray& marker)
{
    const qsizetype at = file.indexOf(marker, file.indexOf("\xff\xda"));
    const qsizetype end =
        marker == "\xff\xda" ? at + 2 + qFromBigEndian<quint16>(file.constData() + at + 2) : at + marker.size();
    return file.left(end);
}

cv::Mat flat(cv::Size size, int level)
{
    return cv::Mat(size, CV_8UC3, cv::Scalar::all(level));
}

/// The colour of a pixel of the pictures below of any size, blue, green, red: no two neighbours alike.
cv::Vec3b colourAt(int x, int y)
{
    return {uchar(x * 7 + y * 3), uchar(y * 11 + 40), uchar(x * 5 + y * 13 + 90)};
}

cv::Mat colourPicture(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    picture.forEach<cv::Vec3b>([](cv::Vec3b& pixel, const int* at) { pixel = colourAt(at[1], at[0]); });
    return picture;
}

/// An entry of a TIFF directory: its tag, type (3 short, 4 long) and values.
struct TiffEntry {
    int tag;
    int type;
    std::vector<qint64> values;
};

/// A little-endian TIFF file of one directory whose entries are made knowing where `data` goes: after the directory
/// and the values that do not fit in their entries.
QByteArray tiffFile(const std::function<std::vector<TiffEntry>(qint64 dataAt)>& entries, const QByteArray& data)
{
    const auto laidOut = [&](qint64 dataAt) {
        const std::vector<TiffEntry> made = entries(dataAt);
        QByteArray directory = little16(int(made.size())), values;
        const qint64 valuesAt = 8 + 2 + qint64(made.size()) * 12 + 4;
        for (const TiffEntry& entry : made) {
            const int width = entry.type == 3 ? 2 : 4;
            QByteArray stored;
            for (const qint64 value : entry.values)
                stored += width == 2 ? little16(int(value)) : little32(value);
            directory += little16(entry.tag) + little16(entry.type) + little32(qint64(entry.values.size()));
            if (stored.size() <= 4) {
                directory += stored.leftJustified(4, '\0');
            } else {
                directory += little32(valuesAt + values.size());
                values += stored;
            }
        }
        return QByteArray("II*\0", 4) + little32(8) + directory + little32(0) + values;
    };
    const qint64 dataAt = laidOut(0).size();
    return laidOut(dataAt) + data;
}

/// The entries of a TIFF picture of `samples` samples of `bits`, uncompressed, in RGB but for one sample of grey.
std::vector<TiffEntry> tiffPicture(cv::Size size, int bits, int samples, int planar = 1)
{
    return {{256, 4, {size.width}},
            {257, 4, {size.height}},
            {258, 3, std::vector<qint64>(std::size_t(samples), bits)},
            {259, 3, {1}},
            {262, 3, {samples >= 3 ? 2 : 1}},
            {277, 3, {samples}},
            {284, 3, {planar}}};
}

/// A 16-bit RGB TIFF file in planes, each of strips of `rowsPerStrip` rows: red x * 1040, green y * 2114, and blue
/// 0x8000.
QByteArray planarTiff(cv::Size size, int rowsPerStrip)
{
    const int stripsPerPlane = (size.height + rowsPerStrip - 1) / rowsPerStrip;
    QByteArray data;
    std::vector<qint64> offsets, lengths;
    for (int plane = 0; plane < 3; ++plane)
        for (int strip = 0; strip < stripsPerPlane; ++strip) {
            offsets.push_back(data.size());
            for (int y = strip * rowsPerStrip; y < std::min(size.height, (strip + 1) * rowsPerStrip); ++y)
                for (int x = 0; x < size.width; ++x)
                    data += little16(plane == 0 ? x * 1040 : plane == 1 ? y * 2114 : 0x8000);
            lengths.push_back(data.size() - offsets.back());
        }
    return tiffFile(
        [&](qint64 dataAt) {
            std::vector<TiffEntry> entries = tiffPicture(size, 16, 3, 2);
            std::vector<qint64> placed = offsets;
            for (qint64& offset : placed)
                offset += dataAt;
            entries.push_back({273, 4, placed});
            entries.push_back({278, 4, {rowsPerStrip}});
            entries.push_back({279, 4, lengths});
            std::ranges::sort(entries, {}, &TiffEntry::tag);
            return entries;
        },
        data);
}

cv::Mat planarTiffPixels(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    picture.forEach<cv::Vec3b>([](cv::Vec3b& pixel, const int* at) {
        pixel = {0x80, uchar(at[0] * 2114 >> 8), uchar(at[1] * 1040 >> 8)};
    });
    return picture;
}

/// An uncompressed 8-bit RGB TIFF file of the colour picture in tiles, those at the right and bottom edges padded.
QByteArray tiledTiff(cv::Size size, cv::Size tile)
{
    QByteArray data;
    std::vector<qint64> offsets, lengths;
    for (int top = 0; top < size.height; top += tile.height)
        for (int left = 0; left < size.width; left += tile.width) {
            offsets.push_back(data.size());
            for (int y = top; y < top + tile.height; ++y)
                for (int x = left; x < left + tile.width; ++x) {
                    const cv::Vec3b colour = x < size.width && y < size.height ? colourAt(x, y) : cv::Vec3b(9, 9, 9);
                    data += bytesOf({colour[2], colour[1], colour[0]});
                }
            lengths.push_back(data.size() - offsets.back());
        }
    return tiffFile(
        [&](qint64 dataAt) {
            std::vector<TiffEntry> entries = tiffPicture(size, 8, 3);
            std::vector<qint64> placed = offsets;
            for (qint64& offset : placed)
                offset += dataAt;
            entries.push_back({322, 4, {tile.width}});
            entries.push_back({323, 4, {tile.height}});
            entries.push_back({324, 4, placed});
            entries.push_back({325, 4, lengths});
            std::ranges::sort(entries, {}, &TiffEntry::tag);
            return entries;
        },
        data);
}

/// An 8-bit RGBA TIFF file of one strip, of unassociated alpha 0, 4, 8 ... over the colour (200, 40, 120).
QByteArray unassociatedAlphaTiff(cv::Size size)
{
    QByteArray data;
    for (int index = 0; index < size.area(); ++index)
        data += bytesOf({200, 40, 120, index * 4 % 256});
    return tiffFile(
        [&](qint64 dataAt) {
            std::vector<TiffEntry> entries = tiffPicture(size, 8, 4);
            entries.push_back({273, 4, {dataAt}});
            entries.push_back({278, 4, {size.height}});
            entries.push_back({279, 4, {data.size()}});
            entries.push_back({338, 3, {2}});
            std::ranges::sort(entries, {}, &TiffEntry::tag);
            return entries;
        },
        data);
}

/// A grey TIFF file of one strip with associated alpha, of `bits` a sample: alphas of a fifth, two fifths ... all of
/// the largest sample, over which the grey, multiplied by its alpha, stands for 160 of 255.
QByteArray associatedAlphaGreyTiff(cv::Size size, int bits)
{
    QByteArray data;
    for (int index = 0; index < size.area(); ++index) {
        const int fifths = index % 5 + 1, scale = bits == 16 ? 257 : 1;
        for (const int value : {32 * fifths * scale, 51 * fifths * scale})
            data += bits == 16 ? little16(value) : bytesOf({value});
    }
    return tiffFile(
        [&](qint64 dataAt) {
            std::vector<TiffEntry> entries = tiffPicture(size, bits, 2);
            entries.push_back({273, 4, {dataAt}});
            entries.push_back({278, 4, {size.height}});
            entries.push_back({279, 4, {data.size()}});
            entries.push_back({338, 3, {1}});
            std::ranges::sort(entries, {}, &TiffEntry::tag);
            return entries;
        },
        data);
}

/// A DDS file of blocks compressed in the first way, `size` at any sides, each block of one colour of 5, 6 and 5 bits
/// from its place.
quint32 blockColour(int blockX, int blockY)
{
    return quint32((blockX * 3 % 32) << 11 | (blockY * 5 % 64) << 5 | ((blockX + blockY) % 31 + 1));
}

QByteArray dxt1Dds(cv::Size size)
{
    const int across = (size.width + 3) / 4, down = (size.height + 3) / 4;
    QByteArray blocks;
    for (int y = 0; y < down; ++y)
        for (int x = 0; x < across; ++x)
            blocks += little16(int(blockColour(x, y))) + little16(0) + little32(0);
    QByteArray header = "DDS " + little32(124) + little32(0x81007) + little32(size.height) + little32(size.width) +
                        little32(blocks.size()) + little32(0) + little32(1) + QByteArray(44, '\0') + little32(32) +
                        little32(4) + little32(0x31545844) + QByteArray(20, '\0') + little32(0x1000) +
                        QByteArray(16, '\0');
    return header + blocks;
}

cv::Mat dxt1Pixels(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    picture.forEach<cv::Vec3b>([](cv::Vec3b& pixel, const int* at) {
        const quint32 colour = blockColour(at[1] / 4, at[0] / 4);
        const int red = int(colour >> 11), green = int(colour >> 5 & 63), blue = int(colour & 31);
        // Each field is widened by repeating its highest bits.
        pixel = {uchar(blue << 3 | blue >> 2), uchar(green << 2 | green >> 4), uchar(red << 3 | red >> 2)};
    });
    return picture;
}

/// A Sun raster of the colour picture in 32 bits a pixel: a byte of padding, then blue, green, red.
QByteArray sunRaster32(cv::Size size)
{
    QByteArray pixels;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            pixels += bytesOf({0, colourAt(x, y)[0], colourAt(x, y)[1], colourAt(x, y)[2]});
    return big32(0x59a66a95) + big32(size.width) + big32(size.height) + big32(32) + big32(pixels.size()) + big32(1) +
           big32(0) + big32(0) + pixels;
}

/// A Sun raster of 8-bit indices into a map of all 256 entries, which lists its reds, its greens, then its blues;
/// rows are padded to an even length.
QByteArray sunRasterFullMap(cv::Size size)
{
    QByteArray map(768, '\0'), indices;
    for (int index = 0; index < 256; ++index) {
        map[index] = char(index);
        map[256 + index] = char(255 - index);
        map[512 + index] = char(index * 7);
    }
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            indices += char((x + y * size.width) % 256);
        if (size.width % 2)
            indices += '\0';
    }
    return big32(0x59a66a95) + big32(size.width) + big32(size.height) + big32(8) + big32(indices.size()) + big32(1) +
           big32(1) + big32(768) + map + indices;
}

cv::Mat sunRasterFullMapPixels(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    picture.forEach<cv::Vec3b>([width = size.width](cv::Vec3b& pixel, const int* at) {
        const int index = (at[1] + at[0] * width) % 256;
        pixel = {uchar(index * 7), uchar(255 - index), uchar(index)};
    });
    return picture;
}

/// A BMP file of 16 or 32 bits a pixel coded by `masks` (red, green, blue and, with a fourth, alpha), each field of
/// each pixel set from its place; after the common header, with the alpha mask when there is one.
QByteArray maskedBmp(cv::Size size, int bits, const std::vector<quint32>& masks)
{
    QByteArray pixels;
    for (int y = size.height - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < size.width; ++x) {
            quint32 pixel = 0;
            for (std::size_t channel = 0; channel < masks.size(); ++channel) {
                const quint32 mask = masks[channel], largest = mask >> std::countr_zero(mask);
                pixel |= (quint32(x * 37 + y * 61 + int(channel) * 11) % (largest + 1)) << std::countr_zero(mask);
            }
            row += bits == 16 ? little16(int(pixel)) : little32(pixel);
        }
        pixels += row.leftJustified((row.size() + 3) / 4 * 4, '\0');
    }
    QByteArray maskBytes;
    for (const quint32 mask : masks)
        maskBytes += little32(mask);
    const int compression = masks.size() == 4 ? 6 : 3;
    const QByteArray header = little32(40) + little32(size.width) + little32(size.height) + little16(1) +
                              little16(bits) + little32(compression) + little32(pixels.size()) + little32(2835) +
                              little32(2835) + little32(0) + little32(0);
    const qint64 offset = 14 + 40 + maskBytes.size();
    return "BM" + little32(offset + pixels.size()) + little32(0) + little32(offset) + header + maskBytes + pixels;
}

/// Its pixels, each field scaled from its width to 8 bits.
cv::Mat maskedBmpPixels(cv::Size size, const std::vector<quint32>& masks)
{
    cv::Mat picture(size, CV_8UC3);
    picture.forEach<cv::Vec3b>([&masks](cv::Vec3b& pixel, const int* at) {
        for (int channel = 0; channel < 3; ++channel) {
            const quint32 largest = masks[std::size_t(channel)] >> std::countr_zero(masks[std::size_t(channel)]);
            const quint32 field = quint32(at[1] * 37 + at[0] * 61 + channel * 11) % (largest + 1);
            pixel[2 - channel] = uchar(std::lround(field * 255.0 / largest));
        }
    });
    return picture;
}

constexpr qint64 kMiB = 1 << 20, kGiB = qint64(1) << 30;

/// How much of the file the system holds in memory, which is what any process has read of it since it was made.
qint64 residentBytes(const QString& path)
{
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {
    };
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        ADD_FAILURE() << qPrintable(path);
        return -1;
    }
    const auto length = std::size_t(status.st_size);
    void* mapped = mmap(nullptr, length, PROT_READ, MAP_SHARED, descriptor, 0);
    close(descriptor);
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((length + page - 1) / page);
    const bool counted = mapped != MAP_FAILED && mincore(mapped, length, pages.data()) == 0;
    if (mapped != MAP_FAILED)
        munmap(mapped, length);
    EXPECT_TRUE(counted);
    return qint64(std::ranges::count_if(pages, [](unsigned char state) { return state & 1; })) * qint64(page);
}

/// The file of the picture that the library writes in a format, of a bitmap made for it by `adapt`.
QByteArray libraryFile(const cv::Mat& photo, FREE_IMAGE_FORMAT format, int flags = 0,
                       FIBITMAP* (*adapt)(FIBITMAP*) = nullptr)
{
    const detail::Bitmap bitmap = detail::toBitmap(photo);
    const detail::Bitmap adapted(adapt ? adapt(bitmap.get()) : nullptr);
    return detail::encodeBitmap(adapt ? adapted.get() : bitmap.get(), format, flags);
}

FIBITMAP* floating(FIBITMAP* bitmap)
{
    return FreeImage_ConvertToRGBF(bitmap);
}

/// An icon file of one picture of 32 bits, whose header the library does not write for a file in memory.
QByteArray iconFile(const cv::Mat& photo)
{
    const int width = photo.cols, height = photo.rows, maskRow = (width + 31) / 32 * 4;
    QByteArray picture(40, '\0');
    qToLittleEndian(quint32(40), picture.data());
    qToLittleEndian(qint32(width), picture.data() + 4);
    qToLittleEndian(qint32(2 * height), picture.data() + 8);
    qToLittleEndian(quint16(1), picture.data() + 12);
    qToLittleEndian(quint16(32), picture.data() + 14);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const cv::Vec3b pixel = photo.at<cv::Vec3b>(y, x);
            const char bgra[] = {char(pixel[0]), char(pixel[1]), char(pixel[2]), char(0xFF)};
            picture.append(bgra, 4);
        }
    picture += QByteArray(maskRow * height, '\0');
    QByteArray file = QByteArray::fromHex("000001000100") + char(width) + char(height) +
                      QByteArray::fromHex("000001002000") + QByteArray(8, '\0');
    qToLittleEndian(quint32(picture.size()), file.data() + 14);
    qToLittleEndian(quint32(file.size()), file.data() + 18);
    return file + picture;
}

/// The BMP file with the longest of the headers that writers give it, which the library is given cut to its own.
QByteArray withLongestHeader(QByteArray bmp)
{
    constexpr int kFileHeader = 14, kHeader = 40, kLongest = 124;
    bmp.insert(kFileHeader + kHeader, QByteArray(kLongest - kHeader, '\0'));
    qToLittleEndian(quint32(bmp.size()), bmp.data() + 2);
    qToLittleEndian(qFromLittleEndian<quint32>(bmp.constData() + 10) + quint32(kLongest - kHeader), bmp.data() + 10);
    qToLittleEndian(quint32(kLongest), bmp.data() + kFileHeader);
    return bmp;
}

FIBITMAP* withPalette(FIBITMAP* bitmap)
{
    return FreeImage_ColorQuantize(bitmap, FIQ_WUQUANT);
}

/// The file with a camera's make and model in its EXIF data, as the metadata library writes it into the format.
QByteArray withCamera(const QByteArray& file)
{
    const auto image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(file.constData()), long(file.size()));
    image->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Velmora";
    exif["Exif.Image.Model"] = "Test";
    image->setExifData(exif);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf written = io.read(io.size());
    return {reinterpret_cast<const char*>(written.pData_), written.size_};
}

/// The rectangle of a PICT picture of `width` by two.
QByteArray pictFrame(int width = 4)
{
    return big16(0) + big16(0) + big16(2) + big16(width);
}

/// A PICT file of the second version, `width` by two, whose picture is `pixels`: an opcode of pixels and what follows.
QByteArray pictFile(const QByteArray& pixels, int width = 4)
{
    const QByteArray frame = pictFrame(width);
    const QByteArray header =
        big16(0x0c00) + big16(0xfffe) + big16(0) + big32(0x480000) + big32(0x480000) + frame + big32(0);
    QByteArray picture =
        big16(0) + frame + big32(0x001102ff) + header + big16(0x001e) + big16(0x0001) + big16(10) + frame + pixels;
    if (picture.size() % 2)
        picture += '\0';
    return QByteArray(512, '\0') + picture + big16(0x00ff);
}

/// The map of a pixmap of `pixelSize` bits in `components`, packed as `packing` says, after its row bytes and bounds.
QByteArray pictPixmap(int pixelSize, int components, int packing)
{
    const int componentSize = pixelSize == 16 ? 5 : 8;
    return big16(0) + big16(packing) + big32(0) + big32(0x480000) + big32(0x480000) + big16(pixelSize > 8 ? 16 : 0) +
           big16(pixelSize) + big16(components) + big16(componentSize) + big32(0) + big32(0) + big32(0);
}

/// The source and destination of the pixels, both the frame, and the mode in which they are copied.
QByteArray pictPlacement(int width = 4)
{
    return pictFrame(width) + pictFrame(width) + big16(0);
}

/// A picture `width` wide, of the eight colours as a colour table, and rows of `rowBytes` that each pack as one run
/// of their indices as they stand: those of the eight colours, then again while the row lasts.
QByteArray indexedPict(int width, int rowBytes, int entryIndex = 7)
{
    QByteArray table = big32(0) + big16(0) + big16(7);
    for (int index = 0; index < 8; ++index) {
        const cv::Vec3b colour = kColours[index];
        table += big16(index == 7 ? entryIndex : index) + big16(colour[2] * 257) + big16(colour[1] * 257) +
                 big16(colour[0] * 257);
    }
    QByteArray rows;
    for (int row = 0; row < 2; ++row) {
        QByteArray indices;
        for (int x = 0; x < rowBytes; ++x)
            indices += char(row * 4 + x % 4);
        rows += bytesOf({rowBytes + 1, rowBytes - 1}) + indices;
    }
    return pictFile(big16(0x0098) + big16(0x8000 | rowBytes) + pictFrame(width) + pictPixmap(8, 1, 0) + table +
                        pictPlacement(width) + rows,
                    width);
}

/// The start of a picture of direct pixels of three components, rows of `rowBytes`, whose packed rows follow.
QByteArray directPictHead(int rowBytes, int pixelSize = 32)
{
    return big16(0x009a) + big32(0xff) + big16(0x8000 | rowBytes) + pictFrame() +
           pictPixmap(pixelSize, 3, pixelSize == 32 ? 4 : 0) + pictPlacement();
}

/// A row of the eight colours in planes of red, green and blue, packed as one run of bytes as they stand.
QByteArray planarRow(int row)
{
    QByteArray planes;
    for (int channel = 2; channel >= 0; --channel)
        for (int x = 0; x < 4; ++x)
            planes += char(kColours[row * 4 + x][channel]);
    return bytesOf({int(planes.size()) + 1, int(planes.size()) - 1}) + planes;
}

/// The eight colours of black, white and the six between them that have each channel full or empty, which in 16-bit
/// pixels the library widens to 248.
cv::Mat fullOrEmpty()
{
    cv::Mat picture(2, 4, CV_8UC3);
    for (int index = 0; index < 8; ++index)
        picture.at<cv::Vec3b>(index / 4, index % 4) =
            cv::Vec3b(index & 1 ? 248 : 0, index & 2 ? 248 : 0, index & 4 ? 248 : 0);
    return picture;
}

/// Those eight colours as 16-bit pixels, each row packed in one run of pixels as they stand.

QByteArray fullOrEmptyPict()
{
    QByteArray rows;
    for (int row = 0; row < 2; ++row) {
        QByteArray pixels;
        for (int x = 0; x < 4; ++x) {
            const int index = row * 4 + x;
            pixels += big16((index & 4 ? 0x7c00 : 0) | (index & 2 ? 0x03e0 : 0) | (index & 1 ? 0x001f : 0));
        }
        rows += bytesOf({int(pixels.size()) + 1, 3}) + pixels;
    }
    return pictFile(directPictHead(8, 16) + rows);
}

/// The sides that the files below claim: a picture of 400 MP, which the few bytes after their headers cannot code.
constexpr int kHugeSide = 20'000;

/// An IFF picture of the eight colours as its colour map, `planes` deep, with a body of pixels coded as `compression`.
QByteArray iffFile(const char* kind, cv::Size size, int planes, int compression, const QByteArray& body)
{
    const QByteArray header = big16(size.width) + big16(size.height) + big32(0) +
                              bytesOf({planes, 0, compression, 0, 0, 0, 1, 1}) + big16(size.width) + big16(size.height);
    QByteArray map;
    for (const cv::Vec3b& colour : kColours)
        map += bytesOf({colour[2], colour[1], colour[0]});
    const QByteArray chunks = kind + ("BMHD" + big32(header.size()) + header) + ("CMAP" + big32(map.size()) + map) +
                              ("BODY" + big32(body.size()) + body + QByteArray(body.size() % 2, '\0'));
    return "FORM" + big32(chunks.size()) + chunks;
}

/// The eight colours as an interleaved bitmap of three planes, each row of each plane a 16-bit word.
QByteArray eightColoursIff()
{
    QByteArray body;
    for (int y = 0; y < 2; ++y)
        for (int plane = 0; plane < 3; ++plane) {
            int bits = 0;
            for (int x = 0; x < 4; ++x)
                bits |= ((y * 4 + x) >> plane & 1) << (15 - x);
            body += big16(bits);
        }
    return iffFile("ILBM", {4, 2}, 3, 0, body);
}

/// Bytes that look random, the same in every run: what a damaged or made-up body of runs holds.
QByteArray noise(int length, quint32 seed)
{
    QByteArray bytes;
    for (int index = 0; index < length; ++index) {
        seed = seed * 1'103'515'245 + 12'345;
        bytes += char(seed >> 24);
    }
    return bytes;
}

/// A picture of grey levels coded in runs of 8-bit indices: each of its first `codedRows` rows one run of its width in
/// grey 77, after which the file ends.
QByteArray codedRowsBmp(cv::Size size, int codedRows)
{
    QByteArray row;
    for (int x = 0; x < size.width; x += 255)
        row += bytesOf({std::min(255, size.width - x), 77});
    return bmpFile(size, size.height, 8, 1, (row + QByteArray(2, '\0')).repeated(codedRows), greyLevels());
}

/// What codedRowsBmp() opens as: grey 77 in the bottom rows that it codes, and the first colour above them.
cv::Mat codedRows(cv::Size size, int codedRows)
{
    cv::Mat picture = flat(size, 0);
    picture.rowRange(size.height - codedRows, size.height).setTo(cv::Scalar::all(77));
    return picture;
}

QByteArray hugeGif()
{
    return "GIF89a" + little16(kHugeSide) + little16(kHugeSide) + bytesOf({0xf0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff}) +
           ',' + little16(0) + little16(0) + little16(kHugeSide) + little16(kHugeSide) +
           bytesOf({0, 2, 2, 0x44, 1, 0}) + ';';
}

/// A frame of one component, and eight bytes of its scan.
QByteArray hugeJpeg()
{
    return QByteArray::fromHex("ffd8ffc0000b08") + big16(kHugeSide) + big16(kHugeSide) +
           QByteArray::fromHex("010111 00 ffda0008010100003f00") + QByteArray(8, '\x55') + QByteArray::fromHex("ffd9");
}

QByteArray hugeSunRaster(int type)
{
    return big32(0x59a66a95) + big32(kHugeSide) + big32(kHugeSide) + big32(24) + big32(0) + big32(type) + big32(0) +
           big32(0) + QByteArray("\x80\xff\x00", 3).repeated(8);
}

quint32 crcOf(const QByteArray& bytes)
{
    quint32 crc = 0xffffffff;
    for (const char byte : bytes) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xedb88320 ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = type + data;
    return big32(data.size()) + typed + big32(crcOf(typed));
}

/// An MNG file of one PNG picture of `size` in 8-bit RGB, whose rows are `rows` deflated.
QByteArray mngFile(cv::Size size, const QByteArray& rows)
{
    return "\x8aMNG\r\n\x1a\n" +
           pngChunk("MHDR", big32(size.width) + big32(size.height) + big32(1) + QByteArray(16, '\0')) +
           pngChunk("IHDR", big32(size.width) + big32(size.height) + bytesOf({8, 2, 0, 0, 0})) +
           pngChunk("IDAT", qCompress(rows).mid(4)) + pngChunk("IEND", {}) + pngChunk("MEND", {});
}

/// The eight colours as the rows of a PNG picture, each after the byte of its filter.
QByteArray eightColourRows()
{
    QByteArray rows;
    for (int row = 0; row < 2; ++row) {
        rows += '\0';
        for (int x = 0; x < 4; ++x)
            rows += bytesOf({kColours[row * 4 + x][2], kColours[row * 4 + x][1], kColours[row * 4 + x][0]});
    }
    return rows;
}

/// A bitmap of one bit a pixel, whose rows a deflated stream of a few bytes cannot make.
QByteArray hugePng()
{
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", big32(kHugeSide) + big32(kHugeSide) + bytesOf({1, 0, 0, 0, 0})) +
           pngChunk("IDAT", QByteArray::fromHex("789c63000000010001")) + pngChunk("IEND", {});
}

QByteArray tiffEntry(int tag, int type, int count, qint64 value)
{
    return little16(tag) + little16(type) + little32(count) + little32(value);
}

/// One strip of 8-bit grey of the given coding, holding 16 bytes.
QByteArray hugeTiff(int compression)
{
    constexpr int kShort = 3, kLong = 4, kEntries = 9, kData = 8 + 2 + kEntries * 12 + 4;
    return "II*" + QByteArray(1, '\0') + little32(8) + little16(kEntries) + tiffEntry(256, kLong, 1, kHugeSide) +
           tiffEntry(257, kLong, 1, kHugeSide) + tiffEntry(258, kShort, 1, 8) + tiffEntry(259, kShort, 1, compression) +
           tiffEntry(262, kShort, 1, 1) + tiffEntry(273, kLong, 1, kData) + tiffEntry(277, kShort, 1, 1) +
           tiffEntry(278, kLong, 1, kHugeSide) + tiffEntry(279, kLong, 1, 16) + little32(0) +
           QByteArray::fromHex("800100 ff00 ff00 ff00 ff00 ff00 ff00 ff");
}

/// A TIFF file of one pixel of 8-bit grey or of an index into a map of black, in one deflated tile of 12288 x 12288,
/// which takes 144 MiB to decode.
QByteArray hugeTileTiff(int photometric)
{
    constexpr int kSide = 12'288;
    const QByteArray tile = qCompress(QByteArray(qsizetype(kSide) * kSide, '\0'), 9).mid(4);
    return tiffFile(
        [&](qint64 dataAt) {
            std::vector<TiffEntry> entries = tiffPicture({1, 1}, 8, 1);
            entries[3].values = {8};           // deflated
            entries[4].values = {photometric}; // grey or indexed
            entries.push_back({322, 4, {kSide}});
            entries.push_back({323, 4, {kSide}});
            entries.push_back({324, 4, {dataAt}});
            entries.push_back({325, 4, {tile.size()}});
            if (photometric == 3)
                entries.push_back({320, 3, std::vector<qint64>(3 * 256, 0)});
            std::ranges::sort(entries, {}, &TiffEntry::tag);
            return entries;
        },
        tile);
}

/// An XPM file of `values`, the eight colours each named by a letter, and the picture in them.
QByteArray xpmFile(const char* values)
{
    QByteArray file = QByteArray("/* XPM */\nstatic char *picture[] = {\n\"") + values + "\",\n";
    for (int index = 0; index < 8; ++index)
        file += QByteArray("\"") + char('a' + index) + " c #" +
                QByteArray::number(kColours[index][2] << 16 | kColours[index][1] << 8 | kColours[index][0], 16)
                    .rightJustified(6, '0') +
                "\",\n";
    return file + "\"abcd\",\n\"efgh\"\n};\n";
}

/// A profile of RGB of one tag, which takes the rest of its `length`.
QByteArray profileOf(qint64 length, const QByteArray& tag)
{
    QByteArray header = big32(length) + "lcms" + big32(0x02100000) + "mntrRGB XYZ " + QByteArray(12, '\0') + "acsp";
    header = header.leftJustified(68, '\0') + big32(0xf6d6) + big32(0x10000) + big32(0xd32d);
    header = header.leftJustified(128, '\0') + big32(1) + "A2B0" + big32(144) + big32(length - 144);
    return (header + tag).leftJustified(qsizetype(length), '\0');
}

/// A table of 16-bit samples whose grid of 255 points on each of three inputs would take 99 MB, in a profile of 13 KB.
QByteArray hugeGridProfile()
{
    QByteArray matrix;
    for (int index = 0; index < 9; ++index)
        matrix += big32(index % 4 == 0 ? 0x10000 : 0);
    return profileOf(13'000, "mft2" + QByteArray(4, '\0') + bytesOf({3, 3, 255, 0}) + matrix + big16(2) + big16(2));
}

/// The eight colours in a file of the library's writer that holds `profile`.
QByteArray withProfile(FREE_IMAGE_FORMAT format, const QByteArray& profile, int flags = 0)
{
    const detail::Bitmap bitmap = detail::toBitmap(eightColours());
    FreeImage_CreateICCProfile(bitmap.get(), const_cast<char*>(profile.data()), long(profile.size()));
    return detail::encodeBitmap(bitmap.get(), format, flags);
}

/// A grey JPEG with a profile of the most bytes that its segments can hold, each segment as full as it can be.
QByteArray jpegOfLongestProfile()
{
    constexpr int kSegments = 255, kSegmentData = 65'519;
    const QByteArray profile = profileOf(qint64(kSegments) * kSegmentData, {});
    QByteArray segments;
    for (int index = 0; index < kSegments; ++index)
        segments += QByteArray::fromHex("ffe2") + big16(2 + 14 + kSegmentData) + QByteArray("ICC_PROFILE", 12) +
                    char(index + 1) + char(kSegments) + profile.mid(qsizetype(index) * kSegmentData, kSegmentData);
    const QByteArray grey = greyJpeg(200);
    return grey.left(2) + segments + grey.mid(2);
}

enum class Outcome { Refused, Opened, SaveRefused };

/// A file, and what the codec must make of it: no picture, or one of exactly these pixels, as 8-bit BGR; or a picture
/// that is not saved under the name.
struct HostileCase {
    const char* name;                       ///< also the file's name, whose suffix is its format's
    std::function<QByteArray()> bytes = {}; ///< none for a picture that is saved
    Outcome outcome;
    std::function<cv::Mat()> pixels = {}; ///< where it is opened; none for those of the file before its padding
    /// The zeros that pad the file, which take no room on the disk; of them, its metadata is read as little as the
    /// system reads ahead.
    qint64 paddedTo = 0;
    const char* camera = ""; ///< the make and model that the EXIF data of a padded file names
    cv::Size saved = {};     ///< the size of a picture that is saved
    bool sixteenBit = false;
};

const HostileCase kCases[] = {
    // Pictures without any of their pixels.
    {"header-only.ras",
     [] {
         return sunRasterHeader({128, 85});
     },
     Outcome::Refused},
    {"cut.ras",
     [] {
         return sunRasterHeader({4, 2}) + bgrRow(0);
     },
     Outcome::Opened, topRowOnly},
    {"header-only.sgi",
     [] {
         return sgiHeader({128, 85});
     },
     Outcome::Refused},
    // Only the red of the picture.
    {"cut.sgi",
     [] {
         return sgiHeader({4, 2}) + sgiRed();
     },
     Outcome::Opened,
     [] {
         cv::Mat picture = eightColours();
         picture.forEach<cv::Vec3b>([](cv::Vec3b& pixel, const int*) { pixel = {0, 0, pixel[2]}; });
         return picture;
     }},
    {"zero-runs.psd",
     [] {
         return psdFile({128, 85}, QByteArray(3 * 85 * 2, '\0'), {});
     },
     Outcome::Refused},
    {"runs.psd", eightColoursPsd, Outcome::Opened, eightColours},
    // The first run of the first row takes seven bytes where its row has five, and every byte is there.
    {"run-past-its-row.psd",
     [] {
         QByteArray file = eightColoursPsd();
         file[file.size() - 6 * 5] = 6;
         return file;
     },
     Outcome::Refused},
    // The first row is one run of eight pixels where the picture is four wide.
    {"run-past-its-width.psd",
     [] {
         QByteArray file = eightColoursPsd();
         const qsizetype runs = file.size() - 6 * 5;
         file[runs] = char(0xf9);
         file.replace(runs + 2, 3, QByteArray(3, char(0x80))); // runs of nothing
         return file;
     },
     Outcome::Refused},
    {"header-only.pcx",
     [] {
         return pcxHeader({128, 85});
     },
     Outcome::Refused},
    {"cut.pcx",
     [] {
         return pcxHeader({4, 2}) + pcxRow(0);
     },
     Outcome::Opened, topRowOnly},
    {"header-only.dds",
     [] {
         return ddsHeader({128, 85});
     },
     Outcome::Refused},
    {"cut.dds",
     [] {
         return ddsHeader({4, 2}) + bgrRow(0);
     },
     Outcome::Opened, topRowOnly},
    // PICT files of indexed, 16- and 32-bit pixels in packed rows.
    {"indexed.pict", [] { return indexedPict(8, 8); }, Outcome::Opened,
     [] {
         cv::Mat picture;
         cv::hconcat(eightColours(), eightColours(), picture);
         return picture;
     }},
    {"direct.pict", [] { return pictFile(directPictHead(16) + planarRow(0) + planarRow(1)); }, Outcome::Opened,
     eightColours},
    {"sixteen-bit.pict", fullOrEmptyPict, Outcome::Opened, fullOrEmpty},
    // Rows that unpack to more than their row holds, which the library's reader writes past its buffer, or to less,
    // which it reads as its buffer was; a row past the end, an unknown opcode and pixel size, and a colour beyond the
    // pixels' range.
    {"overflowing-row.pict",
     [] {
         return pictFile(directPictHead(16) + planarRow(0) + bytesOf({25, 0x7f}) + QByteArray(24, '\x40'));
     },
     Outcome::Refused},
    {"overflowing-run.pict",
     [] {
         return pictFile(directPictHead(16) + planarRow(0) + bytesOf({2, 0x81, 9}));
     },
     Outcome::Refused},
    {"short-row.pict",
     [] {
         return pictFile(directPictHead(16) + planarRow(0) + bytesOf({2, 0xfe, 9}));
     },
     Outcome::Refused},
    {"row-past-end.pict",
     [] {
         return pictFile(directPictHead(16) + planarRow(0) + bytesOf({60, 11}));
     },
     Outcome::Refused},
    {"unknown-opcode.pict", [] { return pictFile(big16(0x0077) + directPictHead(16) + planarRow(0) + planarRow(1)); },
     Outcome::Refused},
    {"unknown-pixel-size.pict", [] { return pictFile(directPictHead(16, 24) + planarRow(0) + planarRow(1)); },
     Outcome::Refused},
    {"colour-beyond-range.pict", [] { return indexedPict(8, 8, 300); }, Outcome::Refused},
    // Indexed rows are unpacked straight into the library's bitmap, whose rows of four pixels hold four bytes.
    {"row-wider-than-bitmap.pict", [] { return indexedPict(4, 8); }, Outcome::Refused},
    {"header-only.wbmp",
     [] {
         return bytesOf({0, 0, 24, 16});
     },
     Outcome::Refused},
    // White, black, white, black, and black where the file ends.
    {"cut.wbmp",
     [] {
         return bytesOf({0, 0, 4, 2, 0xa0});
     },
     Outcome::Opened,
     [] {
         cv::Mat picture = flat({4, 2}, 0);
         picture.at<cv::Vec3b>(0, 0) = picture.at<cv::Vec3b>(0, 2) = cv::Vec3b::all(255);
         return picture;
     }},
    {"two-bytes.tga",
     [] {
         return targaHeader(10, {128, 85}, 24) + bytesOf({0xff, 0x10});
     },
     Outcome::Refused},
    // The first row as it stands, then a run of two pixels of the fifth colour, and black where the file ends.
    {"cut.tga",
     [] {
         return targaHeader(10, {4, 2}, 24) + char(0x03) + bgrRow(0) + bytesOf({0x81, 130, 140, 150});
     },
     Outcome::Opened,
     [] {
         cv::Mat picture = topRowOnly();
         picture.at<cv::Vec3b>(1, 0) = picture.at<cv::Vec3b>(1, 1) = kColours[4];
         return picture;
     }},
    {"one-byte-runs.bmp",
     [] {
         return bmpFile({128, 85}, 85, 8, 1, bytesOf({0x04}), greyLevels());
     },
     Outcome::Refused},
    {"runs-without-pixels.bmp",
     [] {
         return bmpFile({128, 85}, 85, 8, 1, bytesOf({0, 0, 0, 0, 0, 1}), greyLevels());
     },
     Outcome::Refused},
    // A run of four of grey 99 over the bottom row, which comes first; the rest takes the first colour.
    {"cut-runs.bmp",
     [] {
         return bmpFile({4, 2}, 2, 8, 1, bytesOf({4, 99}), greyLevels());
     },
     Outcome::Opened,
     [] {
         cv::Mat picture = flat({4, 2}, 0);
         picture.row(1).setTo(cv::Scalar::all(99));
         return picture;
     }},
    {"wide-codes.gif",
     [] {
         return gifFile(255, eightColourCodes()) + bytesOf({0, ';'});
     },
     Outcome::Refused},
    {"eight.gif",
     [] {
         return gifFile(3, eightColourCodes()) + bytesOf({0, ';'});
     },
     Outcome::Opened, eightColours},
    // The codes of the first row and no end: the rest takes the first colour.
    {"cut.gif",
     [] {
         return gifFile(3, eightColourCodes().mid(0, 6)) + bytesOf({0, ';'});
     },
     Outcome::Opened,
     [] {
         cv::Mat picture = eightColours();
         picture.row(1).setTo(kColours[0]);
         return picture;
     }},
    {"no-scan.jpg", [] { return cutAfter(greyJpeg(200), "\xff\xda"); }, Outcome::Refused},
    // The first row of blocks, and below it what the library makes of the end of the data.
    {"cut.jpg", [] { return cutAfter(greyJpeg(200), "\xff\xd0"); }, Outcome::Opened,
     [] {
         const QByteArray file = cutAfter(greyJpeg(200), "\xff\xd0");
         const detail::Bitmap bitmap = detail::g_loadFDib(file, FIF_JPEG, JPEG_ACCURATE);
         cv::Mat picture = detail::g_FDib2Ipl(bitmap.get());
         EXPECT_EQ(fixtures::maxDifference(picture.rowRange(0, 16), flat({16, 16}, 200)), 0);
         return picture;
     }},

    // Arithmetic coding codes a flat block in far less than a bit, so that only the reach of its data tells a cut
    // photo from a file that holds nothing of the picture that it claims.
    {"arithmetic.jpg",
     [] {
         return arithmeticJpeg(greyBlocks({64, 128}));
     },
     Outcome::Opened,
     [] {
         return greyBlocks({64, 128});
     }},
    {"progressive-arithmetic.jpg",
     [] {
         return arithmeticJpeg(greyBlocks({64, 128}), true);
     },
     Outcome::Opened,
     [] {
         return greyBlocks({64, 128});
     }},
    // Its coder leaves out the zeros that end its data, which then reaches its end in the first rows of blocks.
    {"flat-below-arithmetic.jpg",
     [] {
         return arithmeticJpeg(greyBlocksAbove({64, 1024}, 32));
     },
     Outcome::Opened,
     [] {
         return greyBlocksAbove({64, 1024}, 32);
     }},
    {"flat-below-progressive-arithmetic.jpg",
     [] {
         return arithmeticJpeg(greyBlocksAbove({64, 1024}, 32), true);
     },
     Outcome::Opened,
     [] {
         return greyBlocksAbove({64, 1024}, 32);
     }},
    {"cut-arithmetic.jpg",
     [] {
         return cutArithmeticJpeg({64, 256}, 0.75);
     },
     Outcome::Opened,
     [] {
         const detail::Bitmap bitmap = detail::g_loadFDib(cutArithmeticJpeg({64, 256}, 0.75), FIF_JPEG, JPEG_ACCURATE);
         cv::Mat picture = detail::g_FDib2Ipl(bitmap.get());
         EXPECT_EQ(fixtures::maxDifference(picture.rowRange(0, 160), greyBlocks({64, 160})), 0);
         return picture;
     }},
    // The frames of pictures of 64 x 128 claiming 20000 x 20000, whose files end in their first row of blocks: files of
    // several scans are measured by their first.
    {"far-short-arithmetic.jpg",
     [] {
         return cutClaiming20000(arithmeticJpeg(greyBlocks({64, 128})), "\xff\xc9");
     },
     Outcome::Refused},
    {"far-short-progressive-arithmetic.jpg",
     [] {
         return cutClaiming20000(arithmeticJpeg(greyBlocks({64, 128}), true), "\xff\xca");
     },
     Outcome::Refused},

    // Files cut short that the library's readers went on reading past their end.
    {"cut.xbm",
     [] { return QByteArray("#define cut_width 16\n#define cut_height 16\nstatic char cut_bits[] = {\n0x"); },
     Outcome::Refused},
    {"cut.pict", [] { return QByteArray(514, '\0'); }, Outcome::Refused},
    {"cut.mng", [] { return QByteArray("\x8aMNG\r\n\x1a\n"); }, Outcome::Refused},
    {"cut.jng", [] { return QByteArray("\x8bJNG\r\n\x1a\n"); }, Outcome::Refused},

    // Valid files that were refused.
    {"top-down.bmp",
     [] {
         return bmpFile({4, 2}, -2, 24, 0, bgrRow(0) + bgrRow(1));
     },
     Outcome::Opened, eightColours},
    {"bottom-up.bmp",
     [] {
         return bmpFile({4, 2}, 2, 24, 0, bgrRow(1) + bgrRow(0));
     },
     Outcome::Opened, eightColours},
    {"colour-mapped.tga", [] { return colourMappedTarga(false); }, Outcome::Opened, eightColours},
    {"colour-mapped-top-first.tga", [] { return colourMappedTarga(true); }, Outcome::Opened, eightColours},

    // Pictures padded far beyond their ends, whose metadata was looked for in every byte, and a JPEG head so padded,
    // which the metadata library walked byte by byte for a marker.
    {.name = "padded.ppm",
     .bytes =
         [] {
             return libraryFile(fixtures::testPhoto({16, 12}), FIF_PPM);
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded.pfm",
     .bytes =
         [] {
             return libraryFile(fixtures::testPhoto({16, 12}), FIF_PFM, 0, floating);
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded.bmp",
     .bytes =
         [] {
             return libraryFile(fixtures::testPhoto({16, 12}), FIF_BMP);
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded-long-header.bmp",
     .bytes =
         [] {
             return withLongestHeader(libraryFile(fixtures::testPhoto({16, 12}), FIF_BMP));
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded.gif",
     .bytes =
         [] {
             return libraryFile(fixtures::testPhoto({16, 12}), FIF_GIF, 0, withPalette);
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded.psd",
     .bytes =
         [] {
             return withCamera(libraryFile(fixtures::testPhoto({16, 12}), FIF_PSD));
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB,
     .camera = "Velmora,Test"},
    {.name = "padded.tga",
     .bytes =
         [] {
             return libraryFile(fixtures::testPhoto({16, 12}), FIF_TARGA);
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded.ico",
     .bytes =
         [] {
             return iconFile(fixtures::testPhoto({16, 12}));
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded.webp",
     .bytes =
         [] {
             return withCamera(libraryFile(fixtures::testPhoto({16, 12}), FIF_WEBP));
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB,
     .camera = "Velmora,Test"},
    // The library's encoder needs 64 rows and columns for the levels that it makes.
    {.name = "padded.jp2",
     .bytes =
         [] {
             return withCamera(libraryFile(fixtures::testPhoto({64, 64}), FIF_JP2));
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB,
     .camera = "Velmora,Test"},
    {.name = "padded.exr",
     .bytes =
         [] {
             return libraryFile(fixtures::testPhoto({16, 12}), FIF_EXR, 0, floating);
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded.hdr",
     .bytes =
         [] {
             return libraryFile(fixtures::testPhoto({16, 12}), FIF_HDR, 0, floating);
         },
     .outcome = Outcome::Opened,
     .paddedTo = 3 * kGiB},
    {.name = "padded-head.jpg",
     .bytes = [] { return QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000"); },
     .outcome = Outcome::Refused,
     .paddedTo = 4 * kGiB},

    // Layouts that the libraries read wrongly, read with exactly their pixels.
    {"planar-16-bit.tif",
     [] {
         return planarTiff({64, 32}, 32);
     },
     Outcome::Opened,
     [] {
         return planarTiffPixels({64, 32});
     }},
    {"planar-16-bit-strips.tif",
     [] {
         return planarTiff({37, 23}, 5);
     },
     Outcome::Opened,
     [] {
         return planarTiffPixels({37, 23});
     }},
    {"unassociated-alpha.tif",
     [] {
         return unassociatedAlphaTiff({8, 8});
     },
     Outcome::Opened, [] { return cv::Mat(8, 8, CV_8UC3, cv::Scalar(120, 40, 200)); }},
    // The grey of associated alpha comes out whole, as colours do.
    {"associated-alpha-grey.tif",
     [] {
         return associatedAlphaGreyTiff({7, 3}, 8);
     },
     Outcome::Opened,
     [] {
         return flat({7, 3}, 160);
     }},
    {"associated-alpha-grey-16.tif",
     [] {
         return associatedAlphaGreyTiff({7, 3}, 16);
     },
     Outcome::Opened,
     [] {
         return flat({7, 3}, 160);
     }},
    {"tiles-16.tif",
     [] {
         return tiledTiff({40, 37}, {16, 16});
     },
     Outcome::Opened,
     [] {
         return colourPicture({40, 37});
     }},
    // Every tile past the end of the file.
    {"tiles-without-data.tif",
     [] {
         return tiledTiff({40, 37}, {16, 16}).chopped(9 * 16 * 16 * 3);
     },
     Outcome::Refused},
    {"tiles-48.tif",
     [] {
         return tiledTiff({100, 50}, {48, 48});
     },
     Outcome::Opened,
     [] {
         return colourPicture({100, 50});
     }},
    {"dxt1-97x61.dds",
     [] {
         return dxt1Dds({97, 61});
     },
     Outcome::Opened,
     [] {
         return dxt1Pixels({97, 61});
     }},
    {"odd-width-32-bit.ras",
     [] {
         return sunRaster32({63, 32});
     },
     Outcome::Opened,
     [] {
         return colourPicture({63, 32});
     }},
    {"full-colour-map.ras",
     [] {
         return sunRasterFullMap({17, 16});
     },
     Outcome::Opened,
     [] {
         return sunRasterFullMapPixels({17, 16});
     }},
    {"masks-444.bmp",
     [] {
         return maskedBmp({5, 3}, 16, {0xF00, 0xF0, 0xF});
     },
     Outcome::Opened,
     [] {
         return maskedBmpPixels({5, 3}, {0xF00, 0xF0, 0xF});
     }},
    {"masks-argb-4444.bmp",
     [] {
         return maskedBmp({5, 3}, 16, {0xF00, 0xF0, 0xF, 0xF000});
     },
     Outcome::Opened,
     [] {
         return maskedBmpPixels({5, 3}, {0xF00, 0xF0, 0xF});
     }},
    {"masks-bgr-565.bmp",
     [] {
         return maskedBmp({5, 3}, 16, {0x1F, 0x7E0, 0xF800});
     },
     Outcome::Opened,
     [] {
         return maskedBmpPixels({5, 3}, {0x1F, 0x7E0, 0xF800});
     }},
    {"masks-bgr-32.bmp",
     [] {
         return maskedBmp({5, 3}, 32, {0xFF, 0xFF00, 0xFF0000});
     },
     Outcome::Opened,
     [] {
         return maskedBmpPixels({5, 3}, {0xFF, 0xFF00, 0xFF0000});
     }},
    {"masks-rgbx.bmp",
     [] {
         return maskedBmp({5, 3}, 32, {0xFF000000, 0xFF0000, 0xFF00});
     },
     Outcome::Opened,
     [] {
         return maskedBmpPixels({5, 3}, {0xFF000000, 0xFF0000, 0xFF00});
     }},
    {"masks-10-bit.bmp",
     [] {
         return maskedBmp({5, 3}, 32, {0x3FF00000, 0xFFC00, 0x3FF});
     },
     Outcome::Opened,
     [] {
         return maskedBmpPixels({5, 3}, {0x3FF00000, 0xFFC00, 0x3FF});
     }},
    // Files too short for the header of the format that their names give.
    {"one-byte.pcd", [] { return QByteArray("x"); }, Outcome::Refused},
    {"one-byte.koa", [] { return QByteArray("x"); }, Outcome::Refused},
    {"one-byte.cut", [] { return QByteArray("x"); }, Outcome::Refused},
    {"one-byte.g3", [] { return QByteArray(); }, Outcome::Refused},
    // A few bytes after headers of 400 MP, which no coding of that many pixels fits in.
    {"huge.gif", hugeGif, Outcome::Refused},
    {"huge.jpg", hugeJpeg, Outcome::Refused},
    {"huge.ras", [] { return hugeSunRaster(1); }, Outcome::Refused},
    {"huge-runs.ras", [] { return hugeSunRaster(2); }, Outcome::Refused},
    {"huge-runs.tga",
     [] {
         return targaHeader(10, {kHugeSide, kHugeSide}, 32, 0, 32) + QByteArray(16, '\0');
     },
     Outcome::Refused},
    {"huge.png", hugePng, Outcome::Refused},
    {"huge.tif", [] { return hugeTiff(1); }, Outcome::Refused},
    {"huge-lzw.tif", [] { return hugeTiff(5); }, Outcome::Refused},
    // One pixel in a tile of 144 MiB, of a file of 140 KB.
    {"huge-tile.tif", [] { return hugeTileTiff(1); }, Outcome::Refused},
    {"huge-indexed-tile.tif", [] { return hugeTileTiff(3); }, Outcome::Refused},
    {"huge-runs.pcx",
     [] {
         return pcxHeader({kHugeSide, kHugeSide}) + QByteArray("\xff\x00", 2).repeated(32);
     },
     Outcome::Refused},
    {"huge.dds",
     [] {
         return ddsHeader({kHugeSide, kHugeSide}) + QByteArray(64, '\0');
     },
     Outcome::Refused},
    // Kinds of pixels that the library decodes as colours all the same: of no bits, or of a kind that it does not know.
    {"huge-no-bits.dds",
     [] {
         return ddsHeader({kHugeSide, kHugeSide}).replace(88, 4, little32(0)) + QByteArray(64, '\0');
     },
     Outcome::Refused},
    {"huge-unknown-kind.dds",
     [] {
         return ddsHeader({kHugeSide, kHugeSide}).replace(80, 8, little32(0x44) + "ABCD") + QByteArray(64, '\0');
     },
     Outcome::Refused},
    // Runs that move 255 rows at a time, for 78 moves at the least.
    {"huge-runs.bmp",
     [] {
         return bmpFile({kHugeSide, kHugeSide}, kHugeSide, 8, 1, QByteArray("\0\2\xff\xff", 4).repeated(60),
                        greyLevels());
     },
     Outcome::Refused},
    // Bodies of runs of a few kilobytes under headers of 268 and 400 MP, whose moves, ends and runs past their rows
    // place far fewer pixels than a sixteenth of them: random ones, moves of 255 rows with a run between, a picture
    // ended after a few rows, and the ends of rows alone.
    {"huge-random-runs.bmp",
     [] {
         return bmpFile({16'383, 16'383}, 16'383, 8, 1, noise(4'000, 7), greyLevels());
     },
     Outcome::Refused},
    {"huge-random-runs4.bmp",
     [] {
         return bmpFile({30'000, 13'333}, 13'333, 4, 2, noise(300, 11), greyLevels().left(64));
     },
     Outcome::Refused},
    {"huge-moves.bmp",
     [] {
         return bmpFile({30'000, 13'333}, 13'333, 8, 1, QByteArray("\xff\x10\0\2\xff\xff", 6).repeated(80),
                        greyLevels());
     },
     Outcome::Refused},
    {"huge-early-end.bmp",
     [] {
         return codedRowsBmp({16'383, 16'383}, 8) + bytesOf({0, 1});
     },
     Outcome::Refused},
    {"huge-row-ends.bmp",
     [] {
         return bmpFile({kHugeSide, kHugeSide}, kHugeSide, 8, 1, bytesOf({9, 5}) + QByteArray(2 * kHugeSide, '\0'),
                        greyLevels());
     },
     Outcome::Refused},
    // A picture past 16 MP cut after an eighth of its rows opens, black above them; cut after a 32nd it holds too
    // little of itself.
    {"cut-large-runs.bmp",
     [] {
         return codedRowsBmp({4'100, 4'100}, 4'100 / 8);
     },
     Outcome::Opened,
     [] {
         return codedRows({4'100, 4'100}, 4'100 / 8);
     }},
    {"cut-large-runs-early.bmp",
     [] {
         return codedRowsBmp({4'100, 4'100}, 4'100 / 32);
     },
     Outcome::Refused},
    // A drawing of ordinary size that moves over most of itself and ends early: what the moves skip and what lies
    // after the end take the first colour.
    {"moves-and-early-end.bmp",
     [] {
         return bmpFile({300, 200}, 200, 8, 1,
                        bytesOf({3, 50, 0, 2, 2, 1, 2, 60, 0, 0, 0, 3, 7, 8, 9, 0, 0, 2, 250, 150, 4, 90, 0, 1}),
                        greyLevels());
     },
     Outcome::Opened,
     [] {
         // The runs that the codes above place, counted from the bottom row, which the file stores first.
         cv::Mat picture = flat({300, 200}, 0);
         for (const auto& [x, y, length, level] :
              {std::array{0, 0, 3, 50}, {5, 1, 2, 60}, {0, 2, 1, 7}, {1, 2, 1, 8}, {2, 2, 1, 9}, {253, 152, 4, 90}})
             picture(cv::Rect(x, 199 - y, length, 1)).setTo(cv::Scalar::all(level));
         return picture;
     }},
    {"eight.mng",
     [] {
         return mngFile({4, 2}, eightColourRows());
     },
     Outcome::Opened, eightColours},
    {"huge.mng",
     [] {
         return mngFile({16'383, 16'383}, QByteArray(4'000, '\0'));
     },
     Outcome::Refused},
    {"eight.iff", eightColoursIff, Outcome::Opened, eightColours},
    {"chunky.iff",
     [] {
         return iffFile("PBM ", {4, 2}, 8, 0, bytesOf({0, 1, 2, 3, 4, 5, 6, 7}));
     },
     Outcome::Opened, eightColours},
    {"without-body.iff", [] { return eightColoursIff().chopped(12 + 12); }, Outcome::Refused},
    {"huge.iff",
     [] {
         return iffFile("ILBM", {16'383, 16'383}, 8, 0, QByteArray(600, '\7'));
     },
     Outcome::Refused},
    {"huge-runs.iff",
     [] {
         return iffFile("ILBM", {16'383, 16'383}, 8, 1, QByteArray("\x81\7", 2).repeated(300));
     },
     Outcome::Refused},
    {"huge.hdr",
     [] {
         return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 20000 +X 20000\n" +
                QByteArray("\2\2\x4e\x20", 4).repeated(16);
     },
     Outcome::Refused},
    {"huge.cut",
     [] { return little16(kHugeSide) + little16(kHugeSide) + little16(0) + QByteArray("\x81\x01", 2).repeated(64); },
     Outcome::Refused},
    {"huge.xpm", [] { return xpmFile("100000 100000 1 1"); }, Outcome::Refused},
    {"huge-colours.xpm", [] { return xpmFile("4 2 100000000 1"); }, Outcome::Refused},
    {"rows-missing.xpm", [] { return xpmFile("4 3 8 1"); }, Outcome::Refused},
    {"colours.xpm", [] { return xpmFile("4 2 8 1"); }, Outcome::Opened, eightColours},
    // Profiles whose tables are larger than the profile, or which are larger than any real one: the picture comes in
    // as sRGB.
    {"huge-grid-profile.png", [] { return withProfile(FIF_PNG, hugeGridProfile()); }, Outcome::Opened, eightColours},
    {"huge-grid-profile.tif", [] { return withProfile(FIF_TIFF, hugeGridProfile()); }, Outcome::Opened, eightColours},
    {"huge-grid-profile.webp", [] { return withProfile(FIF_WEBP, hugeGridProfile(), WEBP_LOSSLESS); }, Outcome::Opened,
     eightColours},
    {"longest-profile.jpg", jpegOfLongestProfile, Outcome::Opened,
     [] {
         return flat({16, 32}, 200);
     }},

    // Pictures that their format cannot hold so that they can be read again. No JPEG decoder reads more rows or
    // columns than 65,500, though the format's fields hold 65,535; BMP files and 16-bit TIFF files count their bytes
    // in 32 bits.
    {.name = "tall.jpg", .outcome = Outcome::SaveRefused, .saved = {8, 65'501}},
    {.name = "tallest.jpg", .outcome = Outcome::SaveRefused, .saved = {8, 65'535}},
    {.name = "wide.jpg", .outcome = Outcome::SaveRefused, .saved = {65'501, 8}},
    {.name = "wide.bmp", .outcome = Outcome::SaveRefused, .saved = {50'000, 30'000}},
    {.name = "deep.tif", .outcome = Outcome::SaveRefused, .saved = {40'000, 20'000}, .sixteenBit = true},
};

class HostilePicture : public testing::TestWithParam<HostileCase>
{
};

} // namespace

TEST_P(HostilePicture, IsRefusedOrOpensWithExactlyItsPixels)
{
    const HostileCase& test = GetParam();
    if (test.outcome == Outcome::SaveRefused) {
        // Refused before any row is made, and the old file stays as it was.
        int madeRows = 0;
        const BandedPicture picture{.size = test.saved, .make = [&madeRows](int, cv::Mat& band) {
                                        madeRows += band.rows;
                                        band.setTo(cv::Scalar::all(128));
                                        return true;
                                    }};
        const QString path = fixtures::writeFile(test.name, "precious");
        QString error;
        EXPECT_FALSE(savePicture(picture, path, {.sixteenBit = test.sixteenBit}, &error));
        EXPECT_EQ(error, "The picture is too large for this format");
        EXPECT_EQ(madeRows, 0);
        if (test.saved.area() < 1'000'000) {
            EXPECT_FALSE(savePicture(cv::Mat(test.saved, CV_8UC3, cv::Scalar::all(128)), path, {}));
        }
        EXPECT_EQ(fixtures::readFile(path), "precious");
        return;
    }

    const QByteArray bytes = test.bytes();
    const QString path = fixtures::writeFile(test.name, bytes);
    cv::Mat expected = test.pixels ? test.pixels() : cv::Mat();
    if (test.paddedTo > 0) {
        if (!test.pixels)
            expected =
                PictureFile(fixtures::writeFile(QString("whole-") + test.name, bytes)).load({.eightBit = true}).pixels;
        ASSERT_TRUE(QFile::resize(path, test.paddedTo));
        const qint64 before = residentBytes(path);
        {
            const PictureFile file(path);
            IPE::_ExifInfo summary;
            file.readExifSummary(summary);
            EXPECT_EQ(summary.m_sMakeModel, test.camera);
        }
        // The system reads ahead of what is asked for by a few megabytes at a time.
        EXPECT_LT(residentBytes(path) - before, 48 * kMiB);
    }
    const LoadedPicture loaded = PictureFile(path).load({.eightBit = true});
    if (test.paddedTo > 0)
        QFile::remove(path);
    if (test.outcome == Outcome::Refused) {
        EXPECT_TRUE(loaded.pixels.empty()) << loaded.pixels.size();
        return;
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(loaded.pixels.size(), expected.size());
    EXPECT_EQ(fixtures::maxDifference(loaded.pixels, expected), 0) << loaded.pixels << "\n" << expected;
}

INSTANTIATE_TEST_SUITE_P(Files, HostilePicture, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             std::string name = info.param.name;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return name;
                         });

TEST(HostileProfile, IsOpenedOnlyWhenItHoldsWhatItDeclares)
{
    const auto lutTag = [](const char* type, int points) {
        // The offsets of the curves, matrix and curves of a table of mAB, and then its colour table.
        return QByteArray(type) + QByteArray(4, '\0') + bytesOf({3, 3, 0, 0}) + QByteArray(12, '\0') + big32(32) +
               big32(0) + bytesOf({points, points, points}) + QByteArray(13, '\0') + bytesOf({2, 0, 0, 0});
    };
    const struct {
        const char* name;
        QByteArray profile;
        bool sound;
    } cases[] = {
        {"sRGB", readProfile(ColourSpace::Srgb), true},
        {"Adobe RGB", readProfile(ColourSpace::AdobeRgb), true},
        {"grid of 255 points in 13 KB", hugeGridProfile(), false},
        {"table of 7 points that fits", profileOf(4096, lutTag("mAB ", 7)), true},
        {"table of 99 points", profileOf(4096, lutTag("mAB ", 99)), false},
        {"curve of 2^31 points", profileOf(4096, "curv" + QByteArray(4, '\0') + big32(0x80000000)), false},
        {"longer than its bytes", profileOf(4096, {}).left(4000), false},
        {"of 9 MiB", profileOf(9 << 20, {}), false},
        {"tag past its end", profileOf(4096, {}).replace(140, 4, big32(5000)), false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(isSoundProfile(test.profile), test.sound) << test.name;
    }
    // Every profile refused is one that a conversion never opens.
    EXPECT_TRUE(convertColours(eightColours(), hugeGridProfile(), readProfile(ColourSpace::Srgb), CV_8U).empty());
}

TEST(PictureMemory, StartsZeroedWhateverTheMemoryHeldBefore)
{
    // New and freed memory of the heap is then filled with other bytes than zeros.
    mallopt(M_PERTURB, 0x5a);
    for (const auto& [size, type] : {std::pair(cv::Size(4, 2), CV_8UC3), std::pair(cv::Size(33, 17), CV_16UC3),
                                     std::pair(cv::Size(1500, 1100), CV_8UC4)}) {
        std::vector<cv::Mat> freed(4, cv::Mat(size, type, cv::Scalar::all(77)));
        freed.clear();
        const cv::Mat picture = detail::allocatePicture(size, type);
        EXPECT_EQ(cv::countNonZero(picture.reshape(1)), 0) << size;
    }
    mallopt(M_PERTURB, 0);
}
