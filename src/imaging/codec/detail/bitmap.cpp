#include "imaging/codec/detail/bitmap.h"

#include "imaging/codec/detail/bmp_runs.h"
#include "imaging/codec/detail/helper_side.h"
#include "imaging/core/parallel.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <vector>

namespace imaging::detail {
namespace {

using namespace std::chrono_literals;

/// Thrown out of the library when one of its readers keeps reading past the end of the file: some wait there for ever
/// for a byte that never comes.
struct EndlessReading {
};

/// A file in memory for the library to read or write. Its own memory streams copy a byte at a time.
class MemoryFile
{
public:
    explicit MemoryFile(QByteArray bytes, const std::atomic<bool>* abort = nullptr)
        : m_bytes(std::move(bytes)), m_abort(abort)
    {
    }

    FreeImageIO* io() { return &m_io; }
    const QByteArray& bytes() const { return m_bytes; }

private:
    static MemoryFile& of(fi_handle handle) { return *static_cast<MemoryFile*>(handle); }

    /// What the file does not hold of a read reads as zeros: the library's readers go on into their buffers as if
    /// it were there, and would otherwise show whatever those held.
    static unsigned read(void* buffer, unsigned size, unsigned count, fi_handle handle)
    {
        MemoryFile& file = of(handle);
        const auto asked = quint64(size) * count;
        const qsizetype left = file.m_abort && *file.m_abort ? 0 : file.m_bytes.size() - file.m_position;
        const auto length = qsizetype(std::min<quint64>(asked, quint64(std::max<qsizetype>(left, 0))));
        if (length > 0)
            std::memcpy(buffer, file.m_bytes.constData() + file.m_position, length);
        if (quint64(length) < asked) {
            std::memset(static_cast<char*>(buffer) + length, 0, asked - quint64(length));
            file.passEnd();
        }
        file.m_position += length;
        // How far the library has read is how far it has decoded, for the editor that watches a helper.
        helper::reportProgress(helper::kReadingStage, quint64(file.m_position));
        return size == 0 ? 0 : unsigned(length / size);
    }

    static unsigned write(void* buffer, unsigned size, unsigned count, fi_handle handle)
    {
        MemoryFile& file = of(handle);
        const qsizetype length = qsizetype(size) * count;
        if (const qsizetype missing = file.m_position + length - file.m_bytes.size(); missing > 0)
            file.m_bytes.append(missing, '\0');
        std::copy_n(static_cast<const char*>(buffer), length, file.m_bytes.data() + file.m_position);
        file.m_position += length;
        return count;
    }

    static int seek(fi_handle handle, long offset, int origin)
    {
        MemoryFile& file = of(handle);
        const qsizetype base = origin == SEEK_CUR ? file.m_position : origin == SEEK_END ? file.m_bytes.size() : 0;
        qsizetype position = 0;
        if (qAddOverflow(base, qsizetype(offset), &position) || position < 0)
            return -1;
        file.m_position = position;
        return 0;
    }

    static long tell(fi_handle handle) { return long(of(handle).m_position); }

    /// Counts a read that found the end. A reader that fills the rows after a cut reads there once for each of them, or
    /// for each of their bytes, and is soon done; one that loops keeps on, and is stopped.
    void passEnd()
    {
        constexpr qint64 kReadsAtTheEnd = 1 << 16, kReadsBetweenChecks = 1 << 12;
        constexpr auto kTimeAtTheEnd = 250ms;
        const auto now = [] { return std::chrono::steady_clock::now(); };
        if (m_readsAtTheEnd++ == 0)
            m_reachedEnd = now();
        else if (m_readsAtTheEnd >= kReadsAtTheEnd && m_readsAtTheEnd % kReadsBetweenChecks == 0 &&
                 now() - m_reachedEnd > kTimeAtTheEnd)
            throw EndlessReading();
    }

