#include "imaging/codec/detail/metadata_guard.h"

#include <QtEndian>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace imaging::detail {
namespace {

constexpr qsizetype kLargestPacket = 2 << 20, kLargestProfile = 16 << 20;
/// The most of a file that its metadata is looked for in: a profile and a packet of the largest, and room besides.
constexpr qsizetype kLargestHead = 32 << 20;
constexpr int kMostNodes = 4000, kDeepest = 64;

std::string_view viewOf(const QByteArray& bytes, qsizetype at, qsizetype length)
{
    return {bytes.constData() + at, std::size_t(length)};
}

/// The text of a compressed chunk inflated, as long as it is no longer than `longest`; none when it is longer or
/// damaged.
std::optional<QByteArray> inflated(std::string_view compressed, qsizetype longest = kLargestPacket)
{
    constexpr qsizetype kFirstRoom = 64 << 10;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    // The room grows as the text does, so that many short texts cost no more than they hold.
    QByteArray text;
    int result = Z_OK;
    while (result == Z_OK && text.size() <= longest) {
        const auto done = qsizetype(stream.total_out);
        text.resize(std::min(std::max(kFirstRoom, 2 * text.size()), longest + 1));
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + done);
        stream.avail_out = uInt(text.size() - done);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_OK && stream.avail_out > 0 && stream.avail_in == 0)
            break; // the stream ends before its end
        if (result == Z_OK && text.size() == longest + 1 && stream.avail_out == 0)
            break;
    }
    const auto length = qsizetype(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || length > longest)
        return std::nullopt;
    text.truncate(length);
    return text;
}

/// The bytes that a text of hexadecimal digits, as some writers store a packet, stands for.
QByteArray fromHexText(std::string_view text)
{
    // A line naming the kind and a line with the length come first.
    std::size_t at = 0;
    for (int line = 0; line < 3 && at != text.npos; ++line)
        at = text.find('\n', at + (line > 0 ? 1 : 0));
    return at == text.npos ? QByteArray()
                           : QByteArray::fromHex(QByteArray(text.data() + at, qsizetype(text.size() - at)));
}

/// A PNG file without each text chunk whose packet is not tame or which would inflate too far; when it has any, it
/// is left without its pixels too, which the library does not read, so that only its metadata is copied.
QByteArray tamedPng(const QByteArray& original)
{
    constexpr qsizetype kSignature = 8, kChunkHeader = 8, kChecksum = 4;
    QByteArray kept = original.left(kSignature);
    bool changed = false;
    for (qsizetype at = kSignature; at + kChunkHeader <= original.size();) {
        const auto length = qsizetype(qFromBigEndian<quint32>(original.constData() + at));
        const std::string_view type = viewOf(original, at + 4, 4);
        const qsizetype data = at + kChunkHeader;
        if (length > original.size() - data - kChecksum || type == "IEND")
            break;
        const std::string_view content = viewOf(original, data, length);
        const std::size_t keywordEnd = content.find('\0');
        const std::string_view keyword = content.substr(0, keywordEnd);
        bool tame = true;
        if ((type == "tEXt" || type == "zTXt" || type == "iTXt") && keywordEnd != content.npos) {
            std::string_view text = content.substr(keywordEnd + 1);
            std::optional<QByteArray> expanded;
            bool compressed = type == "zTXt";
            if (type == "iTXt") { // a flag, the method, then the language and the translated keyword
                compressed = !text.empty() && text[0] != 0;
                std::size_t skip = text.size() < 2 ? text.npos : text.find('\0', 2);
                skip = skip == text.npos ? text.npos : text.find('\0', skip + 1);
                text = skip == text.npos ? std::string_view() : text.substr(skip + 1);
            } else if (compressed) {
                text = text.substr(std::min<std::size_t>(1, text.size()));
            }
            if (compressed) {
                expanded = inflated(text);
                tame = expanded.has_value();
                if (expanded)
                    text = viewOf(*expanded, 0, expanded->size());
            }
            if (tame && keyword == "XML:com.adobe.xmp")
                tame = isTameXmp(text.data(), qsizetype(text.size()));
            if (tame && keyword == "Raw profile type xmp") {
                const QByteArray packet = fromHexText(text);
                tame = isTameXmp(packet.constData(), packet.size());
            }
        } else if (type == "iCCP" && keywordEnd != content.npos) { // a name, the method and the profile
            tame = inflated(content.substr(std::min(keywordEnd + 2, content.size())), kLargestProfile).has_value();
        }
        changed = changed || !tame;
        if (tame && type != "IDAT")
            kept += original.mid(at, kChunkHeader + length + kChecksum);
        at = data + length + kChecksum;
    }
    return changed ? kept + QByteArray::fromHex("0000000049454e44ae426082") : original;
}

