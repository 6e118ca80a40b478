// Valid pictures in the less common variants of their formats, each made here from bytes, and read with exactly the
// pixels that they hold: orientations, interlacing, planes, maps and codings that writers use.
#include "imaging/codec/picture_file.h"
#include "support/byte_fields.h"
#include "support/fixtures.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

using namespace imaging;
using fixtures::little16, fixtures::little32, fixtures::bytesOf;

namespace {

/// Sixteen colours as blue, green, red, some of whose bytes are those that begin a run in the codings of runs.
cv::Vec3b colour(int index)
{
    return {uchar(index * 13 + 5), uchar(255 - index * 11), uchar(index * 16 + 0xc0 * (index % 2))};
}

/// A picture of `size` whose pixel at (x, y) is the colour of index(x, y).
cv::Mat indexed(cv::Size size, const std::function<int(int, int)>& index)
{
    cv::Mat picture(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            picture.at<cv::Vec3b>(y, x) = colour(index(x, y));
    return picture;
}

int reading(int x, int y, int width, int colours)
{
    return (x + y * width) % colours;
}

// GIF ------------------------------------------------------------------------------------------------------------

/// The rows of a picture of `height` in the order that an interlaced GIF stores them: every eighth from the first,
/// every eighth from the fifth, every fourth from the third, every second from the second.
std::vector<int> interlacedRows(int height)
{
    std::vector<int> rows;
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int row = first; row < height; row += step)
            rows.push_back(row);
    return rows;
}

/// A GIF file of eight colours, each of whose pixels is its own code after a clear code, so that codes stay four bits;
/// or with the colours in the picture's own table, and the picture at (2, 1) of a larger screen after an extension.
QByteArray gifFile(cv::Size size, bool interlaced, bool ownColours = false)
{
    constexpr int kClear = 8, kEnd = 9, kCodeBits = 4;
    QByteArray palette;
    for (int index = 0; index < 8; ++index)
        palette += bytesOf({colour(index)[2], colour(index)[1], colour(index)[0]});
    std::vector<int> rows(std::size_t(size.height));
    std::iota(rows.begin(), rows.end(), 0);
    if (interlaced)
        rows = interlacedRows(size.height);
    QByteArray data;
    quint32 pending = 0;
    int bits = 0;
    const auto put = [&](int code) {
        pending |= quint32(code) << bits;
        for (bits += kCodeBits; bits >= 8; bits -= 8, pending >>= 8)
            data += char(pending & 0xff);
    };
    for (const int row : rows)
        for (int x = 0; x < size.width; ++x) {
            put(kClear);
            put(reading(x, row, size.width, 8));
        }
    put(kEnd);
    if (bits > 0)
        data += char(pending & 0xff);
    QByteArray blocks;
    for (qsizetype at = 0; at < data.size(); at += 255)
        blocks += char(std::min<qsizetype>(255, data.size() - at)) + data.mid(at, 255);
    if (ownColours)
        return "GIF89a" + little16(size.width + 5) + little16(size.height + 3) + bytesOf({0, 0, 0}) + "!\xf9" +
               bytesOf({4, 0, 0, 0, 0, 0}) + ',' + little16(2) + little16(1) + little16(size.width) +
               little16(size.height) + char(0x82 | (interlaced ? 0x40 : 0)) + palette + char(3) + blocks + char(0) +
               ';';
    return "GIF89a" + little16(size.width) + little16(size.height) + bytesOf({0xf2, 0, 0}) + palette + ',' +
           little16(0) + little16(0) + little16(size.width) + little16(size.height) + char(interlaced ? 0x40 : 0) +
           char(3) + blocks + char(0) + ';';
}

// Radiance -------------------------------------------------------------------------------------------------------

/// The pixel of index i as red, green, blue and exponent: red is 16 (i + 1), green 8 and blue 4 in floating point.
QByteArray rgbe(int index)
{
    return bytesOf({16 * (index + 1), 8, 4, 136});
}

cv::Mat radiancePixels(cv::Size size, const std::function<int(int, int)>& index)
{
    cv::Mat picture(size, CV_32FC3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            picture.at<cv::Vec3f>(y, x) = {4, 8, float(16 * (index(x, y) + 1))};
    return picture;
}

/// A picture of four by two as the eight pixels in reading order.
int eightInOrder(int x, int y)
{
    return x + 4 * y;
}

enum class Coding { Flat, Runs, OldRuns };

/// Old-style runs: the pixel 1, 1, 1, n repeats the one before it n times, and n counts 256 times more right after
/// another run.
QByteArray oldRun(int count)
{
    return bytesOf({1, 1, 1, count});
}

/// A scan line coded in runs: its marker and length, then red as bytes as they stand, 128 at most at a time, and the
/// other channels as runs, each of one value.
QByteArray codedScanLine(const std::vector<int>& indices)
{
    const int length = int(indices.size());
    QByteArray line = bytesOf({2, 2, length >> 8, length & 0xff});
    for (int channel = 0; channel < 4; ++channel) {
        const QByteArray first = rgbe(indices[0]);
        if (channel > 0) { // green, blue and the exponent are the same throughout
            for (int at = 0; at < length; at += 127)
                line += QByteArray(1, char(128 + std::min(127, length - at))) + first[channel];
            continue;
        }
        for (int at = 0; at < length; at += 128) {
            const int count = std::min(128, length - at);
            line += char(count);
            for (int step = at; step < at + count; ++step)
                line += rgbe(indices[std::size_t(step)])[0];
        }
    }
    return line;
}

/// A scan line of pixels, each repeated one a run of the pixel before it, its count in bytes from the lowest.
QByteArray oldRunsScanLine(const std::vector<int>& indices)
{
    QByteArray line;
    for (std::size_t at = 0; at < indices.size();) {
        line += rgbe(indices[at]);
        std::size_t repeats = 0;
        while (at + 1 + repeats < indices.size() && indices[at + 1 + repeats] == indices[at])
            ++repeats;
        for (std::size_t count = repeats; count > 0; count >>= 8)
            line += oldRun(int(count & 0xff));
        at += 1 + repeats;
    }
    return line;
}

/// A Radiance file of a picture under the resolution line "`first` n `second` m". Its first axis is the one of the
/// scan lines, and each axis runs the way of its sign: +X to the right and +Y upwards.
QByteArray orientedRadiance(const char* first, const char* second, cv::Size size = {4, 2},
                            const std::function<int(int, int)>& index = eightInOrder, Coding coding = Coding::Flat)
{
    const bool xFirst = first[1] == 'X';
    const int lines = xFirst ? size.width : size.height, along = xFirst ? size.height : size.width;
    QByteArray pixels;
    for (int line = 0; line < lines; ++line) {
        std::vector<int> indices;
        for (int step = 0; step < along; ++step) {
            const int lineAt = first[0] == '+' ? line : lines - 1 - line;
            const int stepAt = second[0] == '+' ? step : along - 1 - step;
            const int x = xFirst ? lineAt : stepAt, upwards = xFirst ? stepAt : lineAt;
            indices.push_back(index(x, size.height - 1 - upwards));
        }
        if (coding == Coding::Runs)
            pixels += codedScanLine(indices);
        else if (coding == Coding::OldRuns)
            pixels += oldRunsScanLine(indices);
        else
            for (const int pixel : indices)
                pixels += rgbe(pixel);
    }
    return QByteArray("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n") + first + ' ' + QByteArray::number(lines) + ' ' +
           second + ' ' + QByteArray::number(along) + '\n' + pixels;
}

// PBM ------------------------------------------------------------------------------------------------------------

cv::Mat blackAndWhite(cv::Size size, const char* bits)
{
    cv::Mat picture(size, CV_8UC3);
    for (int index = 0; index < size.area(); ++index)
        picture.at<cv::Vec3b>(index / size.width, index % size.width) = cv::Vec3b::all(bits[index] == '1' ? 0 : 255);
    return picture;
}

// PCX ------------------------------------------------------------------------------------------------------------

/// A PCX header of version 5, coded in runs, with the sixteen colours in its palette.
QByteArray pcxHeader(cv::Size size, int bits, int planes, int rowBytes)
{
    QByteArray palette;
    for (int index = 0; index < 16; ++index)
        palette += bytesOf({colour(index)[2], colour(index)[1], colour(index)[0]});
    const QByteArray header = bytesOf({0x0a, 5, 1, bits}) + little16(0) + little16(0) + little16(size.width - 1) +
                              little16(size.height - 1) + little16(72) + little16(72) + palette + char(0) +
                              char(planes) + little16(rowBytes) + little16(1);
    return header.leftJustified(128, '\0');
}

/// Bytes coded in runs: a byte that would read as the count of a run is a run of one, and three equal bytes a run.
QByteArray pcxRuns(const QByteArray& bytes)
{
    QByteArray coded;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype count = 1;
        while (at + count < bytes.size() && bytes[at + count] == bytes[at] && count < 63)
            ++count;
        if (count >= 3 || uchar(bytes[at]) >= 0xc0) {
            coded += QByteArray(1, char(0xc0 | count)) + bytes[at];
            at += count;
        } else {
            coded += bytes[at++];
        }
    }
    return coded;
}

/// The map of 256 colours that follows the pixels of an 8-bit file.
QByteArray pcxMap()
{
    QByteArray map = "\x0c";
    for (int index = 0; index < 256; ++index)
        map += bytesOf({colour(index % 16)[2], colour(index % 16)[1], colour(index % 16)[0]});
    return map;
}

/// An 8-bit PCX file of `size` whose indices come in reading order, with its rows padded to `rowBytes`.
QByteArray eightBitPcx(cv::Size size, int rowBytes)
{
    QByteArray rows;
    for (int y = 0; y < size.height; ++y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < size.width; ++x)
            row[x] = char(reading(x, y, size.width, 16));
        rows += pcxRuns(row);
    }
    return pcxHeader(size, 8, 1, rowBytes) + rows + pcxMap();
}