    FreeImageIO m_io{read, write, seek, tell};
    QByteArray m_bytes;
    const std::atomic<bool>* m_abort;
    qsizetype m_position = 0;
    qint64 m_readsAtTheEnd = 0;
    std::chrono::steady_clock::time_point m_reachedEnd;
};

cv::Size sizeOf(FIBITMAP* bitmap)
{
    return {int(FreeImage_GetWidth(bitmap)), int(FreeImage_GetHeight(bitmap))};
}

/// The library keeps the bottom row first.
uchar* scanLine(FIBITMAP* bitmap, int y)
{
    return FreeImage_GetScanLine(bitmap, int(FreeImage_GetHeight(bitmap)) - 1 - y);
}

/// Copies a row between a bitmap and a picture. The library has blue first only in its 8-bit pixels.
template <typename Sample, int kFromChannels, int kToChannels>
void copyRow(const uchar* fromBytes, uchar* toBytes, int width)
{
    const auto* from = reinterpret_cast<const Sample*>(fromBytes);
    auto* to = reinterpret_cast<Sample*>(toBytes);
    if constexpr (kFromChannels == kToChannels && (sizeof(Sample) == 1 || kFromChannels == 1)) {
        std::copy_n(from, width * kToChannels, to);
    } else {
        for (int x = 0; x < width; ++x, from += kFromChannels, to += kToChannels)
            for (int channel = 0; channel < kToChannels; ++channel)
                to[channel] = from[kFromChannels == 1 ? 0 : channel < 3 ? 2 - channel : channel];
    }
}

template <typename Sample, int kFromChannels, int kToChannels = kFromChannels>
cv::Mat copyOut(FIBITMAP* bitmap)
{
    cv::Mat image = allocatePicture(sizeOf(bitmap), CV_MAKETYPE(cv::DataType<Sample>::depth, kToChannels));
    forEachRow(image.rows, [&](int y) {
        copyRow<Sample, kFromChannels, kToChannels>(scanLine(bitmap, y), image.ptr(y), image.cols);
    });
    return image;
}

/// The rows are our own memory, because the library would first clear its own on one core.
template <typename Sample, typename Stored = Sample>
Bitmap copyIn(const cv::Mat& image, FREE_IMAGE_TYPE type)
{
    const int rowBytes = image.cols * 3 * int(sizeof(Stored)), pitch = int(cv::alignSize(rowBytes, 4));
    cv::Mat rows = allocatePicture({pitch, image.rows}, CV_8U);
    forEachRow(image.rows, [&](int y) {
        uchar* row = rows.ptr(image.rows - 1 - y);
        if constexpr (std::is_same_v<Sample, Stored>) {
            copyRow<Sample, 3, 3>(image.ptr(y), row, image.cols);
        } else {
            const Sample* from = image.ptr<Sample>(y);
            auto* to = reinterpret_cast<Stored*>(row);
            for (int x = 0; x < image.cols; ++x, from += 3, to += 3)
                for (int channel = 0; channel < 3; ++channel)
                    to[channel] = Stored(from[2 - channel] << 8);
        }
        std::fill(row + rowBytes, row + pitch, 0);
    });
    return {FreeImage_ConvertFromRawBitsEx(false, rows.data, type, image.cols, image.rows, pitch,
                                           24 * unsigned(sizeof(Stored)), 0, 0, 0),
            {rows}};
}

cv::Mat copyOutEightBits(FIBITMAP* bitmap)
{
    if (FreeImage_GetBPP(bitmap) == 24)
        return copyOut<uchar, 3>(bitmap);
    if (FreeImage_GetBPP(bitmap) == 32)
        return copyOut<uchar, 4>(bitmap);
    const Bitmap expanded(FreeImage_IsTransparent(bitmap) ? FreeImage_ConvertTo32Bits(bitmap)
                                                          : FreeImage_ConvertTo24Bits(bitmap));
    return expanded ? copyOutEightBits(expanded.get()) : cv::Mat();
}

/// A BMP file whose header is longer than the one that the library reads, with its header cut to that one and the
/// colour masks, when there are any, after it as that one has them; or whose header is that of the second OS/2
/// version, of 64 bytes or cut short anywhere from 16, which begins as the short one does and whose colour map has
/// entries of four bytes too, made that one, the fields that it leaves out zero. The file itself when it needs no
/// change. The colour space, gamma and profile of the longer headers, and what the OS/2 header adds, are left behind.
QByteArray withShortBmpHeader(const QByteArray& bmp)
{
    constexpr qint64 kFileHeader = 14, kShortHeader = 40, kMasks = 12, kCompression = 16;
    constexpr quint32 kMasksCompression = 3, kAlphaMasksCompression = 6;
    constexpr quint32 kOs2Header = 64, kShortestOs2 = 16, kOs2LastShared = 2;
    if (bmp.size() < kFileHeader + kShortestOs2)
        return bmp;
    const auto* bytes = reinterpret_cast<const uchar*>(bmp.constData());
    const quint32 header = qFromLittleEndian<quint32>(bytes + kFileHeader);
    const quint32 pixels = qFromLittleEndian<quint32>(bytes + 10);
    const bool isOs2 = header == kOs2Header || (header >= kShortestOs2 && header < kShortHeader);
    if ((header != 52 && header != 56 && header != 108 && header != 124 && !isOs2) || pixels < kFileHeader + header ||
        pixels > bmp.size())
        return bmp;
    const quint32 compression =
        header >= kCompression + 4 ? qFromLittleEndian<quint32>(bytes + kFileHeader + kCompression) : 0;
    if (isOs2 && compression > kOs2LastShared)
        return bmp;
    const bool hasMasks = !isOs2 && (compression == kMasksCompression || compression == kAlphaMasksCompression);

    QByteArray result = bmp.left(kFileHeader + std::min<qint64>(header, kShortHeader));
    result.append(kFileHeader + kShortHeader - result.size(), '\0');
    uchar* written = reinterpret_cast<uchar*>(result.data());
    qToLittleEndian<quint32>(kShortHeader, written + kFileHeader);
    if (hasMasks) {
        qToLittleEndian<quint32>(kMasksCompression, written + kFileHeader + kCompression);
        result += bmp.mid(kFileHeader + kShortHeader, kMasks);
    }
    // The colour table follows the header, and the pixels lie where the file header says.
    result += bmp.mid(kFileHeader + header, pixels - (kFileHeader + header));
    const auto movedPixels = quint32(result.size());
    // Uncompressed rows are moved only as far as the header names them, of a file that may be padded far beyond.
    const qint64 width = qFromLittleEndian<qint32>(bytes + kFileHeader + 4),
                 rows = std::abs(qint64(qFromLittleEndian<qint32>(bytes + kFileHeader + 8))),
                 bits = qFromLittleEndian<quint16>(bytes + kFileHeader + 14);
    const qint64 row = compression == 0 || hasMasks ? (width * bits + 31) / 32 * 4 : 0, rest = bmp.size() - pixels;
    result += bmp.mid(pixels, row > 0 && rows <= rest / row ? row * rows : rest);
    qToLittleEndian<quint32>(quint32(result.size()), result.data() + 2);
    qToLittleEndian<quint32>(movedPixels, result.data() + 10);
    return result;
}

/// A run-length coded BMP file with its runs expanded to a row of 8-bit indices each. The library refuses a run that
/// passes the end of its row, which writers add to fill the row up to four bytes; such runs are cut at the end here,
/// and pixels that the runs skip over take the first colour. The file itself when it is not run-length coded, and
/// nothing when its runs place no pixel.
QByteArray withRunsExpanded(const QByteArray& bmp)
{
    constexpr qint64 kFileHeader = 14, kHeader = 40;
    constexpr quint32 kRle8 = 1, kRle4 = 2;
    const auto* bytes = reinterpret_cast<const uchar*>(bmp.constData());
    if (bmp.size() < kFileHeader + kHeader || qFromLittleEndian<quint32>(bytes + kFileHeader) != kHeader)
        return bmp;
    const quint32 compression = qFromLittleEndian<quint32>(bytes + kFileHeader + 16);
    const qint32 width = qFromLittleEndian<qint32>(bytes + kFileHeader + 4);
    const qint32 height = qFromLittleEndian<qint32>(bytes + kFileHeader + 8);
    const qint64 pixels = qFromLittleEndian<quint32>(bytes + 10);
    if ((compression != kRle8 && compression != kRle4) || !isPlausible({width, height}) ||
        pixels < kFileHeader + kHeader || pixels >= bmp.size())
        return bmp;

    const qint64 stride = (qint64(width) + 3) / 4 * 4;
    QByteArray result = bmp.left(pixels);
    const auto expandedAt = result.size();
    result.append(stride * height, '\0');
    uchar* rows = reinterpret_cast<uchar*>(result.data()) + expandedAt;
    qint64 placed = 0;
    const auto put = [&](qint64 x, qint64 y, uchar index) {
        if (x < width && y < height) {
            rows[y * stride + x] = index;
            ++placed;
        }
    };
    const bool isFour = compression == kRle4;
    const auto indexAt = [&](uchar value, qint64 nth) -> uchar {
        return isFour ? (nth % 2 == 0 ? value >> 4 : value & 0x0f) : value;
    };
    walkBmpRuns(
        bytes, pixels, bmp.size(), height, isFour,
        [&](qint64 x, qint64 y, qint64 count, uchar value) {
            for (qint64 nth = 0; nth < count; ++nth)
                put(x + nth, y, indexAt(value, nth));
        },
        [&](qint64 x, qint64 y, qint64 count, qint64 from) {
            for (qint64 nth = 0; nth < count && from + (isFour ? nth / 2 : nth) < bmp.size(); ++nth)
                put(x + nth, y, indexAt(bytes[from + (isFour ? nth / 2 : nth)], nth));
        },
        [] { return true; });

    // Runs that place no pixel at all give no picture.
    if (placed == 0)
        return {};
    uchar* header = reinterpret_cast<uchar*>(result.data());
    qToLittleEndian<quint16>(8, header + kFileHeader + 14);
    qToLittleEndian<quint32>(0, header + kFileHeader + 16);
    qToLittleEndian<quint32>(quint32(stride * height), header + kFileHeader + 20);
    qToLittleEndian<quint32>(quint32(result.size()), header + 2);
    // The colour table of four bits holds sixteen colours, which the header must then say.
    if (isFour && qFromLittleEndian<quint32>(header + kFileHeader + 32) == 0)
        qToLittleEndian<quint32>(16, header + kFileHeader + 32);
    return result;
}

/// The offset of the descriptor of a GIF file's first picture, past the screen's colours and any extensions; -1 when
/// the file ends before it.
qsizetype firstGifPicture(const QByteArray& gif)
{
    constexpr qsizetype kHeader = 13, kScreenFlags = 10, kDescriptor = 10;
    const auto at = [&gif](qsizetype offset) { return offset < gif.size() ? uchar(gif[offset]) : 0; };
    if (!gif.startsWith("GIF8") || gif.size() < kHeader)
        return -1;
    qsizetype offset = kHeader + (at(kScreenFlags) & 0x80 ? 3 * (2 << (at(kScreenFlags) & 7)) : 0);
    while (offset < gif.size() && at(offset) == '!') { // an extension, a chain of sub-blocks after its label
        offset += 2;
        while (offset < gif.size() && at(offset) != 0)
            offset += 1 + at(offset);
        ++offset;
    }
    return at(offset) == ',' && offset + kDescriptor <= gif.size() ? offset : -1;
}

/// A GIF file whose first picture is interlaced, marked as stored row after row for the library, which places the
/// rows of a picture of a few rows wrongly; the picture's height when it is so, else 0 and the file itself.
QByteArray withInterlacingHidden(const QByteArray& gif, int& interlacedHeight)
{
    constexpr qsizetype kHeight = 7, kFlags = 9;
    constexpr char kInterlaced = 0x40;
    interlacedHeight = 0;
    const qsizetype picture = firstGifPicture(gif);
    if (picture < 0 || !(gif[picture + kFlags] & kInterlaced))
        return gif;
    QByteArray stored = gif;
    stored[picture + kFlags] = char(stored[picture + kFlags] & ~kInterlaced);
    interlacedHeight = qFromLittleEndian<quint16>(gif.constData() + picture + kHeight);
    return stored;
}

/// Puts the rows of an interlaced picture, decoded in the order in which they are stored, where they belong: every
/// eighth row from the first, every eighth from the fifth, every fourth from the third, every second from the second.
void placeInterlacedRows(FIBITMAP* bitmap)
{
    const int height = int(FreeImage_GetHeight(bitmap));
    const auto pitch = std::size_t(FreeImage_GetPitch(bitmap));
    std::vector<uchar> stored(pitch * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(stored.data() + pitch * std::size_t(y), scanLine(bitmap, y), pitch);
    int next = 0;
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int row = first; row < height; row += step)
            std::memcpy(scanLine(bitmap, row), stored.data() + pitch * std::size_t(next++), pitch);
}

/// Whether the file begins as an icon directory of cursors, whose type is 2, with at least one entry, the first of
/// which lies in the file after the directory.
bool isCursorDirectory(const QByteArray& file)
{
    constexpr qsizetype kDirectory = 6, kEntry = 16, kLength = 8, kOffset = 12;
    constexpr quint16 kCursors = 2;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    if (file.size() < kDirectory + kEntry || qFromLittleEndian<quint16>(bytes) != 0 ||
        qFromLittleEndian<quint16>(bytes + 2) != kCursors)
        return false;
    const qint64 count = qFromLittleEndian<quint16>(bytes + 4);
    const qint64 length = qFromLittleEndian<quint32>(bytes + kDirectory + kLength);
    const qint64 offset = qFromLittleEndian<quint32>(bytes + kDirectory + kOffset);
    return count > 0 && offset >= kDirectory + count * kEntry && length > 0 && offset + length <= file.size();
}

/// A cursor file as the library reads icons: its directory of type 1, each entry's hot spot in place of planes and
/// bits made one plane of the bits that its picture's own header gives, which the library reads in any case.
QByteArray asIcon(const QByteArray& file)
{
    constexpr qsizetype kDirectory = 6, kEntry = 16, kPlanes = 4, kBits = 6, kOffset = 12, kPictureBits = 14;
    if (!isCursorDirectory(file))
        return file;
    QByteArray icon = file;
    auto* bytes = reinterpret_cast<uchar*>(icon.data());
    qToLittleEndian<quint16>(1, bytes + 2);
    const qsizetype count = qFromLittleEndian<quint16>(bytes + 4);
    for (qsizetype entry = kDirectory; entry + kEntry <= icon.size() && entry < kDirectory + count * kEntry;
         entry += kEntry) {
        const qint64 picture = qFromLittleEndian<quint32>(bytes + entry + kOffset);
        const bool hasHeader = picture + kPictureBits + 2 <= icon.size() && !file.mid(picture, 4).startsWith("\x89PNG");
        qToLittleEndian<quint16>(1, bytes + entry + kPlanes);
        qToLittleEndian<quint16>(hasHeader ? qFromLittleEndian<quint16>(bytes + picture + kPictureBits) : 32,
                                 bytes + entry + kBits);
    }
    return icon;
}

/// An icon file whose pictures' colour maps hold as many entries as their bits can index, as the library reads them
/// whatever their headers say: a shorter map is filled out with black, the pictures after it moved along, and each
/// header then counts the whole map.
QByteArray withFullIconMaps(const QByteArray& file)
{
    constexpr qsizetype kDirectory = 6, kEntry = 16, kLength = 8, kOffset = 12, kInfoHeader = 40, kBits = 14,
                        kColoursUsed = 32;
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    const qint64 count = file.size() >= kDirectory ? qFromLittleEndian<quint16>(bytes + 4) : 0;
    if (count == 0 || kDirectory + count * kEntry > file.size())
        return file;
    // The bytes each short map lacks, by where it ends, and the headers that count them.
    std::map<qint64, qint64> missing;
    std::vector<qint64> headers;
    for (qint64 entry = kDirectory; entry < kDirectory + count * kEntry; entry += kEntry) {
        const qint64 picture = qFromLittleEndian<quint32>(bytes + entry + kOffset);
        if (picture + kInfoHeader > file.size() || file.mid(picture, 4).startsWith("\x89PNG"))
            continue;
        const qint64 header = qFromLittleEndian<quint32>(bytes + picture);
        const int bits = qFromLittleEndian<quint16>(bytes + picture + kBits);
        const qint64 used = qFromLittleEndian<quint32>(bytes + picture + kColoursUsed);
        if (header < kInfoHeader || header > file.size() || (bits != 1 && bits != 4 && bits != 8) || used == 0 ||
            used >= qint64(1) << bits)
            continue;
        missing[picture + header + used * 4] = ((qint64(1) << bits) - used) * 4;
        headers.push_back(picture);
    }
    if (missing.empty())
        return file;
    // Where a byte of the file lands: after every insertion at or before it.
    std::vector<std::pair<qint64, qint64>> insertedBy; // each insertion's place, and all inserted up to it
    for (qint64 inserted = 0; const auto& [at, length] : missing)
        insertedBy.emplace_back(at, inserted += length);
    const auto moved = [&insertedBy](qint64 offset) {
        const auto after = std::ranges::upper_bound(insertedBy, offset, {}, &std::pair<qint64, qint64>::first);
        return offset + (after == insertedBy.begin() ? 0 : std::prev(after)->second);
    };
    QByteArray widened;
    qint64 from = 0;
    for (const auto& [at, length] : missing) {
        widened += file.mid(from, std::min<qint64>(at, file.size()) - from);
        widened += QByteArray(length, '\0');
        from = std::min<qint64>(at, file.size());
    }
    widened += file.mid(from);
    auto* to = reinterpret_cast<uchar*>(widened.data());
    for (qint64 entry = kDirectory; entry < kDirectory + count * kEntry; entry += kEntry) {
        const qint64 picture = qFromLittleEndian<quint32>(bytes + entry + kOffset);
        const qint64 length = qFromLittleEndian<quint32>(bytes + entry + kLength);
        qToLittleEndian<quint32>(quint32(moved(picture + length) - moved(picture)), to + entry + kLength);
        qToLittleEndian<quint32>(quint32(moved(picture)), to + entry + kOffset);
    }
    for (const qint64 picture : headers)
        qToLittleEndian<quint32>(0, to + moved(picture) + kColoursUsed);
    return widened;
}

Bitmap load(const QByteArray& file, FREE_IMAGE_FORMAT format, int flags, const std::atomic<bool>* abort)
{
    if (format == FIF_UNKNOWN || format == FIF_TIFF || !FreeImage_FIFSupportsReading(format))
        return nullptr;
    try {
        int interlacedHeight = 0;
        MemoryFile memory(format == FIF_BMP   ? asLibraryReadsBmp(file)
                          : format == FIF_GIF ? withInterlacingHidden(file, interlacedHeight)
                          : format == FIF_ICO ? withFullIconMaps(asIcon(file))
                                              : file,
                          abort);
        Bitmap bitmap(FreeImage_LoadFromHandle(format, memory.io(), &memory, flags));
        if (bitmap && FreeImage_HasPixels(bitmap.get()) && interlacedHeight > 0 &&
            int(FreeImage_GetHeight(bitmap.get())) == interlacedHeight)
            placeInterlacedRows(bitmap.get());
        return bitmap;
    } catch (...) { // the library lets the exceptions of its decoders out, and a reading that loops is stopped so
        return nullptr;
    }
}

} // namespace

cv::Mat allocatePicture(cv::Size size, int type)
{
    constexpr int kHugePage = 2 << 20;
    cv::Mat image(size, type);
    if (uchar* start = cv::alignPtr(image.data, kHugePage); image.dataend - start >= kHugePage)
        madvise(start, (image.dataend - start) / kHugePage * kHugePage, MADV_HUGEPAGE);
    // Cleared on all cores, so that rows a decoder leaves unwritten never show what the memory held before.
    forEachRow(image.rows, [&](int y) { std::memset(image.ptr(y), 0, image.cols * image.elemSize()); });
    return image;
}

QByteArray asLibraryReadsBmp(const QByteArray& bmp)
{
    return withRunsExpanded(withShortBmpHeader(bmp));
}

FREE_IMAGE_FORMAT identify(const QByteArray& file, const QString& path)
{
    try {
        MemoryFile memory(file);
        const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromHandle(memory.io(), &memory);
        if (format == FIF_UNKNOWN && isCursorDirectory(file))
            return FIF_ICO;
        return format != FIF_UNKNOWN ? format : formatOfName(path);
    } catch (...) {
        return FIF_UNKNOWN;
    }
}

FREE_IMAGE_FORMAT formatOfName(const QString& path)
{
    static std::mutex lookingUp;
    const QByteArray name = QFile::encodeName(path);
    const std::lock_guard lock(lookingUp);
    return FreeImage_GetFIFFromFilename(name.constData());
}

QByteArray withMetadataHidden(QByteArray jpeg)
{
    constexpr uchar kMarker = 0xFF, kFirstRestart = 0xD0, kEnd = 0xD9;
    constexpr uchar kJfif = 0xE0, kExifOrXmp = 0xE1, kIptc = 0xED, kUnused = 0xEF;

    // Segments may also stand between the scans, so this goes on to the end of the picture.
    for (qsizetype at = 0; (at = jpeg.indexOf(char(kMarker), at)) >= 0 && at + 3 < jpeg.size();) {
        const uchar code = jpeg.at(++at);
        if (code == kEnd)
            break;
        const bool startsSegment = code > 1 && code != kMarker && (code < kFirstRestart || code > kEnd);
        if (!startsSegment)
            continue;
        if (code == kExifOrXmp || code == kIptc || (code == kJfif && jpeg.mid(at + 3, 4) != "JFIF"))
            jpeg[at] = char(kUnused);
        at += 1 + std::max<int>(qFromBigEndian<quint16>(jpeg.constData() + at + 1), 2);
    }
    return jpeg;
}

bool isPlausible(cv::Size size)
{
    return helper::isPlausibleSize(size.width, size.height);
}

std::optional<cv::Size> librarySize(const QByteArray& file, FREE_IMAGE_FORMAT format)
{
    if (!FreeImage_FIFSupportsNoPixels(format))
        return std::nullopt;
    const Bitmap header = load(file, format, FIF_LOAD_NOPIXELS, nullptr);
    return header ? sizeOf(header.get()) : cv::Size();
}

Bitmap g_loadFDib(const QByteArray& file, FREE_IMAGE_FORMAT format, int flags, const std::atomic<bool>* abort)
{
    Bitmap bitmap = load(file, format, flags, abort);
    if (!bitmap || !FreeImage_HasPixels(bitmap.get()) || !isPlausible(sizeOf(bitmap.get())) || (abort && *abort))
        return nullptr;
    return bitmap;
}

cv::Mat g_FDib2Ipl(FIBITMAP* bitmap)
{
    helper::reportProgress(helper::kCopyingStage, 0);
    switch (FreeImage_GetImageType(bitmap)) {
    case FIT_BITMAP: return copyOutEightBits(bitmap);
    case FIT_UINT16: return copyOut<ushort, 1>(bitmap);
    case FIT_RGB16: return copyOut<ushort, 3>(bitmap);
    case FIT_RGBA16: return copyOut<ushort, 4>(bitmap);
    case FIT_FLOAT: return copyOut<float, 1, 3>(bitmap);
    case FIT_RGBF: return copyOut<float, 3>(bitmap);
    case FIT_RGBAF: return copyOut<float, 4, 3>(bitmap);
    default: return {};
    }
}

Bitmap toBitmap(const cv::Mat& image, int depth)
{
    switch (image.type()) {
    case CV_8UC3: return depth == CV_16U ? copyIn<uchar, ushort>(image, FIT_RGB16) : copyIn<uchar>(image, FIT_BITMAP);
    case CV_16UC3: return copyIn<ushort>(image, FIT_RGB16);
    case CV_32FC3: return copyIn<float>(image, FIT_RGBF);
    default: return nullptr;
    }
}

QByteArray encodeBitmap(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags)
{
    // Room that is not written to costs nothing, whereas growing would copy the file again and again. An uncompressed
    // file holds a little more than its pixels.
    constexpr qsizetype kHeaders = 1 << 20;
    QByteArray room;
    room.reserve(qsizetype(FreeImage_GetPitch(bitmap)) * FreeImage_GetHeight(bitmap) + kHeaders);
    MemoryFile memory(std::move(room));
    return FreeImage_SaveToHandle(format, bitmap, memory.io(), &memory, flags) ? memory.bytes() : QByteArray();
}

} // namespace imaging::detail
