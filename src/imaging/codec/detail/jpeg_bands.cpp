#include "imaging/codec/detail/jpeg_bands.h"
#include "imaging/codec/detail/header.h"
#include "imaging/core/band_memory.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace imaging::detail {
namespace {

constexpr int kComponents = 3;
constexpr int kLargestDcCategory = 15;

/// A Huffman table for reading, which looks up codes of up to kLookBits bits at once.
struct ReadTable {
    static constexpr int kLookBits = 9;
    std::array<std::uint16_t, 1 << kLookBits> look{}; ///< length << 8 | symbol; 0 for a longer or no code
    std::array<std::int32_t, 17> largestCode{};       ///< of each length; -1 for none
    std::array<std::int32_t, 17> valueOffset{};
    std::array<std::uint8_t, 256> values{};
};

/// A Huffman table for writing DC differences.
struct WriteTable {
    std::array<std::uint16_t, 16> code{};
    std::array<std::uint8_t, 16> length{}; ///< 0 for a category without a code
};

/// The codes of a table, in the canonical order; none for a table that the decoder would refuse.
std::optional<std::vector<std::pair<std::uint16_t, int>>> codesOf(const JHUFF_TBL& table)
{
    std::vector<std::pair<std::uint16_t, int>> codes;
    unsigned code = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int count = 0; count < table.bits[length]; ++count)
            codes.emplace_back(std::uint16_t(code++), length);
        if (code > (1u << length) || codes.size() > 256)
            return std::nullopt;
        code <<= 1;
    }
    return codes;
}

std::optional<ReadTable> readTableOf(const JHUFF_TBL* table)
{
    const auto codes = table ? codesOf(*table) : std::nullopt;
    if (!codes)
        return std::nullopt;
    ReadTable read;
    read.largestCode.fill(-1);
    std::copy(std::begin(table->huffval), std::end(table->huffval), read.values.begin());
    for (int index = 0; index < int(codes->size()); ++index) {
        const auto [code, length] = (*codes)[index];
        if (read.largestCode[length] < 0)
            read.valueOffset[length] = index - code;
        read.largestCode[length] = code;
        if (length <= ReadTable::kLookBits) {
            const int shift = ReadTable::kLookBits - length;
            for (int tail = 0; tail < (1 << shift); ++tail)
                read.look[(code << shift) | tail] = std::uint16_t(length << 8 | table->huffval[index]);
        }
    }
    return read;
}

std::optional<WriteTable> writeTableOf(const JHUFF_TBL& table)
{
    const auto codes = codesOf(table);
    if (!codes)
        return std::nullopt;
    WriteTable write;
    for (int index = 0; index < int(codes->size()); ++index) {
        const int symbol = table.huffval[index];
        if (symbol <= kLargestDcCategory && write.length[symbol] == 0) {
            write.code[symbol] = (*codes)[index].first;
            write.length[symbol] = std::uint8_t((*codes)[index].second);
        }
    }
    return write;
}

/// The coded data with its stuffed bytes taken out, followed by zeros that a reading may look into.
struct CodedData {
    static constexpr int kPadding = 16;
    BandBytes bytes; ///< mapped by itself, as it is as large as the file, and let go once the file is cut
    std::uint64_t bits = 0;

    /// The 32 bits from `position` on.
    std::uint32_t peek(std::uint64_t position) const
    {
        std::uint64_t window;
        std::memcpy(&window, bytes.data() + (position >> 3), sizeof(window));
        return std::uint32_t((__builtin_bswap64(window) << (position & 7)) >> 32);
    }
};

/// The coded data from `start`, up to the marker that ends it, which must be the end of the file.
std::optional<CodedData> codedDataOf(const QByteArray& file, qsizetype start)
{
    CodedData data;
    data.bytes = BandBytes(std::size_t(file.size() - start) + CodedData::kPadding);
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
    const qsizetype size = file.size();
    for (qsizetype at = start; at < size;) {
        const auto* mark = static_cast<const std::uint8_t*>(std::memchr(bytes + at, 0xFF, size - at));
        const qsizetype next = mark ? mark - bytes : size;
        std::memcpy(data.bytes.data() + length, bytes + at, std::size_t(next - at));
        length += std::size_t(next - at);
        if (next + 1 >= size)
            return std::nullopt; // no end marker
        if (bytes[next + 1] != 0) {
            qsizetype marker = next + 1;
            while (marker < size && bytes[marker] == 0xFF)
                ++marker;
            if (marker >= size || bytes[marker] != JPEG_EOI)
                return std::nullopt;
            break;
        }
        data.bytes.data()[length++] = 0xFF;
        at = next + 2;
    }
    data.bits = std::uint64_t(length) * 8;
    data.bytes.shrink(length + CodedData::kPadding); // the rest is zero
    return data;
}