/// A PCX file of 24 bits in three planes, red, green and blue, each row of each plane padded to `rowBytes`; each
/// row of all planes is coded whole, so that runs cross from plane to plane.
QByteArray planarPcx(cv::Size size, int rowBytes)
{
    QByteArray rows;
    for (int y = 0; y < size.height; ++y) {
        QByteArray row;
        for (const int channel : {2, 1, 0}) {
            QByteArray plane(rowBytes, '\0');
            for (int x = 0; x < size.width; ++x)
                plane[x] = char(colour(reading(x, y, size.width, 16))[channel]);
            row += plane;
        }
        rows += pcxRuns(row);
    }
    return pcxHeader(size, 8, 3, rowBytes) + rows;
}

/// A PCX file of 16 colours in four planes of one bit, the bit of each pixel's index of 1 in the first, the highest
/// in the last, or of black and white in one plane, each row of each plane padded to an even number of bytes.
QByteArray bitPlanesPcx(cv::Size size, const std::function<int(int, int)>& index, int planes = 4)
{
    const int rowBytes = ((size.width + 7) / 8 + 1) / 2 * 2;
    QByteArray rows;
    for (int y = 0; y < size.height; ++y) {
        QByteArray row;
        for (int plane = 0; plane < planes; ++plane) {
            QByteArray bytes(rowBytes, '\0');
            for (int x = 0; x < size.width; ++x)
                if (index(x, y) >> plane & 1)
                    bytes[x / 8] = char(bytes[x / 8] | 0x80 >> (x % 8));
            row += bytes;
        }
        rows += pcxRuns(row);
    }
    return pcxHeader(size, 1, planes, rowBytes) + rows;
}

