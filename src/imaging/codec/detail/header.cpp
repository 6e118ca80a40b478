#include "imaging/codec/detail/header.h"

#include "imaging/codec/detail/bmp_runs.h"
#include "imaging/codec/detail/checked_bytes.h"
#include "imaging/codec/detail/exr_layout.h"

#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace imaging::detail {
namespace {

using Bytes = CheckedBytes;

/// The size of sides counted in any width. A side that is not positive makes the size empty, and one too long for an
/// int is kept as long as an int can be, which no check lets through.
cv::Size sized(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return {};
    return {int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX))};
}

/// Whether the sides are short enough for the bytes of their pixels to be counted without overflow. Longer ones are
/// answered as they are, and no check of plausibility lets them through.
bool isCountable(qint64 width, qint64 height)
{
    constexpr qint64 kLongestCounted = 1 << 20;
    return width <= kLongestCounted && height <= kLongestCounted;
}

/// The least share of its pixels that a cut photo holds, below which a file holds nothing of the picture it claims.
constexpr qint64 kLeastShare = 16;

/// Walks cut short after this many steps when the import is cancelled, so that no file of tiny parts holds it up.
constexpr int kStepsBetweenChecks = 4096;

bool cancelled(const std::atomic<bool>* abort, qint64 step)
{
    return abort && step % kStepsBetweenChecks == 0 && *abort;
}

/// The offset of the first frame header of a JPEG file, -1 when the file has none before its first scan. Stray bytes
/// between the segments are passed over, as the decoder passes over them.
qint64 jpegFrame(const Bytes& file, const std::atomic<bool>* abort)
{
    if (file.big(0, 2) != 0xFFD8)
        return -1;
    qint64 at = 2;
    for (qint64 step = 1;
         (at = nextJpegMarker(file.data(), file.size(), at)) >= 0 && file.has(at, 4) && !cancelled(abort, step);
         ++step) {
        const uchar code = file.at(at + 1);
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) { // markers without a length
            at += 2;
            continue;
        }
        if (code == 0xD8 || code == 0xD9 || code == 0xDA)
            return -1;
        const bool isFrame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (isFrame)
            return at;
        const quint32 length = file.big(at + 2, 2);
        if (length < 2)
            return -1;
        at += 2 + length;
    }
    return -1;
}

/// Whether coded data follows the header of the first scan after the frame header at `frame`. Without any, the
/// decoder makes a picture of nothing but grey.
bool hasScanData(const Bytes& file, qint64 frame, const std::atomic<bool>* abort)
{
    qint64 at = frame;
    for (qint64 step = 1;
         (at = nextJpegMarker(file.data(), file.size(), at)) >= 0 && file.has(at, 4) && !cancelled(abort, step);
         ++step) {
        const uchar code = file.at(at + 1);
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) {
            at += 2;
            continue;
        }
        if (code == 0xD8 || code == 0xD9)
            return false;
        const quint32 length = file.big(at + 2, 2);
        if (length < 2)
            return false;
        at += 2 + length;
        // Data begins with a byte of its own, or with a byte 0xFF that is stuffed with a zero.
        if (code == 0xDA)
            return file.has(at, 1) && (file.at(at) != 0xFF || (file.has(at, 2) && file.at(at + 1) == 0));
    }
    return false;
}

cv::Size jpegSize(const Bytes& file, const std::atomic<bool>* abort)
{
    // A frame header: length, precision, height, width, components.
    const qint64 frame = jpegFrame(file, abort);
    if (frame < 0 || !file.has(frame, 10) || file.big(frame + 2, 2) < 8 || !hasScanData(file, frame, abort))
        return {};
    return sized(file.big(frame + 7, 2), file.big(frame + 5, 2));
}

cv::Size pngSize(const Bytes& file)
{
    if (!file.startsWith(0, "\x89PNG\r\n\x1a\n") || file.big(8, 4) != 13 || !file.startsWith(12, "IHDR") ||
        !file.has(16, 13))
        return {};
    return sized(file.big(16, 4), file.big(20, 4));
}

/// The size of the first frame: the library cannot read only the header of a GIF.
cv::Size gifSize(const Bytes& file, const std::atomic<bool>* abort)
{
    constexpr qint64 kScreenFlags = 10, kHeaderSize = 13, kFrameHeaderSize = 10;
    if (!file.startsWith(0, "GIF8") || !file.has(0, kHeaderSize))
        return {};
    const int flags = file.at(kScreenFlags);
    qint64 at = kHeaderSize + (flags & 0x80 ? 3 * (2 << (flags & 7)) : 0);
    qint64 step = 0;
    while (file.at(at) == '!') { // extensions, each a chain of sub-blocks
        at += 2;
        while (const int length = file.at(at++)) {
            if (cancelled(abort, ++step))
                return {};
            at += length;
        }
    }
    if (file.at(at) != ',' || !file.has(at, kFrameHeaderSize))
        return {};
    // The frame's own colours, the width of its first codes, and the first block of them, which must not be empty.
    const int frameFlags = file.at(at + 9);
    const qint64 codes = at + kFrameHeaderSize + (frameFlags & 0x80 ? 3 * (2 << (frameFlags & 7)) : 0);
    constexpr int kWidestCode = 12;
    const int codeBits = file.at(codes);
    if (codeBits < 1 || codeBits >= kWidestCode || file.at(codes + 1) == 0 || !file.has(codes + 2, 1))
        return {};
    return sized(file.little(at + 5, 2), file.little(at + 7, 2));
}

/// The header sizes that writers have used: the core one, the OS/2 one of any length up to its whole, the one that
/// most writers use, the two that add colour masks, and those of the fourth and fifth versions.
bool isBmpHeaderSize(quint32 header)
{
    return header == 12 || (header >= 16 && header <= 64) || header == 108 || header == 124;
}

/// Whether the runs of a BMP file, from `at`, place enough pixels within a picture of `size`. Runs place none at all
/// in a file that yields no picture. A picture of up to 16 MP, the size of a photo, may leave most of itself to the
/// moves and early ends of rows and of the picture that drawings and sprites use, and costs little; a larger one must
/// place at least a sixteenth of its pixels with its runs and packets, as a cut photo does, since a move of four
/// bytes skips 255 rows and two bytes end the picture, and a few kilobytes could otherwise claim gigabytes.
bool placesEnoughRuns(const Bytes& file, qint64 at, cv::Size size, bool isFour, const std::atomic<bool>* abort)
{
    constexpr qint64 kMostLeftUnplaced = qint64(1) << 24;
    qint64 placed = 0;
    const auto within = [&size](qint64 x, qint64 y, qint64 count) {
        return y < size.height ? std::max<qint64>(std::min<qint64>(x + count, size.width) - x, 0) : 0;
    };
    const bool walked = walkBmpRuns(
        file.data(), at, file.size(), size.height, isFour,
        [&](qint64 x, qint64 y, qint64 count, uchar) { placed += within(x, y, count); },
        [&](qint64 x, qint64 y, qint64 count, qint64 from) {
            const qint64 held = (file.size() - from) * (isFour ? 2 : 1);
            placed += within(x, y, std::min(count, held));
        },
        [abort] { return !(abort && *abort); });
    const qint64 area = qint64(size.width) * size.height;
    return walked && placed > 0 && (area <= kMostLeftUnplaced || placed >= area / kLeastShare);
}

