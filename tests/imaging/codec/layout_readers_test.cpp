// Valid pictures of the kinds that reach the editor by their content (dropped, or named in a pipeline file), each made
// here from bytes, read as the editor reads them and compared with exactly the pixels that they hold.
#include "imaging/codec/picture_file.h"
#include "support/byte_fields.h"
#include "support/fixtures.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace imaging;
using fixtures::little16, fixtures::big16, fixtures::big32, fixtures::bytesOf;

namespace {

/// The colour of entry `index` of the maps below, as blue, green, red: none is grey, and each differs.
cv::Vec3b entryColour(int index)
{
    return {uchar(index * 7 + 3), uchar(255 - index), uchar(index * 13 + 40)};
}

/// A picture of `size` whose pixel at (x, y) is `colour(x, y)`.
cv::Mat pictureOf(cv::Size size, int type, const std::function<cv::Scalar(int, int)>& colour)
{
    cv::Mat picture(size, type);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            for (int channel = 0; channel < picture.channels(); ++channel) {
                const double value = colour(x, y)[channel];
                if (picture.depth() == CV_32F)
                    picture.ptr<float>(y)[x * picture.channels() + channel] = float(value);
                else
                    picture.ptr(y)[x * picture.channels() + channel] = uchar(value);
            }
    return picture;
}

cv::Scalar scalarOf(cv::Vec3b colour, int alpha = 255)
{
    return {double(colour[0]), double(colour[1]), double(colour[2]), double(alpha)};
}

// PSD: a header, the sections of colour data, resources and layers, then each channel's rows as they stand or in runs.

QByteArray psdFile(cv::Size size, int channels, int depth, int mode, const QByteArray& colourData,
                   const QByteArray& imageData)
{
    return "8BPS" + big16(1) + QByteArray(6, '\0') + big16(channels) + big32(size.height) + big32(size.width) +
           big16(depth) + big16(mode) + big32(colourData.size()) + colourData + big32(0) + big32(0) + imageData;
}

/// Rows of bytes coded in runs: each as literal packets of 128 bytes at most, a row of one value as one repeat.
QByteArray psdRuns(const std::vector<QByteArray>& rows)
{
    QByteArray counts, runs;
    for (const QByteArray& row : rows) {
        QByteArray coded;
        if (row.count(row.at(0)) == row.size() && row.size() > 1) {
            coded = char(257 - row.size()) + row.left(1);
        } else {
            for (qsizetype at = 0; at < row.size(); at += 128)
                coded += char(std::min<qsizetype>(128, row.size() - at) - 1) + row.mid(at, 128);
        }
        counts += big16(int(coded.size()));
        runs += coded;
    }
    return big16(1) + counts + runs;
}

/// The 768 bytes of a map of 256 colours: its reds, then its greens, then its blues.
QByteArray psdMap()
{
    QByteArray map(768, '\0');
    for (int index = 0; index < 256; ++index)
        for (int channel = 0; channel < 3; ++channel)
            map[(2 - channel) * 256 + index] = char(entryColour(index)[channel]);
    return map;
}

int psdIndex(int x, int y)
{
    return (x * 37 + y * 101 + 5) % 256;
}

QByteArray indexedPsd(cv::Size size, bool runs)
{
    std::vector<QByteArray> rows;
    for (int y = 0; y < size.height; ++y) {
        QByteArray row;
        for (int x = 0; x < size.width; ++x)
            row += char(psdIndex(x, y));
        rows.push_back(row);
    }
    QByteArray data;
    if (runs)
        data = psdRuns(rows);
    else
        for (const QByteArray& row : rows)
            data += row;
    return psdFile(size, 1, 8, 2, psdMap(), runs ? data : big16(0) + data);
}

// PFM: a text header whose scale is negative for little-endian samples, then rows of floats from the bottom up.

float pfmSample(int x, int y, int channel)
{
    return float(x) * 0.5f + float(y) * 8.0f + float(channel) * 0.125f + 0.0625f;
}

QByteArray pfmFile(cv::Size size, bool grey, bool littleEndian)
{
    QByteArray file = QByteArray(grey ? "Pf\n" : "PF\n") + QByteArray::number(size.width) + ' ' +
                      QByteArray::number(size.height) + (littleEndian ? "\n-1.0\n" : "\n1.0\n");
    for (int y = size.height - 1; y >= 0; --y)
        for (int x = 0; x < size.width; ++x)
            for (int channel = 0; channel < (grey ? 1 : 3); ++channel) {
                QByteArray sample(4, '\0');
                const quint32 bits = std::bit_cast<quint32>(pfmSample(x, y, channel));
                if (littleEndian)
                    qToLittleEndian(bits, sample.data());
                else
                    qToBigEndian(bits, sample.data());
                file += sample;
            }
    return file;
}

cv::Mat pfmPixels(cv::Size size, bool grey)
{
    return pictureOf(size, CV_32FC3, [grey](int x, int y) {
        // Blue first; a grey file gives its one sample to all three.
        return grey ? cv::Scalar::all(pfmSample(x, y, 0))
                    : cv::Scalar(pfmSample(x, y, 2), pfmSample(x, y, 1), pfmSample(x, y, 0));
    });
}

// Targa: colour-mapped pictures, whose map's entry i stands for index first + i.

struct TargaMap {
    int first = 0;
    int entries = 8;
    int entryBits = 24;
};

/// Entry `index` of a map as the file stores it: blue, green, red (and alpha) bytes, or 5-5-5 in two bytes with the
/// attribute bit set on every other entry.
QByteArray targaEntry(int index, int entryBits)
{
    const cv::Vec3b colour = entryColour(index);
    if (entryBits == 15 || entryBits == 16) {
        const int value = (colour[2] >> 3) << 10 | (colour[1] >> 3) << 5 | colour[0] >> 3;
        return little16(value | (entryBits == 16 && index % 2 ? 0x8000 : 0));
    }
    QByteArray entry = bytesOf({colour[0], colour[1], colour[2]});
    return entryBits == 32 ? entry + char(index * 30 % 256) : entry;
}

/// What an entry's colour reads as: a 5-bit field is scaled to 8 bits, rounded down.
cv::Vec3b targaColour(int index, int entryBits)
{
    cv::Vec3b colour = entryColour(index);
    if (entryBits == 15 || entryBits == 16)
        for (int channel = 0; channel < 3; ++channel)
            colour[channel] = uchar((colour[channel] >> 3) * 255 / 31);
    return colour;
}

/// The indices of a picture: every entry of the map and, at the corners, indices before it and past it.
int targaIndex(cv::Size size, const TargaMap& map, int x, int y)
{
    if (x == 0 && y == 0)
        return map.first + map.entries; // past the map
    if (x == size.width - 1 && y == size.height - 1)
        return map.first > 0 ? map.first - 1 : map.first + map.entries + 1;
    return map.first + (x + y * size.width) % map.entries;
}

/// The pixels of a Targa file, each of its bytes: as they stand, or in packets of up to 128 pixels that repeat one
/// pixel or hold them as they stand, which may cross the end of a row.
QByteArray targaPackets(const std::vector<QByteArray>& pixels, bool runs)
{
    QByteArray coded;
    for (std::size_t at = 0; at < pixels.size();) {
        std::size_t length = 1;
        if (!runs) {
            coded += pixels[at++];
        } else if (at + 1 < pixels.size() && pixels[at] == pixels[at + 1]) {
            while (at + length < pixels.size() && pixels[at + length] == pixels[at] && length < 128)
                ++length;
            coded += char(0x80 | (length - 1)) + pixels[at];
            at += length;
        } else {
            while (at + length < pixels.size() && length < 128 &&
                   (at + length + 1 >= pixels.size() || pixels[at + length] != pixels[at + length + 1]))
                ++length;
            coded += char(length - 1);
            for (std::size_t index = 0; index < length; ++index)
                coded += pixels[at + index];
            at += length;
        }
    }
    return coded;
}

/// A Targa header of no identification; rows from the top when `descriptor` says so (0x20), columns from the right
/// when it says so (0x10).
QByteArray targaHeader(int type, cv::Size size, const TargaMap& map, bool hasMap, int pixelBits, int descriptor)
{
    return bytesOf({0, hasMap, type}) + little16(map.first) + little16(hasMap ? map.entries : 0) +
           char(hasMap ? map.entryBits : 0) + little16(0) + little16(0) + little16(size.width) + little16(size.height) +
           char(pixelBits) + char(descriptor);
}

/// A colour-mapped Targa file, coded in runs (type 9) or not (type 1).
QByteArray targaFile(int type, cv::Size size, const TargaMap& map, int indexBits, int descriptor)
{
    QByteArray file = targaHeader(type, size, map, true, indexBits, descriptor);
    for (int index = 0; index < map.entries; ++index)
        file += targaEntry(map.first + index, map.entryBits);
    std::vector<QByteArray> indices;
    for (int stored = 0; stored < size.height; ++stored) {
        const int y = descriptor & 0x20 ? stored : size.height - 1 - stored;
        for (int column = 0; column < size.width; ++column) {
            const int index = targaIndex(size, map, descriptor & 0x10 ? size.width - 1 - column : column, y);
            indices.push_back(indexBits == 8 ? QByteArray(1, char(index)) : little16(index));
        }
    }
    return file + targaPackets(indices, type == 9);
}

cv::Mat targaPixels(cv::Size size, const TargaMap& map)
{
    const bool hasAlpha = map.entryBits == 32;
    return pictureOf(size, hasAlpha ? CV_8UC4 : CV_8UC3, [&](int x, int y) {
        const int entry = targaIndex(size, map, x, y) - map.first;
        if (entry < 0 || entry >= map.entries)
            return cv::Scalar(0, 0, 0, 0); // no colour at all
        return scalarOf(targaColour(map.first + entry, map.entryBits), (map.first + entry) * 30 % 256);
    });
}

/// Grey levels that include those below the number of entries of the maps below, which are no indices.
int greyLevel(int x, int y)
{
    return (x / 3 + y) * 7 % 256;
}

/// A Targa file of colours (type 2, or 10 in runs) or grey levels (3, or 11), the pixels of each three columns of a
/// row alike, top row first; after an identification and a colour map of 16-bit entries that its pixels do not use,
/// where it has one.
QByteArray targaColours(int type, cv::Size size, int pixelBits, bool hasMap)
{
    const TargaMap map{.entries = 3, .entryBits = 16};
    const QByteArray identification = hasMap ? "shot" : "";
    QByteArray file = targaHeader(type, size, map, hasMap, pixelBits, 0x20) + identification;
    file[0] = char(identification.size());
    for (int index = 0; hasMap && index < map.entries; ++index)
        file += targaEntry(index, map.entryBits);
    std::vector<QByteArray> pixels;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const cv::Vec3b colour = entryColour(x / 3 + y);
            pixels.push_back(pixelBits == 8    ? QByteArray(1, char(greyLevel(x, y)))
                             : pixelBits == 24 ? bytesOf({colour[0], colour[1], colour[2]})
                                               : targaEntry(x / 3 + y, 15));
        }
    return file + targaPackets(pixels, type >= 9);
}