/// How the blocks of one unit of coding, an MCU, follow each other.
struct Layout {
    std::array<ReadTable, kComponents> dc;
    std::array<ReadTable, kComponents> ac;
    std::array<int, kComponents> blocks{}; ///< of each component in a unit
    int unitsInRow = 0;
    int unitRows = 0;
    int unitHeight = 0;

    std::int64_t units() const { return std::int64_t(unitsInRow) * unitRows; }
};

enum class Outcome { Read, Invalid, OutOfData };

/// Decodes one symbol, or gives -1 for a code that the table does not have.
[[gnu::always_inline]] inline int decodeSymbol(const CodedData& data, std::uint64_t& position, const ReadTable& table)
{
    const std::uint32_t ahead = data.peek(position);
    if (const std::uint16_t entry = table.look[ahead >> (32 - ReadTable::kLookBits)]; entry != 0) [[likely]] {
        position += entry >> 8;
        return entry & 0xFF;
    }
    for (int length = ReadTable::kLookBits + 1; length <= 16; ++length) {
        const auto code = std::int32_t(ahead >> (32 - length));
        if (code <= table.largestCode[length]) {
            position += length;
            return table.values[std::uint8_t(code + table.valueOffset[length])];
        }
    }
    return -1;
}

int extended(std::uint32_t bits, int category)
{
    return bits < (1u << (category - 1)) ? int(bits) - (1 << category) + 1 : int(bits);
}

/// Where the DC difference of a block is coded, and its value.
struct DcMark {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    int difference = 0;
};

/// Reads one block as the decoder does, adding its DC difference to `predictor`.
Outcome readBlock(const CodedData& data, std::uint64_t& position, const ReadTable& dc, const ReadTable& ac,
                  int& predictor, DcMark* mark)
{
    if (position >= data.bits)
        return Outcome::OutOfData;
    const std::uint64_t start = position;
    const int category = decodeSymbol(data, position, dc);
    if (category < 0 || category > kLargestDcCategory)
        return Outcome::Invalid;
    const int difference = category ? extended(data.peek(position) >> (32 - category), category) : 0;
    position += category;
    predictor += difference;
    if (mark)
        *mark = {start, position, difference};

    for (int index = 1; index < 64; ++index) {
        if (position >= data.bits)
            return Outcome::OutOfData;
        const int symbol = decodeSymbol(data, position, ac);
        if (symbol < 0)
            return Outcome::Invalid;
        const int run = symbol >> 4, size = symbol & 15;
        if (size) {
            index += run;
            position += size;
        } else if (run == 15) {
            index += 15;
        } else {
            break;
        }
    }
    return position > data.bits ? Outcome::OutOfData : Outcome::Read;
}

using Predictors = std::array<int, kComponents>;

/// Reads one unit; `marks`, when given, take the DC of the first block of each component.
Outcome readUnit(const CodedData& data, const Layout& layout, std::uint64_t& position, Predictors& predictors,
                 std::array<DcMark, kComponents>* marks = nullptr)
{
    for (int component = 0; component < kComponents; ++component) {
        for (int block = 0; block < layout.blocks[component]; ++block) {
            DcMark* mark = marks && block == 0 ? &(*marks)[component] : nullptr;
            const Outcome outcome =
                readBlock(data, position, layout.dc[component], layout.ac[component], predictors[component], mark);
            if (outcome != Outcome::Read)
                return outcome;
        }
    }
    return Outcome::Read;
}

/// The units that one reading went through, each with where it starts and the predictors it starts from, which
/// count from the reading's own start.
struct Reading {
    std::vector<std::uint64_t> starts;
    std::vector<Predictors> predictors;
    bool failed = false;
};