/// The size, when the file holds the pixels that its header places and describes: a file cut off after its header,
/// or whose pixels would lie past its end, decodes to a picture of nothing but black.
cv::Size bmpSize(const Bytes& file, const std::atomic<bool>* abort)
{
    constexpr quint32 kCoreHeader = 12, kRgb = 0, kRle8 = 1, kRle4 = 2, kMasks = 3, kAlphaMasks = 6;
    if (!file.startsWith(0, "BM") || !file.has(14, 4))
        return {};
    const quint32 header = file.little(14, 4);
    if (!isBmpHeaderSize(header) || !file.has(14, header))
        return {};
    const bool isCore = header == kCoreHeader;
    // Rows stored top first have a negative height.
    const qint64 width = isCore ? qint64(file.little(18, 2)) : qint64(qint32(file.little(18, 4)));
    const qint64 height = isCore ? qint64(file.little(20, 2)) : qint64(qint32(file.little(22, 4)));
    const quint32 bits = file.little(isCore ? 24 : 28, 2);
    const quint32 compression = header >= 20 ? file.little(30, 4) : kRgb;
    const qint64 pixels = file.little(10, 4);
    if (pixels < 14 + header || pixels >= file.size() || width <= 0 || height == 0)
        return {};
    if (!isCountable(width, std::abs(height)))
        return sized(width, std::abs(height));

    const bool isOs2 = header == 64 || (header > 16 && header < 40);
    if (compression == kRgb || ((compression == kMasks || compression == kAlphaMasks) && !isOs2)) {
        const qint64 rowBytes = (width * bits + 31) / 32 * 4, lastRow = (width * bits + 7) / 8;
        if (bits == 0 || !file.has(pixels, rowBytes * (std::abs(height) - 1) + lastRow))
            return {};
    } else if ((compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4 && !isOs2)) {
        return {};
    } else if ((compression == kRle8 || compression == kRle4) &&
               !placesEnoughRuns(file, pixels, sized(width, std::abs(height)), compression == kRle4, abort)) {
        return {};
    }
    return sized(width, std::abs(height));
}

/// The first directory's width and length; none for BigTIFF, which the reader itself measures.
std::optional<cv::Size> tiffSize(const Bytes& file)
{
    constexpr quint32 kWidth = 256, kLength = 257, kShort = 3, kLong = 4, kEntrySize = 12;
    const bool little = file.startsWith(0, "II");
    if (!little && !file.startsWith(0, "MM"))
        return cv::Size();
    const auto number = [&](qint64 at, int width) { return little ? file.little(at, width) : file.big(at, width); };
    if (number(2, 2) == 43)
        return std::nullopt;
    if (number(2, 2) != 42)
        return cv::Size();

    const qint64 directory = number(4, 4);
    const qint64 count = number(directory, 2);
    if (!file.has(directory, 2 + count * kEntrySize))
        return cv::Size();
    qint64 sides[2] = {};
    for (qint64 entry = directory + 2; entry < directory + 2 + count * kEntrySize; entry += kEntrySize) {
        const quint32 tag = number(entry, 2), type = number(entry + 2, 2);
        if ((tag == kWidth || tag == kLength) && (type == kShort || type == kLong) && number(entry + 4, 4) == 1)
            sides[tag - kWidth] = number(entry + 8, type == kShort ? 2 : 4);
    }
    return sized(sides[0], sides[1]);
}

/// The depth of the first picture of a TIFF file: its bits per sample and its sample format (3 for floating point).
int tiffDepth(const Bytes& file)
{
    constexpr quint32 kBitsPerSample = 258, kSampleFormat = 339, kShort = 3, kEntrySize = 12, kFloat = 3;
    const bool little = file.startsWith(0, "II");
    const auto number = [&](qint64 at, int width) { return little ? file.little(at, width) : file.big(at, width); };
    if ((!little && !file.startsWith(0, "MM")) || number(2, 2) != 42)
        return CV_16U;
    const qint64 directory = number(4, 4);
    const qint64 count = number(directory, 2);
    if (!file.has(directory, 2 + count * kEntrySize))
        return CV_16U;
    qint64 bits = 1, format = 1;
    for (qint64 entry = directory + 2; entry < directory + 2 + count * kEntrySize; entry += kEntrySize) {
        const quint32 tag = number(entry, 2), type = number(entry + 2, 2);
        if ((tag != kBitsPerSample && tag != kSampleFormat) || type != kShort)
            continue;
        // Up to two values stand in the entry itself, more where it points.
        const qint64 values = number(entry + 4, 4);
        const qint64 at = values <= 2 ? entry + 8 : number(entry + 8, 4);
        if (!file.has(at, 2))
            return CV_16U;
        (tag == kBitsPerSample ? bits : format) = number(at, 2);
    }
    return format == kFloat || bits > 16 ? CV_32F : bits > 8 ? CV_16U : CV_8U;
}

/// A Radiance file: lines of settings, an empty line, then the axes and their lengths, slowest first ("-Y 2 +X 4").
cv::Size radianceSize(const Bytes&, const QByteArray& bytes)
{
    const std::optional<RadianceLayout> layout = radianceLayout(bytes);
    return layout ? layout->size : cv::Size();
}

/// The netpbm formats and PFM: a magic word, then the width, the height and, but for bitmaps, the largest sample or
/// the scale as text, with comments between; then the samples, which must all be there, in binary or as text.
cv::Size textHeaderSize(const Bytes& file, const std::atomic<bool>* abort)
{
    const uchar kind = file.at(1);
    const bool isFloat = kind == 'F' || kind == 'f', isBitmap = kind == '1' || kind == '4';
    if (!isFloat && (kind < '1' || kind > '6'))
        return {};
    const auto isSpace = [](uchar byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); };
    qint64 at = 2, numbers[3] = {};
    const int count = isBitmap ? 2 : 3;
    for (int index = 0; index < count; ++index) {
        while (true) {
            const uchar byte = file.at(at);
            if (byte == '#')
                while (file.has(at, 1) && file.at(at) != '\n')
                    ++at;
            else if (isSpace(byte))
                ++at;
            else
                break;
        }
        if (index == 2 && isFloat) { // the scale, whose sign gives the byte order
            const qint64 start = at;
            while (file.has(at, 1) && !isSpace(file.at(at)) && at - start < 32)
                ++at;
            if (at == start)
                return {};
            numbers[2] = 1;
            continue;
        }
        if (!std::isdigit(file.at(at)))
            return {};
        for (int digits = 1; std::isdigit(file.at(at)); ++at, ++digits) {
            if (digits > 10)
                return {};
            numbers[index] = numbers[index] * 10 + (file.at(at) - '0');
        }
    }
    const cv::Size size = sized(numbers[0], numbers[1]);
    if (size.empty() || (!isBitmap && (numbers[2] < 1 || numbers[2] > 65535)) || !isSpace(file.at(at)))
        return {};
    if (!isCountable(size.width, size.height))
        return size;
    ++at; // the one white space before the samples

    const qint64 channels = kind == '3' || kind == '6' || kind == 'F' ? 3 : 1;
    const qint64 samples = qint64(size.width) * size.height * channels;
    if (kind >= '4' || isFloat) {
        const qint64 sampleBytes = isFloat ? 4 : numbers[2] > 255 ? 2 : 1;
        const qint64 bytes = kind == '4' ? (size.width + 7) / 8 * qint64(size.height) : samples * sampleBytes;
        return file.has(at, bytes) ? size : cv::Size();
    }
    // Samples written as text are counted; those of a bitmap may run together.
    qint64 found = 0;
    for (qint64 step = 0; found < samples && file.has(at, 1); ++step, ++at) {
        if (cancelled(abort, step))
            return {};
        if (std::isdigit(file.at(at)) && (kind == '1' || !std::isdigit(file.at(at - 1))))
            ++found;
    }
    return found == samples ? size : cv::Size();
}