cv::Mat targaColourPixels(cv::Size size, int pixelBits)
{
    return pictureOf(size, CV_8UC3, [pixelBits](int x, int y) {
        return pixelBits == 8 ? cv::Scalar::all(greyLevel(x, y)) : scalarOf(targaColour(x / 3 + y, pixelBits));
    });
}

// Sun raster of one bit a pixel, rows padded to 16 bits: without a map a set bit is black, with one it is entry 1.

bool sunBit(int x, int y)
{
    return (x * 3 + y * 5) % 7 < 3;
}

QByteArray sunRaster1(cv::Size size, bool runs, bool withMap)
{
    QByteArray rows;
    for (int y = 0; y < size.height; ++y) {
        QByteArray row((size.width + 15) / 16 * 2, '\0');
        for (int x = 0; x < size.width; ++x)
            if (sunBit(x, y))
                row[x / 8] = char(uchar(row[x / 8]) | 0x80 >> x % 8);
        rows += row;
    }
    QByteArray stored = rows;
    if (runs) {
        // Runs of three or more of a byte, and the byte of the escape itself, as that coding writes them.
        stored.clear();
        for (qsizetype at = 0; at < rows.size();) {
            qsizetype length = 1;
            while (at + length < rows.size() && rows[at + length] == rows[at] && length < 256)
                ++length;
            if (length >= 3)
                stored += bytesOf({0x80, int(length - 1)}) + rows[at];
            else if (uchar(rows[at]) == 0x80)
                stored += bytesOf({0x80, 0}), length = 1;
            else
                stored += rows.mid(at, length);
            at += length;
        }
    }
    const QByteArray map = withMap ? bytesOf({200, 10, 150, 20, 100, 30}) : QByteArray();
    return big32(0x59a66a95) + big32(size.width) + big32(size.height) + big32(1) + big32(stored.size()) +
           big32(runs ? 2 : 1) + big32(withMap ? 1 : 0) + big32(map.size()) + map + stored;
}