/// Reads from `from` until a unit starts at or after `until`. A reading from a guess starts again one bit further
/// on where it meets a code that does not exist; the true one fails there.
Reading read(const CodedData& data, const Layout& layout, std::uint64_t from, std::uint64_t until, bool isTrue,
             const std::atomic<bool>* abort)
{
    // Reading from guesses in damaged data could otherwise take long.
    const std::uint64_t budget = 4 * (std::min(until, data.bits) - from) + 4096;
    std::uint64_t spent = 0;

    Reading reading;
    std::uint64_t position = from;
    Predictors predictors{};
    while (position < until && std::int64_t(reading.starts.size()) < layout.units()) {
        if ((reading.starts.size() & 1023) == 0 && abort && *abort) {
            reading.failed = true;
            break;
        }
        const std::uint64_t start = position;
        const Predictors before = predictors;
        const Outcome outcome = readUnit(data, layout, position, predictors);
        spent += position - start;
        if (outcome == Outcome::Read) {
            reading.starts.push_back(start);
            reading.predictors.push_back(before);
        } else if (outcome == Outcome::OutOfData) {
            break;
        } else if (isTrue || spent > budget) {
            reading.failed = true;
            break;
        } else {
            reading.starts.clear();
            reading.predictors.clear();
            position = start + 1;
            predictors = {};
        }
    }
    return reading;
}

/// Readings joined where each falls into step with the one before: which units each stands for, and what it
/// lacked of the true count and predictors.
struct Chain {
    struct Link {
        std::int64_t first = 0;  ///< the first unit, of the whole picture, that this reading stands for
        std::int64_t offset = 0; ///< to add to an index of the reading
        Predictors predictors{};
    };
    std::vector<Link> links;
    std::int64_t end = 0;
};

std::optional<Chain> joined(const std::vector<Reading>& readings, const std::vector<std::uint64_t>& starts)
{
    Chain chain;
    chain.links.push_back({});
    std::int64_t firstIndex = 0;
    for (std::size_t index = 0; index + 1 < readings.size(); ++index) {
        const Reading &current = readings[index], &next = readings[index + 1];
        if (current.failed || next.failed)
            return std::nullopt;
        // The first unit start that both readings went through.
        std::size_t mine =
            std::lower_bound(current.starts.begin() + firstIndex, current.starts.end(), starts[index + 1]) -
            current.starts.begin();
        std::size_t theirs = 0;
        while (mine < current.starts.size() && theirs < next.starts.size() &&
               current.starts[mine] != next.starts[theirs]) {
            if (current.starts[mine] < next.starts[theirs])
                ++mine;
            else
                ++theirs;
        }
        if (mine >= current.starts.size() || theirs >= next.starts.size())
            return std::nullopt;

        const Chain::Link& link = chain.links.back();
        Chain::Link following{.first = link.offset + std::int64_t(mine),
                              .offset = link.offset + std::int64_t(mine) - std::int64_t(theirs)};
        for (int component = 0; component < kComponents; ++component)
            following.predictors[component] =
                link.predictors[component] + current.predictors[mine][component] - next.predictors[theirs][component];
        chain.links.push_back(following);
        firstIndex = std::int64_t(theirs);
    }
    if (readings.back().failed)
        return std::nullopt;
    chain.end = chain.links.back().offset + std::int64_t(readings.back().starts.size());
    return chain;
}

/// Writes bits as coded data, stuffing a zero byte after each 0xFF, at the end of `out`, which holds room for
/// what is written.
class BitWriter
{
public:
    explicit BitWriter(QByteArray& out, qsizetype room) : m_out(out)
    {
        const qsizetype start = out.size();
        m_out.resize(start + room);
        m_next = reinterpret_cast<std::uint8_t*>(m_out.data()) + start;
    }

    /// Makes room for at least this many more bytes.
    void makeRoom(qsizetype bytes)
    {
        const qsizetype used = m_next - reinterpret_cast<std::uint8_t*>(m_out.data());
        if (m_out.size() - used >= bytes)
            return;
        m_out.resize(std::max(2 * m_out.size(), used + bytes));
        m_next = reinterpret_cast<std::uint8_t*>(m_out.data()) + used;
    }

    void put(std::uint32_t bits, int count)
    {
        if (count == 0)
            return;
        m_buffer = m_buffer << count | (bits & ((std::uint64_t(1) << count) - 1));
        m_count += count;
        while (m_count >= 8) {
            m_count -= 8;
            putByte(std::uint8_t(m_buffer >> m_count));
        }
    }