/// The size of an uncompressed Targa file that holds its pixels, or of a compressed one that holds at least one.
cv::Size targaSize(const Bytes& file)
{
    constexpr qint64 kHeader = 18;
    if (!file.has(0, kHeader))
        return {};
    const quint32 type = file.at(2), bits = file.at(16), mapEntryBits = file.at(7);
    const qint64 pixels = kHeader + file.at(0) + (file.at(1) ? file.little(5, 2) * qint64((mapEntryBits + 7) / 8) : 0);
    const cv::Size size = sized(file.little(12, 2), file.little(14, 2));
    if (size.empty() || bits == 0 || bits > 32)
        return {};
    const bool isCompressed = type >= 9 && type <= 11;
    if (!isCompressed && (type < 1 || type > 3))
        return {};
    // A compressed picture holds at least one packet: its count and one pixel.
    const qint64 pixelBytes = (bits + 7) / 8;
    const qint64 bytes = isCompressed ? 1 + pixelBytes : qint64(size.width) * size.height * pixelBytes;
    return file.has(pixels, bytes) ? size : cv::Size();
}

/// Whether the runs of a row of a PSD file, of `length` bytes from `at`, end where the row does and make no more than
/// `rowBytes`: the library's reader copies a run that crosses the end of its row with a length that is negative.
bool isPsdRow(const Bytes& file, qint64 at, qint64 length, qint64 rowBytes)
{
    constexpr int kNoOperation = 128;
    const qint64 end = at + length;
    qint64 made = 0;
    while (at < end && made <= rowBytes) {
        const int header = file.at(at++);
        if (header < kNoOperation) { // bytes as they stand
            at += header + 1;
            made += header + 1;
        } else if (header > kNoOperation) { // one byte repeated
            ++at;
            made += 257 - header;
        }
    }
    return at == end && made <= rowBytes;
}

/// A PSD file, whose sections must each lie within it, and whose picture data must be all there: its reader
/// believes the lengths and copies past the end of what it holds.
cv::Size psdSize(const Bytes& file, const std::atomic<bool>* abort)
{
    constexpr qint64 kHeader = 26;
    constexpr quint32 kRaw = 0, kRunLengths = 1;
    if (!file.startsWith(0, "8BPS") || !file.has(0, kHeader))
        return {};
    const quint32 version = file.big(4, 2), channels = file.big(12, 2), depth = file.big(22, 2);
    const cv::Size size = sized(file.big(18, 4), file.big(14, 4));
    if ((version != 1 && version != 2) || channels < 1 || channels > 56 || size.empty() ||
        (depth != 1 && depth != 8 && depth != 16 && depth != 32))
        return {};
    if (!isCountable(size.width, size.height))
        return size;
    qint64 at = kHeader;
    for (const int lengthBytes : {4, 4, version == 2 ? 8 : 4}) { // colours, resources, layers and masks
        const qint64 length = lengthBytes == 8 ? qint64(file.big(at, 4)) << 32 | file.big(at + 4, 4) : file.big(at, 4);
        if (!file.has(at, lengthBytes) || !file.has(at + lengthBytes, length))
            return {};
        at += lengthBytes + length;
    }
    const quint32 compression = file.big(at, 2);
    at += 2;
    const qint64 rows = qint64(size.height) * channels;
    if (compression == kRaw)
        return file.has(at, (qint64(size.width) * depth + 7) / 8 * rows) ? size : cv::Size();
    if (compression != kRunLengths)
        return file.has(at, 1) ? size : cv::Size(); // compressed as the library alone knows
    const int countBytes = version == 2 ? 4 : 2;
    if (!file.has(at, rows * countBytes))
        return {};
    qint64 data = 0;
    for (qint64 row = 0; row < rows; ++row)
        data += file.big(at + row * countBytes, countBytes);
    // Rows of no bytes at all leave the reader's rows as they were.
    if (data <= 0 || !file.has(at + rows * countBytes, data))
        return {};
    const qint64 rowBytes = (qint64(size.width) * depth + 7) / 8;
    for (qint64 row = 0, runs = at + rows * countBytes; row < rows; ++row) {
        const qint64 length = file.big(at + row * countBytes, countBytes);
        if (cancelled(abort, row + 1) || !isPsdRow(file, runs, length, rowBytes))
            return {};
        runs += length;
    }
    return size;
}

/// Where the rows of a PICT file's pixels, of `rows` from `at`, end; -1 unless each lies within the file, with its
/// byte count in `countBytes`, and makes from runs of `unit` bytes between `needed` and `room` bytes: the library's
/// reader unpacks a row into `room` whatever it makes, then reads `needed` from it.
qint64 pictRowsEnd(const Bytes& file, qint64 at, qint64 rows, int countBytes, int unit, qint64 needed, qint64 room,
                   const std::atomic<bool>* abort)
{
    constexpr int kNoOperation = 128;
    for (qint64 row = 0; row < rows; ++row) {
        const qint64 length = file.big(at, countBytes);
        if (cancelled(abort, row + 1) || !file.has(at, countBytes) || !file.has(at + countBytes, length))
            return -1;
        at += countBytes;
        const qint64 end = at + length;
        qint64 made = 0;
        while (at < end && made <= room) {
            const int header = file.at(at++);
            if (header < kNoOperation) { // units as they stand
                at += (header + 1) * unit;
                made += (header + 1) * unit;
            } else if (header > kNoOperation) { // one unit repeated
                at += unit;
                made += (257 - header) * unit;
            }
        }
        if (at != end || made < needed || made > room)
            return -1;
    }
    return at;
}