cv::Mat sunRaster1Pixels(cv::Size size, bool withMap)
{
    return pictureOf(size, CV_8UC3, [withMap](int x, int y) {
        // The map's entries, blue first: 0 is (150, 100, 200) as red, green, blue is listed reds first.
        if (withMap)
            return sunBit(x, y) ? cv::Scalar(30, 20, 10) : cv::Scalar(100, 150, 200);
        return sunBit(x, y) ? cv::Scalar::all(0) : cv::Scalar::all(255);
    });
}

struct LayoutCase {
    const char* name; ///< also the file's name; its suffix is that of its format
    std::function<QByteArray()> bytes;
    std::function<cv::Mat()> pixels;
    bool knownByContent = true; ///< false where only the suffix tells the format, as for Targa files of 15 bits
};

LayoutCase indexedPsdCase(const char* name, cv::Size size, bool runs)
{
    return {
        name, [=] { return indexedPsd(size, runs); },
        [=] { return pictureOf(size, CV_8UC3, [](int x, int y) { return scalarOf(entryColour(psdIndex(x, y))); }); }};
}

LayoutCase pfmCase(const char* name, cv::Size size, bool grey, bool littleEndian)
{
    return {name, [=] { return pfmFile(size, grey, littleEndian); }, [=] { return pfmPixels(size, grey); }};
}

