#include "imaging/codec/detail/layout_readers.h"

#include "imaging/codec/detail/banded_readers.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/bmp_runs.h"
#include "imaging/codec/detail/checked_bytes.h"
#include "imaging/codec/detail/header.h"
#include "imaging/core/parallel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <sys/mman.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace imaging::detail {
namespace {

using Reader = CheckedBytes;

/// One colour mask of a BMP file: the field's lowest bit and its width, scaled to 8 bits.
class Mask
{
public:
    explicit Mask(quint32 mask)
        : m_mask(mask), m_shift(mask ? std::countr_zero(mask) : 0),
          m_largest(mask ? (quint64(1) << std::countr_one(mask >> m_shift)) - 1 : 0)
    {
    }

    bool isEmpty() const { return m_mask == 0; }
    uchar operator()(quint32 pixel) const
    {
        if (m_largest == 0)
            return 0;
        const quint64 value = std::min<quint64>((pixel & m_mask) >> m_shift, m_largest);
        return uchar((value * 255 + m_largest / 2) / m_largest);
    }

private:
    quint32 m_mask;
    int m_shift;
    quint64 m_largest;
};

/// Where the pixels of a BMP file of a Windows header lie and how they are stored, as far as the band reader and the
/// reader of colour masks need it.
struct BmpLayout {
    cv::Size size;
    bool isTopFirst = false;
    quint32 bits = 0, compression = 0;
    qint64 pixels = 0, rowBytes = 0;
    /// Of a file of colour masks; an empty alpha mask where it has none.
    Mask red{0}, green{0}, blue{0}, alpha{0};
};

constexpr qint64 kBmpFileHeader = 14, kBmpInfoHeader = 40;
constexpr quint32 kBmpRgb = 0, kBmpRle8 = 1, kBmpRle4 = 2, kBmpMasks = 3, kBmpAlphaMasks = 6;

/// The layout of a BMP file whose header is one of the Windows ones, of 40 bytes or longer; none for another file.
std::optional<BmpLayout> bmpLayout(const Reader& file)
{
    const quint32 header = file.little(kBmpFileHeader, 4);
    // The OS/2 headers give the same compression numbers other meanings.
    const bool isOs2 = header == 64 || (header > 16 && header < kBmpInfoHeader);
    if (!file.startsWith(0, "BM") || header < kBmpInfoHeader || isOs2)
        return std::nullopt;
    BmpLayout layout;
    const qint64 width = qint32(file.little(kBmpFileHeader + 4, 4)),
                 height = qint32(file.little(kBmpFileHeader + 8, 4));
    layout.size =
        cv::Size(int(std::clamp<qint64>(width, 0, INT_MAX)), int(std::min<qint64>(std::abs(height), INT_MAX)));
    layout.isTopFirst = height < 0;
    layout.bits = file.little(kBmpFileHeader + 14, 2);
    layout.compression = file.little(kBmpFileHeader + 16, 4);
    layout.pixels = file.little(10, 4);
    layout.rowBytes = (qint64(layout.size.width) * layout.bits + 31) / 32 * 4;
    if (layout.compression == kBmpMasks || layout.compression == kBmpAlphaMasks) {
        // The masks follow a header of 40 bytes, and are part of the longer ones.
        const qint64 masks = kBmpFileHeader + kBmpInfoHeader;
        const bool hasAlphaMask = layout.compression == kBmpAlphaMasks || header >= 56;
        layout.red = Mask(file.little(masks, 4));
        layout.green = Mask(file.little(masks + 4, 4));
        layout.blue = Mask(file.little(masks + 8, 4));
        layout.alpha = Mask(hasAlphaMask ? file.little(masks + 12, 4) : 0);
    }
    return layout;
}

bool hasColourMasks(const BmpLayout& layout)
{
    return (layout.compression == kBmpMasks || layout.compression == kBmpAlphaMasks) &&
           (layout.bits == 16 || layout.bits == 32);
}

/// Stored row `stored` of a file of colour masks into `to`, of three or four channels; what a cut file leaves out is
/// left as it was. Whether any pixel of the row has some alpha.
bool readMaskedBmpRow(const Reader& file, const BmpLayout& layout, int stored, uchar* to, int channels)
{
    const qint64 row = layout.pixels + stored * layout.rowBytes;
    const int pixelBytes = int(layout.bits / 8);
    bool anyAlpha = false;
    for (int x = 0; x < layout.size.width && file.has(row + qint64(x + 1) * pixelBytes, 0); ++x, to += channels) {
        const quint32 pixel = file.little(row + qint64(x) * pixelBytes, pixelBytes);
        to[0] = layout.blue(pixel);
        to[1] = layout.green(pixel);
        to[2] = layout.red(pixel);
        if (channels == 4) {
            to[3] = layout.alpha(pixel);
            anyAlpha = anyAlpha || to[3] != 0;
        }
    }
    return anyAlpha;
}

/// A BMP file of 16 or 32 bits whose pixels are fields that its masks place: each mask, whatever its bits, gives a
/// channel from its lowest bit, scaled from its width to 8 bits. An alpha mask gives transparency unless every pixel
/// has none at all, as writers that fill no alpha leave it.
std::optional<cv::Mat> readMaskedBmp(const Reader& file)
{
    const std::optional<BmpLayout> layout = bmpLayout(file);
    if (!layout || !hasColourMasks(*layout))
        return std::nullopt;
    if (layout->size.empty() || !isPlausible(layout->size) || layout->pixels < kBmpFileHeader + kBmpInfoHeader ||
        !file.has(layout->pixels, 1))
        return cv::Mat();
    const cv::Size size = layout->size;
    cv::Mat picture = allocatePicture(size, layout->alpha.isEmpty() ? CV_8UC3 : CV_8UC4);
    bool anyAlpha = false;
    // A cut file is black where it ends.
    for (int stored = 0; stored < size.height; ++stored)
        anyAlpha =
            readMaskedBmpRow(file, *layout, stored, picture.ptr(layout->isTopFirst ? stored : size.height - 1 - stored),
                             picture.channels()) ||
            anyAlpha;
    if (picture.channels() == 4 && !anyAlpha)
        picture.forEach<cv::Vec4b>([](cv::Vec4b& pixel, const int*) { pixel[3] = 255; });
    return picture;
}

/// Lets go the pages of the file's bytes from `from` to `to` that lie wholly within them, once read, for a pass over
/// the file before its bands, whose own pages the band readers let go: a helper maps the file it reads. They are paged
/// out rather than dropped, which keeps any memory that is not a file's as it is.
void forgetRead(const Reader& file, qint64 from, qint64 to)
{
    static const auto kPage = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(file.data()) + std::uintptr_t(std::max<qint64>(from, 0));
    const auto end =
        reinterpret_cast<std::uintptr_t>(file.data()) + std::uintptr_t(std::clamp<qint64>(to, 0, file.size()));
    const std::uintptr_t first = (start + kPage - 1) & ~(kPage - 1), last = end & ~(kPage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_PAGEOUT);
}

/// Row `stored` of an uncompressed BMP file of indices or colours into `to`, as the library decodes it and makes it
/// BGR: indices of 1, 4 or 8 bits through the colour map, 16-bit colours of 5 bits each scaled as it scales them,
/// 24-bit colours, and 32-bit ones with their fourth byte as it stands. What the file leaves out reads as zeros.
void readPlainBmpRow(const Reader& file, const BmpLayout& layout, const std::array<cv::Vec3b, 256>& map, int stored,
                     uchar* to)
{
    const qint64 row = layout.pixels + stored * layout.rowBytes;
    const int width = layout.size.width;
    const qint64 rowBytes = (qint64(width) * layout.bits + 7) / 8;
    const uchar* from = file.data() + row;
    std::vector<uchar> held;
    if (!file.has(row, rowBytes)) { // the last row of a cut file
        held.assign(std::size_t(rowBytes), 0);
        for (qint64 at = 0; at < rowBytes; ++at)
            held[std::size_t(at)] = file.at(row + at);
        from = held.data();
    }
    switch (layout.bits) {
    case 1:
    case 4:
    case 8: {
        const int perByte = 8 / int(layout.bits), mask = (1 << layout.bits) - 1;
        auto* pixel = reinterpret_cast<cv::Vec3b*>(to);
        for (int x = 0; x < width; ++x) {
            const int shift = int(layout.bits) * (perByte - 1 - x % perByte);
            pixel[x] = map[std::size_t(from[x / perByte] >> shift & mask)];
        }
        break;
    }
    case 16:
        for (int x = 0; x < width; ++x, to += 3) {
            const quint32 colour = quint32(from[2 * x]) | quint32(from[2 * x + 1]) << 8;
            for (int channel = 0; channel < 3; ++channel)
                to[channel] = uchar((colour >> (5 * channel) & 31) * 255 / 31);
        }
        break;
    default: std::memcpy(to, from, std::size_t(rowBytes)); break;
    }
}

/// The colour map of a BMP file of indices of `bits`, which follows its header of `header` bytes: as many entries as it
/// says, or as the indices can reach. Those that it leaves out are black, as the library leaves them, but for 8-bit
/// indices, where its ramp of greys stands.
std::array<cv::Vec3b, 256> bmpColourMap(const Reader& file, qint64 header, quint32 bits)
{
    std::array<cv::Vec3b, 256> map{};
    const qint64 most = qint64(1) << bits, used = file.little(kBmpFileHeader + 32, 4);
    const qint64 entries = used == 0 || used > most ? most : used;
    for (qint64 entry = 0; entry < most; ++entry)
        for (int channel = 0; channel < 3; ++channel)
            map[std::size_t(entry)][channel] =
                entry < entries ? file.at(kBmpFileHeader + header + entry * 4 + channel) : uchar(bits == 8 ? entry : 0);
    return map;
}

/// The library's decoding of a BMP file coded in runs of 8-bit or 4-bit indices, whose runs the file is given with
/// expanded (asLibraryReadsBmp()), in bands: the runs place their rows from the bottom up, and are walked again for
/// each band of indices of some tens of megabytes, from the first of them up to the band's top, placing only its
/// rows. A run that passes the end of its row is cut there, and pixels that the runs skip over take the first colour;
/// runs that place no pixel at all give no picture.
BandedRead readBmpRunsInBands(const Reader& file, const BmpLayout& layout, qint64 header, const SinkFor& sinkFor)
{
    const cv::Size size = layout.size;
    const bool isFour = layout.compression == kBmpRle4;
    // The runs expanded are indices of 8 bits, a map of four bits counting sixteen colours where it says none.
    const std::array<cv::Vec3b, 256> map = bmpColourMap(file, header, 8);
    constexpr qint64 kIndexBytes = 64 << 20;
    const int indexRows = int(std::clamp<qint64>(kIndexBytes / size.width, 1, size.height));
    cv::Mat indices(indexRows, size.width, CV_8UC1);
    BandSink sink;
    cv::Mat band;
    const auto indexAt = [isFour](uchar value, qint64 nth) -> uchar {
        return isFour ? (nth % 2 == 0 ? value >> 4 : value & 0x0f) : value;
    };
    // The rows of the picture from `top`, stored from `lowest` up to `highest`.
    for (int top = 0; top < size.height; top += indices.rows) {
        const int count = std::min(indices.rows, size.height - top);
        const qint64 lowest = size.height - top - count, highest = size.height - 1 - top;
        indices.setTo(0);
        qint64 placed = 0, reached = 0;
        const auto within = [&size](qint64 x, qint64 run) {
            return std::max<qint64>(std::min(x + run, qint64(size.width)) - x, 0);
        };
        walkBmpRuns(
            file.data(), layout.pixels, file.size(), size.height, isFour,
            [&](qint64 x, qint64 y, qint64 run, uchar value) {
                reached = y;
                placed += within(x, run);
                for (qint64 nth = 0; y >= lowest && y <= highest && nth < within(x, run); ++nth)
                    indices.at<uchar>(int(highest - y), int(x + nth)) = indexAt(value, nth);
            },
            [&](qint64 x, qint64 y, qint64 run, qint64 from) {
                reached = y;
                const qint64 held = within(x, std::min(run, (file.size() - from) * (isFour ? 2 : 1)));
                placed += held;
                for (qint64 nth = 0; y >= lowest && y <= highest && nth < held; ++nth)
                    indices.at<uchar>(int(highest - y), int(x + nth)) =
                        indexAt(file.at(from + (isFour ? nth / 2 : nth)), nth);
            },
            [&] { return reached <= highest; });
        forgetRead(file, layout.pixels, file.size());
        if (top == 0) { // the walk of the top band is the whole walk
            if (placed == 0)
                return BandedRead::Failed;
            sink = sinkFor(size, CV_8UC3);
            if (!sink)
                return BandedRead::NotInBands;
            band = allocatePicture({size.width, std::min(size.height, bandRowsFor(size.width, CV_8UC3))}, CV_8UC3);
        }
        for (int first = 0; first < count; first += band.rows) {
            cv::Mat rows = band.rowRange(0, std::min(band.rows, count - first));
            for (int y = 0; y < rows.rows; ++y) {
                const uchar* from = indices.ptr(first + y);
                auto* to = rows.ptr<cv::Vec3b>(y);
                for (int x = 0; x < size.width; ++x)
                    to[x] = map[from[x]];
            }
            if (!sink(top + first, rows))
                return BandedRead::Failed;
        }
    }
    return BandedRead::Read;
}

/// readMaskedBmp(), or the library's decoding of a BMP file of a Windows header, uncompressed or in runs, in bands.
/// Left to those: the OS/2 headers, and layouts that the library refuses or reads otherwise.
BandedRead readBmpInBands(const Reader& file, const SinkFor& sinkFor)
{
    const std::optional<BmpLayout> layout = bmpLayout(file);
    if (!layout)
        return BandedRead::NotInBands;
    const cv::Size size = layout->size;
    const bool masked = hasColourMasks(*layout);
    const bool plain =
        layout->compression == kBmpRgb && (layout->bits == 1 || layout->bits == 4 || layout->bits == 8 ||
                                           layout->bits == 16 || layout->bits == 24 || layout->bits == 32);
    const qint64 header = file.little(kBmpFileHeader, 4);
    const bool runs = ((layout->compression == kBmpRle8 && layout->bits == 8) ||
                       (layout->compression == kBmpRle4 && layout->bits == 4)) &&
                      !layout->isTopFirst &&
                      (header == 40 || header == 52 || header == 56 || header == 108 || header == 124);
    // The library would read a colour map that reaches past where the runs begin from the runs expanded.
    const qint64 used = file.little(kBmpFileHeader + 32, 4),
                 entries = used == 0 ? (layout->compression == kBmpRle4 ? 16 : 256) : std::min<qint64>(used, 256);
    if (runs && !size.empty() && isPlausible(size) && layout->pixels >= kBmpFileHeader + header + entries * 4 &&
        file.has(layout->pixels, 1))
        return readBmpRunsInBands(file, *layout, header, sinkFor);
    if ((!masked && !plain) || size.empty() || !isPlausible(size) || layout->pixels < kBmpFileHeader + header ||
        !file.has(layout->pixels, 1))
        return BandedRead::NotInBands;
    const qint64 stored = layout->rowBytes * size.height;
    // The library refuses indices that the file does not hold whole, to the padding of the last row.
    if (plain && layout->bits <= 8 && !file.has(layout->pixels, stored))
        return BandedRead::Failed;

    const std::array<cv::Vec3b, 256> map =
        plain && layout->bits <= 8 ? bmpColourMap(file, header, layout->bits) : std::array<cv::Vec3b, 256>{};
    const int type = masked ? (layout->alpha.isEmpty() ? CV_8UC3 : CV_8UC4) : layout->bits == 32 ? CV_8UC4 : CV_8UC3;
    // Transparency is kept only where some pixel has any, which a pass over the pixels tells before the first band.
    bool anyAlpha = type != CV_8UC4 || !masked;
    if (!anyAlpha) {
        std::vector<uchar> row(std::size_t(size.width) * 4);
        for (int top = 0; top < size.height && !anyAlpha; ++top) {
            anyAlpha = readMaskedBmpRow(file, *layout, top, row.data(), 4);
            if (top % 256 == 255)
                forgetRead(file, layout->pixels + (top - 255) * layout->rowBytes,
                           layout->pixels + (top + 1) * layout->rowBytes);
        }
        forgetRead(file, layout->pixels, layout->pixels + stored);
    }

    const BandSink sink = sinkFor(size, type);
    if (!sink)
        return BandedRead::NotInBands;
    cv::Mat band = allocatePicture({size.width, std::min(size.height, bandRowsFor(size.width, type))}, type);
    for (int top = 0; top < size.height; top += band.rows) {
        cv::Mat rows = band.rowRange(0, std::min(band.rows, size.height - top));
        if (masked)
            rows.setTo(0);
        for (int y = 0; y < rows.rows; ++y) {
            const int row = layout->isTopFirst ? top + y : size.height - 1 - (top + y);
            if (masked)
                readMaskedBmpRow(file, *layout, row, rows.ptr(y), rows.channels());
            else
                readPlainBmpRow(file, *layout, map, row, rows.ptr(y));
        }
        if (masked && !anyAlpha)
            rows.forEach<cv::Vec4b>([](cv::Vec4b& pixel, const int*) { pixel[3] = 255; });
        if (!sink(top, rows))
            return BandedRead::Failed;
    }
    return BandedRead::Read;
}

/// A colour of 5, 6 and 5 bits as blue, green, red, each widened by repeating its highest bits.
std::array<int, 3> expanded565(quint32 colour)
{
    const int red = int(colour >> 11 & 31), green = int(colour >> 5 & 63), blue = int(colour & 31);
    return {blue << 3 | blue >> 2, green << 2 | green >> 4, red << 3 | red >> 2};
}

/// The four colours of a block of compressed colours, as blue, green, red and alpha. Blocks of the first kind whose
/// first colour is not the greater have three colours and transparent black.
std::array<cv::Vec4b, 4> blockColours(const Reader& file, qint64 at, bool mayBeTransparent)
{
    const quint32 first = file.little(at, 2), second = file.little(at + 2, 2);
    const std::array<int, 3> a = expanded565(first), b = expanded565(second);
    std::array<cv::Vec4b, 4> colours{};
    const bool hasFour = !mayBeTransparent || first > second;
    for (int channel = 0; channel < 3; ++channel) {
        colours[0][channel] = uchar(a[std::size_t(channel)]);
        colours[1][channel] = uchar(b[std::size_t(channel)]);
        colours[2][channel] = uchar(hasFour ? (2 * a[std::size_t(channel)] + b[std::size_t(channel)]) / 3
                                            : (a[std::size_t(channel)] + b[std::size_t(channel)]) / 2);
        colours[3][channel] = uchar(hasFour ? (a[std::size_t(channel)] + 2 * b[std::size_t(channel)]) / 3 : 0);
    }
    for (int index = 0; index < 4; ++index)
        colours[std::size_t(index)][3] = hasFour || index < 3 ? 255 : 0;
    return colours;
}

/// The 16 alphas of a block of interpolated alpha: two ends, and indices of three bits to eight levels between them.
std::array<uchar, 16> interpolatedAlphas(const Reader& file, qint64 at)
{
    const int first = file.at(at), second = file.at(at + 1);
    std::array<int, 8> levels{first, second};
    for (int index = 2; index < 8; ++index)
        levels[std::size_t(index)] = first > second ? ((8 - index) * first + (index - 1) * second) / 7
                                     : index < 6    ? ((6 - index) * first + (index - 1) * second) / 5
                                     : index == 6   ? 0
                                                    : 255;
    quint64 indices = 0;
    for (int byte = 5; byte >= 0; --byte)
        indices = indices << 8 | file.at(at + 2 + byte);
    std::array<uchar, 16> alphas{};
    for (int pixel = 0; pixel < 16; ++pixel)
        alphas[std::size_t(pixel)] = uchar(levels[std::size_t(indices >> (3 * pixel) & 7)]);
    return alphas;
}

/// A DDS file of blocks of four by four pixels compressed in one of the three common ways. Blocks at the right and
/// bottom edges reach past the picture, whose pixels they hold only in part; a cut file is black where it ends.
std::optional<cv::Mat> readBlockDds(const Reader& file)
{
    constexpr qint64 kHeader = 128, kFourCc = 84;
    constexpr quint32 kHasFourCc = 0x4;
    const quint32 fourCc = file.little(kFourCc, 4);
    const int kind = fourCc == 0x31545844 ? 1 : fourCc == 0x33545844 ? 3 : fourCc == 0x35545844 ? 5 : 0;
    if (!file.startsWith(0, "DDS ") || !(file.little(80, 4) & kHasFourCc) || kind == 0)
        return std::nullopt;
    const cv::Size size(int(std::min<quint32>(file.little(16, 4), INT_MAX)),
                        int(std::min<quint32>(file.little(12, 4), INT_MAX)));
    const qint64 blockBytes = kind == 1 ? 8 : 16;
    if (size.empty() || !isPlausible(size) || !file.has(kHeader, blockBytes))
        return cv::Mat();

    cv::Mat picture = allocatePicture(size, CV_8UC4);
    const int across = (size.width + 3) / 4, down = (size.height + 3) / 4;
    for (int blockY = 0; blockY < down; ++blockY) {
        for (int blockX = 0; blockX < across; ++blockX) {
            const qint64 at = kHeader + (qint64(blockY) * across + blockX) * blockBytes;
            if (!file.has(at, blockBytes))
                return picture;
            const qint64 colourAt = kind == 1 ? at : at + 8;
            const std::array<cv::Vec4b, 4> colours = blockColours(file, colourAt, kind == 1);
            const quint32 indices = file.little(colourAt + 4, 4);
            std::array<uchar, 16> alphas{};
            if (kind == 5)
                alphas = interpolatedAlphas(file, at);
            for (int pixel = 0; pixel < 16; ++pixel) {
                const int x = blockX * 4 + pixel % 4, y = blockY * 4 + pixel / 4;
                if (x >= size.width || y >= size.height)
                    continue;
                cv::Vec4b colour = colours[indices >> (2 * pixel) & 3];
                if (kind == 3)
                    colour[3] = uchar((file.at(at + pixel / 2) >> (pixel % 2 * 4) & 15) * 17);
                else if (kind == 5)
                    colour[3] = alphas[std::size_t(pixel)];
                picture.at<cv::Vec4b>(y, x) = colour;
            }
        }
    }
    return picture;
}

/// A Sun raster of 1-bit or 8-bit indices or grey, or of 24- or 32-bit colours, stored as they stand or in runs; rows
/// are padded to 16 bits, and a 32-bit pixel has a byte of padding before its colours. The colour map, of up to 256
/// entries, holds all its reds, then its greens, then its blues. Without one, a set bit is black and a byte is grey.
/// A cut file is black where it ends.
std::optional<cv::Mat> readSunRaster(const Reader& file)
{
    constexpr qint64 kHeader = 32;
    constexpr quint32 kRuns = 2, kRgb = 3, kNoMap = 0, kRgbMap = 1;
    const quint32 depth = file.big(12, 4), type = file.big(20, 4), mapType = file.big(24, 4),
                  mapLength = file.big(28, 4);
    if (file.big(0, 4) != 0x59a66a95 || (depth != 1 && depth != 8 && depth != 24 && depth != 32) || type > kRgb ||
        (mapType != kNoMap && mapType != kRgbMap))
        return std::nullopt;
    const cv::Size size(int(std::min<quint32>(file.big(4, 4), INT_MAX)),
                        int(std::min<quint32>(file.big(8, 4), INT_MAX)));
    const qint64 pixels = kHeader + mapLength;
    if (size.empty() || !isPlausible(size) || !file.has(pixels, 1))
        return cv::Mat();

    // The rows as they are stored, from runs where they are coded so.
    const qint64 rowBytes = (qint64(size.width) * depth + 15) / 16 * 2;
    const qint64 storedBytes = rowBytes * size.height;
    std::vector<uchar> runs;
    const uchar* stored = file.data() + pixels;
    qint64 held = file.size() - pixels;
    if (type == kRuns) {
        constexpr uchar kEscape = 0x80;
        runs.assign(std::size_t(storedBytes), 0);
        qint64 made = 0;
        for (qint64 at = pixels; file.has(at, 1) && made < storedBytes;) {
            const uchar byte = file.at(at++);
            if (byte != kEscape) {
                runs[std::size_t(made++)] = byte;
            } else if (file.at(at) == 0) { // the escape byte itself
                runs[std::size_t(made++)] = kEscape;
                at += file.has(at, 1) ? 1 : 0;
            } else {
                const qint64 count = std::min<qint64>(file.at(at) + 1, storedBytes - made);
                const uchar value = file.at(at + 1);
                if (!file.has(at, 2))
                    break;
                std::fill_n(runs.begin() + made, count, value);
                made += count;
                at += 2;
            }
        }
        stored = runs.data();
        held = made;
    }

    const bool isRgb = type == kRgb;
    std::array<cv::Vec3b, 256> map{};
    const qint64 entries = std::min<qint64>(mapType == kRgbMap ? mapLength / 3 : 0, 256);
    for (qint64 index = 0; index < 256; ++index) {
        if (entries == 0) {
            const int level = depth == 1 ? (index == 0 ? 255 : 0) : int(index);
            map[std::size_t(index)] = cv::Vec3b::all(uchar(level));
            continue;
        }
        if (index >= entries)
            break;
        for (int channel = 0; channel < 3; ++channel) // blue, green, red from the planes red, green, blue
            map[std::size_t(index)][channel] = file.at(kHeader + (2 - channel) * (mapLength / 3) + index);
    }

    cv::Mat picture = allocatePicture(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y) {
        const qint64 row = y * rowBytes;
        auto* to = picture.ptr<cv::Vec3b>(y);
        for (int x = 0; x < size.width; ++x) {
            if (depth == 1) {
                if (row + x / 8 >= held)
                    return picture;
                to[x] = map[stored[row + x / 8] >> (7 - x % 8) & 1];
                continue;
            }
            if (depth == 8) {
                if (row + x >= held)
                    return picture;
                to[x] = map[stored[row + x]];
                continue;
            }
            const qint64 at = row + qint64(x) * (depth / 8) + (depth == 32 ? 1 : 0);
            if (at + 3 > held)
                return picture;
            for (int channel = 0; channel < 3; ++channel)
                to[x][channel] = stored[at + (isRgb ? 2 - channel : channel)];
        }
    }
    return picture;
}

/// One scan line of a Radiance file from `at`, into `line` of four bytes for each of its pixels. A line of a length
/// that may be coded in runs and that begins 2, 2 holds each channel in turn as runs, of one byte of a count above
/// 128 and one value, or a count of bytes as they stand; any other holds pixels, among which one of 1, 1, 1, n
/// repeats the pixel before it n times, and n counts 256 times more for each run right after another. False when the
/// line is damaged, or cut, which leaves `at` at the end; what it held until then is in `line`.
bool readRadianceLine(const Reader& file, qint64& at, std::vector<uchar>& line, std::array<uchar, 4>& previous)
{
    constexpr qint64 kNarrowest = 8, kWidest = 0x7fff, kRunsAbove = 128, kRunBits = 8, kLongestShift = 32;
    const auto along = qint64(line.size() / 4);
    const auto cut = [&file, &at] {
        at = file.size();
        return false;
    };
    if (along >= kNarrowest && along <= kWidest && file.at(at) == 2 && file.at(at + 1) == 2 &&
        !(file.at(at + 2) & 0x80) && file.has(at, 4)) {
        if ((qint64(file.at(at + 2)) << 8 | file.at(at + 3)) != along)
            return false;
        at += 4;
        for (int channel = 0; channel < 4; ++channel)
            for (qint64 x = 0; x < along;) {
                const qint64 count = file.at(at++);
                const bool isRun = count > kRunsAbove;
                const qint64 length = isRun ? count - kRunsAbove : count;
                if (!file.has(at, isRun ? 1 : length))
                    return cut();
                if (length == 0 || x + length > along)
                    return false;
                // Checked above to lie within the file.
                const uchar* from = file.data() + at;
                uchar* to = line.data() + x * 4 + channel;
                for (qint64 nth = 0; nth < length; ++nth, to += 4)
                    *to = from[isRun ? 0 : nth];
                x += length;
                at += isRun ? 1 : length;
            }
        std::copy_n(line.end() - 4, 4, previous.begin());
        return true;
    }
    qint64 shift = 0;
    for (qint64 x = 0; x < along;) {
        if (!file.has(at, 4))
            return cut();
        const uchar* pixel = file.data() + at;
        at += 4;
        if (pixel[0] == 1 && pixel[1] == 1 && pixel[2] == 1) {
            const qint64 count = std::min(qint64(pixel[3]) << std::min(shift, kLongestShift), along - x);
            for (qint64 nth = 0; nth < count; ++nth, ++x)
                std::copy_n(previous.begin(), 4, line.begin() + x * 4);
            shift += kRunBits;
            continue;
        }
        std::copy_n(pixel, 4, previous.begin());
        std::copy_n(pixel, 4, line.begin() + x * 4);
        ++x;
        shift = 0;
    }
    return true;
}

cv::Vec3f radiancePixel(const uchar* pixel)
{
    static const std::array<float, 256> kScales = [] {
        std::array<float, 256> scales{};
        for (int exponent = 1; exponent < 256; ++exponent)
            scales[std::size_t(exponent)] = std::ldexp(1.0f, exponent - (128 + 8));
        return scales;
    }();
    const float scale = kScales[pixel[3]];
    return {pixel[2] * scale, pixel[1] * scale, pixel[0] * scale};
}

/// A Radiance file of red, green and blue with a shared exponent, whose scan lines may be rows or columns in either
/// direction, turned to stand as its resolution line says. A cut file is black where it ends; a damaged run refuses
/// the file.
std::optional<cv::Mat> readRadiance(const QByteArray& bytes, const Reader& file)
{
    const std::optional<RadianceLayout> layout = radianceLayout(bytes);
    if (!layout || !layout->isRgbe)
        return std::nullopt;
    if (layout->size.empty() || !isPlausible(layout->size))
        return cv::Mat();

    cv::Mat picture = allocatePicture(layout->size, CV_32FC3);
    std::vector<uchar> line(std::size_t(layout->along) * 4);
    std::array<uchar, 4> previous{};
    qint64 at = layout->pixels;
    for (qint64 index = 0; index < layout->lines; ++index) {
        std::ranges::fill(line, 0);
        const bool whole = readRadianceLine(file, at, line, previous);
        if (!whole && file.has(at, 1))
            return cv::Mat();
        const qint64 lineAt = layout->linesRise == layout->linesAreColumns ? index : layout->lines - 1 - index;
        for (qint64 step = 0; step < layout->along; ++step) {
            // +Y runs upwards, and rows are stored from the top.
            const qint64 stepAt = layout->alongRises != layout->linesAreColumns ? step : layout->along - 1 - step;
            const int x = int(layout->linesAreColumns ? lineAt : stepAt),
                      y = int(layout->linesAreColumns ? stepAt : lineAt);
            picture.at<cv::Vec3f>(y, x) = radiancePixel(line.data() + step * 4);
        }
        if (!whole)
            break;
    }
    return picture;
}

/// readRadiance() in bands, of a file whose scan lines are rows. Rows stored from the bottom are found first, each
/// with the pixel that a run at its start repeats, and then read from the top.
BandedRead readRadianceInBands(const QByteArray& bytes, const Reader& file, const SinkFor& sinkFor)
{
    const std::optional<RadianceLayout> layout = radianceLayout(bytes);
    if (!layout || !layout->isRgbe || layout->linesAreColumns || layout->size.empty() || !isPlausible(layout->size))
        return BandedRead::NotInBands;
    const cv::Size size = layout->size;
    const bool fromTheBottom = layout->linesRise;
    std::vector<uchar> line(std::size_t(layout->along) * 4);
    struct LineStart {
        qint64 at;
        std::array<uchar, 4> previous;
    };
    std::vector<LineStart> starts;
    std::array<uchar, 4> previous{};
    qint64 at = layout->pixels;
    for (qint64 index = 0; fromTheBottom && index < layout->lines; ++index) {
        starts.push_back({at, previous});
        const bool whole = readRadianceLine(file, at, line, previous);
        if (!whole && file.has(at, 1))
            return BandedRead::Failed;
        if (!whole)
            break;
    }
    const BandSink sink = sinkFor(size, CV_32FC3);
    if (!sink)
        return BandedRead::NotInBands;

    // The lines of a band are read in turn, and turned into pixels on all cores.
    cv::Mat band = allocatePicture({size.width, std::min(size.height, bandRowsFor(size.width, CV_32FC3))}, CV_32FC3);
    cv::Mat lines(band.rows, size.width * 4, CV_8U);
    at = layout->pixels;
    previous = {};
    bool ended = false;
    for (int top = 0; top < size.height; top += band.rows) {
        cv::Mat rows = band.rowRange(0, std::min(band.rows, size.height - top));
        lines.setTo(0);
        for (int y = 0; y < rows.rows && !ended; ++y) {
            const qint64 index = fromTheBottom ? layout->lines - 1 - (top + y) : top + y;
            if (fromTheBottom && index >= qint64(starts.size()))
                continue;
            if (fromTheBottom)
                std::tie(at, previous) = std::tie(starts[std::size_t(index)].at, starts[std::size_t(index)].previous);
            std::ranges::fill(line, 0);
            const bool whole = readRadianceLine(file, at, line, previous);
            if (!whole && file.has(at, 1))
                return BandedRead::Failed;
            std::ranges::copy(line, lines.ptr(y));
            ended = !whole && !fromTheBottom;
        }
        forEachRow(rows.rows, [&](int y) {
            auto* to = rows.ptr<cv::Vec3f>(y);
            const uchar* from = lines.ptr(y);
            for (qint64 step = 0; step < layout->along; ++step)
                to[layout->alongRises ? step : layout->along - 1 - step] = radiancePixel(from + step * 4);
        });
        if (!sink(top, rows))
            return BandedRead::Failed;
    }
    return BandedRead::Read;
}

/// A PCX file of 8-bit indices with the map of 256 colours at its end, or grey without one; of 8-bit red, green and
/// blue in three planes; of 16 colours or fewer from the header's palette, in two to four planes of one bit, the
/// first holding the lowest bit of each index; or black and white in one plane of one bit. Each row holds each plane in
/// turn, padded to the header's bytes per row, coded as bytes as they stand or in runs, of a byte of 0xC0 and a count,
/// and the value. A cut file is black where it ends.
std::optional<cv::Mat> readPcx(const Reader& file)
{
    constexpr qint64 kHeader = 128, kMap = 769, kPalette = 16;
    constexpr uchar kMapMark = 0x0c, kRunMark = 0xc0;
    const int bits = file.at(3), planes = file.at(65), encoding = file.at(2);
    const bool isIndexed = bits == 8 && planes == 1, isColour = bits == 8 && planes == 3;
    const bool isPlanar = bits == 1 && planes >= 1 && planes <= 4;
    if (file.at(0) != 0x0a || !file.has(0, kHeader) || encoding > 1 || !(isIndexed || isColour || isPlanar))
        return std::nullopt;
    const qint64 width = qint64(file.little(8, 2)) - file.little(4, 2) + 1;
    const qint64 height = qint64(file.little(10, 2)) - file.little(6, 2) + 1;
    const qint64 rowBytes = file.little(66, 2);
    const cv::Size size(int(std::max<qint64>(width, 0)), int(std::max<qint64>(height, 0)));
    if (size.empty() || !isPlausible(size) || rowBytes * 8 < width * bits || !file.has(kHeader, 1))
        return cv::Mat();

    const bool hasMap = isIndexed && file.size() >= kHeader + kMap && file.at(file.size() - kMap) == kMapMark;
    const qint64 end = hasMap ? file.size() - kMap : file.size();
    std::array<cv::Vec3b, 256> colours{};
    for (int index = 0; index < 256; ++index) {
        const qint64 entry = hasMap ? end + 1 + 3 * index : isIndexed ? -1 : kPalette + 3 * (index % 16);
        colours[std::size_t(index)] = entry < 0 ? cv::Vec3b::all(uchar(index))
                                                : cv::Vec3b(file.at(entry + 2), file.at(entry + 1), file.at(entry));
    }
    if (isPlanar && planes == 1) { // black and white, whatever the palette
        colours[0] = cv::Vec3b::all(0);
        colours[1] = cv::Vec3b::all(255);
    }

    cv::Mat picture = allocatePicture(size, CV_8UC3);
    std::vector<uchar> row(std::size_t(rowBytes * planes));
    qint64 at = kHeader, pending = 0;
    uchar value = 0;
    for (int y = 0; y < size.height; ++y) {
        // Runs may go on from one row into the next.
        std::size_t made = 0;
        while (made < row.size()) {
            if (pending > 0) {
                row[made++] = value;
                --pending;
                continue;
            }
            if (at >= end)
                break;
            value = file.at(at++);
            pending = 1;
            if (encoding == 1 && (value & kRunMark) == kRunMark) {
                pending = at < end ? value & ~kRunMark : 0;
                value = file.at(at++);
            }
        }
        if (made < row.size())
            break; // the file ends within this row, which stays black
        auto* to = picture.ptr<cv::Vec3b>(y);
        for (int x = 0; x < size.width; ++x) {
            if (isColour) {
                to[x] = {row[std::size_t(2 * rowBytes + x)], row[std::size_t(rowBytes + x)], row[std::size_t(x)]};
                continue;
            }
            int index = isIndexed ? row[std::size_t(x)] : 0;
            for (int plane = 0; isPlanar && plane < planes; ++plane)
                index |= (row[std::size_t(plane * rowBytes + x / 8)] >> (7 - x % 8) & 1) << plane;
            to[x] = colours[std::size_t(index)];
        }
    }
    return picture;
}

/// A plain bitmap: its width and height as text, then a digit for each pixel, 1 for black, which may run together.
std::optional<cv::Mat> readPlainBitmap(const Reader& file)
{
    if (!file.startsWith(0, "P1"))
        return std::nullopt;
    const auto isSpace = [](uchar byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); };
    qint64 at = 2;
    const auto skipSpace = [&] {
        while (file.has(at, 1) && (isSpace(file.at(at)) || file.at(at) == '#'))
            if (file.at(at++) == '#')
                while (file.has(at, 1) && file.at(at) != '\n' && file.at(at) != '\r')
                    ++at;
    };
    qint64 sides[2] = {};
    for (qint64& side : sides) {
        constexpr int kLongestNumber = 10;
        skipSpace();
        for (int digits = 0; std::isdigit(file.at(at)) && file.has(at, 1); ++at, ++digits) {
            if (digits == kLongestNumber)
                return cv::Mat();
            side = side * 10 + (file.at(at) - '0');
        }
    }
    if (sides[0] <= 0 || sides[1] <= 0 || !isSpace(file.at(at)))
        return cv::Mat();
    const cv::Size size(int(std::min<qint64>(sides[0], INT_MAX)), int(std::min<qint64>(sides[1], INT_MAX)));
    if (!isPlausible(size))
        return cv::Mat();
    cv::Mat picture = allocatePicture(size, CV_8UC3);
    for (qint64 pixel = 0; pixel < qint64(size.width) * size.height; ++pixel) {
        skipSpace();
        const uchar digit = file.at(at++);
        if (digit != '0' && digit != '1')
            return pixel > 0 ? picture : cv::Mat();
        picture.at<cv::Vec3b>(int(pixel / size.width), int(pixel % size.width)) =
            cv::Vec3b::all(digit == '1' ? 0 : 255);
    }
    return picture;
}