/// A PICT file of the second version, whose opcodes are walked by their lengths from the picture's start, after its
/// preamble, to the end of its first picture of pixels, which the library decodes and then stops. Only the opcodes
/// that writers put before the pixels are known here, and only pixel maps of 8-bit indices, or of 16- or 32-bit
/// colours packed as writers pack them; any other, one that runs past the end, or pixels whose rows could not hold
/// what they unpack to, refuse the file.
cv::Size pictSize(const Bytes& file, const std::atomic<bool>* abort)
{
    constexpr qint64 kPreamble = 512, kOpcodes = kPreamble + 10 + 4, kRect = 8, kPixmap = 44;
    constexpr qint64 kLongestUnpacked = 7, kLongestShortCounted = 250;
    if (file.big(kPreamble + 10, 4) != 0x001102ff)
        return {};
    const auto rectangle = [&file](qint64 at) {
        const qint64 top = qint16(file.big(at, 2)), left = qint16(file.big(at + 2, 2));
        return sized(qint64(qint16(file.big(at + 6, 2))) - left, qint64(qint16(file.big(at + 4, 2))) - top);
    };
    const auto region = [&file](qint64 at) { // its length counts itself
        const qint64 length = file.big(at, 2);
        return length >= 10 && file.has(at, length) ? at + length : qint64(-1);
    };
    qint64 at = kOpcodes;
    for (qint64 step = 1; !cancelled(abort, step); ++step) {
        at += at % 2;
        const quint32 opcode = file.big(at, 2);
        if (!file.has(at, 2))
            return {};
        at += 2;
        switch (opcode) {
        case 0x0000: // nothing
        case 0x001e: // the default highlight
            continue;
        case 0x0c00: // the extended header
            at += 24;
            continue;
        case 0x0001: // the clipping region
            if ((at = region(at)) < 0)
                return {};
            continue;
        case 0x00a0: // a short comment
            at += 2;
            continue;
        case 0x00a1: // a long comment, of its kind and length
            at += 4 + file.big(at + 2, 2);
            if (!file.has(at, 0))
                return {};
            continue;
        case 0x0090:
        case 0x0091:
        case 0x0098:
        case 0x0099:
        case 0x009a:
        case 0x009b: break;
        default: return {};
        }

        const bool isDirect = opcode >= 0x009a, isPacked = opcode >= 0x0098, hasRegion = opcode & 1;
        if (isDirect)
            at += 4; // the address of the pixels, unused
        const quint32 rowWord = file.big(at, 2);
        const bool isPixmap = rowWord & 0x8000;
        const qint64 rowBytes = rowWord & 0x3fff;
        const cv::Size size = rectangle(at + 2);
        if (size.empty() || (rowWord & 0x4000) || !isPixmap)
            return {};
        at += 2 + kRect;
        const qint64 packing = file.big(at + 2, 2), pixelSize = file.big(at + 18, 2), components = file.big(at + 20, 2);
        at += kPixmap - kRect;
        if (pixelSize == 8 ? isDirect || components != 1 || packing != 0
                           : !isDirect || (pixelSize == 16 && (components != 3 || packing != 0)) ||
                                 (pixelSize == 32 && ((components != 3 && components != 4) || packing != 4)) ||
                                 (pixelSize != 16 && pixelSize != 32))
            return {};
        if (!isDirect) { // the colour table, of one more entry than its count, each within the pixels' range
            const qint64 entries = qint64(file.big(at + 6, 2)) + 1;
            const bool isDevice = file.big(at + 4, 2) & 0x8000;
            if (entries > qint64(1) << pixelSize || !file.has(at + 8, entries * 8))
                return {};
            for (qint64 entry = 0; entry < entries && !isDevice; ++entry)
                if (file.big(at + 8 + entry * 8, 2) >= quint32(1) << pixelSize)
                    return {};
            at += 8 + entries * 8;
        }
        at += 2 * kRect + 2; // the source and destination, and the transfer mode
        if (hasRegion && (at = region(at)) < 0)
            return {};
        if (!isCountable(size.width, size.height))
            return size;
        // What a row unpacks to goes to a buffer of its row bytes, or for indexed pixels straight to the row of the
        // library's bitmap, whose rows hold whole words; either must hold it, and then hold a row of the pixels.
        const qint64 pixelBytes = pixelSize == 32 ? components : pixelSize / 8;
        const qint64 needed = size.width * pixelBytes;
        const qint64 room = std::min(rowBytes, (needed + 3) / 4 * 4);
        if (room < needed)
            return {};
        // Every row has its byte count, which rows of fewer than eight bytes have too, and then stand as they are.
        const int countBytes = rowBytes > kLongestShortCounted ? 2 : 1;
        qint64 end = -1;
        if (!isPacked || rowBytes <= kLongestUnpacked) {
            const qint64 length = (countBytes + rowBytes) * size.height;
            end = rowBytes <= room && file.has(at, length) ? at + length : -1;
        } else {
            end = pictRowsEnd(file, at, size.height, countBytes, pixelSize == 16 ? 2 : 1, needed, room, abort);
        }
        return end >= 0 ? size : cv::Size();
    }
    return {};
}