    void copy(const CodedData& data, std::uint64_t from, std::uint64_t to)
    {
        // Up to a whole byte of the data, then byte by byte.
        if (const int head = int(std::min<std::uint64_t>((8 - (from & 7)) & 7, to - from)); head > 0) {
            put(data.peek(from) >> (32 - head), head);
            from += std::uint64_t(head);
        }
        const std::uint8_t* source = data.bytes.data() + (from >> 3);
        const std::uint8_t* const end = data.bytes.data() + (to >> 3);
        // Four bytes at a time where none of them needs stuffing.
        for (; end - source >= 4; source += 4) {
            std::uint32_t word;
            std::memcpy(&word, source, sizeof(word));
            m_buffer = m_buffer << 32 | __builtin_bswap32(word);
            const auto out = std::uint32_t(m_buffer >> m_count);
            const std::uint32_t inverted = ~out;
            if (((inverted - 0x01010101u) & ~inverted & 0x80808080u) == 0) {
                const std::uint32_t stored = __builtin_bswap32(out);
                std::memcpy(m_next, &stored, sizeof(stored));
                m_next += 4;
            } else {
                for (const int shift : {24, 16, 8, 0})
                    putByte(std::uint8_t(out >> shift));
            }
        }
        for (; source < end; ++source) {
            m_buffer = m_buffer << 8 | *source;
            putByte(std::uint8_t(m_buffer >> m_count));
        }
        from = std::max(from, to & ~std::uint64_t(7));
        if (from < to)
            put(data.peek(from) >> (32 - int(to - from)), int(to - from));
    }

    /// Fills the last byte with ones, as coders do, and gives back the room that was not needed.
    void finish()
    {
        if (m_count > 0)
            put(0xFF, 8 - m_count);
        m_out.resize(m_next - reinterpret_cast<std::uint8_t*>(m_out.data()));
    }

private:
    void putByte(std::uint8_t byte)
    {
        *m_next++ = byte;
        if (byte == 0xFF) [[unlikely]]
            *m_next++ = 0;
    }