/// An indexed PSD file of 8 bits: its colour data is a map of 256 entries, all its reds, then its greens, then its
/// blues, and its first channel holds the indices, as they stand or in runs. The header check has seen that every
/// section and row lies within the file; other layouts the library reads.
std::optional<cv::Mat> readIndexedPsd(const Reader& file)
{
    constexpr qint64 kHeader = 26, kMapBytes = 768;
    constexpr quint32 kIndexed = 2, kRaw = 0, kRunLengths = 1;
    const quint32 version = file.big(4, 2), channels = file.big(12, 2), depth = file.big(22, 2);
    if (!file.startsWith(0, "8BPS") || file.big(24, 2) != kIndexed || depth != 8 || channels < 1 ||
        (version != 1 && version != 2))
        return std::nullopt;
    const cv::Size size(int(std::min<quint32>(file.big(18, 4), INT_MAX)),
                        int(std::min<quint32>(file.big(14, 4), INT_MAX)));
    if (size.empty() || !isPlausible(size) || file.big(kHeader, 4) < kMapBytes)
        return cv::Mat();
    const qint64 map = kHeader + 4;
    qint64 at = kHeader;
    for (const int lengthBytes : {4, 4, version == 2 ? 8 : 4}) { // colours, resources, layers and masks
        const qint64 length = lengthBytes == 8 ? qint64(file.big(at, 4)) << 32 | file.big(at + 4, 4) : file.big(at, 4);
        if (!file.has(at + lengthBytes, length))
            return cv::Mat();
        at += lengthBytes + length;
    }
    const quint32 compression = file.big(at, 2);
    if (compression != kRaw && compression != kRunLengths)
        return std::nullopt;
    at += 2;

    // The first channel's rows hold the indices, as they stand or in runs of PackBits.
    constexpr int kNoOperation = 128;
    const qint64 rowBytes = size.width;
    const int countBytes = version == 2 ? 4 : 2;
    qint64 runs = at + qint64(size.height) * channels * countBytes;
    std::vector<uchar> unpacked(std::size_t(compression == kRunLengths ? rowBytes : 0));
    cv::Mat picture = allocatePicture(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y) {
        const uchar* from = unpacked.data();
        if (compression == kRaw) {
            if (!file.has(at + y * rowBytes, rowBytes))
                break;
            from = file.data() + at + y * rowBytes;
        } else {
            std::fill(unpacked.begin(), unpacked.end(), uchar(0));
            const qint64 end = runs + file.big(at + qint64(y) * countBytes, countBytes);
            for (qint64 made = 0; runs < end && file.has(runs, 1) && made < rowBytes;) {
                const int header = file.at(runs++);
                if (header < kNoOperation) { // bytes as they stand
                    const qint64 count = std::min<qint64>({header + 1, rowBytes - made, file.size() - runs});
                    std::memcpy(unpacked.data() + made, file.data() + runs, std::size_t(std::max<qint64>(count, 0)));
                    made += header + 1;
                    runs += header + 1;
                } else if (header > kNoOperation) { // one byte repeated
                    std::fill_n(unpacked.begin() + made, std::min<qint64>(257 - header, rowBytes - made),
                                file.at(runs++));
                    made += 257 - header;
                }
            }
            runs = end;
        }
        auto* to = picture.ptr<cv::Vec3b>(y);
        for (int x = 0; x < size.width; ++x)
            for (int channel = 0; channel < 3; ++channel) // blue, green, red from the planes red, green, blue
                to[x][channel] = file.at(map + (2 - channel) * 256 + from[x]);
    }
    return picture;
}