/// An icon file's first picture, each of whose entries must lie within it and describe a picture of an icon's size.
/// A damaged entry would otherwise have the library ask for terabytes.
cv::Size iconSize(const Bytes& file)
{
    constexpr qint64 kDirectory = 6, kEntry = 16, kLargestSide = 1 << 12;
    const quint32 count = file.little(4, 2);
    if (file.little(0, 2) != 0 || (file.little(2, 2) != 1 && file.little(2, 2) != 2) || count == 0 ||
        !file.has(0, kDirectory + count * kEntry))
        return {};
    cv::Size first;
    for (quint32 index = 0; index < count; ++index) {
        const qint64 entry = kDirectory + index * kEntry;
        const qint64 length = file.little(entry + 8, 4), at = file.little(entry + 12, 4);
        if (length < 8 || at < kDirectory + count * kEntry || !file.has(at, length))
            return {};
        const Bytes picture(file, at, length);
        cv::Size size;
        if (picture.startsWith(0, "\x89PNG")) {
            size = pngSize(picture);
        } else {
            const quint32 header = picture.little(0, 4), bits = picture.little(14, 2);
            const qint64 width = qint32(picture.little(4, 4)), height = qint32(picture.little(8, 4)) / 2;
            if (header < 40 || !picture.has(0, header) ||
                (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
                return {};
            size = sized(width, height);
            if (size.empty() || std::max(size.width, size.height) > kLargestSide)
                return {};
            // The colour table and the colours; the mask of transparency after them is not needed.
            const qint64 used = picture.little(32, 4), colours = 4 * (used ? used : bits <= 8 ? 1 << bits : 0);
            if (!size.empty() && !picture.has(header + colours, (width * bits + 31) / 32 * 4 * height))
                return {};
        }
        if (size.empty() || std::max(size.width, size.height) > kLargestSide)
            return {};
        if (index == 0)
            first = size;
    }
    return first;
}

cv::Size webpSize(const Bytes& file)
{
    constexpr qint64 kChunk = 12, kData = kChunk + 8;
    if (!file.startsWith(0, "RIFF") || !file.startsWith(8, "WEBP") || !file.has(kData, 10))
        return {};
    if (file.startsWith(kChunk, "VP8X"))
        return sized(qint64(file.little(kData + 4, 3)) + 1, qint64(file.little(kData + 7, 3)) + 1);
    if (file.startsWith(kChunk, "VP8L") && file.at(kData) == 0x2f) {
        const quint32 bits = file.little(kData + 1, 4);
        return sized((bits & 0x3fff) + 1, (bits >> 14 & 0x3fff) + 1);
    }
    // A lossy picture is a key frame, whose first partition, after a header of ten bytes, must lie in the file: its
    // decoder refuses one that does not, once its picture has been made room for.
    constexpr quint32 kInterFrame = 1, kPartitionShift = 5, kFrameHeader = 10;
    const quint32 frame = file.little(kData, 3);
    if (file.startsWith(kChunk, "VP8 ") && file.startsWith(kData + 3, "\x9d\x01\x2a") && !(frame & kInterFrame) &&
        file.has(kData + kFrameHeader, frame >> kPartitionShift))
        return sized(file.little(kData + 6, 2) & 0x3fff, file.little(kData + 8, 2) & 0x3fff);
    return {};
}

cv::Size netpbmSize(const Bytes& file, const std::atomic<bool>* abort)
{
    return file.at(0) == 'P' ? textHeaderSize(file, abort) : cv::Size();
}

/// The formats below are measured here and decoded by the library, whose readers leave a picture black, or as its
/// memory was, where the data ends: at least the first byte of the pixels must be there.

/// A PCX file, each of whose rows of each plane must be long enough for the pixels of its width: the library's reader
/// unpacks a row into a buffer of the length given and reads the width's pixels from it.
cv::Size pcxSize(const Bytes& file)
{
    constexpr qint64 kHeader = 128;
    if (file.at(0) != 0x0a || !file.has(0, kHeader + 1))
        return {};
    const qint64 width = qint64(file.little(8, 2)) - file.little(4, 2) + 1, bits = file.at(3);
    const qint64 rowBytes = file.little(66, 2);
    if (width <= 0 || rowBytes * 8 < width * bits)
        return {};
    return sized(width, qint64(file.little(10, 2)) - file.little(6, 2) + 1);
}

cv::Size sgiSize(const Bytes& file)
{
    constexpr qint64 kHeader = 512;
    return file.big(0, 2) == 474 && file.has(0, kHeader + 1) ? sized(file.big(6, 2), file.big(8, 2)) : cv::Size();
}

cv::Size sunRasterSize(const Bytes& file)
{
    // The colour map, of the length at 28, lies between the header and the pixels.
    constexpr qint64 kHeader = 32;
    return file.big(0, 4) == 0x59a66a95 && file.has(kHeader + file.big(28, 4), 1)
               ? sized(file.big(4, 4), file.big(8, 4))
               : cv::Size();
}

cv::Size ddsSize(const Bytes& file)
{
    // A header of the tenth version of the format follows the first where the kind of pixels says so.
    constexpr qint64 kHeader = 128, kLaterHeader = 20;
    const qint64 pixels = kHeader + (file.startsWith(84, "DX10") ? kLaterHeader : 0);
    return file.startsWith(0, "DDS ") && file.has(pixels, 1) ? sized(file.little(16, 4), file.little(12, 4))
                                                             : cv::Size();
}

/// A WBMP file: its type, which is 0, a byte of flags, then its width and height, each in bytes of seven bits with the
/// highest first. Extension headers, which writers leave out, are measured by the library.
std::optional<cv::Size> wbmpSize(const Bytes& file)
{
    qint64 at = 0;
    const auto number = [&file, &at] {
        constexpr int kLongest = 5, kMore = 0x80;
        qint64 value = 0;
        for (int length = 0; length < kLongest && file.has(at, 1); ++length) {
            const uchar byte = file.at(at++);
            value = value << 7 | (byte & (kMore - 1));
            if (!(byte & kMore))
                return value;
        }
        return qint64(-1);
    };
    constexpr uchar kExtensions = 0x80;
    if (number() != 0 || !file.has(at, 1))
        return cv::Size();
    if (file.at(at++) & kExtensions)
        return std::nullopt;
    const qint64 width = number(), height = number();
    return width > 0 && height > 0 && file.has(at, 1) ? sized(width, height) : cv::Size();
}

/// The offset of the first chunk of an MNG or JNG file that begins a picture, the header of a PNG or of a JNG one,
/// walked by the chunks' lengths; -1 when there is none or a chunk runs past the end.
qint64 mngPicture(const Bytes& file, const std::atomic<bool>* abort = nullptr)
{
    constexpr qint64 kSignature = 8, kChunk = 12, kPictureHeader = 16;
    if (!file.startsWith(1, "MNG\r\n\x1a\n") && !file.startsWith(1, "JNG\r\n\x1a\n"))
        return -1;
    for (qint64 at = kSignature, step = 1; file.has(at, kChunk) && !cancelled(abort, step); ++step) {
        if (file.startsWith(at + 4, "IHDR") || file.startsWith(at + 4, "JHDR"))
            return file.has(at + 8, kPictureHeader) ? at : -1;
        at += kChunk + file.big(at, 4);
    }
    return -1;
}

/// The size of the first picture of an MNG or JNG file, which the library decodes.
cv::Size mngSize(const Bytes& file, const std::atomic<bool>* abort)
{
    const qint64 picture = mngPicture(file, abort);
    return picture < 0 ? cv::Size() : sized(file.big(picture + 8, 4), file.big(picture + 12, 4));
}

/// The offset of the data of an IFF picture's chunk of `id`, found by walking the chunks of its form, each of its
/// length and padded to an even one; -1 when there is none or a chunk runs past the end. Interleaved bitmaps and chunky
/// pixels are the kinds of form that hold a picture.
qint64 iffChunk(const Bytes& file, const char* id, const std::atomic<bool>* abort = nullptr)
{
    constexpr qint64 kForm = 12, kChunkHeader = 8;
    if (!file.startsWith(0, "FORM") || (!file.startsWith(8, "ILBM") && !file.startsWith(8, "PBM ")))
        return -1;
    for (qint64 at = kForm, step = 1; file.has(at, kChunkHeader) && !cancelled(abort, step); ++step) {
        const qint64 length = file.big(at + 4, 4);
        if (file.startsWith(at, id))
            return length > 0 && file.has(at + kChunkHeader, 1) ? at + kChunkHeader : -1;
        at += kChunkHeader + length + length % 2;
    }
    return -1;
}

/// An IFF picture: the size that its bitmap header gives, when a body of pixels follows it.
cv::Size iffSize(const Bytes& file, const std::atomic<bool>* abort)
{
    constexpr qint64 kBitmapHeader = 20;
    const qint64 header = iffChunk(file, "BMHD", abort);
    if (header < 0 || file.big(header - 4, 4) < kBitmapHeader || !file.has(header, kBitmapHeader) ||
        iffChunk(file, "BODY", abort) < 0)
        return {};
    return sized(file.big(header, 2), file.big(header + 2, 2));
}

/// A Dr. Halo file: its width and height, then rows of runs of at most 127 bytes of one value, of two bytes each.
cv::Size cutSize(const Bytes& file)
{
    constexpr qint64 kHeader = 6;
    return file.has(0, kHeader + 1) ? sized(file.little(0, 2), file.little(2, 2)) : cv::Size();
}

/// An XPM file: a C array of texts, the first of which gives the width, the height, the number of colours and the
/// characters of a pixel; then a text for each colour and one for each row, all of which must be there, since the
/// library's reader takes the numbers as they stand.
cv::Size xpmSize(const Bytes& file, const QByteArray& bytes)
{
    constexpr qsizetype kLongestHeader = 1 << 16, kLongestValues = 256;
    if (!bytes.startsWith("/* XPM */"))
        return {};
    const qsizetype array = bytes.indexOf('{');
    const qsizetype open = array >= 0 ? bytes.indexOf('"', array) : -1;
    const qsizetype close = open >= 0 ? bytes.indexOf('"', open + 1) : -1;
    if (open < 0 || open > kLongestHeader || close < 0 || close - open > kLongestValues)
        return {};
    const QList<QByteArray> words = bytes.mid(open + 1, close - open - 1).simplified().split(' ');
    if (words.size() < 4)
        return {};
    qint64 values[4] = {};
    for (int index = 0; index < 4; ++index) {
        bool ok = false;
        values[index] = words[index].toLongLong(&ok);
        if (!ok || values[index] < 1 || words[index].size() > 10)
            return {};
    }
    const auto [width, height, colours, characters] = values;
    // A colour's text holds its characters, a key and a value; a row's its characters for each pixel; each text its
    // quotes. Each is checked against the file's length before it is multiplied.
    constexpr qint64 kLeastColour = 5, kQuotes = 2;
    const qint64 room = file.size();
    if (characters + kLeastColour > room / colours || characters > room / width)
        return {};
    const qint64 rowBytes = width * characters + kQuotes;
    if (rowBytes > room / height)
        return {};
    const qint64 least = colours * (characters + kLeastColour) + height * rowBytes;
    return file.has(close + 1, least) ? sized(width, height) : cv::Size();
}

using HeaderReader = std::optional<cv::Size> (*)(const Bytes& file, const QByteArray& bytes,
                                                 const std::atomic<bool>* abort);

/// Any of the readers above, called with what it takes.
template <auto reader>
std::optional<cv::Size> readWith(const Bytes& file, const QByteArray& bytes, const std::atomic<bool>* abort)
{
    if constexpr (std::is_invocable_v<decltype(reader), const Bytes&, const std::atomic<bool>*>)
        return reader(file, abort);
    else if constexpr (std::is_invocable_v<decltype(reader), const Bytes&, const QByteArray&>)
        return reader(file, bytes);
    else
        return reader(file);
}

/// The format that the library tells by a file's content, and the reader of its header.
struct HeaderRow {
    FREE_IMAGE_FORMAT format;
    HeaderReader size;
};

/// A format that the codec measures is a row here beside its reader above.
constexpr HeaderRow kHeaderRows[] = {
    {FIF_JPEG, readWith<jpegSize>},     {FIF_PNG, readWith<pngSize>},       {FIF_GIF, readWith<gifSize>},
    {FIF_BMP, readWith<bmpSize>},       {FIF_TIFF, readWith<tiffSize>},     {FIF_EXR, readWith<exrSize>},
    {FIF_HDR, readWith<radianceSize>},  {FIF_PBM, readWith<netpbmSize>},    {FIF_PBMRAW, readWith<netpbmSize>},
    {FIF_PGM, readWith<netpbmSize>},    {FIF_PGMRAW, readWith<netpbmSize>}, {FIF_PPM, readWith<netpbmSize>},
    {FIF_PPMRAW, readWith<netpbmSize>}, {FIF_PFM, readWith<netpbmSize>},    {FIF_WEBP, readWith<webpSize>},
    {FIF_PSD, readWith<psdSize>},       {FIF_ICO, readWith<iconSize>},      {FIF_TARGA, readWith<targaSize>},
    {FIF_PCX, readWith<pcxSize>},       {FIF_SGI, readWith<sgiSize>},       {FIF_RAS, readWith<sunRasterSize>},
    {FIF_DDS, readWith<ddsSize>},       {FIF_WBMP, readWith<wbmpSize>},     {FIF_PICT, readWith<pictSize>},
    {FIF_CUT, readWith<cutSize>},       {FIF_XPM, readWith<xpmSize>},       {FIF_IFF, readWith<iffSize>},
    {FIF_MNG, readWith<mngSize>},       {FIF_JNG, readWith<mngSize>},
};

/// The bytes that the pixels of a picture of `size` take at the least, in the codings of each format below, which the
/// body of a file must hold. Each takes the coding's best case: a run of one value at its longest, a code of one bit.
/// A coding that can leave the rest of a picture unwritten in a few bytes, or code a pixel in less than any bit, has
/// none.

qint64 bytesOf(qint64 bits)
{
    return bits / 8;
}

/// Pixels stored as they are take all their bytes, but a photo cut short holds only some of them, and opens black
/// where they end: a file is refused only when it holds less than a sixteenth of them.
qint64 stored(qint64 bytes)
{
    return bytes / kLeastShare;
}

/// Each component needs a code of at least one bit for each of its blocks, in whatever scans; the one of fewest
/// blocks counts. Arithmetic coding has no least.
qint64 jpegBody(const Bytes& file, cv::Size size)
{
    const qint64 frame = jpegFrame(file, nullptr);
    const uchar kind = file.at(frame + 1);
    const int components = file.at(frame + 9);
    if (frame < 0 || kind >= 0xC9 || components < 1 || !file.has(frame + 10, 3 * components))
        return 0;
    int widest = 1, tallest = 1;
    for (int index = 0; index < components; ++index) {
        widest = std::max(widest, file.at(frame + 11 + 3 * index) >> 4);
        tallest = std::max(tallest, file.at(frame + 11 + 3 * index) & 15);
    }
    const bool isLossless = kind == 0xC3 || kind == 0xC7;
    const qint64 unit = isLossless ? 1 : 8;
    qint64 fewest = LLONG_MAX;
    for (int index = 0; index < components; ++index) {
        const int sampling = file.at(frame + 11 + 3 * index);
        const qint64 width = (qint64(size.width) * std::max(sampling >> 4, 1) + widest - 1) / widest;
        const qint64 height = (qint64(size.height) * std::max(sampling & 15, 1) + tallest - 1) / tallest;
        fewest = std::min(fewest, (width + unit - 1) / unit * ((height + unit - 1) / unit));
    }
    return bytesOf(fewest);
}

/// Deflate makes at most 258 bytes of a length and a distance of a bit each; each row begins with a byte of its filter.
qint64 deflated(qint64 bytes)
{
    constexpr qint64 kMostPerByte = 258 * 8 / 2;
    return bytes / kMostPerByte;
}

/// The rows of a PNG picture whose header's data lies at `header`, deflated.
qint64 deflatedRows(const Bytes& file, qint64 header, cv::Size size)
{
    constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
    const int bits = file.at(header + 8), type = file.at(header + 9);
    const int channels = type < int(std::size(kChannels)) ? kChannels[type] : 0;
    return deflated(size.height * (1 + (qint64(size.width) * bits * channels + 7) / 8));
}

qint64 pngBody(const Bytes& file, cv::Size size)
{
    return deflatedRows(file, 16, size);
}

/// A code of LZW, of at most 12 bits, stands for at most 4,096 values.
qint64 lzwCoded(qint64 values)
{
    constexpr qint64 kLongestString = 4096, kWidestCode = 12;
    return bytesOf(values / kLongestString * kWidestCode);
}

qint64 gifBody(const Bytes&, cv::Size size)
{
    return lzwCoded(qint64(size.width) * size.height);
}

/// Runs of 128 bytes at most, of a byte of their count and one value: what PackBits and its kin make.
qint64 packBits(qint64 bytes, qint64 valueBytes = 1, qint64 longestRun = 128)
{
    return bytes / (longestRun * valueBytes) * (1 + valueBytes);
}

qint64 sunRasterBody(const Bytes& file, cv::Size size)
{
    // Three bytes make a run of 256 of one byte; the other kinds store their bytes as they are.
    constexpr quint32 kRunLengths = 2;
    const qint64 bytes = (qint64(size.width) * std::min<quint32>(file.big(12, 4), 32) + 7) / 8 * size.height;
    return file.big(20, 4) == kRunLengths ? bytes / 256 * 3 : stored(bytes);
}

qint64 targaBody(const Bytes& file, cv::Size size)
{
    const qint64 pixelBytes = (file.at(16) + 7) / 8, pixels = qint64(size.width) * size.height;
    const bool isCompressed = file.at(2) >= 9 && file.at(2) <= 11;
    return isCompressed ? packBits(pixels * pixelBytes, pixelBytes) : stored(pixels * pixelBytes);
}

/// BMP files coded in runs skip 255 rows at most in the four bytes of a move, and those of any other coding store
/// their pixels as they are; the rows of those are measured with the header.
qint64 bmpBody(const Bytes& file, cv::Size size)
{
    constexpr quint32 kRle8 = 1, kRle4 = 2, kLongestMove = 255, kMoveBytes = 4;
    const quint32 compression = file.little(14, 4) >= 20 ? file.little(30, 4) : 0;
    return compression == kRle8 || compression == kRle4 ? size.height / kLongestMove * kMoveBytes : 0;
}

/// Each scan line of a Radiance file of a length that may be coded in runs is a header of four bytes and each of its
/// four channels in runs of 127 bytes at most, of two bytes each. Any scan line may instead be pixels of four bytes,
/// among which an old-style run of four bytes repeats the pixel before it up to 255 times, and 256 times more for
/// each run right after a run, even the last pixel of the line before.
qint64 radianceBody(const Bytes& file, cv::Size)
{
    constexpr int kNarrowest = 8, kWidest = 0x7fff, kLongestRun = 127, kPixel = 4, kRunBits = 8;
    const std::optional<RadianceLayout> layout =
        radianceLayout(QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())));
    if (!layout)
        return 0;
    qint64 line = kPixel;
    for (qint64 repeats = 0xff; repeats < layout->along; repeats = repeats << kRunBits | 0xff)
        line += kPixel;
    if (layout->along >= kNarrowest && layout->along <= kWidest)
        line = std::min(line, 4 + 4 * 2 * ((layout->along + kLongestRun - 1) / kLongestRun));
    return layout->lines * line;
}

