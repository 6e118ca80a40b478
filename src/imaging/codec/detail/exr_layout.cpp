#include "imaging/codec/detail/exr_layout.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

namespace imaging::detail {
namespace {

using Bytes = CheckedBytes;

constexpr quint32 kMagic = 20000630, kTiled = 0x200, kLongNames = 0x400, kDeep = 0x800, kMultiPart = 0x1000;

/// Counts past this are taken as this, which no file holds; two of them add up without overflow.
constexpr qint64 kMost = qint64(1) << 61;

qint64 times(qint64 a, qint64 b)
{
    return a <= 0 || b <= 0 ? 0 : a > kMost / b ? kMost : a * b;
}

/// Walks cut short after this many steps when the import is cancelled.
constexpr qint64 kStepsBetweenChecks = 4096;

bool cancelled(const std::atomic<bool>* abort, qint64 step)
{
    return abort && step % kStepsBetweenChecks == 0 && *abort;
}

/// The least share of what its chunks need that a cut file holds, as for the other formats.
constexpr qint64 kLeastShare = 16;

struct Channel {
    qint64 bytes = 0; ///< of a sample
    qint64 xSampling = 1, ySampling = 1;
};

enum class Levels { One, Mipmap, Ripmap };

/// What the header of one part says of the layout of its pixels.
struct Part {
    qint64 left = 0, top = 0, right = -1, bottom = -1;
    qint64 windowAt = -1; ///< where the value of the data window lies
    bool hasChannels = false;
    std::vector<Channel> channels;
    int compression = -1;
    bool tiled = false, deep = false, hasTiles = false;
    qint64 tileWidth = 0, tileHeight = 0;
    Levels levels = Levels::One;
    bool roundsUp = false;
    qint64 chunkCount = -1; ///< as a multi-part header states it

    qint64 width() const { return right - left + 1; }
    qint64 height() const { return bottom - top + 1; }