    QByteArray& m_out;
    std::uint8_t* m_next = nullptr;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

bool putDc(BitWriter& writer, const WriteTable& table, int value)
{
    const int magnitude = value < 0 ? -value : value;
    int category = 0;
    while (category <= kLargestDcCategory && (magnitude >> category) != 0)
        ++category;
    if (category > kLargestDcCategory || table.length[category] == 0)
        return false;
    writer.put(table.code[category], table.length[category]);
    writer.put(std::uint32_t(value < 0 ? value - 1 : value), category);
    return true;
}

/// The markers of the header that the decoder needs, with the height changed: the tables, the frame, the scan and those
/// that tell the colour space. Empty when they are not as expected.
QByteArray headerWithHeight(const QByteArray& file, qsizetype codedStart, int height)
{
    QByteArray header("\xFF\xD8", 2);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
    int frames = 0;
    for (qsizetype at = 2; at < codedStart;) {
        // Stray bytes before a marker, which the decoder passes over, are left out.
        at = nextJpegMarker(bytes, codedStart, at);
        if (at < 0)
            return {};
        ++at;
        if (at + 2 >= codedStart)
            return {};
        const int marker = bytes[at];
        const qsizetype length = bytes[at + 1] << 8 | bytes[at + 2];
        const qsizetype begin = at - 1, end = at + 1 + length;
        if (length < 2 || end > codedStart)
            return {};
        if (marker == 0xC0 || marker == 0xC1) {
            if (length < 8)
                return {};
            ++frames;
            QByteArray frame = file.mid(begin, end - begin);
            frame[5] = char(height >> 8);
            frame[6] = char(height & 0xFF);
            header += frame;
        } else if (marker == 0xC4 || marker == 0xDB || marker == 0xDD || marker == 0xDA || marker == JPEG_APP0 ||
                   marker == JPEG_APP0 + 14) {
            header += file.mid(begin, end - begin);
        }
        at = end;
    }
    return frames == 1 ? header : QByteArray();
}

/// A header that headerWithHeight() made, with another height.
QByteArray withHeight(const QByteArray& header, int height)
{
    QByteArray changed = header;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(header.constData());
    for (qsizetype at = 2; at + 4 < header.size();) {
        const qsizetype length = bytes[at + 2] << 8 | bytes[at + 3];
        if (bytes[at + 1] == 0xC0 || bytes[at + 1] == 0xC1) {
            changed[at + 5] = char(height >> 8);
            changed[at + 6] = char(height & 0xFF);
            return changed;
        }
        at += 2 + length;
    }
    return {};
}

/// Where a unit starts, and the predictors that it starts from.
struct Entry {
    std::uint64_t position = 0;
    Predictors predictors{};
};

/// Appends the coded data from the unit at `entry` up to `end`, and the end of the file, to `out`. The decoder of a
/// band starts from predictors of zero, so the first DC of each component is written again, as the whole value.
bool writeCodedData(const CodedData& data, const Layout& layout,
                    const std::array<std::optional<WriteTable>, kComponents>& dcWriters, const Entry& entry,
                    std::uint64_t end, QByteArray& out)
{
    std::array<DcMark, kComponents> marks;
    std::uint64_t position = entry.position;
    Predictors predictors = entry.predictors;
    if (readUnit(data, layout, position, predictors, &marks) != Outcome::Read || end < position)
        return false;

    // Every byte might need stuffing.
    BitWriter writer(out, qsizetype((end - entry.position) / 8 + 16) * 2);
    std::uint64_t copied = entry.position;
    for (int component = 0; component < kComponents; ++component) {
        writer.copy(data, copied, marks[component].start);
        if (!putDc(writer, *dcWriters[component], entry.predictors[component] + marks[component].difference))
            return false;
        copied = marks[component].end;
    }
    writer.copy(data, copied, end);
    writer.finish();
    out.append("\xFF\xD9", 2);
    return true;
}

std::optional<Layout> layoutOf(const jpeg_decompress_struct& info)
{
    if (info.progressive_mode || info.arith_code || info.data_precision != 8 || info.restart_interval != 0 ||
        info.num_components != kComponents || info.comps_in_scan != kComponents || info.Ss != 0 || info.Se != 63 ||
        info.Ah != 0 || info.Al != 0 || info.max_v_samp_factor < 1 || info.max_h_samp_factor < 1)
        return std::nullopt;
    Layout layout;
    for (int component = 0; component < kComponents; ++component) {
        const jpeg_component_info* scanned = info.cur_comp_info[component];
        if (!scanned || scanned->component_index != component || scanned->dc_tbl_no < 0 ||
            scanned->dc_tbl_no >= NUM_HUFF_TBLS || scanned->ac_tbl_no < 0 || scanned->ac_tbl_no >= NUM_HUFF_TBLS)
            return std::nullopt;
        std::optional<ReadTable> dc = readTableOf(info.dc_huff_tbl_ptrs[scanned->dc_tbl_no]);
        std::optional<ReadTable> ac = readTableOf(info.ac_huff_tbl_ptrs[scanned->ac_tbl_no]);
        if (!dc || !ac)
            return std::nullopt;
        layout.dc[component] = *dc;
        layout.ac[component] = *ac;
        layout.blocks[component] = scanned->h_samp_factor * scanned->v_samp_factor;
    }
    const int unitWidth = DCTSIZE * info.max_h_samp_factor;
    layout.unitHeight = DCTSIZE * info.max_v_samp_factor;
    layout.unitsInRow = int((info.image_width + unitWidth - 1) / unitWidth);
    layout.unitRows = int((info.image_height + layout.unitHeight - 1) / layout.unitHeight);
    return layout;
}

} // namespace