// Icons ----------------------------------------------------------------------------------------------------------

/// A cursor file of one picture of 32 bits, whose directory entry holds its hot spot where an icon's holds its planes
/// and bits.
QByteArray cursorFile(const cv::Mat& photo, cv::Point hotSpot)
{
    const int width = photo.cols, height = photo.rows, maskRow = (width + 31) / 32 * 4;
    QByteArray picture =
        little32(40) + little32(width) + little32(2 * height) + little16(1) + little16(32) + QByteArray(24, '\0');
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const cv::Vec3b pixel = photo.at<cv::Vec3b>(y, x);
            picture += bytesOf({pixel[0], pixel[1], pixel[2], 0xff});
        }
    picture += QByteArray(maskRow * height, '\0');
    return little16(0) + little16(2) + little16(1) + bytesOf({width, height, 0, 0}) + little16(hotSpot.x) +
           little16(hotSpot.y) + little32(picture.size()) + little32(6 + 16) + picture;
}

/// The picture of an icon of `bits` whose colour map holds only the `colours` entries that its header counts, and its
/// mask, which shows every pixel.
QByteArray shortMapIconPicture(cv::Size size, int bits, int colours, const std::function<int(int, int)>& index)
{
    const int rowBytes = (size.width * bits + 31) / 32 * 4, maskRow = (size.width + 31) / 32 * 4;
    QByteArray picture = little32(40) + little32(size.width) + little32(2 * size.height) + little16(1) +
                         little16(bits) + QByteArray(16, '\0') + little32(colours) + little32(0);
    for (int entry = 0; entry < colours; ++entry) {
        const cv::Vec3b pixel = colour(entry);
        picture += bytesOf({pixel[0], pixel[1], pixel[2], 0});
    }
    for (int y = size.height - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < size.width; ++x) {
            const int bit = x * bits;
            row[bit / 8] = char(row[bit / 8] | index(x, y) << (8 - bits - bit % 8));
        }
        picture += row;
    }
    return picture + QByteArray(maskRow * size.height, '\0');
}

/// A directory of icons (type 1) or of cursors (type 2) of these pictures, all of `size`, which lie in the file in the
/// opposite order to their entries, so that the first lies after all others.
QByteArray iconDirectory(int type, cv::Size size, const std::vector<QByteArray>& pictures)
{
    const int count = int(pictures.size());
    QByteArray directory = little16(0) + little16(type) + little16(count), body;
    for (int nth = count - 1; nth >= 0; --nth)
        body += pictures[std::size_t(nth)];
    qint64 at = 6 + 16 * count + body.size();
    for (const QByteArray& picture : pictures) {
        at -= picture.size();
        directory += bytesOf({size.width, size.height, 0, 0}) + little16(type == 1 ? 1 : 0) +
                     little16(type == 1 ? 8 : 0) + little32(picture.size()) + little32(at);
    }
    return directory + body;
}

// BMP ------------------------------------------------------------------------------------------------------------

/// A BMP file of the 64-byte header of the second OS/2 version, or of that header cut short to `headerBytes`, whose
/// colour map has entries of four bytes.
QByteArray os2Bmp(cv::Size size, int bits, int compression, const QByteArray& pixels, int colours, int headerBytes = 64)
{
    QByteArray map;
    for (int index = 0; index < colours; ++index)
        map += bytesOf({colour(index)[0], colour(index)[1], colour(index)[2], 0});
    const QByteArray header = little32(64) + little32(size.width) + little32(size.height) + little16(1) +
                              little16(bits) + little32(compression) + little32(pixels.size()) + little32(2835) +
                              little32(2835) + little32(colours) + little32(0) + QByteArray(24, '\0');
    const QByteArray cut = little32(headerBytes) + header.mid(4, headerBytes - 4);
    const qint64 offset = 14 + headerBytes + map.size();
    return "BM" + little32(offset + pixels.size()) + little32(0) + little32(offset) + cut + map + pixels;
}

/// Rows from the bottom up, each of `width` pixels by `pixel`, padded to four bytes.
QByteArray bmpRows(cv::Size size, int bits, const std::function<QByteArray(int, int)>& pixel)
{
    QByteArray rows;
    for (int y = size.height - 1; y >= 0; --y) {
        QByteArray row;
        quint32 pending = 0;
        int held = 0;
        for (int x = 0; x < size.width; ++x) {
            if (bits >= 8) {
                row += pixel(x, y);
                continue;
            }
            pending = pending << bits | uchar(pixel(x, y)[0]);
            if ((held += bits) == 8) {
                row += char(pending);
                pending = 0;
                held = 0;
            }
        }
        if (held > 0)
            row += char(pending << (8 - held));
        rows += row.leftJustified((row.size() + 3) / 4 * 4, '\0');
    }
    return rows;
}

// TIFF -----------------------------------------------------------------------------------------------------------

/// A TIFF file of JPEG-coded tiles of 16 by 16 holding a picture of `size`, grey or in colours coded as YCbCr, each
/// tile dark in its left half and light grey in its right, which JPEG codes exactly as each block of 8 by 8 is of one
/// level.
QByteArray jpegTiledTiff(cv::Size size, bool colour, bool inStrip = false)
{
    const QString path = fixtures::scratchPath("tile.tif");
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    const int samples = colour ? 3 : 1;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, size.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, size.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, colour ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 100);
    if (colour)
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    std::vector<uchar> tile(std::size_t(16 * 16 * samples));
    for (std::size_t at = 0; at < tile.size(); ++at)
        tile[at] = at / std::size_t(samples) % 16 < 8 ? 60 : 200;
    if (inStrip) { // one strip of 16 rows, of a picture 16 wide
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
        TIFFWriteEncodedStrip(tiff, 0, tile.data(), tmsize_t(tile.size()));
        TIFFClose(tiff);
        return fixtures::readFile(path);
    }
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    for (int top = 0; top < size.height; top += 16)
        for (int left = 0; left < size.width; left += 16)
            TIFFWriteTile(tiff, tile.data(), uint32_t(left), uint32_t(top), 0, 0);
    TIFFClose(tiff);
    return fixtures::readFile(path);
}