LayoutCase mappedTargaCase(const char* name, int type, cv::Size size, TargaMap map, int indexBits, int descriptor)
{
    return {name, [=] { return targaFile(type, size, map, indexBits, descriptor); },
            [=] { return targaPixels(size, map); }};
}

LayoutCase targaColoursCase(const char* name, int type, cv::Size size, int pixelBits, bool hasMap,
                            bool knownByContent = true)
{
    return {name, [=] { return targaColours(type, size, pixelBits, hasMap); },
            [=] { return targaColourPixels(size, pixelBits); }, knownByContent};
}

LayoutCase sunRasterCase(const char* name, cv::Size size, bool runs, bool withMap)
{
    return {name, [=] { return sunRaster1(size, runs, withMap); }, [=] { return sunRaster1Pixels(size, withMap); }};
}

const LayoutCase kCases[] = {
    indexedPsdCase("indexed.psd", {5, 3}, false),
    indexedPsdCase("indexed-runs.psd", {200, 3}, true),

    pfmCase("little-endian.pfm", {5, 3}, false, true),
    pfmCase("big-endian.pfm", {5, 3}, false, false),
    pfmCase("grey.pfm", {3, 4}, true, true),

    mappedTargaCase("map-from-5.tga", 1, {5, 3}, {.first = 5}, 8, 0x20),
    mappedTargaCase("map-from-5-bottom-up.tga", 1, {5, 3}, {.first = 5}, 8, 0),
    mappedTargaCase("map-from-5-right-to-left.tga", 1, {5, 3}, {.first = 5}, 8, 0x30),
    mappedTargaCase("map-15-bit.tga", 1, {5, 3}, {.entryBits = 15}, 8, 0x20),
    mappedTargaCase("map-16-bit-from-3.tga", 1, {5, 3}, {.first = 3, .entryBits = 16}, 8, 0),
    mappedTargaCase("map-15-bit-runs.tga", 9, {7, 5}, {.first = 2, .entries = 3, .entryBits = 15}, 8, 0),
    mappedTargaCase("map-24-bit-runs.tga", 9, {300, 2}, {.entries = 2}, 8, 0x20),
    mappedTargaCase("map-32-bit.tga", 1, {5, 3}, {.first = 1, .entryBits = 32}, 8, 0x28),
    mappedTargaCase("map-of-300-16-bit-indices.tga", 9, {20, 20}, {.first = 40, .entries = 300}, 16, 0),
    targaColoursCase("colours-15-bit.tga", 2, {7, 3}, 15, false, false),
    targaColoursCase("colours-15-bit-runs.tga", 10, {7, 3}, 15, false, false),
    targaColoursCase("colours-after-unused-map.tga", 2, {7, 3}, 24, true),
    targaColoursCase("grey-after-unused-map-runs.tga", 11, {130, 2}, 8, true),

    sunRasterCase("mono.ras", {5, 3}, false, false),
    sunRasterCase("mono-wide.ras", {37, 4}, false, false),
    sunRasterCase("mono-runs.ras", {300, 3}, true, false),
    sunRasterCase("mono-map.ras", {9, 2}, false, true),
};