/// The head of a JPEG file, where its metadata is, without each segment that holds a packet that is not tame. Its
/// markers are found here, each after the segment before it as its length says, up to where its pictures begin; the
/// walk ends at a byte that begins no marker once a few stray bytes have been passed over, as it does beyond the most
/// that a head holds, so that the library, which looks at every byte for a marker, is given no more than that head.
QByteArray tamedJpeg(const QByteArray& original)
{
    constexpr char kXmpSignature[] = "http://ns.adobe.com/xap/1.0/";
    constexpr char kProfileSignature[] = "ICC_PROFILE";
    constexpr uchar kApp1 = 0xE1, kApp2 = 0xE2, kScan = 0xDA, kEnd = 0xD9, kTemporary = 0x01, kFirstMarker = 0xC0,
                    kFirstRestart = 0xD0;
    constexpr qsizetype kMostStray = 4 << 10;
    constexpr int kMostSegments = 1 << 12;
    QByteArray kept = original.left(2);
    // Reserved whole, so that the copy never grows by copies of itself; only what is written takes memory.
    kept.reserve(std::min(original.size(), kLargestHead + 2));
    qsizetype at = 2, stray = 0;
    for (int segments = 0; segments < kMostSegments && at + 4 <= original.size() && at <= kLargestHead;) {
        const uchar code = original.at(at + 1);
        if (uchar(original.at(at)) != 0xFF || (code < kFirstMarker && code != kTemporary)) {
            const qsizetype room = std::min(kMostStray - stray, original.size() - at - 1);
            const void* marker =
                room > 0 ? std::memchr(original.constData() + at + 1, 0xFF, std::size_t(room)) : nullptr;
            if (!marker)
                break;
            const qsizetype next = static_cast<const char*>(marker) - original.constData();
            stray += next - at;
            at = next;
            continue;
        }
        if (code == 0xFF) {
            ++at;
            continue;
        }
        if (code == kScan || code == kEnd)
            break;
        if (code == kTemporary || (code >= kFirstRestart && code < kEnd)) { // markers without a segment
            at += 2;
            continue;
        }
        const qsizetype length = qFromBigEndian<quint16>(original.constData() + at + 2);
        if (length < 2 || length > original.size() - at - 2)
            break;
        const std::string_view segment = viewOf(original, at + 4, length - 2);
        const bool isXmp = code == kApp1 && segment.starts_with(std::string_view(kXmpSignature, sizeof kXmpSignature));
        // The profile, of up to megabytes, is read with the pixels; the library's copy of it would go unused.
        const bool isProfile =
            code == kApp2 && segment.starts_with(std::string_view(kProfileSignature, sizeof kProfileSignature));
        if (const std::string_view packet = segment.substr(isXmp ? sizeof kXmpSignature : segment.size());
            !isProfile && (!isXmp || isTameXmp(packet.data(), qsizetype(packet.size()))))
            kept += original.mid(at, 2 + length);
        at += 2 + length;
        ++segments;
    }
    return kept.append(QByteArray::fromHex("ffd9"));
}

/// A TIFF file, or a RAW file built like one, with the XMP tag of its main directory emptied when the packet in it is
/// not tame; none when that would take a copy of a file larger than a photo's metadata ever is.
std::optional<QByteArray> tamedTiff(const QByteArray& original)
{
    constexpr quint32 kXmpTag = 700, kEntry = 12;
    constexpr qsizetype kLargestCopy = 64 << 20;
    const bool little = original.startsWith("II");
    QByteArray file = original;
    const auto number = [&](qsizetype at, int width) -> quint32 {
        if (at < 0 || at > original.size() - width)
            return 0;
        const char* bytes = original.constData() + at;
        if (width == 2)
            return little ? qFromLittleEndian<quint16>(bytes) : qFromBigEndian<quint16>(bytes);
        return little ? qFromLittleEndian<quint32>(bytes) : qFromBigEndian<quint32>(bytes);
    };
    const qsizetype directory = number(4, 4), count = number(directory, 2);
    for (qsizetype entry = directory + 2; entry < directory + 2 + count * kEntry; entry += kEntry) {
        if (entry + kEntry > original.size())
            break;
        if (number(entry, 2) != kXmpTag)
            continue;
        const qsizetype length = number(entry + 4, 4);
        const qsizetype at = length <= 4 ? entry + 8 : qsizetype(number(entry + 8, 4));
        const bool inFile = at >= 0 && length >= 0 && at <= original.size() && length <= original.size() - at;
        if (inFile && length > 4 && !isTameXmp(original.constData() + at, length)) {
            if (original.size() > kLargestCopy)
                return std::nullopt;
            std::memset(file.data() + entry + 4, 0, 4);
        }
    }
    return file;
}