/// Where the samples of a PFM file lie, and how; an empty size for a damaged header.
struct PfmLayout {
    cv::Size size;
    int channels = 3;
    bool isLittle = false;
    qint64 samples = 0; ///< where they begin
};

/// A PFM file: "PF" for colour or "Pf" for grey, the width, the height and the scale as text, whose sign gives the
/// byte order (negative for the lowest byte first), then one white space and rows of floats from the bottom up. The
/// scale's size says nothing of the samples. None for another format.
std::optional<PfmLayout> pfmLayout(const Reader& file)
{
    const bool isGrey = file.startsWith(0, "Pf");
    if (!isGrey && !file.startsWith(0, "PF"))
        return std::nullopt;
    const auto isSpace = [](uchar byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); };
    // The width, the height and the scale, with white space and comments between them.
    qint64 at = 2;
    const auto word = [&file, &at, &isSpace] {
        while (file.has(at, 1) && (isSpace(file.at(at)) || file.at(at) == '#'))
            if (file.at(at++) == '#')
                while (file.has(at, 1) && file.at(at) != '\n')
                    ++at;
        const qint64 start = at;
        while (file.has(at, 1) && !isSpace(file.at(at)) && at - start < 32)
            ++at;
        const char* text = reinterpret_cast<const char*>(file.data() + start);
        return std::string_view(text, std::size_t(at - start));
    };
    const auto whole = [](std::string_view text, auto& number) {
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        return !text.empty() && error == std::errc() && stop == text.data() + text.size();
    };
    int width = 0, height = 0;
    double scale = 0;
    if (!whole(word(), width) || !whole(word(), height) || !whole(word(), scale) || scale == 0 || !isSpace(file.at(at)))
        return PfmLayout{};
    const cv::Size size(width, height);
    if (size.empty() || !isPlausible(size))
        return PfmLayout{};
    // The one white space before the samples.
    return PfmLayout{.size = size, .channels = isGrey ? 1 : 3, .isLittle = scale < 0, .samples = at + 1};
}