qint64 cutBody(const Bytes&, cv::Size size)
{
    constexpr qint64 kLongestRun = 127;
    return packBits(qint64(size.width) * size.height, 1, kLongestRun);
}

/// Runs of at most 63 bytes, of a byte of their count and one value.
qint64 pcxBody(const Bytes& file, cv::Size size)
{
    constexpr qint64 kLongestRun = 63;
    return packBits(qint64(file.at(65)) * file.little(66, 2) * size.height, 1, kLongestRun);
}

/// Rows of runs are found through a table of two numbers for each, which rows may share.
qint64 sgiBody(const Bytes& file, cv::Size size)
{
    constexpr quint32 kRunLengths = 1;
    const qint64 channels = std::max<quint32>(file.big(10, 2), 1), rows = qint64(size.height) * channels;
    return file.at(2) == kRunLengths ? rows * 8 : stored(qint64(size.width) * rows * std::max<int>(file.at(3), 1));
}

qint64 psdBody(const Bytes& file, cv::Size size)
{
    const qint64 rows = qint64(size.height) * file.big(12, 2);
    return packBits((qint64(size.width) * file.big(22, 2) + 7) / 8 * rows);
}

qint64 wbmpBody(const Bytes&, cv::Size size)
{
    return stored((qint64(size.width) + 7) / 8 * size.height);
}