bool isTiffLike(const QByteArray& file)
{
    if (file.size() < 8 || (!file.startsWith("II") && !file.startsWith("MM")))
        return false;
    const quint16 magic = file.startsWith("II") ? qFromLittleEndian<quint16>(file.constData() + 2)
                                                : qFromBigEndian<quint16>(file.constData() + 2);
    return magic == 42 || magic == 0x4f52 || magic == 0x5352 || magic == 0x55; // TIFF and the RAW files like it
}

/// Whether any packet in these bytes, which are only those that the library reads of a file, is not tame.
bool holdsUntamedPacket(const QByteArray& file)
{
    for (const char* start : {"<x:xmpmeta", "<rdf:RDF"}) {
        for (qsizetype at = file.indexOf(start); at >= 0; at = file.indexOf(start, at)) {
            const qsizetype end = file.indexOf(start[1] == 'x' ? "</x:xmpmeta>" : "</rdf:RDF>", at);
            const qsizetype length = (end < 0 ? file.size() : end) - at;
            if (!isTameXmp(file.constData() + at, std::min(length, kLargestPacket + 1)))
                return true;
            if (end < 0)
                break;
            at = end;
        }
    }
    return false;
}

/// A number of a file, none where the file ends before it.
template <typename Number, bool little>
std::optional<qsizetype> numberAt(const QByteArray& file, qsizetype at)
{
    if (at < 0 || at > file.size() - qsizetype(sizeof(Number)))
        return std::nullopt;
    const char* bytes = file.constData() + at;
    return qsizetype(little ? qFromLittleEndian<Number>(bytes) : qFromBigEndian<Number>(bytes));
}

const auto bigEndian32 = numberAt<quint32, false>;
const auto littleEndian32 = numberAt<quint32, true>;

bool isPrintableType(const QByteArray& file, qsizetype at)
{
    return at >= 0 && at <= file.size() - 4 &&
           std::all_of(file.constData() + at, file.constData() + at + 4, [](char c) { return c >= 0x20 && c < 0x7F; });
}

/// What the library reads of a file, made of the parts that hold metadata, when no packet there is not tame.
std::optional<QByteArray> unlessUntamed(QByteArray metadata)
{
    return holdsUntamedPacket(metadata) ? std::nullopt : std::optional(std::move(metadata));
}

/// A PSD file as its header and its resources, with no colour table; the library reads nothing else. The walk ends at
/// the first block that is not a resource.
std::optional<QByteArray> psdMetadata(const QByteArray& file)
{
    constexpr qsizetype kHeader = 26;
    const std::optional<qsizetype> colours = bigEndian32(file, kHeader);
    const qsizetype section = colours ? kHeader + 4 + *colours : -1;
    const std::optional<qsizetype> length = bigEndian32(file, section);
    if (!length)
        return std::nullopt;
    const qsizetype end = section + 4 + std::min(*length, file.size() - section - 4);
    QByteArray resources;
    for (qsizetype at = section + 4; at + 8 <= end && resources.size() <= kLargestHead;) {
        const std::string_view signature = viewOf(file, at, 4);
        if (signature != "8BIM" && signature != "AgHg" && signature != "DCSR" && signature != "PHUT" &&
            signature != "MeSa")
            break;
        const qsizetype name = uchar(file.at(at + 6));
        const qsizetype sizeAt = at + 6 + ((name + 2) & ~1);
        const std::optional<qsizetype> size = sizeAt + 4 <= end ? bigEndian32(file, sizeAt) : std::nullopt;
        if (!size || *size > end - sizeAt - 4)
            break;
        const qsizetype next = std::min(end, sizeAt + 4 + ((*size + 1) & ~1));
        resources += file.mid(at, next - at);
        at = next;
    }
    QByteArray sectionLength(4, '\0');
    qToBigEndian(quint32(resources.size()), sectionLength.data());
    return unlessUntamed(file.left(kHeader) + QByteArray(4, '\0') + sectionLength + resources + QByteArray(4, '\0'));
}