/// A TIFF file of grey or red, green and blue, of 8 or 16 bits, interleaved or in planes, in tiles of 16 by 16 or
/// in strips of `rowsPerStrip`, whose samples are those of the colour of each pixel's index, each 16-bit one 257
/// times its 8-bit one.
QByteArray losslessTiff(cv::Size size, int samples, int bits, int compression, bool planar, int rowsPerStrip,
                        const std::function<int(int, int)>& index)
{
    const QString path = fixtures::scratchPath("lossless.tif");
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, size.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, size.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, samples == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    const bool tiled = rowsPerStrip == 0;
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    }
    const int planes = planar ? samples : 1, perPixel = planar ? 1 : samples, sampleBytes = bits / 8;
    const auto sample = [&](int x, int y, int channel) {
        const cv::Vec3b pixel = colour(index(x, y));
        return samples == 1 ? pixel[0] : pixel[2 - channel]; // red first
    };
    const auto fill = [&](std::vector<uchar>& chunk, int left, int top, int width, int height, int plane) {
        std::ranges::fill(chunk, 0);
        for (int y = 0; y < height && top + y < size.height; ++y)
            for (int x = 0; x < width && left + x < size.width; ++x)
                for (int nth = 0; nth < perPixel; ++nth) {
                    const int value = sample(left + x, top + y, planar ? plane : nth);
                    uchar* at = chunk.data() + ((std::size_t(y) * width + x) * perPixel + nth) * sampleBytes;
                    if (bits == 8)
                        *at = uchar(value);
                    else
                        *reinterpret_cast<uint16_t*>(at) = uint16_t(value * 257);
                }
    };
    for (int plane = 0; plane < planes; ++plane) {
        if (tiled) {
            std::vector<uchar> chunk(std::size_t(16 * 16 * perPixel * sampleBytes));
            for (int top = 0; top < size.height; top += 16)
                for (int left = 0; left < size.width; left += 16) {
                    fill(chunk, left, top, 16, 16, plane);
                    TIFFWriteTile(tiff, chunk.data(), uint32_t(left), uint32_t(top), 0, uint16_t(plane));
                }
            continue;
        }
        for (int top = 0; top < size.height; top += rowsPerStrip) {
            const int rows = std::min(rowsPerStrip, size.height - top);
            std::vector<uchar> chunk(std::size_t(size.width * rows * perPixel * sampleBytes));
            fill(chunk, 0, top, size.width, rows, plane);
            TIFFWriteEncodedStrip(tiff, TIFFComputeStrip(tiff, uint32_t(top), uint16_t(plane)), chunk.data(),
                                  tmsize_t(chunk.size()));
        }
    }
    TIFFClose(tiff);
    return fixtures::readFile(path);
}

/// A TIFF file in tiles of 16 by 16 of indices of `bits` into a map of the colours of those indices, or of grey levels
/// of `bits`, black or white first, whose pixels are the levels of `index` spread over 0 to 255.
QByteArray narrowTiledTiff(cv::Size size, int bits, int photometric, int compression,
                           const std::function<int(int, int)>& index)
{
    const QString path = fixtures::scratchPath("narrow.tif");
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, size.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, size.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16);
    if (photometric == PHOTOMETRIC_PALETTE) {
        std::vector<uint16_t> reds(std::size_t(1) << bits), greens(reds.size()), blues(reds.size());
        for (std::size_t entry = 0; entry < reds.size(); ++entry) {
            const cv::Vec3b pixel = colour(int(entry));
            reds[entry] = uint16_t(pixel[2] * 257);
            greens[entry] = uint16_t(pixel[1] * 257);
            blues[entry] = uint16_t(pixel[0] * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, reds.data(), greens.data(), blues.data());
    }
    std::vector<uchar> tile(std::size_t(16 * 16 * bits / 8));
    for (int top = 0; top < size.height; top += 16)
        for (int left = 0; left < size.width; left += 16) {
            std::ranges::fill(tile, 0);
            for (int y = 0; y < 16 && top + y < size.height; ++y)
                for (int x = 0; x < 16 && left + x < size.width; ++x) {
                    const int bit = (y * 16 + x) * bits;
                    tile[std::size_t(bit / 8)] |= uchar(index(left + x, top + y) << (8 - bits - bit % 8));
                }
            TIFFWriteTile(tiff, tile.data(), uint32_t(left), uint32_t(top), 0, 0);
        }
    TIFFClose(tiff);
    return fixtures::readFile(path);
}

/// The picture of those tiles: dark in the first eight columns of every sixteen, light in the rest.
cv::Mat halves(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar::all(200));
    for (int left = 0; left < size.width; left += 16)
        picture.colRange(left, std::min(left + 8, size.width)).setTo(cv::Scalar::all(60));
    return picture;
}

// The cases ------------------------------------------------------------------------------------------------------

struct ValidCase {
    const char* name; ///< also the file's name, whose suffix is its format's
    std::function<QByteArray()> bytes;
    std::function<cv::Mat()> pixels; ///< 8-bit BGR, or floating point for a picture of radiance
};

const auto kEight = [](int x, int y) { return reading(x, y, 4, 8); };
const auto kFive = [](int x, int y) { return reading(x, y, 5, 5); };
const auto kThree = [](int x, int y) { return reading(x, y, 5, 3); };

