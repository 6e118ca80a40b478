#include "imaging/codec/detail/header.h"

#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

namespace imaging::detail {
namespace {

/// Every read is checked against the end: outside it, numbers are 0 and texts are missing.
class Bytes
{
public:
    explicit Bytes(const QByteArray& file)
        : m_data(reinterpret_cast<const uchar*>(file.constData())), m_size(file.size())
    {
    }

    qint64 size() const { return m_size; }
    bool has(qint64 at, qint64 length) const { return at >= 0 && length >= 0 && at <= m_size && length <= m_size - at; }
    uchar at(qint64 at) const { return has(at, 1) ? m_data[at] : 0; }
    bool startsWith(qint64 at, const char* text) const
    {
        const auto length = qint64(std::strlen(text));
        return has(at, length) && std::memcmp(m_data + at, text, length) == 0;
    }

    quint32 big(qint64 at, int width) const
    {
        quint32 value = 0;
        for (int index = 0; index < width && has(at, width); ++index)
            value = value << 8 | m_data[at + index];
        return value;
    }
    quint32 little(qint64 at, int width) const
    {
        quint32 value = 0;
        for (int index = width - 1; index >= 0 && has(at, width); --index)
            value = value << 8 | m_data[at + index];
        return value;
    }

    /// The length of the text ending in a zero byte at `at`, which may be no longer than `longest`; -1 without one.
    qint64 textLength(qint64 at, qint64 longest) const
    {
        if (!has(at, 1))
            return -1;
        const auto* end = static_cast<const uchar*>(std::memchr(m_data + at, 0, std::min(longest + 1, m_size - at)));
        return end ? end - (m_data + at) : -1;
    }

private:
    const uchar* m_data;
    qint64 m_size;
};

/// The size of sides counted in any width. A side that is not positive makes the size empty, and one too long for an
/// int is kept as long as an int can be, which no check lets through.
cv::Size sized(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return {};
    return {int(std::min<qint64>(width, INT_MAX)), int(std::min<qint64>(height, INT_MAX))};
}

/// Walks cut short after this many steps when the import is cancelled, so that no file of tiny parts holds it up.
constexpr int kStepsBetweenChecks = 4096;

bool cancelled(const std::atomic<bool>* abort, qint64 step)
{
    return abort && step % kStepsBetweenChecks == 0 && *abort;
}

/// The offset of the first frame header of a JPEG file, -1 when the file has none before its first scan.
qint64 jpegFrame(const Bytes& file, const std::atomic<bool>* abort)
{
    if (file.big(0, 2) != 0xFFD8)
        return -1;
    qint64 at = 2;
    for (qint64 step = 1; file.has(at, 4) && !cancelled(abort, step); ++step) {
        const uchar code = file.at(at + 1);
        if (file.at(at) != 0xFF)
            return -1;
        if (code == 0xFF) { // padding
            ++at;
            continue;
        }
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

cv::Size jpegSize(const Bytes& file, const std::atomic<bool>* abort)
{
    // A frame header: length, precision, height, width, components.
    const qint64 frame = jpegFrame(file, abort);
    if (frame < 0 || !file.has(frame, 10) || file.big(frame + 2, 2) < 8)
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
    return sized(file.little(at + 5, 2), file.little(at + 7, 2));
}

cv::Size bmpSize(const Bytes& file)
{
    constexpr quint32 kCoreHeader = 12;
    if (!file.startsWith(0, "BM") || !file.has(14, 4))
        return {};
    const quint32 header = file.little(14, 4);
    if (header == kCoreHeader)
        return file.has(14, kCoreHeader) ? sized(file.little(18, 2), file.little(20, 2)) : cv::Size();
    if (header < 16 || !file.has(14, 16))
        return {};
    // Rows stored top first have a negative height.
    return sized(qint32(file.little(18, 4)), std::abs(qint64(qint32(file.little(22, 4)))));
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

/// Checks every attribute of every header against the end of the file, and the channel list and the table of
/// chunks against what the file can hold, since the library's reader believes them and loops or allocates without end.
cv::Size exrSize(const Bytes& file, const std::atomic<bool>* abort)
{
    constexpr quint32 kMagic = 20000630, kTiled = 0x200, kLongNames = 0x400, kDeep = 0x800, kMultiPart = 0x1000;
    if (file.little(0, 4) != kMagic || (file.little(4, 4) & 0xff) != 2)
        return {};
    const quint32 flags = file.little(4, 4);
    const qint64 longestName = flags & kLongNames ? 255 : 31;

    const auto validChannels = [&](qint64 at, qint64 end) {
        constexpr qint64 kChannelFields = 16;
        bool any = false;
        while (at < end && file.at(at) != 0) {
            const qint64 name = file.textLength(at, longestName);
            const qint64 fields = at + name + 1;
            if (name <= 0 || fields + kChannelFields > end || file.little(fields, 4) > 2 ||
                qint32(file.little(fields + 8, 4)) < 1 || qint32(file.little(fields + 12, 4)) < 1)
                return false;
            at = fields + kChannelFields;
            any = true;
        }
        return any && at == end - 1;
    };

    qint64 at = 8, step = 0;
    cv::Size size;
    int compression = -1;
    for (int part = 0;; ++part) {
        if (file.at(at) == 0 && file.has(at, 1)) { // the empty header that ends the parts of a multi-part file
            if (!(flags & kMultiPart) || part == 0)
                return {};
            ++at;
            break;
        }
        bool hasChannels = false, hasWindow = false;
        while (true) {
            if (!file.has(at, 1) || cancelled(abort, ++step))
                return {};
            if (file.at(at) == 0) {
                ++at;
                break;
            }
            const qint64 nameLength = file.textLength(at, longestName);
            const qint64 type = at + nameLength + 1;
            const qint64 typeLength = nameLength > 0 ? file.textLength(type, longestName) : -1;
            const qint64 value = type + typeLength + 5;
            if (typeLength <= 0 || !file.has(value - 4, 4))
                return {};
            const qint64 length = qint32(file.little(value - 4, 4));
            if (length < 0 || !file.has(value, length))
                return {};

            if (file.startsWith(at, "dataWindow") && nameLength == 10) {
                if (!file.startsWith(type, "box2i") || length != 16)
                    return {};
                const qint64 left = qint32(file.little(value, 4)), top = qint32(file.little(value + 4, 4));
                const qint64 right = qint32(file.little(value + 8, 4)), bottom = qint32(file.little(value + 12, 4));
                if (part == 0)
                    size = sized(right - left + 1, bottom - top + 1);
                hasWindow = true;
            } else if (file.startsWith(at, "channels") && nameLength == 8) {
                if (!file.startsWith(type, "chlist") || !validChannels(value, value + length))
                    return {};
                hasChannels = true;
            } else if (file.startsWith(at, "compression") && nameLength == 11 && part == 0) {
                compression = length == 1 ? file.at(value) : -1;
            }
            at = value + length;
        }
        if (!hasWindow || (!hasChannels && !(flags & kDeep)))
            return {};
        if (!(flags & kMultiPart))
            break;
    }

    // A scan-line file has a table of the offsets of its chunks, one for every so many rows, which must fit.
    if (!(flags & (kTiled | kDeep | kMultiPart)) && !size.empty()) {
        constexpr int kRowsOfCompression[] = {1, 1, 1, 16, 32, 16, 32, 32, 32, 256};
        if (compression < 0 || compression >= int(std::size(kRowsOfCompression)))
            return {};
        const qint64 rows = kRowsOfCompression[compression];
        if (!file.has(at, (size.height + rows - 1) / rows * 8))
            return {};
    }
    return size;
}

/// A Radiance file: lines of settings, an empty line, then the axes and their lengths, slowest first ("-Y 2 +X 4").
cv::Size radianceSize(const Bytes& file, const QByteArray& bytes)
{
    constexpr qsizetype kLongestHeader = 1 << 16, kLongestResolution = 64;
    if (!file.startsWith(0, "#?"))
        return {};
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0 || end > kLongestHeader)
        return {};
    const qsizetype lineEnd = bytes.indexOf('\n', end + 2);
    if (lineEnd < 0 || lineEnd - (end + 2) > kLongestResolution)
        return {};
    const QList<QByteArray> words = bytes.mid(end + 2, lineEnd - (end + 2)).simplified().split(' ');
    if (words.size() != 4)
        return {};
    const auto isAxis = [](const QByteArray& word) {
        return word.size() == 2 && (word[0] == '-' || word[0] == '+') && (word[1] == 'X' || word[1] == 'Y');
    };
    bool firstOk = false, secondOk = false;
    const qint64 first = words[1].toLongLong(&firstOk), second = words[3].toLongLong(&secondOk);
    if (!isAxis(words[0]) || !isAxis(words[2]) || words[0][1] == words[2][1] || !firstOk || !secondOk)
        return {};
    return words[0][1] == 'Y' ? sized(second, first) : sized(first, second);
}

/// The netpbm formats and PFM: a magic word, then the width and the height as text, with comments between.
cv::Size textHeaderSize(const Bytes& file)
{
    qint64 at = 2, numbers[2] = {};
    for (qint64& number : numbers) {
        while (true) {
            const uchar byte = file.at(at);
            if (byte == '#')
                while (file.has(at, 1) && file.at(at) != '\n')
                    ++at;
            else if (byte == ' ' || (byte >= '\t' && byte <= '\r'))
                ++at;
            else
                break;
        }
        if (!std::isdigit(file.at(at)))
            return {};
        for (int digits = 1; std::isdigit(file.at(at)); ++at, ++digits) {
            if (digits > 10)
                return {};
            number = number * 10 + (file.at(at) - '0');
        }
    }
    return sized(numbers[0], numbers[1]);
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
    if (file.startsWith(kChunk, "VP8 ") && file.startsWith(kData + 3, "\x9d\x01\x2a"))
        return sized(file.little(kData + 6, 2) & 0x3fff, file.little(kData + 8, 2) & 0x3fff);
    return {};
}

} // namespace

std::optional<cv::Size> claimedSize(const QByteArray& bytes, FREE_IMAGE_FORMAT format, const std::atomic<bool>* abort)
{
    const Bytes file(bytes);
    switch (format) {
    case FIF_JPEG: return jpegSize(file, abort);
    case FIF_PNG: return pngSize(file);
    case FIF_GIF: return gifSize(file, abort);
    case FIF_BMP: return bmpSize(file);
    case FIF_TIFF: return tiffSize(file);
    case FIF_EXR: return exrSize(file, abort);
    case FIF_HDR: return radianceSize(file, bytes);
    case FIF_PBM:
    case FIF_PBMRAW:
    case FIF_PGM:
    case FIF_PGMRAW:
    case FIF_PPM:
    case FIF_PPMRAW:
    case FIF_PFM: return file.at(0) == 'P' ? textHeaderSize(file) : cv::Size();
    case FIF_WEBP: return webpSize(file);
    case FIF_PSD:
        return file.startsWith(0, "8BPS") && file.has(0, 26) ? sized(file.big(18, 4), file.big(14, 4)) : cv::Size();
    case FIF_TARGA: return file.has(0, 18) ? sized(file.little(12, 2), file.little(14, 2)) : cv::Size();
    case FIF_PCX:
        return file.at(0) == 0x0a && file.has(0, 128) ? sized(qint64(file.little(8, 2)) - file.little(4, 2) + 1,
                                                              qint64(file.little(10, 2)) - file.little(6, 2) + 1)
                                                      : cv::Size();
    case FIF_SGI: return file.big(0, 2) == 474 && file.has(0, 512) ? sized(file.big(6, 2), file.big(8, 2)) : cv::Size();
    case FIF_RAS:
        return file.big(0, 4) == 0x59a66a95 && file.has(0, 32) ? sized(file.big(4, 4), file.big(8, 4)) : cv::Size();
    case FIF_DDS:
        return file.startsWith(0, "DDS ") && file.has(0, 128) ? sized(file.little(16, 4), file.little(12, 4))
                                                              : cv::Size();
    default: return std::nullopt;
    }
}

bool isSequentialJpeg(const QByteArray& file)
{
    const Bytes bytes(file);
    const qint64 frame = jpegFrame(bytes, nullptr);
    return frame >= 0 && (bytes.at(frame + 1) == 0xC0 || bytes.at(frame + 1) == 0xC1);
}

} // namespace imaging::detail