/// A WebP file as its chunks that hold metadata: its canvas, profile, EXIF and XMP data. The walk ends where the file
/// says it ends, or at a chunk that is not one.
std::optional<QByteArray> webpMetadata(const QByteArray& file)
{
    constexpr qsizetype kHeader = 12, kChunkHeader = 8;
    constexpr int kMostChunks = 1 << 12;
    const std::optional<qsizetype> length = littleEndian32(file, 4);
    if (!length)
        return std::nullopt;
    const qsizetype end = std::min(file.size(), 8 + *length);
    QByteArray kept = file.left(kHeader);
    qsizetype at = kHeader;
    for (int chunk = 0; chunk < kMostChunks && at + kChunkHeader <= end && isPrintableType(file, at); ++chunk) {
        const qsizetype size = *littleEndian32(file, at + 4);
        if (size > end - at - kChunkHeader)
            break;
        const qsizetype next = std::min(end, at + kChunkHeader + ((size + 1) & ~1));
        const std::string_view type = viewOf(file, at, 4);
        if (type == "VP8X" || type == "ICCP" || type == "EXIF" || type == "XMP ") {
            if (kept.size() + (next - at) > kLargestHead)
                break;
            kept += file.mid(at, next - at);
        }
        at = next;
    }
    qToLittleEndian(quint32(kept.size() - 8), kept.data() + 4);
    return unlessUntamed(kept);
}

/// A JPEG 2000 file as its boxes without its code stream, each found after the one before it as its length says.
std::optional<QByteArray> jp2Metadata(const QByteArray& file)
{
    constexpr qsizetype kBoxHeader = 8, kLongBoxHeader = 16;
    constexpr int kMostBoxes = 1 << 12;
    QByteArray kept;
    qsizetype at = 0;
    for (int box = 0; box < kMostBoxes && at + kBoxHeader <= file.size() && isPrintableType(file, at + 4); ++box) {
        qsizetype length = *bigEndian32(file, at), header = kBoxHeader;
        if (length == 0) { // the last box, to the end of the file
            length = file.size() - at;
        } else if (length == 1) {
            const std::optional<qsizetype> high = bigEndian32(file, at + 8), low = bigEndian32(file, at + 12);
            if (!high || !low)
                break;
            length = *high << 32 | *low;
            header = kLongBoxHeader;
        }
        if (length < header || length > file.size() - at)
            break;
        if (viewOf(file, at + 4, 4) != "jp2c") {
            if (kept.size() + length > kLargestHead)
                break;
            kept += file.mid(at, length);
        }
        at += length;
    }
    return unlessUntamed(kept);
}

/// A RAW file whose metadata the library reads from the parts that its header names, which are searched for packets
/// here; none when one of them is larger than metadata ever is.
std::optional<QByteArray> withNamedParts(const QByteArray& file,
                                         std::initializer_list<std::pair<qsizetype, qsizetype>> parts)
{
    for (const auto& [at, length] : parts) {
        if (at < 0 || length < 0 || at > file.size())
            continue;
        if (length > kLargestHead)
            return std::nullopt;
        if (holdsUntamedPacket(QByteArray::fromRawData(file.constData() + at, std::min(length, file.size() - at))))
            return std::nullopt;
    }
    return file;
}

/// A RAF file, whose header names its preview, a JPEG file, and the header of its sensor data.
std::optional<QByteArray> rafMetadata(const QByteArray& file)
{
    constexpr qsizetype kPreview = 84, kSensorHeader = 92;
    const auto part = [&file](qsizetype field) {
        return std::pair(bigEndian32(file, field).value_or(-1), bigEndian32(file, field + 4).value_or(-1));
    };
    return withNamedParts(file, {part(kPreview), part(kSensorHeader)});
}

