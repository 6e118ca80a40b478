#include "imaging/codec/detail/metadata_guard.h"

#include <QtEndian>
#include <zlib.h>

#include <cstring>
#include <string_view>

namespace imaging::detail {
namespace {

constexpr qsizetype kLargestPacket = 2 << 20, kLargestProfile = 16 << 20;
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

/// A JPEG file without each segment that holds a packet that is not tame; when it has any, it is cut off where its
/// pictures begin, which the library does not read.
QByteArray tamedJpeg(const QByteArray& original)
{
    constexpr char kXmpSignature[] = "http://ns.adobe.com/xap/1.0/";
    constexpr uchar kApp1 = 0xE1, kScan = 0xDA, kEnd = 0xD9;
    QByteArray kept = original.left(2);
    bool changed = false;
    qsizetype at = 2;
    for (; at + 4 <= original.size() && uchar(original.at(at)) == 0xFF;) {
        const uchar code = original.at(at + 1);
        if (code == 0xFF) {
            ++at;
            continue;
        }
        if (code == kScan || code == kEnd)
            break;
        const qsizetype length = qFromBigEndian<quint16>(original.constData() + at + 2);
        if (length < 2 || length > original.size() - at - 2)
            break;
        const std::string_view segment = viewOf(original, at + 4, length - 2);
        if (code == kApp1 && segment.starts_with(std::string_view(kXmpSignature, sizeof kXmpSignature))) {
            const std::string_view packet = segment.substr(sizeof kXmpSignature);
            if (!isTameXmp(packet.data(), qsizetype(packet.size()))) {
                changed = true;
                at += 2 + length;
                continue;
            }
        }
        kept += original.mid(at, 2 + length);
        at += 2 + length;
    }
    return changed ? kept + QByteArray::fromHex("ffd9") : original;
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

/// Whether any packet that the file holds as it stands, in a format that is not walked here, is not tame.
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

std::optional<QByteArray> tamedForMetadata(const QByteArray& file)
{
    if (file.startsWith("\x89PNG\r\n\x1a\n"))
        return tamedPng(file);
    if (file.startsWith("\xFF\xD8"))
        return tamedJpeg(file);
    if (isTiffLike(file))
        return tamedTiff(file);
    if (holdsUntamedPacket(file))
        return std::nullopt;
    return file;
}

} // namespace imaging::detail