const ValidCase kCases[] = {
    // Interlaced GIF files of every height up to that of the first pass of eight, some of whose passes hold no row.
    {"interlaced-1.gif",
     [] {
         return gifFile({3, 1}, true);
     },
     [] {
         return indexed({3, 1}, kEight);
     }},
    {"interlaced-2.gif",
     [] {
         return gifFile({3, 2}, true);
     },
     [] {
         return indexed({3, 2}, [](int x, int y) { return reading(x, y, 3, 8); });
     }},
    {"interlaced-3.gif",
     [] {
         return gifFile({3, 3}, true);
     },
     [] {
         return indexed({3, 3}, [](int x, int y) { return reading(x, y, 3, 8); });
     }},
    {"interlaced-4.gif",
     [] {
         return gifFile({3, 4}, true);
     },
     [] {
         return indexed({3, 4}, [](int x, int y) { return reading(x, y, 3, 8); });
     }},
    {"interlaced-5.gif",
     [] {
         return gifFile({3, 5}, true);
     },
     [] {
         return indexed({3, 5}, [](int x, int y) { return reading(x, y, 3, 8); });
     }},
    {"interlaced-9.gif",
     [] {
         return gifFile({2, 9}, true);
     },
     [] {
         return indexed({2, 9}, [](int x, int y) { return reading(x, y, 2, 8); });
     }},
    {"interlaced-17.gif",
     [] {
         return gifFile({5, 17}, true);
     },
     [] {
         return indexed({5, 17}, [](int x, int y) { return reading(x, y, 5, 8); });
     }},
    {"interlaced-own-colours-3.gif",
     [] {
         return gifFile({3, 3}, true, true);
     },
     [] {
         return indexed({3, 3}, [](int x, int y) { return reading(x, y, 3, 8); });
     }},
    {"progressive-3.gif",
     [] {
         return gifFile({3, 3}, false);
     },
     [] {
         return indexed({3, 3}, [](int x, int y) { return reading(x, y, 3, 8); });
     }},

    // Radiance files under each of the eight resolution lines give the picture as it stands.
    {"minus-y-plus-x.hdr", [] { return orientedRadiance("-Y", "+X"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"minus-y-minus-x.hdr", [] { return orientedRadiance("-Y", "-X"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"plus-y-plus-x.hdr", [] { return orientedRadiance("+Y", "+X"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"plus-y-minus-x.hdr", [] { return orientedRadiance("+Y", "-X"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"plus-x-plus-y.hdr", [] { return orientedRadiance("+X", "+Y"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"plus-x-minus-y.hdr", [] { return orientedRadiance("+X", "-Y"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"minus-x-plus-y.hdr", [] { return orientedRadiance("-X", "+Y"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"minus-x-minus-y.hdr", [] { return orientedRadiance("-X", "-Y"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    // Worked out by hand: four scan lines of two, each a column from the bottom up, from the left.
    {"columns-by-hand.hdr",
     [] {
         return "#?RADIANCE\n\n+X 4 +Y 2\n" + rgbe(4) + rgbe(0) + rgbe(5) + rgbe(1) + rgbe(6) + rgbe(2) + rgbe(7) +
                rgbe(3);
     },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"crlf.hdr",
     [] {
         QByteArray file = orientedRadiance("-Y", "+X");
         file.replace(0, file.indexOf("-Y") + 10,
                      "#?RADIANCE\r\nFORMAT=32-bit_rle_rgbe\r\nEXPOSURE=1\r\n\r\n-Y 2 +X 4\r\n");
         return file;
     },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    {"rgbe-magic.hdr", [] { return orientedRadiance("-Y", "+X").replace("#?RADIANCE", "#?RGBE"); },
     [] {
         return radiancePixels({4, 2}, eightInOrder);
     }},
    // Cut within the second pixel of its second row, which is black from there.
    {"cut.hdr", [] { return orientedRadiance("-Y", "+X").chopped(10); },
     [] {
         cv::Mat picture = radiancePixels({4, 2}, eightInOrder);
         picture.row(1).colRange(1, 4).setTo(cv::Scalar::all(0));
         return picture;
     }},
    // Old-style runs, in a row too short for the newer coding and in one long enough for it; the run of 1 after the
    // run of 43 counts 256.
    {"old-runs.hdr", [] { return "#?RADIANCE\n\n-Y 2 +X 4\n" + rgbe(0) + oldRun(3) + rgbe(5) + oldRun(2) + rgbe(6); },
     [] {
         return radiancePixels({4, 2}, [](int x, int y) { return y == 0 ? 0 : x < 3 ? 5 : 6; });
     }},
    {"old-long-runs.hdr",
     [] {
         return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 302\n" + rgbe(1) + oldRun(43) + oldRun(1) + rgbe(2) +
                rgbe(3) + rgbe(4) + oldRun(255) + oldRun(0) + rgbe(5) + oldRun(45);
     },
     [] {
         return radiancePixels({302, 2}, [](int x, int y) {
             return y == 1 ? (x < 256 ? 4 : 5) : x < 300 ? 1 : x == 300 ? 2 : 3;
         });
     }},
    // Runs of the newer coding in scan lines that are columns.
    {"coded-columns.hdr",
     [] {
         std::vector<int> left(10), right(10);
         for (int step = 0; step < 10; ++step) {
             left[std::size_t(step)] = (9 - step) % 8; // from the bottom up
             right[std::size_t(step)] = (12 - step) % 8;
         }
         return "#?RADIANCE\n\n+X 2 +Y 10\n" + codedScanLine(left) + codedScanLine(right);
     },
     [] {
         return radiancePixels({2, 10}, [](int x, int y) { return (y + 3 * x) % 8; });
     }},
    {"coded-rows.hdr",
     [] {
         std::vector<int> top(9), bottom(9);
         for (int x = 0; x < 9; ++x) {
             top[std::size_t(x)] = x % 8;
             bottom[std::size_t(x)] = (x + 1) % 8;
         }
         return "#?RADIANCE\n\n-Y 2 -X 9\n" + codedScanLine(top) + codedScanLine(bottom);
     },
     [] {
         return radiancePixels({9, 2}, [](int x, int y) { return (8 - x + y) % 8; });
     }},

    // Plain bitmaps, whose digits may run together and be divided by comments.
    {"plain.pbm", [] { return QByteArray("P1\n5 2\n1 0 1 1 0\n0 0 1 0 1\n"); },
     [] {
         return blackAndWhite({5, 2}, "1011000101");
     }},
    {"run-together.pbm", [] { return QByteArray("P1\n5 2\n1011000101\n"); },
     [] {
         return blackAndWhite({5, 2}, "1011000101");
     }},
    {"run-together-commented.pbm", [] { return QByteArray("P1 5 2 101#a comment\n10 0\t0101"); },
     [] {
         return blackAndWhite({5, 2}, "1011000101");
     }},
    {"one-pixel.pbm", [] { return QByteArray("P1 1 1 1"); },
     [] {
         return blackAndWhite({1, 1}, "1");
     }},

    // PCX files of each kind of planes.
    {"one-pixel.pcx",
     [] {
         return eightBitPcx({1, 1}, 2);
     },
     [] {
         return indexed({1, 1}, kEight);
     }},
    {"one-pixel-odd-row.pcx",
     [] {
         return eightBitPcx({1, 1}, 1);
     },
     [] {
         return indexed({1, 1}, kEight);
     }},
    {"eight-bit.pcx",
     [] {
         return eightBitPcx({5, 3}, 6);
     },
     [] {
         return indexed({5, 3}, [](int x, int y) { return reading(x, y, 5, 16); });
     }},
    {"one-pixel-planes.pcx",
     [] {
         return planarPcx({1, 1}, 2);
     },
     [] {
         return indexed({1, 1}, kEight);
     }},
    {"planes.pcx",
     [] {
         return planarPcx({5, 3}, 6);
     },
     [] {
         return indexed({5, 3}, [](int x, int y) { return reading(x, y, 5, 16); });
     }},
    {"sixteen-colours-odd.pcx",
     [] {
         return bitPlanesPcx({5, 3}, [](int x, int y) { return reading(x, y, 5, 16); });
     },
     [] {
         return indexed({5, 3}, [](int x, int y) { return reading(x, y, 5, 16); });
     }},
    {"sixteen-colours-wide.pcx",
     [] {
         return bitPlanesPcx({19, 2}, [](int x, int y) { return reading(x, y, 19, 16); });
     },
     [] {
         return indexed({19, 2}, [](int x, int y) { return reading(x, y, 19, 16); });
     }},
    {"sixteen-colours-one-pixel.pcx",
     [] {
         return bitPlanesPcx({1, 1}, [](int, int) { return 11; });
     },
     [] {
         return indexed({1, 1}, [](int, int) { return 11; });
     }},

    // Without the map at the end, 8-bit indices are grey; a picture whose window does not begin at 0.
    {"grey.pcx",
     [] {
         return eightBitPcx({5, 3}, 6).chopped(769);
     },
     [] {
         cv::Mat picture(3, 5, CV_8UC3);
         picture.forEach<cv::Vec3b>(
             [](cv::Vec3b& pixel, const int* at) { pixel = cv::Vec3b::all(uchar(reading(at[1], at[0], 5, 16))); });
         return picture;
     }},
    {"window.pcx",
     [] {
         QByteArray file = planarPcx({5, 3}, 6);
         for (const int at : {4, 6, 8, 10}) // the window from (3, 7) to (7, 9)
             qToLittleEndian(quint16(qFromLittleEndian<quint16>(file.constData() + at) + (at % 4 == 0 ? 3 : 7)),
                             file.data() + at);
         return file;
     },
     [] {
         return indexed({5, 3}, [](int x, int y) { return reading(x, y, 5, 16); });
     }},
    // A cursor, the icon directory of type 2.
    {"arrow.cur",
     [] {
         return cursorFile(indexed({4, 2}, kEight), {3, 1});
     },
     [] {
         return indexed({4, 2}, kEight);
     }},

    // Icons whose maps hold fewer colours than their bits can index, which the header counts.
    {"short-map-8-bit.ico",
     [] {
         return iconDirectory(1, {5, 3}, {shortMapIconPicture({5, 3}, 8, 16, kFive)});
     },
     [] {
         return indexed({5, 3}, kFive);
     }},
    {"short-map-4-bit.cur",
     [] {
         return iconDirectory(2, {5, 3}, {shortMapIconPicture({5, 3}, 4, 3, kThree)});
     },
     [] {
         return indexed({5, 3}, kThree);
     }},
    {"short-maps-before-the-first.ico", // the first picture lies after a second whose map is short too
     [] {
         return iconDirectory(
             1, {5, 3},
             {shortMapIconPicture({5, 3}, 8, 5, kFive), shortMapIconPicture({5, 3}, 1, 1, [](int, int) { return 0; })});
     },
     [] {
         return indexed({5, 3}, kFive);
     }},

    // BMP files of the second OS/2 header.
    {"os2-8-bit.bmp",
     [] {
         return os2Bmp({5, 2}, 8, 0, bmpRows({5, 2}, 8, [](int x, int y) { return bytesOf({(x + 5 * y) % 16}); }), 16);
     },
     [] {
         return indexed({5, 2}, [](int x, int y) { return reading(x, y, 5, 16); });
     }},
    {"os2-4-bit.bmp",
     [] {
         return os2Bmp({5, 2}, 4, 0, bmpRows({5, 2}, 4, [](int x, int y) { return bytesOf({(x + 5 * y) % 16}); }), 16);
     },
     [] {
         return indexed({5, 2}, [](int x, int y) { return reading(x, y, 5, 16); });
     }},
    {"os2-1-bit.bmp",
     [] {
         return os2Bmp({5, 2}, 1, 0, bmpRows({5, 2}, 1, [](int x, int y) { return bytesOf({(x + y) % 2}); }), 2);
     },
     [] {
         return indexed({5, 2}, [](int x, int y) { return (x + y) % 2; });
     }},
    {"os2-24-bit.bmp",
     [] {
         return os2Bmp({5, 2}, 24, 0,
                       bmpRows({5, 2}, 24,
                               [](int x, int y) {
                                   const cv::Vec3b pixel = colour(reading(x, y, 5, 16));
                                   return bytesOf({pixel[0], pixel[1], pixel[2]});
                               }),
                       0);
     },
     [] {
         return indexed({5, 2}, [](int x, int y) { return reading(x, y, 5, 16); });
     }},
    // No count of colours: an 8-bit map of all 256.
    {"os2-full-map.bmp",
     [] {
         QByteArray file =
             os2Bmp({5, 2}, 8, 0, bmpRows({5, 2}, 8, [](int x, int y) { return bytesOf({(x + 5 * y) * 20}); }), 256);
         qToLittleEndian(quint32(0), file.data() + 14 + 32);
         return file;
     },
     [] {
         return indexed({5, 2}, [](int x, int y) { return (x + 5 * y) * 20; });
     }},
    // Runs of 8 bits: two of one index, then three as they stand, in each row.
    {"os2-runs.bmp",
     [] {
         const QByteArray rows = bytesOf({2, 7, 0, 3, 1, 2, 3, 0, 0, 0}) + bytesOf({2, 9, 0, 3, 4, 5, 6, 0, 0, 1});
         return os2Bmp({5, 2}, 8, 1, rows, 16);
     },
     [] {
         return indexed({5, 2}, [](int x, int y) {
             const int top[] = {9, 9, 4, 5, 6}, bottom[] = {7, 7, 1, 2, 3};
             return y == 0 ? top[x] : bottom[x];
         });
     }},

    // A JPEG-coded TIFF picture smaller than its one tile.
    {"small-tile.tif",
     [] {
         return jpegTiledTiff({12, 3}, false);
     },
     [] {
         return halves({12, 3});
     }},
    {"small-colour-tile.tif",
     [] {
         return jpegTiledTiff({12, 3}, true);
     },
     [] {
         return halves({12, 3});
     }},
    {"small-colour-strip.tif",
     [] {
         return jpegTiledTiff({16, 3}, true, true);
     },
     [] {
         return halves({16, 3});
     }},
    {"colour-tiles.tif",
     [] {
         return jpegTiledTiff({35, 18}, true);
     },
     [] {
         return halves({35, 18});
     }},
    {"one-pixel-tile.tif",
     [] {
         return jpegTiledTiff({1, 1}, true);
     },
     [] {
         return halves({1, 1});
     }},
};

void PrintTo(const ValidCase& test, std::ostream* out)
{
    *out << test.name;
}

class ValidVariant : public testing::TestWithParam<ValidCase>
{
};

} // namespace

TEST_P(ValidVariant, OpensWithExactlyItsPixels)
{
    const ValidCase& test = GetParam();
    const cv::Mat expected = test.pixels();
    const bool isRadiance = expected.depth() == CV_32F;
    const LoadedPicture loaded =
        PictureFile(fixtures::writeFile(test.name, test.bytes())).load({.eightBit = !isRadiance});
    ASSERT_EQ(loaded.pixels.size(), expected.size());
    ASSERT_EQ(loaded.pixels.type(), expected.type());
    EXPECT_EQ(fixtures::maxDifference(loaded.pixels, expected), 0) << loaded.pixels << "\n" << expected;
}

INSTANTIATE_TEST_SUITE_P(Files, ValidVariant, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ValidCase>& info) {
                             std::string name = info.param.name;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return name;
                         });

// Each reader's branches across sizes about the edges of its bytes, of its passes and of its codings: every file is
// read with exactly the pixels of the picture that it was made from.
TEST(ValidVariant, EverySizeOfEachLayoutOpensWithExactlyItsPixels)
{
    struct Made {
        QString name;
        QByteArray bytes;
        cv::Mat pixels;
    };
    std::vector<Made> files;
    const auto byIndex = [](int width, int colours) {
        return [=](int x, int y) { return reading(x / 2, y, width, colours); }; // pairs of equal pixels, for runs
    };

    for (const int width : {1, 2, 5})
        for (int height = 1; height <= 17; ++height)
            files.push_back({QString("interlaced-%1x%2.gif").arg(width).arg(height), gifFile({width, height}, true),
                             indexed({width, height}, [=](int x, int y) { return reading(x, y, width, 8); })});

    const std::pair<const char*, const char*> kLines[] = {{"-Y", "+X"}, {"-Y", "-X"}, {"+Y", "+X"}, {"+Y", "-X"},
                                                          {"+X", "+Y"}, {"+X", "-Y"}, {"-X", "+Y"}, {"-X", "-Y"}};
    for (const auto& [first, second] : kLines)
        for (const cv::Size size : {cv::Size(1, 1), cv::Size(3, 2), cv::Size(9, 2), cv::Size(2, 9), cv::Size(130, 3)})
            for (const Coding coding : {Coding::Flat, Coding::Runs, Coding::OldRuns}) {
                const int along = first[1] == 'X' ? size.height : size.width;
                if (coding == Coding::Runs && along < 8)
                    continue;
                const auto index = byIndex(size.width, 8);
                files.push_back(
                    {QString("%1%2-%3x%4-%5.hdr").arg(first, second).arg(size.width).arg(size.height).arg(int(coding)),
                     orientedRadiance(first, second, size, index, coding), radiancePixels(size, index)});
            }

    for (const int headerBytes : {16, 20, 36})
        for (const int width : {1, 7})
            for (const int bits : {1, 4, 8, 24}) {
                const cv::Size size(width, 3);
                const auto index = byIndex(width, bits == 1 ? 2 : 16);
                const QByteArray rows = bmpRows(size, bits, [&](int x, int y) {
                    const cv::Vec3b pixel = colour(index(x, y));
                    return bits == 24 ? bytesOf({pixel[0], pixel[1], pixel[2]}) : bytesOf({index(x, y)});
                });
                files.push_back({QString("os2-%1-byte-header-%2-%3.bmp").arg(headerBytes).arg(bits).arg(width),
                                 os2Bmp(size, bits, 0, rows, bits == 24 ? 0 : 1 << std::min(bits, 4), headerBytes),
                                 indexed(size, index)});
            }

    for (const int compression : {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE, COMPRESSION_PACKBITS})
        for (const auto& [samples, bits] : {std::pair{1, 8}, {3, 8}, {3, 16}})
            for (const bool planar : {false, true})
                for (const auto& [size, rowsPerStrip] : {std::pair{cv::Size(5, 3), 0},
                                                         {cv::Size(20, 18), 0},
                                                         {cv::Size(5, 3), 16},
                                                         {cv::Size(9, 10), 4}}) {
                    if (planar && samples == 1)
                        continue;
                    const auto index = byIndex(size.width, 16);
                    cv::Mat pixels = indexed(size, index);
                    if (samples == 1)
                        pixels.forEach<cv::Vec3b>(
                            [](cv::Vec3b& pixel, const int*) { pixel = cv::Vec3b::all(pixel[0]); });
                    files.push_back({QString("c%1-%2x%3-%4-%5x%6-%7.tif")
                                         .arg(compression)
                                         .arg(samples)
                                         .arg(bits)
                                         .arg(planar)
                                         .arg(size.width)
                                         .arg(size.height)
                                         .arg(rowsPerStrip),
                                     losslessTiff(size, samples, bits, compression, planar, rowsPerStrip, index),
                                     pixels});
                }

    for (const int bits : {1, 2, 4, 8})
        for (const int photometric : {PHOTOMETRIC_PALETTE, PHOTOMETRIC_MINISBLACK, PHOTOMETRIC_MINISWHITE})
            for (const cv::Size size : {cv::Size(1, 1), cv::Size(5, 3), cv::Size(17, 18)})
                for (const int compression : {COMPRESSION_NONE, COMPRESSION_LZW}) {
                    if (bits == 8 && photometric != PHOTOMETRIC_PALETTE)
                        continue; // read as other grey is
                    const int levels = std::min(16, 1 << bits);
                    const auto index = byIndex(size.width, levels);
                    cv::Mat pixels = indexed(size, index);
                    if (photometric != PHOTOMETRIC_PALETTE)
                        pixels.forEach<cv::Vec3b>([&](cv::Vec3b& pixel, const int* at) {
                            const int level = index(at[1], at[0]) * 255 / (levels - 1);
                            pixel = cv::Vec3b::all(uchar(photometric == PHOTOMETRIC_MINISWHITE ? 255 - level : level));
                        });
                    files.push_back({QString("narrow-tiles-%1-%2-%3x%4-%5.tif")
                                         .arg(bits)
                                         .arg(photometric)
                                         .arg(size.width)
                                         .arg(size.height)
                                         .arg(compression),
                                     narrowTiledTiff(size, bits, photometric, compression, index), pixels});
                }

    for (int width = 1; width <= 17; ++width) {
        const cv::Size size(width, 2);
        const auto index = byIndex(width, 16);
        const auto inOrder = [=](int x, int y) { return reading(x, y, width, 16); };
        files.push_back(
            {QString("planes-%1.pcx").arg(width), planarPcx(size, (width + 1) / 2 * 2), indexed(size, inOrder)});
        files.push_back(
            {QString("eight-bit-%1.pcx").arg(width), eightBitPcx(size, (width + 1) / 2 * 2), indexed(size, inOrder)});
        files.push_back({QString("bit-planes-%1.pcx").arg(width), bitPlanesPcx(size, index), indexed(size, index)});
        cv::Mat blackAndWhite(size, CV_8UC3);
        blackAndWhite.forEach<cv::Vec3b>(
            [&](cv::Vec3b& pixel, const int* at) { pixel = cv::Vec3b::all(index(at[1], at[0]) % 2 ? 255 : 0); });
        files.push_back({QString("black-and-white-%1.pcx").arg(width),
                         bitPlanesPcx(
                             size, [&](int x, int y) { return index(x, y) % 2; }, 1),
                         blackAndWhite});
        for (const int bits : {1, 4, 8, 24}) {
            const int colours = bits == 24 ? 0 : 1 << std::min(bits, 4);
            const auto os2Index = byIndex(width, bits == 1 ? 2 : 16);
            files.push_back(
                {QString("os2-%1-%2.bmp").arg(bits).arg(width),
                 os2Bmp(size, bits, 0,
                        bmpRows(
                            size, bits,
                            [&](int x, int y) {
                                const cv::Vec3b pixel = colour(os2Index(x, y));
                                return bits == 24 ? bytesOf({pixel[0], pixel[1], pixel[2]}) : bytesOf({os2Index(x, y)});
                            }),
                        colours),
                 indexed(size, os2Index)});
        }
    }

    for (const Made& made : files) {
        const bool isRadiance = made.pixels.depth() == CV_32F;
        const cv::Mat loaded =
            PictureFile(fixtures::writeFile(made.name, made.bytes)).load({.eightBit = !isRadiance}).pixels;
        ASSERT_EQ(loaded.size(), made.pixels.size()) << made.name.toStdString();
        EXPECT_EQ(fixtures::maxDifference(loaded, made.pixels), 0) << made.name.toStdString();
    }
    RecordProperty("files", int(files.size()));
}