/// Row `stored` of the file, counted from the bottom as it is stored, into `to`: blue first, grey in all three
/// channels. What a cut file leaves out is left as it was.
void readPfmRow(const Reader& file, const PfmLayout& layout, int stored, cv::Vec3f* to)
{
    qint64 at = layout.samples + qint64(stored) * layout.size.width * layout.channels * 4;
    for (int x = 0; x < layout.size.width; ++x) {
        for (int channel = 0; channel < layout.channels; ++channel, at += 4) {
            if (!file.has(at, 4))
                return;
            const float sample = std::bit_cast<float>(layout.isLittle ? file.little(at, 4) : file.big(at, 4));
            if (layout.channels == 1)
                to[x] = cv::Vec3f::all(sample);
            else
                to[x][2 - channel] = sample;
        }
    }
}

/// A PFM file, its samples given as they stand. A cut file is black where it ends.
std::optional<cv::Mat> readPfm(const Reader& file)
{
    const std::optional<PfmLayout> layout = pfmLayout(file);
    if (!layout || layout->size.empty())
        return layout ? std::optional(cv::Mat()) : std::nullopt;
    cv::Mat picture = allocatePicture(layout->size, CV_32FC3);
    for (int stored = 0; stored < layout->size.height; ++stored)
        readPfmRow(file, *layout, stored, picture.ptr<cv::Vec3f>(layout->size.height - 1 - stored));
    return picture;
}