std::optional<std::vector<JpegBand>> cutIntoBands(const jpeg_decompress_struct& info, const QByteArray& file, int count,
                                                  int contextRows, const std::atomic<bool>* abort,
                                                  const std::function<void()>& afterReading)
{
    const std::optional<Layout> layout = layoutOf(info);
    if (!layout || count < 2 || layout->unitRows < 2 * count || contextRows < 0 || !info.src)
        return std::nullopt;
    std::array<std::optional<WriteTable>, kComponents> dcWriters;
    for (int component = 0; component < kComponents; ++component)
        dcWriters[component] = writeTableOf(*info.dc_huff_tbl_ptrs[info.cur_comp_info[component]->dc_tbl_no]);
    if (!std::ranges::all_of(dcWriters, [](const auto& table) { return table.has_value(); }))
        return std::nullopt;

    const qsizetype codedStart = reinterpret_cast<const char*>(info.src->next_input_byte) - file.constData();
    if (codedStart <= 2 || codedStart >= file.size())
        return std::nullopt;
    const std::optional<CodedData> data = codedDataOf(file, codedStart);
    if (!data)
        return std::nullopt;
    // The header that the band files copy lies before the coded data.
    QByteArray header = headerWithHeight(file, codedStart, 0);
    if (afterReading)
        afterReading();

    // Each reading goes on into the next part until it has surely fallen into step with that part's.
    std::vector<std::uint64_t> starts(count);
    for (int index = 0; index < count; ++index)
        starts[index] = data->bits / std::uint64_t(count) * std::uint64_t(index);
    const std::uint64_t overlap = std::max<std::uint64_t>(data->bits / std::uint64_t(count) / 64, 1 << 16);
    std::vector<Reading> readings(count);
    cv::parallel_for_(
        cv::Range(0, count),
        [&](const cv::Range& range) {
            for (int index = range.start; index < range.end; ++index) {
                const std::uint64_t until = index + 1 < count ? starts[index + 1] + overlap : data->bits;
                try {
                    readings[index] = read(*data, *layout, starts[index], until, index == 0, abort);
                } catch (const std::bad_alloc&) {
                    readings[index].failed = true;
                }
            }
        },
        count);
    const std::optional<Chain> chain = joined(readings, starts);
    if (!chain || chain->end < layout->units() || (abort && *abort))
        return std::nullopt;

    const auto entryAt = [&](std::int64_t unit) {
        std::size_t link = chain->links.size() - 1;
        while (chain->links[link].first > unit)
            --link;
        const Chain::Link& found = chain->links[link];
        const std::size_t index = std::size_t(unit - found.offset);
        Entry entry{readings[link].starts[index], readings[link].predictors[index]};
        for (int component = 0; component < kComponents; ++component)
            entry.predictors[component] += found.predictors[component];
        return entry;
    };

    std::vector<JpegBand> bands(count);
    std::vector<char> made(count, 0);
    cv::parallel_for_(
        cv::Range(0, count),
        [&](const cv::Range& range) {
            for (int index = range.start; index < range.end; ++index) {
                const int firstUnitRow = layout->unitRows * index / count;
                const int endUnitRow = layout->unitRows * (index + 1) / count;
                const int decodedFirst = std::max(0, firstUnitRow - contextRows);
                const int decodedEnd = std::min(layout->unitRows, endUnitRow + contextRows);
                const auto rowOf = [&](int unitRow) {
                    return std::min(int(info.image_height), unitRow * layout->unitHeight);
                };
                JpegBand& band = bands[index];
                band.firstRow = rowOf(firstUnitRow);
                band.rows = rowOf(endUnitRow) - band.firstRow;
                band.rowsAbove = band.firstRow - rowOf(decodedFirst);
                band.rowsBelow = rowOf(decodedEnd) - rowOf(endUnitRow);
                const Entry entry = entryAt(std::int64_t(decodedFirst) * layout->unitsInRow);
                const std::uint64_t end = decodedEnd < layout->unitRows
                                              ? entryAt(std::int64_t(decodedEnd) * layout->unitsInRow).position
                                              : data->bits;
                try {
                    band.file = withHeight(header, band.rowsAbove + band.rows + band.rowsBelow);
                    made[index] =
                        char(!band.file.isEmpty() && writeCodedData(*data, *layout, dcWriters, entry, end, band.file));
                    // The room for stuffed bytes that were not needed would otherwise be held with the band.
                    band.file.squeeze();
                } catch (const std::bad_alloc&) {
                }
            }
        },
        count);
    if (!std::ranges::all_of(made, [](char each) { return each != 0; }))
        return std::nullopt;
    return bands;
}

struct JpegBandCode::Parts {
    QByteArray header; ///< the markers before the coded data
    CodedData data;
    std::array<WriteTable, kComponents> dcWriters;
    std::array<DcMark, kComponents> firstMarks; ///< of the first block of each component, whose DC is its whole value
    Predictors last{};                          ///< the DC of each component's last block
    std::uint64_t end = 0;                      ///< of the last block
    int width = 0;
};

JpegBandCode::JpegBandCode(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}
JpegBandCode::JpegBandCode(JpegBandCode&&) noexcept = default;
JpegBandCode& JpegBandCode::operator=(JpegBandCode&&) noexcept = default;
JpegBandCode::~JpegBandCode() = default;