/// The first picture of an MNG or JNG file is a PNG one, or a JPEG one whose blocks of 8 by 8 take a bit at least,
/// though its colours may be sampled in blocks of 16 by 16.
qint64 mngBody(const Bytes& file, cv::Size size)
{
    const qint64 picture = mngPicture(file);
    if (file.startsWith(picture + 4, "JHDR"))
        return bytesOf((qint64(size.width) + 15) / 16 * ((qint64(size.height) + 15) / 16));
    return deflatedRows(file, picture + 8, size);
}

/// Rows of each plane of an interleaved bitmap, of whole 16-bit words, and of a mask when there is one, or rows of a
/// byte for each pixel; stored as they are or in runs of at most 128 bytes.
qint64 iffBody(const Bytes& file, cv::Size size)
{
    constexpr int kHasMask = 1, kRunLengths = 1;
    const qint64 header = iffChunk(file, "BMHD");
    const qint64 planes = file.at(header + 8) + (file.at(header + 9) == kHasMask ? 1 : 0);
    const qint64 bytes = file.startsWith(8, "PBM ") ? (qint64(size.width) + 1) / 2 * 2 * size.height
                                                    : (qint64(size.width) + 15) / 16 * 2 * planes * size.height;
    return file.at(header + 10) == kRunLengths ? packBits(bytes) : stored(bytes);
}

/// Blocks of four by four pixels of 8 or 16 bytes, or the bits of each pixel, and a byte of them at least: the library
/// decodes as colours a file of any other kind of pixels, even of no bits or of a kind that it does not know.
qint64 ddsBody(const Bytes& file, cv::Size size)
{
    constexpr quint32 kFourCc = 4;
    const qint64 blocks = (qint64(size.width) + 3) / 4 * ((size.height + 3) / 4);
    if ((file.little(80, 4) & kFourCc) && file.startsWith(84, "DXT"))
        return stored(blocks * (file.startsWith(84, "DXT1") ? 8 : 16));
    return stored(qint64(size.width) * size.height * std::clamp<quint32>(file.little(88, 4), 8, 128) / 8);
}

/// TIFF by its first directory's coding: CCITT codes a row of one colour in a bit, JPEG as JPEG files do.
qint64 tiffBody(const Bytes& file, cv::Size size)
{
    constexpr quint32 kNone = 1, kFirstFax = 2, kLastFax = 4, kLzw = 5, kOldJpeg = 6, kJpeg = 7, kDeflate = 8,
                      kPackBits = 32773, kOldDeflate = 32946;
    const bool little = file.startsWith(0, "II");
    const auto number = [&](qint64 at, int width) { return little ? file.little(at, width) : file.big(at, width); };
    const qint64 directory = number(4, 4), count = number(directory, 2);
    quint32 compression = kNone, bits = 1, samples = 1;
    for (qint64 entry = directory + 2; entry < directory + 2 + count * 12 && file.has(entry, 12); entry += 12) {
        const quint32 tag = number(entry, 2), type = number(entry + 2, 2);
        const quint32 value = type == 3 ? number(entry + 8, 2) : number(entry + 8, 4);
        if (tag == 259)
            compression = value;
        else if (tag == 258) // one number for each sample, the first standing for all
            bits = number(entry + 4, 4) == 1 ? value : number(number(entry + 8, 4), 2);
        else if (tag == 277)
            samples = value;
    }
    const qint64 samplesCount = qint64(size.width) * size.height * std::clamp<quint32>(samples, 1, 16);
    const qint64 bytes = samplesCount / 8 * std::clamp<quint32>(bits, 1, 64);
    switch (compression) {
    case kNone: return stored(bytes);
    case kPackBits: return packBits(bytes);
    case kLzw: return lzwCoded(bytes);
    case kDeflate:
    case kOldDeflate: return deflated(bytes);
    case kOldJpeg:
    case kJpeg: return bytesOf(samplesCount / 64);
    default: break;
    }
    // Fax codings hold pictures of one bit, which their decoder refuses others as, once their pixels have been made
    // room for: no body holds those.
    if (compression >= kFirstFax && compression <= kLastFax)
        return samples == 1 && bits == 1 ? bytesOf(size.height) : LLONG_MAX;
    return 0;
}

/// What a file of a format holds at the least: a header of so many bytes, and the bytes of the pixels that it claims.
struct LeastFile {
    FREE_IMAGE_FORMAT format;
    qint64 header;
    qint64 (*body)(const Bytes& file, cv::Size size) = nullptr;
};