/// readPfm() in bands.
BandedRead readPfmInBands(const Reader& file, const SinkFor& sinkFor)
{
    const std::optional<PfmLayout> layout = pfmLayout(file);
    if (!layout || layout->size.empty())
        return BandedRead::NotInBands;
    const BandSink sink = sinkFor(layout->size, CV_32FC3);
    if (!sink)
        return BandedRead::NotInBands;
    const cv::Size size = layout->size;
    cv::Mat band = allocatePicture({size.width, std::min(size.height, bandRowsFor(size.width, CV_32FC3))}, CV_32FC3);
    for (int top = 0; top < size.height; top += band.rows) {
        cv::Mat rows = band.rowRange(0, std::min(band.rows, size.height - top));
        rows.setTo(0);
        for (int y = 0; y < rows.rows; ++y)
            readPfmRow(file, *layout, size.height - 1 - (top + y), rows.ptr<cv::Vec3f>(y));
        if (!sink(top, rows))
            return BandedRead::Failed;
    }
    return BandedRead::Read;
}

/// A Targa colour of 5-bit fields in two bytes, blue lowest, each scaled to 8 bits as the library scales those of the
/// 16-bit files that it reads, so that a colour reads alike in each; the top bit says nothing of transparency.
cv::Vec4b fiveBitColour(quint32 value)
{
    cv::Vec4b colour(0, 0, 0, 255);
    for (int channel = 0; channel < 3; ++channel)
        colour[channel] = uchar((value >> (5 * channel) & 31) * 255 / 31);
    return colour;
}