std::optional<JpegBandCode> JpegBandCode::read(const QByteArray& file)
{
    struct Failure {
    };
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr) { throw Failure(); };
    errors.output_message = [](j_common_ptr) {};
    jpeg_create_decompress(&info);
    const std::unique_ptr<jpeg_decompress_struct, void (*)(jpeg_decompress_struct*)> destroy(&info,
                                                                                             jpeg_destroy_decompress);
    try {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(file.constData()), file.size());
        if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
            return std::nullopt;
        const std::optional<Layout> layout = layoutOf(info);
        if (!layout)
            return std::nullopt;
        auto parts = std::make_unique<Parts>();
        for (int component = 0; component < kComponents; ++component) {
            const std::optional<WriteTable> table =
                writeTableOf(*info.dc_huff_tbl_ptrs[info.cur_comp_info[component]->dc_tbl_no]);
            if (!table)
                return std::nullopt;
            parts->dcWriters[component] = *table;
        }
        const qsizetype codedStart = reinterpret_cast<const char*>(info.src->next_input_byte) - file.constData();
        std::optional<CodedData> data = codedStart > 2 ? codedDataOf(file, codedStart) : std::nullopt;
        if (!data)
            return std::nullopt;
        parts->header = file.left(codedStart);
        parts->width = int(info.image_width);
        parts->data = std::move(*data);

        std::uint64_t position = 0;
        for (std::int64_t unit = 0; unit < layout->units(); ++unit)
            if (readUnit(parts->data, *layout, position, parts->last, unit == 0 ? &parts->firstMarks : nullptr) !=
                Outcome::Read)
                return std::nullopt;
        // Only the ones that fill the last byte may follow.
        if (position > parts->data.bits || parts->data.bits - position >= 8)
            return std::nullopt;
        parts->end = position;
        return JpegBandCode(std::move(parts));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

struct JpegBandJoiner::State {
    int height = 0;
    bool failed = false;
    QByteArray file = {};
    std::optional<BitWriter> writer = {};
    int width = 0;
    Predictors last{};
};

JpegBandJoiner::JpegBandJoiner(int height) : m_state(std::make_unique<State>(State{.height = height})) {}

JpegBandJoiner::~JpegBandJoiner() = default;

bool JpegBandJoiner::add(JpegBandCode band)
{
    State& state = *m_state;
    if (state.failed || !band.m_parts)
        return !(state.failed = true);
    const JpegBandCode::Parts& parts = *band.m_parts;
    if (!state.writer) {
        // The first band's header, with the height of the whole, which no decoder would read beyond its limit.
        if (state.height <= 0 || state.height > kLargestJpegSide)
            return !(state.failed = true);
        state.file = parts.header;
        bool heightSet = false;
        for (qsizetype at = 2; at + 8 < state.file.size() && uchar(state.file[at]) == 0xFF;) {
            const int marker = uchar(state.file[at + 1]);
            if (marker == 0xC0 || marker == 0xC1) {
                state.file[at + 5] = char(state.height >> 8);
                state.file[at + 6] = char(state.height & 0xFF);
                heightSet = true;
                break;
            }
            at += 2 + (uchar(state.file[at + 2]) << 8 | uchar(state.file[at + 3]));
        }
        if (!heightSet)
            return !(state.failed = true);
        state.width = parts.width;
        state.writer.emplace(state.file, 0);
    }
    if (parts.width != state.width)
        return !(state.failed = true);

    // Each band's first DCs were coded as whole values; the whole picture codes them as differences from the last
    // DCs of the band above. Every byte might need stuffing.
    BitWriter& writer = *state.writer;
    writer.makeRoom(qsizetype(parts.end / 8 + 16) * 2);
    std::uint64_t copied = 0;
    for (int component = 0; component < kComponents; ++component) {
        const DcMark& mark = parts.firstMarks[component];
        writer.copy(parts.data, copied, mark.start);
        if (!putDc(writer, parts.dcWriters[component], mark.difference - state.last[component]))
            return !(state.failed = true);
        copied = mark.end;
    }
    writer.copy(parts.data, copied, parts.end);
    state.last = parts.last;
    return true;
}

QByteArray JpegBandJoiner::finish()
{
    State& state = *m_state;
    if (state.failed || !state.writer)
        return {};
    state.writer->finish();
    state.writer.reset();
    state.file.append("\xFF\xD9", 2);
    return std::move(state.file);
}

} // namespace imaging::detail