    /// The bytes of the samples of `width` x `height` pixels, rounded down.
    qint64 bytesOf(qint64 width, qint64 height) const
    {
        qint64 bytes = 0;
        for (const Channel& channel : channels)
            bytes = std::min(
                kMost, bytes + times(times(width / channel.xSampling, height / channel.ySampling), channel.bytes));
        return bytes;
    }
};

struct Layout {
    std::vector<Part> parts;
    bool isMultiPart = false;
    qint64 tables = 0; ///< where the tables of chunks begin
};

/// The rows of a chunk of a scan-line part for each coding, none for a coding that the library does not know.
constexpr int kRowsOfCompression[] = {1, 1, 1, 16, 32, 16, 32, 32, 32, 256};

/// The least bytes that a coding makes of so many bytes of samples, at its best: as they are; in runs of at most 128
/// bytes of two bytes each; deflated, which makes at most 258 bytes of a code of two bits; Huffman codes of a bit
/// for runs of 256 samples of two bytes, with a margin; three bytes of a float deflated; a block of 16 half samples
/// in 3 bytes; quantised blocks of 64 pixels whose coefficients are coded in runs and deflated, with a margin.
qint64 leastCoded(int compression, qint64 bytes)
{
    constexpr qint64 kDeflate = 258 * 8 / 2;
    switch (compression) {
    case 0: return bytes;
    case 1: return bytes / 64;
    case 2:
    case 3: return bytes / kDeflate;
    case 4: return bytes / 1024;
    case 5: return bytes / 4 * 3 / kDeflate;
    case 6:
    case 7: return bytes / 32 * 3;
    default: return bytes / (kDeflate * 128);
    }
}

/// floor or ceiling of log2.
int log2Of(qint64 side, bool roundsUp)
{
    int log = 0;
    while ((qint64(1) << (log + 1)) <= side)
        ++log;
    return roundsUp && (qint64(1) << log) < side ? log + 1 : log;
}

qint64 levelSide(qint64 side, int level, bool roundsUp)
{
    const qint64 reduced = roundsUp ? (side + (qint64(1) << level) - 1) >> level : side >> level;
    return std::max<qint64>(reduced, 1);
}

/// Whether the tiles of a part may be decoded for its picture: the library decodes whole tiles, each on a thread of
/// its own, and one far larger than the picture that it holds asks of a file of a kilobyte for more memory than any
/// file of that picture needs.
bool isFittingTile(const Part& part)
{
    constexpr qint64 kRoomyTile = qint64(1) << 20; // pixels, of a tile of 1024 by 1024
    const qint64 area =
        part.width() > INT_MAX || part.height() > INT_MAX ? LLONG_MAX / 2 : part.width() * part.height();
    return part.tileWidth * part.tileHeight <= std::max(kRoomyTile, 2 * area);
}

/// The sizes of the levels of a tiled part, in the order of its table.
std::vector<std::pair<qint64, qint64>> levelSizes(const Part& part)
{
    std::vector<std::pair<qint64, qint64>> sizes;
    const qint64 width = part.width(), height = part.height();
    if (part.levels == Levels::One) {
        sizes.emplace_back(width, height);
    } else if (part.levels == Levels::Mipmap) {
        const int count = log2Of(std::max(width, height), part.roundsUp) + 1;
        for (int level = 0; level < count; ++level)
            sizes.emplace_back(levelSide(width, level, part.roundsUp), levelSide(height, level, part.roundsUp));
    } else {
        const int across = log2Of(width, part.roundsUp) + 1, down = log2Of(height, part.roundsUp) + 1;
        for (int y = 0; y < down; ++y)
            for (int x = 0; x < across; ++x)
                sizes.emplace_back(levelSide(width, x, part.roundsUp), levelSide(height, y, part.roundsUp));
    }
    return sizes;
}

qint64 ceilDivided(qint64 a, qint64 b)
{
    return a / b + (a % b ? 1 : 0);
}

/// The chunks that a part's table names.
qint64 chunksOf(const Part& part)
{
    if (!part.tiled)
        return ceilDivided(part.height(), kRowsOfCompression[part.compression]);
    qint64 count = 0;
    for (const auto& [width, height] : levelSizes(part))
        count =
            std::min(kMost, count + times(ceilDivided(width, part.tileWidth), ceilDivided(height, part.tileHeight)));
    return count;
}

/// Calls `slot(width, height)` for the pixels of each chunk of the part's table, in its order, while it answers true.
template <typename Slot>
bool forEachSlot(const Part& part, Slot&& slot)
{
    if (!part.tiled) {
        const qint64 rows = kRowsOfCompression[part.compression];
        for (qint64 top = 0; top < part.height(); top += rows)
            if (!slot(part.width(), std::min(rows, part.height() - top)))
                return false;
        return true;
    }
    for (const auto& [width, height] : levelSizes(part))
        for (qint64 y = 0; y < height; y += part.tileHeight)
            for (qint64 x = 0; x < width; x += part.tileWidth)
                if (!slot(std::min(part.tileWidth, width - x), std::min(part.tileHeight, height - y)))
                    return false;
    return true;
}

bool readChannels(const Bytes& file, qint64 at, qint64 end, qint64 longestName, Part& part)
{
    constexpr qint64 kChannelFields = 16;
    constexpr qint64 kSampleBytes[] = {4, 2, 4};
    while (at < end && file.at(at) != 0) {
        const qint64 name = file.textLength(at, longestName);
        const qint64 fields = at + name + 1;
        const quint32 type = file.little(fields, 4);
        const auto xSampling = qint32(file.little(fields + 8, 4)), ySampling = qint32(file.little(fields + 12, 4));
        if (name <= 0 || fields + kChannelFields > end || type > 2 || xSampling < 1 || ySampling < 1)
            return false;
        part.channels.push_back({.bytes = kSampleBytes[type], .xSampling = xSampling, .ySampling = ySampling});
        at = fields + kChannelFields;
    }
    return !part.channels.empty() && at == end - 1;
}

/// Reads the headers, checking every attribute against the end of the file.
std::optional<Layout> readHeaders(const Bytes& file, const std::atomic<bool>* abort)
{
    if (file.little(0, 4) != kMagic || (file.little(4, 4) & 0xff) != 2)
        return std::nullopt;
    const quint32 flags = file.little(4, 4);
    const qint64 longestName = flags & kLongNames ? 255 : 31;

    Layout layout;
    layout.isMultiPart = flags & kMultiPart;
    qint64 at = 8, step = 0;
    while (true) {
        if (file.at(at) == 0 && file.has(at, 1)) { // the empty header that ends the parts of a multi-part file
            if (!layout.isMultiPart || layout.parts.empty())
                return std::nullopt;
            ++at;
            break;
        }
        Part part;
        part.tiled = !layout.isMultiPart && (flags & kTiled);
        part.deep = !layout.isMultiPart && (flags & kDeep);
        while (true) {
            if (!file.has(at, 1) || cancelled(abort, ++step))
                return std::nullopt;
            if (file.at(at) == 0) {
                ++at;
                break;
            }
            const qint64 nameLength = file.textLength(at, longestName);
            const qint64 type = at + nameLength + 1;
            const qint64 typeLength = nameLength > 0 ? file.textLength(type, longestName) : -1;
            const qint64 value = type + typeLength + 5;
            if (typeLength <= 0 || !file.has(value - 4, 4))
                return std::nullopt;
            const qint64 length = qint32(file.little(value - 4, 4));
            if (length < 0 || !file.has(value, length))
                return std::nullopt;
            const auto is = [&](const char* name) {
                return file.startsWith(at, name) && nameLength == qint64(std::strlen(name));
            };
            const auto valueIs = [&](const char* text) {
                const auto textLength = qint64(std::strlen(text));
                return (length == textLength || (length == textLength + 1 && file.at(value + textLength) == 0)) &&
                       file.startsWith(value, text);
            };

            if (is("dataWindow")) {
                if (!file.startsWith(type, "box2i") || length != 16)
                    return std::nullopt;
                part.left = qint32(file.little(value, 4));
                part.top = qint32(file.little(value + 4, 4));
                part.right = qint32(file.little(value + 8, 4));
                part.bottom = qint32(file.little(value + 12, 4));
                part.windowAt = value;
            } else if (is("channels")) {
                if (!file.startsWith(type, "chlist") || !readChannels(file, value, value + length, longestName, part))
                    return std::nullopt;
                part.hasChannels = true;
            } else if (is("compression")) {
                part.compression = length == 1 ? file.at(value) : -1;
            } else if (is("tiles")) {
                constexpr int kRoundingModes = 2, kLevelModes = 3;
                const qint64 width = file.little(value, 4), height = file.little(value + 4, 4);
                const int mode = file.at(value + 8);
                if (length != 9 || width < 1 || height < 1 || width > INT_MAX || height > INT_MAX ||
                    (mode & 15) >= kLevelModes || mode >> 4 >= kRoundingModes)
                    return std::nullopt;
                part.tileWidth = width;
                part.tileHeight = height;
                part.levels = Levels(mode & 15);
                part.roundsUp = mode >> 4;
                part.hasTiles = true;
            } else if (is("type") && layout.isMultiPart) {
                part.tiled = valueIs("tiledimage") || valueIs("deeptile");
                part.deep = valueIs("deepscanline") || valueIs("deeptile");
                if (!part.tiled && !part.deep && !valueIs("scanlineimage"))
                    return std::nullopt;
            } else if (is("chunkCount") && layout.isMultiPart) {
                part.chunkCount = length == 4 ? qint32(file.little(value, 4)) : -1;
                if (part.chunkCount < 0)
                    return std::nullopt;
            }
            at = value + length;
        }
        const bool knownCoding = part.compression >= 0 && part.compression < int(std::size(kRowsOfCompression));
        if (part.windowAt < 0 || part.width() <= 0 || part.height() <= 0 || (!part.hasChannels && !part.deep) ||
            !knownCoding || (part.tiled && !part.hasTiles) || (part.tiled && !isFittingTile(part)))
            return std::nullopt;
        layout.parts.push_back(std::move(part));
        if (!layout.isMultiPart)
            break;
    }
    layout.tables = at;
    return layout;
}

/// A number of 64 bits, which is negative from 2^63 on.
qint64 wideAt(const Bytes& file, qint64 at)
{
    return qint64(quint64(file.little(at, 4)) | quint64(file.little(at + 4, 4)) << 32);
}

/// The bytes of the header of a chunk, before its data.
qint64 chunkHeaderBytes(const Part& part, bool isMultiPart)
{
    const qint64 place = part.tiled ? 16 : 4, sizes = part.deep ? 3 * 8 : 4;
    return (isMultiPart ? 4 : 0) + place + sizes;
}

/// Calls `chunk(part, offset, pixelBytes)` for each chunk that the tables name, part by part; false when a table does
/// not fit in the file, or `chunk` answers false.
template <typename Chunk>
bool forEachChunk(const Bytes& file, const Layout& layout, const std::atomic<bool>* abort, Chunk&& chunk)
{
    qint64 table = layout.tables, step = 0;
    for (const Part& part : layout.parts) {
        const qint64 count = chunksOf(part);
        if ((layout.isMultiPart && part.chunkCount != count) || !file.has(table, times(count, 8)))
            return false;
        const bool walked = forEachSlot(part, [&](qint64 width, qint64 height) {
            if (cancelled(abort, ++step))
                return false;
            const qint64 offset = wideAt(file, table);
            table += 8;
            return chunk(part, offset, part.bytesOf(width, height));
        });
        if (!walked)
            return false;
    }
    return true;
}

/// Where the chunks begin, past the tables of every part.
qint64 tablesEnd(const Layout& layout)
{
    qint64 end = layout.tables;
    for (const Part& part : layout.parts)
        end = std::min(kMost, end + times(chunksOf(part), 8));
    return end;
}

/// The offset of each chunk lies within the file past the tables, or is taken as a chunk that the file, cut short,
/// no longer holds.
bool holdsItsChunks(const Bytes& file, const Layout& layout, const std::atomic<bool>* abort)
{
    const qint64 chunks = tablesEnd(layout);
    qint64 taken = 0, held = 0, least = 0;
    const bool walked = forEachChunk(file, layout, abort, [&](const Part& part, qint64 offset, qint64 pixelBytes) {
        const qint64 needed = part.deep ? 0 : leastCoded(part.compression, pixelBytes);
        least = std::min(kMost, least + needed);
        const qint64 header = chunkHeaderBytes(part, layout.isMultiPart);
        if (offset < chunks || !file.has(offset, header))
            return true;
        // A deep chunk gives the bytes of its table of samples and of its samples, then what they unpack to.
        const qint64 sizes = offset + header - (part.deep ? 24 : 4);
        const qint64 data = part.deep ? wideAt(file, sizes) : qint64(qint32(file.little(sizes, 4)));
        const qint64 extra = part.deep ? wideAt(file, sizes + 8) : 0;
        if (data < 0 || extra < 0 || data > kMost || extra > kMost)
            return false;
        const qint64 length = std::min(kMost, data + extra);
        const qint64 present = std::min(length, file.size() - offset - header);
        // A whole chunk codes all its pixels, and chunks may not share their bytes.
        if (present == length && length < needed)
            return false;
        taken += header + present;
        held += present;
        return taken <= file.size() - chunks;
    });
    return walked && held >= least / kLeastShare;
}

} // namespace

cv::Size exrSize(const CheckedBytes& file, const std::atomic<bool>* abort)
{
    const std::optional<Layout> layout = readHeaders(file, abort);
    if (!layout || !holdsItsChunks(file, *layout, abort))
        return {};
    const Part& first = layout->parts.front();
    return {int(std::min<qint64>(first.width(), INT_MAX)), int(std::min<qint64>(first.height(), INT_MAX))};
}

int exrBlockRows(int compression)
{
    return compression >= 0 && compression < int(std::size(kRowsOfCompression)) ? kRowsOfCompression[compression] : 0;
}

QByteArray exrForLibrary(const QByteArray& bytes)
{
    const Bytes file(bytes);
    const std::optional<Layout> layout = readHeaders(file, nullptr);
    if (!layout || layout->parts.front().top >= 0)
        return bytes;
    const Part& first = layout->parts.front();
    const qint64 top = first.top;
    if (first.height() > INT_MAX)
        return bytes;
    QByteArray moved(bytes.constData(), bytes.size());
    const auto write = [&moved](qint64 at, qint64 number) { qToLittleEndian(qint32(number), moved.data() + at); };
    write(first.windowAt + 4, 0);
    write(first.windowAt + 12, first.bottom - top);
    if (first.tiled)
        return moved;
    // The chunks of scan lines name their first row, which the library checks.
    const qint64 place = layout->isMultiPart ? 4 : 0, chunks = tablesEnd(*layout);
    forEachChunk(file, *layout, nullptr, [&](const Part& part, qint64 offset, qint64) {
        if (&part != &first)
            return false;
        if (offset >= chunks && file.has(offset + place, 4)) {
            const qint64 row = qint32(file.little(offset + place, 4)) - top;
            if (row <= INT_MAX)
                write(offset + place, row);
        }
        return true;
    });
    return moved;
}

} // namespace imaging::detail
