/*
 * Sets the Orientation of an EXIF block to 1, in place. TiffStructure checks the signature and
 * byte order once and then turns positions into numbers; of(), entryCount() and entry() keep
 * positions inside the block, and number() and setToOne() rely on that without checks of their
 * own. resetExifRotation() looks at the main directory to decide whether anything is to be done,
 * and resetRotation() walks the directories that hang from it.
 */
#include "imaging/codec/exif_rotation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

namespace imaging {
namespace {

constexpr std::array<std::uint8_t, 6> kSignature{'E', 'x', 'i', 'f', 0, 0};
constexpr std::array<std::uint8_t, 4> kLittleEndian{'I', 'I', 42, 0}, kBigEndian{'M', 'M', 0, 42};
constexpr std::size_t kHeaderSize = 8, kEntrySize = 12;

enum class Tag : std::uint16_t {
    Orientation = 0x0112,
    ExifDirectory = 0x8769,
    GpsDirectory = 0x8825,
    MakerNote = 0x927C,
    InteroperabilityDirectory = 0xA005,
};

struct Entry {
    Tag tag;
    std::size_t value; ///< where the value lies; at least four bytes there are inside the structure
};

/// Bounded access to the TIFF structure of a block. Positions count from its start.
class TiffStructure
{
public:
    static std::optional<TiffStructure> of(std::span<std::uint8_t> block)
    {
        if (block.size() < kSignature.size() + kHeaderSize ||
            !std::ranges::equal(block.first(kSignature.size()), kSignature))
            return std::nullopt;
        const std::span bytes = block.subspan(kSignature.size());
        const bool bigEndian = std::ranges::equal(bytes.first(4), kBigEndian);
        if (!bigEndian && !std::ranges::equal(bytes.first(4), kLittleEndian))
            return std::nullopt;
        return TiffStructure(bytes, bigEndian);
    }

    std::size_t mainDirectory() const { return number(4, 4); }

    /// How many entries of a directory lie wholly inside the structure.
    std::size_t entryCount(std::size_t directory) const
    {
        if (directory + 2 > m_bytes.size())
            return 0;
        // A directory may claim more entries than there is room for: one at 8 in 100 bytes gets at
        // most (100 - 8 - 2) / 12 = 7.
        return std::min(number(directory, 2), (m_bytes.size() - directory - 2) / kEntrySize);
    }

    /// None when the entry's value lies outside the structure.
    std::optional<Entry> entry(std::size_t directory, std::size_t index) const
    {
        // `index` must be below entryCount(), so that the whole entry is there to read. A value of
        // up to four bytes lies in the entry itself, a longer one at the position given there. An
        // unknown type counts as 0 bytes and so stays in the entry.
        const std::size_t start = directory + 2 + kEntrySize * index;
        const std::uint64_t size = std::uint64_t(number(start + 4, 4)) * TagDataWid(int(number(start + 2, 2)));
        const std::size_t value = size > 4 ? number(start + 8, 4) : start + 8;
        if (value + size > m_bytes.size())
            return std::nullopt;
        return Entry{Tag(number(start, 2)), value};
    }

    std::size_t number(std::size_t position, int width) const
    {
        std::size_t result = 0;
        for (int i = 0; i < width; ++i)
            result = result << 8 | m_bytes[position + (m_bigEndian ? i : width - 1 - i)];
        return result;
    }

    void setToOne(std::size_t position) const
    {
        m_bytes[position] = m_bigEndian ? 0 : 1;
        m_bytes[position + 1] = m_bigEndian ? 1 : 0;
    }

private:
    TiffStructure(std::span<std::uint8_t> bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    std::span<std::uint8_t> m_bytes;
    bool m_bigEndian;
};

} // namespace

void resetExifRotation(std::span<std::uint8_t> block)
{
    const auto tiff = TiffStructure::of(block);
    if (!tiff)
        return;
    const std::size_t directory = tiff->mainDirectory();
    for (std::size_t index = 0; index < tiff->entryCount(directory); ++index) {
        // The first Orientation decides. When it is 1 nothing changes, even if another directory
        // holds a different one.
        if (const auto entry = tiff->entry(directory, index); entry && entry->tag == Tag::Orientation) {
            if (tiff->number(entry->value, 2) != 1)
                resetRotation(block);
            return;
        }
    }
}

void resetRotation(std::span<std::uint8_t> block)
{
    const auto tiff = TiffStructure::of(block);
    if (!tiff)
        return;

    struct Visit {
        std::size_t directory, nextEntry;
    };
    std::vector<Visit> open{{tiff->mainDirectory(), 0}};
    // Each directory is entered once, so directories that point at each other cannot make the walk
    // endless.
    std::set<std::size_t> seen{tiff->mainDirectory()};
    while (!open.empty()) {
        Visit& visit = open.back();
        if (visit.nextEntry >= tiff->entryCount(visit.directory)) {
            open.pop_back();
            continue;
        }
        // The index moves on before a directory is pushed: push_back() may move the elements,
        // after which `visit` refers to none of them.
        const auto entry = tiff->entry(visit.directory, visit.nextEntry++);
        if (!entry)
            continue;
        switch (entry->tag) {
        case Tag::Orientation: tiff->setToOne(entry->value); break;
        // Ends the whole walk, not just this directory; what has been set stays set.
        case Tag::MakerNote: return;
        case Tag::ExifDirectory:
        case Tag::GpsDirectory:
        case Tag::InteroperabilityDirectory:
            // The position is taken as it stands: for one outside the block entryCount() gives 0,
            // and the visit ends at once.
            if (const std::size_t directory = tiff->number(entry->value, 4); seen.insert(directory).second)
                open.push_back({directory, 0});
            break;
        }
    }
}

int TagDataWid(int type)
{
    static constexpr std::array format_bytes{0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4, 4};
    return type >= 0 && type < std::ssize(format_bytes) ? format_bytes[type] : 0;
}

} // namespace imaging
