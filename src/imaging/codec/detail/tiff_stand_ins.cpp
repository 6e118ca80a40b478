#include "imaging/codec/detail/tiff_stand_ins.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace imaging::detail {
namespace {

constexpr std::uint16_t kStripOffsets = 273, kStripByteCounts = 279;
constexpr std::uint16_t kShort = 3, kLong = 4;
constexpr qsizetype kStandIn = 2;
constexpr qsizetype kEntry = 12;

/// The width of a value of each field type, 0 for a type that is not known.
qsizetype widthOf(std::uint16_t type)
{
    // Indexed by the type number of the TIFF field, so kShort gives 2 and kLong gives 4. Type 0
    // has width 0 and is refused like a type past the end of the table.
    constexpr qsizetype kWidths[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < std::size(kWidths) ? kWidths[type] : 0;
}

/// The numbers of a TIFF file, read in its byte order; none for what lies outside it.
class Numbers
{
public:
    static std::optional<Numbers> of(QByteArrayView file)
    {
        const bool big = file.startsWith("MM");
        if (!big && !file.startsWith("II"))
            return std::nullopt;
        const Numbers numbers(file, big);
        // 42 marks a classic TIFF with 32-bit places. BigTIFF has 43 here and is refused.
        return numbers.get(2, 2) == 42u ? std::optional(numbers) : std::nullopt;
    }

    std::optional<std::uint32_t> get(qsizetype at, qsizetype width) const
    {
        // The width is subtracted from the size rather than added to `at`, so a file shorter than
        // `width` gives a negative bound and every place is refused.
        if (at < 0 || at > m_file.size() - width)
            return std::nullopt;
        std::uint32_t value = 0;
        for (qsizetype byte = 0; byte < width; ++byte) {
            // The most significant byte is taken first in either order: in an "II" file the bytes
            // 2A 00 are read as 00, then 2A, which gives 42.
            const auto part = std::uint32_t(std::uint8_t(m_file[at + (m_big ? byte : width - 1 - byte)]));
            value = value << 8 | part;
        }
        return value;
    }

    /// Writes `value` into `bytes`, a file of the same byte order, where it fits.
    bool put(QByteArray& bytes, qsizetype at, std::uint32_t value, qsizetype width) const
    {
        // A value too large for the field is refused rather than cut: 70000 >> 16 is 1, so it does
        // not go into two bytes. The test of width < 4 comes first because shifting 32 bits by 32
        // is undefined.
        if (at < 0 || at > bytes.size() - width || (width < 4 && value >> (8 * width) != 0))
            return false;
        for (qsizetype byte = 0; byte < width; ++byte)
            bytes[at + (m_big ? width - 1 - byte : byte)] = char(value >> (8 * byte) & 0xFF);
        return true;
    }

    qsizetype size() const { return m_file.size(); }

private:
    Numbers(QByteArrayView file, bool big) : m_file(file), m_big(big) {}

    // A view and not a copy: the bytes of the file must outlive this object and the StripFile that
    // holds it.
    QByteArrayView m_file;
    bool m_big;
};

struct Field {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    qsizetype entry; ///< the place of its entry in the directory
    qsizetype size;  ///< of its values
    qsizetype place; ///< of its values: in the entry when they fit there
};

struct Directory {
    qsizetype place;
    qsizetype end; ///< after the link to the next one
    std::vector<Field> fields;
    std::uint32_t next;
};

std::optional<Directory> firstDirectory(const Numbers& numbers)
{
    const std::optional<std::uint32_t> place = numbers.get(4, 4);
    const std::optional<std::uint32_t> count = place ? numbers.get(*place, 2) : std::nullopt;
    if (!count)
        return std::nullopt;
    // Two bytes of count, the entries and four bytes of link: ten entries at place 8 end at 8 + 2
    // + 120 + 4 = 134.
    Directory directory{.place = *place, .end = *place + 2 + *count * kEntry + 4, .fields = {}, .next = 0};
    for (qsizetype index = 0; index < *count; ++index) {
        const qsizetype entry = *place + 2 + index * kEntry;
        const auto tag = numbers.get(entry, 2), type = numbers.get(entry + 2, 2), values = numbers.get(entry + 4, 4);
        if (!tag || !type || !values || widthOf(std::uint16_t(*type)) == 0)
            return std::nullopt;
        const qsizetype size = widthOf(std::uint16_t(*type)) * qsizetype(*values);
        // Values of up to four bytes lie in the entry itself, longer ones where the entry points.
        // One long stays in the entry, while three shorts take six bytes and lie elsewhere.
        const std::optional<std::uint32_t> at =
            size <= 4 ? std::optional(std::uint32_t(entry + 8)) : numbers.get(entry + 8, 4);
        // Values must lie wholly within the file. This also bounds the count, so valuesOf() cannot
        // be made to allocate more than the file's size warrants.
        if (!at || *at > numbers.size() || size > numbers.size() - *at)
            return std::nullopt;
        directory.fields.push_back({.tag = std::uint16_t(*tag),
                                    .type = std::uint16_t(*type),
                                    .count = *values,
                                    .entry = entry,
                                    .size = size,
                                    .place = *at});
    }
    const std::optional<std::uint32_t> next = numbers.get(directory.end - 4, 4);
    if (!next)
        return std::nullopt;
    directory.next = *next;
    return directory;
}

/// The places and sizes of a picture's strips, and the fields that state them.
struct Strips {
    Field offsetField;
    Field countField;
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> counts;
};

std::optional<std::vector<std::uint32_t>> valuesOf(const Numbers& numbers, const Field& field)
{
    if (field.type != kShort && field.type != kLong)
        return std::nullopt;
    const qsizetype width = widthOf(field.type);
    std::vector<std::uint32_t> values(field.count);
    for (std::uint32_t index = 0; index < field.count; ++index) {
        const std::optional<std::uint32_t> value = numbers.get(field.place + index * width, width);
        if (!value)
            return std::nullopt;
        values[index] = *value;
    }
    return values;
}

std::optional<Strips> stripsOf(const Numbers& numbers, const Directory& directory)
{
    const auto find = [&directory](std::uint16_t tag) { return std::ranges::find(directory.fields, tag, &Field::tag); };
    const auto offsets = find(kStripOffsets), counts = find(kStripByteCounts);
    // The lists must be of equal length and not empty, as later code takes the front of `offsets`
    // and uses one index for both.
    if (offsets == directory.fields.end() || counts == directory.fields.end() || offsets->count == 0 ||
        offsets->count != counts->count)
        return std::nullopt;
    std::optional<std::vector<std::uint32_t>> places = valuesOf(numbers, *offsets), sizes = valuesOf(numbers, *counts);
    if (!places || !sizes)
        return std::nullopt;
    return Strips{*offsets, *counts, std::move(*places), std::move(*sizes)};
}

/// A file of ours and its strips, which lie one after the other, from `begin` to `end`.
struct StripFile {
    Numbers numbers;
    Directory directory;
    Strips strips;
    qsizetype begin;
    qsizetype end;
};

std::optional<StripFile> stripFileOf(QByteArrayView file)
{
    const std::optional<Numbers> numbers = Numbers::of(file);
    std::optional<Directory> directory = numbers ? firstDirectory(*numbers) : std::nullopt;
    // A link to a further directory is refused, since the places stated in that directory would
    // not be corrected when bytes move.
    std::optional<Strips> strips = directory && directory->next == 0 ? stripsOf(*numbers, *directory) : std::nullopt;
    if (!strips)
        return std::nullopt;
    const qsizetype begin = strips->offsets.front();
    qsizetype end = begin;
    for (std::size_t strip = 0; strip < strips->offsets.size(); ++strip) {
        // Each strip must begin where the one before it ended: offsets 8 and 108 with counts 100
        // and 50 pass and end at 158. A gap of even one padding byte is refused.
        if (strips->offsets[strip] != end)
            return std::nullopt;
        end += strips->counts[strip];
    }
    if (end > file.size())
        return std::nullopt;
    return StripFile{*numbers, std::move(*directory), std::move(*strips), begin, end};
}

/// Lets through the strips of a file written to it, each padded to an even length, and nothing else.
class StripWindow : public QIODevice
{
public:
    // Both arguments are kept by reference and must outlive the window.
    StripWindow(const Strips& strips, QIODevice& out) : m_strips(strips), m_out(out) { open(WriteOnly | Unbuffered); }

    bool hasAllStrips() const { return m_strip == m_strips.offsets.size(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    // Sorts the bytes by their position in the full file: those before the current strip are
    // dropped, those within it passed on. m_position merely counts the bytes written and does not
    // follow a seek, so the writer must go from front to back.
    qint64 writeData(const char* data, qint64 length) override
    {
        // What follows on from what was let through goes on in the same write, as rows are written many at a time.
        const char* run = data;
        qint64 runLength = 0;
        const auto passOn = [&] {
            const bool isWritten = runLength == 0 || m_out.write(run, runLength) == runLength;
            runLength = 0;
            return isWritten;
        };
        qint64 done = 0;
        while (done < length && !hasAllStrips()) {
            const qint64 begin = m_strips.offsets[m_strip], end = begin + m_strips.counts[m_strip];
            if (m_position < begin) {
                const qint64 passed = std::min(length - done, begin - m_position);
                if (!passOn())
                    return -1;
                m_position += passed;
                done += passed;
                continue;
            }
            const qint64 taken = std::min(length - done, end - m_position);
            // The run breaks where bytes were dropped or a padding byte was put in. Then the old
            // run goes out before a new one starts, which keeps the order of the output.
            if (run + runLength != data + done) {
                if (!passOn())
                    return -1;
                run = data + done;
            }
            runLength += taken;
            m_position += taken;
            done += taken;
            if (m_position == end) {
                // The run is flushed before the padding byte so that the byte lands after the
                // strip: five bytes go out as six. headWithStrips() reckons its places with the
                // same rounding.
                if ((end - begin) % 2 != 0 && (!passOn() || !m_out.putChar('\0')))
                    return -1;
                ++m_strip;
            }
        }
        if (!passOn())
            return -1;
        // Whatever follows the last strip is counted and dropped, and the full length is reported
        // so that the writer does not take it for a failure.
        m_position += length - done;
        return length;
    }

private:
    const Strips& m_strips;
    QIODevice& m_out;
    std::size_t m_strip = 0;
    qint64 m_position = 0;
};

} // namespace

std::optional<QByteArray> withStandIns(const QByteArray& file)
{
    const std::optional<StripFile> parts = stripFileOf(file);
    if (!parts)
        return std::nullopt;
    const Numbers& numbers = parts->numbers;
    const Directory& directory = parts->directory;
    const Strips& strips = parts->strips;
    const qsizetype begin = parts->begin, end = parts->end;
    // Nothing but the strips may lie among them.
    const auto isOutside = [&](qsizetype place, qsizetype size) { return place + size <= begin || place >= end; };
    // The directory and any values outside their entries must lie wholly before or after the
    // strips, because the whole range between is cut out.
    if (!isOutside(directory.place, directory.end - directory.place) ||
        !std::ranges::all_of(directory.fields,
                             [&](const Field& field) { return field.size <= 4 || isOutside(field.place, field.size); }))
        return std::nullopt;

    const qsizetype standIns = qsizetype(strips.offsets.size()) * kStandIn;
    // Usually negative. Three strips from 8 to 308 become 6 bytes, so the shift is 6 - 300 = -294,
    // and what lay at 308 moves to 14.
    const qsizetype shift = standIns - (end - begin);
    const auto moved = [&](qsizetype place) { return place >= end ? place + shift : place; };
    QByteArray result = file.left(begin) + QByteArray(standIns, '\0') + file.mid(end);
    bool stated = numbers.put(result, 4, std::uint32_t(moved(directory.place)), 4);
    // Values within an entry move along with the directory, so their entries state no place to
    // correct. The entry itself may have moved too, hence moved() on both.
    for (const Field& field : directory.fields)
        if (field.size > 4)
            stated = stated && numbers.put(result, moved(field.entry) + 8, std::uint32_t(moved(field.place)), 4);
    for (std::size_t strip = 0; strip < strips.offsets.size(); ++strip) {
        const Field& places = strips.offsetField;
        const Field& sizes = strips.countField;
        const auto index = qsizetype(strip);
        stated = stated &&
                 numbers.put(result, moved(places.place) + index * widthOf(places.type),
                             std::uint32_t(begin + index * kStandIn), widthOf(places.type)) &&
                 numbers.put(result, moved(sizes.place) + index * widthOf(sizes.type), kStandIn, widthOf(sizes.type));
    }
    return stated ? std::optional(result) : std::nullopt;
}

std::optional<QByteArray> headWithStrips(QByteArrayView laidOut, const QByteArray& file)
{
    const std::optional<StripFile> real = stripFileOf(file);
    const std::optional<StripFile> standIns = stripFileOf(laidOut);
    if (!real || !standIns || real->strips.offsets.size() != standIns->strips.offsets.size() ||
        standIns->end != laidOut.size() ||
        !std::ranges::all_of(standIns->strips.counts, [](std::uint32_t size) { return size == kStandIn; }))
        return std::nullopt;
    const Strips& strips = standIns->strips;
    const qsizetype begin = standIns->begin;
    // Both lists are rewritten in the head, so they must lie before the strips.
    if (strips.offsetField.place + strips.offsetField.size > begin ||
        strips.countField.place + strips.countField.size > begin)
        return std::nullopt;

    QByteArray head(laidOut.first(begin).toByteArray());
    const Numbers& numbers = standIns->numbers;
    const qsizetype placeWidth = widthOf(strips.offsetField.type), sizeWidth = widthOf(strips.countField.type);
    qsizetype place = begin;
    for (std::size_t strip = 0; strip < strips.offsets.size(); ++strip) {
        const auto index = qsizetype(strip);
        const std::uint32_t size = real->strips.counts[strip];
        // The range is checked before the place is narrowed to 32 bits. put() then refuses places
        // and sizes too large for the type of their field.
        if (place > qsizetype(UINT32_MAX) ||
            !numbers.put(head, strips.offsetField.place + index * placeWidth, std::uint32_t(place), placeWidth) ||
            !numbers.put(head, strips.countField.place + index * sizeWidth, size, sizeWidth))
            return std::nullopt;
        // The stated size leaves the padding out, but the next place counts it: from 200, strips
        // of 5 and 8 bytes lie at 200 and 206.
        place += size + size % 2;
    }
    return head;
}

// `head` must come from headWithStrips() for the same `file`, and `writeFile` must write a file
// with its strips at the places and sizes that `file` states. On false, `out` may already hold the
// head and some of the strips.
bool writeWithStrips(QByteArrayView head, const QByteArray& file, const std::function<bool(QIODevice&)>& writeFile,
                     QIODevice& out)
{
    const std::optional<StripFile> real = stripFileOf(file);
    if (!real || out.write(head.data(), head.size()) != head.size())
        return false;
    StripWindow window(real->strips, out);
    // Success reported by `writeFile` is not enough: a file that ends before its last strip is
    // complete gives false.
    return writeFile(window) && window.hasAllStrips();
}

} // namespace imaging::detail