void PrintTo(const LayoutCase& test, std::ostream* out)
{
    *out << test.name;
}

/// The samples of a small picture, for a failure to show.
std::string shown(const cv::Mat& picture)
{
    std::ostringstream text;
    if (picture.total() <= 64)
        text << picture;
    return text.str();
}

class LayoutReader : public testing::TestWithParam<LayoutCase>
{
};

} // namespace

TEST_P(LayoutReader, GivesExactlyThePixelsOfTheFile)
{
    const LayoutCase& test = GetParam();
    const QByteArray bytes = test.bytes();
    const cv::Mat expected = test.pixels();
    // Named as it was saved, and under the suffix of a kind that the window takes, as a dropped file may be: its
    // content tells its kind.
    for (const QString& name : {QString(test.name), QString("dropped-") + test.name + ".png"}) {
        if (!test.knownByContent && name.endsWith(".png"))
            continue;
        SCOPED_TRACE(name.toStdString());
        const LoadedPicture loaded = PictureFile(fixtures::writeFile(name, bytes)).load({.keepAlpha = true});
        ASSERT_EQ(loaded.pixels.type(), expected.type());
        ASSERT_EQ(loaded.pixels.size(), expected.size());
        EXPECT_EQ(fixtures::maxDifference(loaded.pixels, expected), 0) << shown(loaded.pixels) << "\n"
                                                                       << shown(expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LayoutReader, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             std::string name = info.param.name;
                             std::ranges::replace_if(
                                 name, [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return name;
                         });

TEST(CutTarga, IsRefusedWithinItsMapAndBlackAfterItsLastPixel)
{
    // Fifteen indices of which no two neighbours are alike, so one packet as they stand.
    const TargaMap map{.first = 5, .entryBits = 15};
    const QByteArray whole = targaFile(9, {5, 3}, map, 8, 0x20);
    const qsizetype pixels = 18 + map.entries * 2;
    ASSERT_EQ(whole.size(), pixels + 1 + 15);

    EXPECT_TRUE(PictureFile(fixtures::writeFile("cut-map.tga", whole.left(pixels - 3))).load({}).pixels.empty());

    const LoadedPicture cut = PictureFile(fixtures::writeFile("cut-runs.tga", whole.left(pixels + 1 + 7))).load({});
    cv::Mat expected = targaPixels({5, 3}, map);
    expected(cv::Rect(2, 1, 3, 1)).setTo(cv::Scalar::all(0));
    expected.row(2).setTo(cv::Scalar::all(0));
    ASSERT_EQ(cut.pixels.size(), expected.size());
    EXPECT_EQ(fixtures::maxDifference(cut.pixels, expected), 0) << shown(cut.pixels) << "\n" << shown(expected);
}
