#include "imaging/codec/detail/maker_note.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace imaging::detail {
namespace {

constexpr std::size_t kEntry = 12;
constexpr std::uint16_t kExifPointer = 0x8769, kMakerNote = 0x927C;
/// More entries than any camera's directory holds: a count above it is no directory's.
constexpr std::uint32_t kMostEntries = 512;
/// The bytes of one value of each TIFF type, from BYTE (1) to IFD (13).
constexpr std::array<int, 14> kWidths{0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};

/// The numbers of a stretch of bytes in one byte order. Each read is checked against its end, and gives 0 beyond it.
class Numbers
{
public:
    Numbers(std::span<const std::uint8_t> bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    bool bigEndian() const { return m_bigEndian; }
    std::size_t size() const { return m_bytes.size(); }
    bool has(std::size_t at, std::size_t length) const { return at <= m_bytes.size() && length <= m_bytes.size() - at; }
    std::uint32_t at(std::size_t position, int width) const
    {
        if (!has(position, std::size_t(width)))
            return 0;
        std::uint32_t value = 0;
        for (int index = 0; index < width; ++index)
            value = value << 8 | m_bytes[position + std::size_t(m_bigEndian ? index : width - 1 - index)];
        return value;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    bool m_bigEndian;
};

void put(std::span<std::uint8_t> bytes, std::size_t position, std::uint32_t value, bool bigEndian)
{
    for (int index = 0; index < 4; ++index)
        bytes[position + std::size_t(bigEndian ? 3 - index : index)] = std::uint8_t(value >> (8 * index));
}

/// The byte order of a TIFF structure, big-endian or not; none when it begins with no TIFF header.
std::optional<bool> byteOrderOf(std::span<const std::uint8_t> tiff)
{
    constexpr std::string_view kLittle("II*\0", 4), kBig("MM\0*", 4);
    if (tiff.size() < 8)
        return std::nullopt;
    const std::string_view start(reinterpret_cast<const char*>(tiff.data()), 4);
    if (start != kLittle && start != kBig)
        return std::nullopt;
    return start == kBig;
}

/// A value of a directory's entry that lies outside the directory: where the entry keeps its offset, the offset, and
/// the value's size.
struct Outside {
    std::size_t field;
    std::uint32_t offset;
    std::uint64_t size;
};

/// The values outside the directory at `at`, when a directory of a sound form begins there: a few entries, all inside
/// the bytes, each of one of the TIFF types.
std::optional<std::vector<Outside>> valuesOutside(const Numbers& bytes, std::size_t at)
{
    const std::uint32_t count = bytes.at(at, 2);
    if (count == 0 || count > kMostEntries || !bytes.has(at + 2, count * kEntry))
        return std::nullopt;
    std::vector<Outside> values;
    for (std::size_t entry = at + 2; entry < at + 2 + count * kEntry; entry += kEntry) {
        const std::uint32_t type = bytes.at(entry + 2, 2);
        if (type == 0 || type >= kWidths.size())
            return std::nullopt;
        const std::uint64_t size = std::uint64_t(bytes.at(entry + 4, 4)) * std::uint64_t(kWidths[type]);
        if (size > 4)
            values.push_back({entry + 8, bytes.at(entry + 8, 4), size});
    }
    return values;
}

/// How far past the end of a note's directory its first value lies, when its offsets count from `base` and every value
/// then lies in the note after the directory; none when some value would not.
std::optional<std::int64_t> gapBefore(const std::vector<Outside>& values, std::size_t directoryEnd,
                                      std::size_t noteSize, std::int64_t base)
{
    std::int64_t first = std::int64_t(noteSize);
    for (const Outside& value : values) {
        const std::int64_t at = std::int64_t(value.offset) - base;
        if (at < std::int64_t(directoryEnd) || std::uint64_t(at) + value.size > noteSize)
            return std::nullopt;
        first = std::min(first, at);
    }
    return first - std::int64_t(directoryEnd);
}

/// The values of a note's directory when its offsets count from the start of the TIFF structure it lay in at `from`,
/// and not from its own start; none when it holds no directory that reads so. The directory is looked for after a
/// header of a few bytes, the maker's name, that many notes begin with, in either byte order.
std::optional<std::pair<std::vector<Outside>, bool>> offsetsFromStructure(std::span<const std::uint8_t> note,
                                                                          std::size_t from, bool bigEndian)
{
    constexpr std::size_t kLongestHeader = 24;
    for (const bool order : {bigEndian, !bigEndian}) {
        const Numbers bytes(note, order);
        for (std::size_t header = 0; header <= kLongestHeader && header < note.size(); header += 2) {
            const std::optional<std::vector<Outside>> values = valuesOutside(bytes, header);
            if (!values || values->empty())
                continue;
            const std::size_t directoryEnd = header + 2 + bytes.at(header, 2) * kEntry;
            const auto fromStructure = gapBefore(*values, directoryEnd, note.size(), std::int64_t(from));
            const auto fromNote = gapBefore(*values, directoryEnd, note.size(), 0);
            // Where both read, the values of a directory follow it closely.
            if (fromStructure && (!fromNote || *fromStructure < *fromNote))
                return std::pair(*values, order);
            if (fromNote)
                return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<BytePlace> exifStructureIn(std::span<const std::uint8_t> file)
{
    if (byteOrderOf(file))
        return BytePlace{0, file.size()};
    const Numbers bytes(file, true);
    constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8), kExifSignature("Exif\0\0", 6);
    const auto holds = [&file](std::size_t at, std::string_view text) {
        return at <= file.size() && text.size() <= file.size() - at &&
               std::memcmp(file.data() + at, text.data(), text.size()) == 0;
    };
    if (holds(0, kPngSignature)) {
        for (std::size_t at = kPngSignature.size(); bytes.has(at, 12);) {
            const std::size_t length = bytes.at(at, 4);
            if (!bytes.has(at + 8, length))
                return std::nullopt;
            if (holds(at + 4, "eXIf"))
                return BytePlace{at + 8, length};
            // Where the pictures begin, so does what the file's length may have been padded with.
            if (holds(at + 4, "IDAT") || holds(at + 4, "IEND"))
                break;
            at += 12 + length;
        }
        return std::nullopt;
    }
    constexpr std::uint8_t kApp1 = 0xE1, kScan = 0xDA, kEnd = 0xD9, kFirstRestart = 0xD0, kTemporary = 0x01;
    if (bytes.at(0, 2) != 0xFFD8)
        return std::nullopt;
    for (std::size_t at = 2; bytes.has(at, 4) && file[at] == 0xFF;) {
        const std::uint8_t code = file[at + 1];
        if (code == 0xFF) {
            ++at;
            continue;
        }
        if (code == kScan || code == kEnd)
            break;
        if (code == kTemporary || (code >= kFirstRestart && code < kEnd)) {
            at += 2;
            continue;
        }
        const std::size_t length = bytes.at(at + 2, 2);
        if (length < 2 || !bytes.has(at + 2, length))
            break;
        if (code == kApp1 && length >= 2 + kExifSignature.size() && holds(at + 4, kExifSignature))
            return BytePlace{at + 4 + kExifSignature.size(), length - 2 - kExifSignature.size()};
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<BytePlace> makerNoteIn(std::span<const std::uint8_t> tiff)
{
    const std::optional<bool> bigEndian = byteOrderOf(tiff);
    if (!bigEndian)
        return std::nullopt;
    const Numbers bytes(tiff, *bigEndian);
    // The entry with `tag` in the directory at `at`: where its type lies.
    const auto find = [&bytes](std::size_t at, std::uint16_t tag) -> std::optional<std::size_t> {
        const std::uint32_t count = std::min(bytes.at(at, 2), kMostEntries);
        for (std::size_t entry = at + 2; entry < at + 2 + count * kEntry && bytes.has(entry, kEntry); entry += kEntry)
            if (bytes.at(entry, 2) == tag)
                return entry;
        return std::nullopt;
    };
    const std::optional<std::size_t> exif = find(bytes.at(4, 4), kExifPointer);
    const std::optional<std::size_t> note = exif ? find(bytes.at(*exif + 8, 4), kMakerNote) : std::nullopt;
    if (!note)
        return std::nullopt;
    const std::uint32_t type = bytes.at(*note + 2, 2), size = bytes.at(*note + 4, 4);
    const std::size_t at = size > 4 ? bytes.at(*note + 8, 4) : *note + 8;
    if ((type != 7 && type != 1) || !bytes.has(at, size))
        return std::nullopt;
    return BytePlace{at, size};
}

void rebaseMakerNote(std::span<std::uint8_t> tiff, std::size_t from, std::span<const std::uint8_t> original)
{
    const std::optional<BytePlace> place = makerNoteIn(tiff);
    if (!place || place->at == from || place->size != original.size() ||
        !std::ranges::equal(tiff.subspan(place->at, place->size), original))
        return;
    const auto found = offsetsFromStructure(original, from, *byteOrderOf(tiff));
    if (!found)
        return;
    const auto& [values, bigEndian] = *found;
    const std::int64_t shift = std::int64_t(place->at) - std::int64_t(from);
    if (std::int64_t(place->at) + std::int64_t(place->size) > std::int64_t(UINT32_MAX))
        return;
    const std::span<std::uint8_t> note = tiff.subspan(place->at, place->size);
    for (const Outside& value : values)
        put(note, value.field, std::uint32_t(std::int64_t(value.offset) + shift), bigEndian);
    // Some cameras end the note with a TIFF header and the note's place, which readers check the offsets by.
    constexpr std::size_t kFooter = 8;
    if (note.size() >= kFooter) {
        const std::span<std::uint8_t> footer = note.last(kFooter);
        if (const std::optional<bool> order = byteOrderOf(footer);
            order && Numbers(footer, *order).at(4, 4) == std::uint32_t(from))
            put(footer, 4, std::uint32_t(place->at), *order);
    }
}

} // namespace imaging::detail