/// Every format that the library opens, by its content or only by the suffix of the file's name, is a row here; those
/// that are measured above check their headers there. The fixed sizes: a Photo CD's base picture of 768 x 512 in
/// luma and two quarters of chroma, from its offset; a Koala picture's bitmap, screen and colour memories and its
/// background; an XBM file's two lines of its width and height; the signatures and first chunk of JNG and MNG, and
/// of the boxes or markers of JPEG 2000; a JPEG XR's header and first directory entry.
constexpr LeastFile kLeastFiles[] = {
    {FIF_JPEG, 2 + 2 + 8, jpegBody},
    {FIF_PNG, 8 + 25, pngBody},
    {FIF_GIF, 13 + 10, gifBody},
    {FIF_BMP, 14 + 12, bmpBody},
    {FIF_TIFF, 8, tiffBody},
    {FIF_EXR, 8},
    {FIF_HDR, 2, radianceBody},
    {FIF_PBM, 2},
    {FIF_PBMRAW, 2},
    {FIF_PGM, 2},
    {FIF_PGMRAW, 2},
    {FIF_PPM, 2},
    {FIF_PPMRAW, 2},
    {FIF_PFM, 2},
    {FIF_WEBP, 12 + 8 + 10},
    {FIF_PSD, 26, psdBody},
    {FIF_ICO, 6 + 16},
    {FIF_TARGA, 18, targaBody},
    {FIF_PCX, 128, pcxBody},
    {FIF_SGI, 512, sgiBody},
    {FIF_RAS, 32, sunRasterBody},
    {FIF_DDS, 128, ddsBody},
    {FIF_WBMP, 4, wbmpBody},
    {FIF_PICT, 512 + 10 + 4},
    {FIF_XPM, 9},
    {FIF_PCD, 0x30000 + 768 * 512 * 3 / 2},
    {FIF_KOALA, 8000 + 1000 + 1000 + 1},
    {FIF_XBM, 2 * 17},
    {FIF_CUT, 6 + 1, cutBody},
    {FIF_IFF, 12 + 8 + 20, iffBody},
    {FIF_JNG, 8 + 12 + 16, mngBody},
    {FIF_MNG, 8 + 12 + 28, mngBody},
    {FIF_J2K, 2 + 2 + 41},
    {FIF_JP2, 12 + 20},
    {FIF_JXR, 8 + 2 + 12},
    {FIF_FAXG3, 1},
    {FIF_RAW, 1},
};

} // namespace

bool holdsClaimedPicture(const QByteArray& bytes, FREE_IMAGE_FORMAT format, std::optional<cv::Size> claimed)
{
    const auto row = std::ranges::find(kLeastFiles, format, &LeastFile::format);
    if (row == std::end(kLeastFiles))
        return true;
    const Bytes file(bytes);
    if (!file.has(0, row->header))
        return false;
    if (!claimed || claimed->empty() || !row->body)
        return true;
    // Sides too long to count come from headers that no check of plausibility lets through.
    if (!isCountable(claimed->width, claimed->height))
        return true;
    return file.size() - row->header >= row->body(file, *claimed);
}

std::optional<RadianceLayout> radianceLayout(const QByteArray& file)
{
    constexpr qsizetype kLongestHeader = 1 << 16, kLongestResolution = 64, kLongestNumber = 10;
    if (!file.startsWith("#?"))
        return std::nullopt;
    // Each line without its end, which may be CR LF, searched for only where the header may lie.
    const QByteArray head =
        QByteArray::fromRawData(file.constData(), std::min(file.size(), kLongestHeader + kLongestResolution + 2));
    qsizetype at = 0;
    const auto nextLine = [&head, &at](qsizetype longest) -> std::optional<QByteArray> {
        const qsizetype end = head.indexOf('\n', at);
        if (end < 0 || end - at > longest)
            return std::nullopt;
        QByteArray line = head.mid(at, end - at);
        if (line.endsWith('\r'))
            line.chop(1);
        at = end + 1;
        return line;
    };
    RadianceLayout layout;
    while (true) {
        const std::optional<QByteArray> line = nextLine(kLongestHeader - at);
        if (!line)
            return std::nullopt;
        if (line->isEmpty())
            break;
        if (line->startsWith("FORMAT="))
            layout.isRgbe = line->mid(7).trimmed() == "32-bit_rle_rgbe";
    }
    const std::optional<QByteArray> resolution = nextLine(kLongestResolution);
    if (!resolution)
        return std::nullopt;
    const QList<QByteArray> words = resolution->simplified().split(' ');
    const auto isAxis = [](const QByteArray& word) {
        return word.size() == 2 && (word[0] == '-' || word[0] == '+') && (word[1] == 'X' || word[1] == 'Y');
    };
    const auto length = [](const QByteArray& word) -> qint64 {
        qint64 value = 0;
        const auto [end, error] = std::from_chars(word.constData(), word.constData() + word.size(), value);
        return error == std::errc() && end == word.constData() + word.size() && word.size() <= kLongestNumber &&
                       value > 0
                   ? value
                   : 0;
    };
    if (words.size() != 4 || !isAxis(words[0]) || !isAxis(words[2]) || words[0][1] == words[2][1])
        return std::nullopt;
    layout.lines = length(words[1]);
    layout.along = length(words[3]);
    if (layout.lines == 0 || layout.along == 0)
        return std::nullopt;
    layout.linesAreColumns = words[0][1] == 'X';
    layout.linesRise = words[0][0] == '+';
    layout.alongRises = words[2][0] == '+';
    layout.size = layout.linesAreColumns ? sized(layout.lines, layout.along) : sized(layout.along, layout.lines);
    layout.pixels = at;
    return layout;
}

std::optional<cv::Size> claimedSize(const QByteArray& bytes, FREE_IMAGE_FORMAT format, const std::atomic<bool>* abort)
{
    const auto row = std::ranges::find(kHeaderRows, format, &HeaderRow::format);
    return row != std::end(kHeaderRows) ? row->size(Bytes(bytes), bytes, abort) : std::nullopt;
}

qint64 nextJpegMarker(const uchar* bytes, qint64 size, qint64 at)
{
    while (at >= 0 && at < size) {
        const auto* found = static_cast<const uchar*>(std::memchr(bytes + at, 0xFF, std::size_t(size - at)));
        if (!found)
            return -1;
        at = found - bytes;
        while (at + 1 < size && bytes[at + 1] == 0xFF)
            ++at;
        if (at + 1 >= size)
            return -1;
        if (bytes[at + 1] != 0)
            return at;
        at += 2;
    }
    return -1;
}

bool isSequentialJpeg(const QByteArray& file)
{
    const Bytes bytes(file);
    const qint64 frame = jpegFrame(bytes, nullptr);
    return frame >= 0 && (bytes.at(frame + 1) == 0xC0 || bytes.at(frame + 1) == 0xC1);
}

int deepestSamples(const QByteArray& bytes, FREE_IMAGE_FORMAT format)
{
    constexpr qint64 kPngDepth = 24;
    const Bytes file(bytes);
    switch (format) {
    case FIF_HDR:
    case FIF_EXR:
    case FIF_PFM: return CV_32F;
    case FIF_PNG: return file.has(kPngDepth, 1) && file.big(kPngDepth, 1) == 16 ? CV_16U : CV_8U;
    case FIF_TIFF: return tiffDepth(file);
    case FIF_JPEG:
    case FIF_GIF:
    case FIF_BMP:
    case FIF_WEBP:
    case FIF_ICO:
    case FIF_TARGA:
    case FIF_PCX:
    case FIF_WBMP:
    case FIF_PBM:
    case FIF_PBMRAW: return CV_8U;
    default: return CV_16U;
    }
}

} // namespace imaging::detail