/// An MRW file, whose blocks before its sensor data hold its metadata in a TIFF structure.
std::optional<QByteArray> mrwMetadata(const QByteArray& file)
{
    constexpr qsizetype kBlockHeader = 8;
    const std::optional<qsizetype> length = bigEndian32(file, 4);
    if (!length)
        return std::nullopt;
    const qsizetype end = std::min(file.size(), kBlockHeader + *length);
    for (qsizetype at = kBlockHeader; at + kBlockHeader <= end;) {
        const qsizetype size = *bigEndian32(file, at + 4);
        if (viewOf(file, at, 4) == std::string_view("\0TTW", 4))
            return withNamedParts(file, {{at + kBlockHeader, std::min(size, end - at - kBlockHeader)}});
        if (size > end - at - kBlockHeader)
            break;
        at += kBlockHeader + size;
    }
    return file;
}

} // namespace

bool isTameXmp(const char* packet, qsizetype length)
{
    if (length > kLargestPacket)
        return false;
    const std::string_view text(packet, std::size_t(length));
    int nodes = 0, depth = 0;
    for (std::size_t at = text.find('<'); at != text.npos; at = text.find('<', at)) {
        const std::string_view rest = text.substr(at + 1);
        if (rest.starts_with("!DOCTYPE") || rest.starts_with("!ENTITY"))
            return false;
        if (rest.starts_with("!--") || rest.starts_with("![CDATA[") || rest.starts_with('?')) {
            const std::string_view end = rest.starts_with("!--") ? "-->" : rest[0] == '?' ? "?>" : "]]>";
            const std::size_t stop = text.find(end, at);
            if (stop == text.npos)
                return true; // the parser stops there
            at = stop + end.size();
            continue;
        }
        if (rest.starts_with('/')) {
            --depth;
            ++at;
            continue;
        }
        // An element, and its attributes up to the end of its tag, outside quoted values.
        ++nodes;
        ++depth;
        char quote = 0;
        for (++at; at < text.size(); ++at) {
            const char c = text[at];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=') {
                ++nodes;
            } else if (c == '>') {
                if (text[at - 1] == '/')
                    --depth;
                break;
            }
        }
        if (nodes > kMostNodes || depth > kDeepest)
            return false;
    }
    return true;
}

std::optional<qsizetype> tiffProfileCountAt(const QByteArray& file)
{
    constexpr quint32 kProfileTag = 34675, kEntry = 12, kInEntry = 4;
    if (!isTiffLike(file))
        return std::nullopt;
    const bool little = file.startsWith("II");
    const auto number = little ? littleEndian32 : bigEndian32;
    const auto tagAt = little ? numberAt<quint16, true> : numberAt<quint16, false>;
    const std::optional<qsizetype> directory = number(file, 4);
    const std::optional<qsizetype> count = directory ? tagAt(file, *directory) : std::nullopt;
    if (!count)
        return std::nullopt;
    for (qsizetype entry = *directory + 2; entry + kEntry <= file.size() && entry < *directory + 2 + *count * kEntry;
         entry += kEntry)
        if (tagAt(file, entry) == kProfileTag && number(file, entry + 4).value_or(0) > kInEntry)
            return entry + 4;
    return std::nullopt;
}

std::optional<QByteArray> tamedForMetadata(const QByteArray& file)
{
    constexpr std::string_view kJp2Signature("\0\0\0\x0cjP  \r\n\x87\n", 12);
    const std::string_view head = viewOf(file, 0, std::min<qsizetype>(file.size(), 16));
    if (head.starts_with("\x89PNG\r\n\x1a\n"))
        return tamedPng(file);
    if (head.starts_with("\xFF\xD8"))
        return tamedJpeg(file);
    if (isTiffLike(file))
        return tamedTiff(file);
    if (head.starts_with("8BPS"))
        return psdMetadata(file);
    if (head.starts_with("RIFF") && file.size() >= 12 && viewOf(file, 8, 4) == "WEBP")
        return webpMetadata(file);
    if (head.starts_with(kJp2Signature))
        return jp2Metadata(file);
    if (head.starts_with("FUJIFILMCCD-RAW "))
        return rafMetadata(file);
    if (head.starts_with(std::string_view("\0MRM", 4)))
        return mrwMetadata(file);
    // The library walks the directories of a CRW file by the places that they name, and finds no packet there.
    if (file.size() >= 14 && viewOf(file, 6, 8) == "HEAPCCDR")
        return file;
    // The library reads no metadata of any other format that the editor opens.
    return std::nullopt;
}

} // namespace imaging::detail