/// A colour-mapped Targa file, or one of colours or grey levels that the library refuses (colours of 15 bits) or reads
/// wrongly (after a colour map that its pixels do not use): its pixels, as they stand or in runs of up to 128 pixels
/// that may cross the ends of rows, are indices of 8 or 16 bits, grey bytes, or colours of two, three or four bytes.
/// The map's entry i stands for index first + i; an entry is blue, green and red (and alpha) bytes, or a colour of two
/// bytes. An index that the map does not hold, and what a cut file leaves out, are black, transparent where the map has
/// alpha. Other layouts the library reads.
std::optional<cv::Mat> readTarga(const Reader& file)
{
    constexpr qint64 kHeader = 18;
    constexpr int kMapped = 1, kColours = 2, kGrey = 3, kRuns = 8, kTopFirst = 0x20, kRightFirst = 0x10;
    const int type = file.at(2), entryBits = file.at(7), pixelBits = file.at(16), descriptor = file.at(17);
    const bool knownEntries = entryBits == 15 || entryBits == 16 || entryBits == 24 || entryBits == 32;
    const bool isMapped =
        (type & ~kRuns) == kMapped && file.at(1) == 1 && knownEntries && (pixelBits == 8 || pixelBits == 16);
    // Colours and grey levels after a map go wrong in the library, as do colours of 15 bits.
    const bool hasUnusedMap = file.at(1) != 0;
    const bool isColours =
        (type & ~kRuns) == kColours &&
        (pixelBits == 15 || (hasUnusedMap && (pixelBits == 16 || pixelBits == 24 || pixelBits == 32)));
    const bool isGrey = (type & ~kRuns) == kGrey && pixelBits == 8 && hasUnusedMap;
    if (!file.has(0, kHeader) || (!isMapped && !isColours && !isGrey))
        return std::nullopt;
    const cv::Size size(int(file.little(12, 2)), int(file.little(14, 2)));
    const qint64 first = file.little(3, 2), entries = file.at(1) ? file.little(5, 2) : 0;
    const qint64 entryBytes = (entryBits + 7) / 8;
    const qint64 mapAt = kHeader + file.at(0), pixelsAt = mapAt + entries * entryBytes;
    if (size.empty() || !isPlausible(size) || !file.has(pixelsAt, 0))
        return cv::Mat();

    const bool hasAlpha = isMapped ? entryBits == 32 : pixelBits == 32;
    std::vector<cv::Vec4b> map(std::size_t(isMapped ? first + entries : 0), cv::Vec4b(0, 0, 0, 0));
    for (qint64 entry = 0; isMapped && entry < entries; ++entry) {
        const qint64 at = mapAt + entry * entryBytes;
        map[std::size_t(first + entry)] = entryBytes == 2 ? fiveBitColour(file.little(at, 2))
                                                          : cv::Vec4b(file.at(at), file.at(at + 1), file.at(at + 2),
                                                                      uchar(hasAlpha ? file.at(at + 3) : 255));
    }
    const auto colourOf = [&map, isMapped, pixelBits](quint32 value) { // an index, a grey level or a colour
        if (isMapped)
            return value < map.size() ? map[value] : cv::Vec4b(0, 0, 0, 0);
        if (pixelBits == 8)
            return cv::Vec4b(uchar(value), uchar(value), uchar(value), 255);
        if (pixelBits <= 16)
            return fiveBitColour(value);
        return cv::Vec4b(uchar(value), uchar(value >> 8), uchar(value >> 16),
                         uchar(pixelBits == 32 ? value >> 24 : 255));
    };

    cv::Mat picture = allocatePicture(size, hasAlpha ? CV_8UC4 : CV_8UC3);
    const int pixelBytes = (pixelBits + 7) / 8;
    const qint64 count = size.area();
    const auto place = [&](qint64 pixel, cv::Vec4b colour) {
        const int stored = int(pixel / size.width), column = int(pixel % size.width);
        const int y = descriptor & kTopFirst ? stored : size.height - 1 - stored;
        const int x = descriptor & kRightFirst ? size.width - 1 - column : column;
        uchar* to = picture.ptr(y) + qint64(x) * picture.channels();
        for (int channel = 0; channel < picture.channels(); ++channel)
            to[channel] = colour[channel];
    };
    qint64 at = pixelsAt;
    for (qint64 pixel = 0; pixel < count;) {
        if (!(type & kRuns)) {
            if (!file.has(at, pixelBytes))
                break;
            place(pixel++, colourOf(file.little(at, pixelBytes)));
            at += pixelBytes;
            continue;
        }
        if (!file.has(at, 1 + pixelBytes))
            break;
        const int header = file.at(at++);
        const qint64 length = std::min<qint64>((header & 0x7f) + 1, count - pixel);
        if (header & 0x80) { // one pixel repeated
            const cv::Vec4b colour = colourOf(file.little(at, pixelBytes));
            at += pixelBytes;
            for (qint64 index = 0; index < length; ++index)
                place(pixel++, colour);
        } else { // pixels as they stand
            for (qint64 index = 0; index < length && file.has(at, pixelBytes); ++index, at += pixelBytes)
                place(pixel++, colourOf(file.little(at, pixelBytes)));
        }
    }
    return picture;
}

} // namespace

BandedRead readOwnLayoutInBands(const QByteArray& file, FREE_IMAGE_FORMAT format, const SinkFor& sinkFor)
{
    const Reader reader(file);
    switch (format) {
    case FIF_HDR: return readRadianceInBands(file, reader, sinkFor);
    case FIF_PFM: return readPfmInBands(reader, sinkFor);
    case FIF_BMP: return readBmpInBands(reader, sinkFor);
    default: return BandedRead::NotInBands;
    }
}

std::optional<cv::Mat> readOwnLayout(const QByteArray& file, FREE_IMAGE_FORMAT format)
{
    const Reader reader(file);
    switch (format) {
    case FIF_BMP: return readMaskedBmp(reader);
    case FIF_DDS: return readBlockDds(reader);
    case FIF_RAS: return readSunRaster(reader);
    case FIF_HDR: return readRadiance(file, reader);
    case FIF_PCX: return readPcx(reader);
    case FIF_PBM: return readPlainBitmap(reader);
    case FIF_PSD: return readIndexedPsd(reader);
    case FIF_PFM: return readPfm(reader);
    case FIF_TARGA: return readTarga(reader);
    default: return std::nullopt;
    }
}

} // namespace imaging::detail
