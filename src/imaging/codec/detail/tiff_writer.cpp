/*
 * Turns BGR pictures into TIFF files through libtiff, which works on a MemoryFile instead of a
 * file on disk. encodeRows() makes a whole file in memory: 8-bit strips are compressed in bands on
 * several threads, 16-bit rows go in as scanlines. A 16-bit file can also be made in two steps:
 * layOutTiff() states strips whose bytes are only counted, and writeTiff() copies such a file to a
 * device with the converted rows put where its strips lie. A RowSource hides whether rows come
 * from a matrix or are made in bands.
 */
#include "imaging/codec/detail/tiff_writer.h"

#include "imaging/codec/detail/tiff_reader.h"
#include "imaging/core/parallel.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace imaging::detail {
namespace {

/// Stands for the bytes of a strip that are left for later: room is made for them, but not touched.
const char kUnwritten[1] = {};

/// The file in memory that the library writes, or reads back. Room reserved ahead is not touched until it is written.
class MemoryFile
{
public:
    explicit MemoryFile(qsizetype expected) { m_bytes.reserve(expected); }
    explicit MemoryFile(const QByteArray& bytes) : m_bytes(bytes), m_end(bytes.size()) {}

    // The library keeps `this` as its handle, so the object must stay where it is until the TIFF
    // is closed. Closing may still write, so a TIFF handle has to go before its MemoryFile does.
    TIFF* open(const char* mode)
    {
        return TIFFClientOpen("memory", mode, this, read, write, seek, close, size, map, unmap);
    }
    QByteArray take()
    {
        // Counted room at the very end has no bytes in the array yet; resizing adds them without
        // setting their values.
        if (m_bytes.size() < m_end)
            m_bytes.resize(m_end);
        return std::move(m_bytes);
    }

private:
    static MemoryFile& of(thandle_t handle) { return *static_cast<MemoryFile*>(handle); }

    static tmsize_t read(thandle_t handle, void* buffer, tmsize_t length)
    {
        MemoryFile& file = of(handle);
        const qsizetype count = std::clamp<qsizetype>(file.m_bytes.size() - file.m_position, 0, length);
        std::memcpy(buffer, file.m_bytes.constData() + file.m_position, count);
        file.m_position += count;
        return count;
    }

    static tmsize_t write(thandle_t handle, void* buffer, tmsize_t length)
    {
        MemoryFile& file = of(handle);
        // The address, not the content, marks a strip to be counted: the array has one byte, while
        // `length` is that of the whole strip. With 8 bytes written, a strip of 600 moves position
        // and end to 608 and leaves the array at 8 bytes. Anywhere but at the end of the file this
        // fails with 0.
        if (buffer == kUnwritten) {
            // Only counted, until something is written beyond it.
            if (file.m_position != file.m_end)
                return 0;
            file.m_position = file.m_end += length;
            return length;
        }
        // Room left unwritten is made without being touched.
        if (file.m_position > file.m_bytes.size())
            file.m_bytes.resize(file.m_position);
        if (const qsizetype missing = file.m_position + length - file.m_bytes.size(); missing > 0)
            file.m_bytes.append(missing, '\0');
        std::memcpy(file.m_bytes.data() + file.m_position, buffer, length);
        file.m_position += length;
        // Going back to overwrite earlier bytes, such as the header, must not shorten a file whose
        // end is only counted.
        file.m_end = std::max(file.m_end, file.m_bytes.size());
        return length;
    }

    static toff_t seek(thandle_t handle, toff_t offset, int origin)
    {
        MemoryFile& file = of(handle);
        // The offset is unsigned in libtiff's interface; read as signed, it lets a seek go
        // backwards from the current place or the end. A place past the end is allowed, and a
        // later write makes the room between.
        const qsizetype base = origin == SEEK_CUR ? file.m_position : origin == SEEK_END ? file.m_end : 0;
        qsizetype position = 0;
        if (qAddOverflow(base, qsizetype(offset), &position) || position < 0)
            return toff_t(-1);
        file.m_position = position;
        return toff_t(position);
    }

    static int close(thandle_t) { return 0; }
    static toff_t size(thandle_t handle) { return toff_t(of(handle).m_end); }
    // 0 tells the library that the file cannot be mapped, so that it goes through read().
    static int map(thandle_t, void**, toff_t*) { return 0; }
    static void unmap(thandle_t, void*, toff_t) {}

    QByteArray m_bytes;
    qsizetype m_end = 0; ///< the file's size, of which the end may be room not yet written
    qsizetype m_position = 0;
};

struct Closer {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

/// One row in the file's order, red first; 8-bit samples are widened when `Stored` is wider.
template <typename Sample, typename Stored>
void copyRow(const cv::Mat& pixels, int y, Stored* to)
{
    const Sample* from = pixels.ptr<Sample>(y);
    // Widening puts the sample in the upper byte: 200 becomes 200 * 256 = 51200, and 255 becomes
    // 65280, not 65535.
    constexpr int kShift = sizeof(Stored) > sizeof(Sample) ? 8 : 0;
    for (int x = 0; x < pixels.cols; ++x, from += 3, to += 3)
        for (int channel = 0; channel < 3; ++channel)
            to[channel] = Stored(Stored(from[2 - channel]) << kShift);
}

/// The rows of a picture a band at a time: `rows(top, count, band)` puts those rows into `band`, a picture of their
/// own or a view of the whole, and answers false when they cannot be made. It may be called from any thread.
using RowSource = std::function<bool(int top, int count, cv::Mat& band)>;

RowSource rowsOf(const cv::Mat& pixels)
{
    // The band is a view of the matrix, without a copy, and the matrix is held by reference: it
    // must outlive the source.
    return [&pixels](int top, int count, cv::Mat& band) {
        band = pixels.rowRange(top, top + count);
        return true;
    };
}

RowSource rowsOf(const BandedPicture& picture)
{
    return madeForThreads(picture);
}

/// Enough rows for every core, few enough to stay small beside the picture.
constexpr int kBandRows = 64;
constexpr int kCompressingThreads = 8;

// `Sample` is the type in the picture, `Stored` the one in the file. Only the conversion goes
// through forEachRow(); the scanlines reach the TIFF handle one by one in ascending order. A
// height of 150 gives bands of 64, 64 and 22 rows.
template <typename Sample, typename Stored>
bool writeRows(TIFF* tiff, cv::Size size, const RowSource& rows)
{
    const int rowLength = size.width * 3;
    std::vector<Stored> band(size_t(std::min(kBandRows, size.height)) * rowLength);
    cv::Mat part;
    for (int top = 0; top < size.height; top += kBandRows) {
        const int count = std::min(kBandRows, size.height - top);
        if (!rows(top, count, part))
            return false;
        forEachRow(count, [&](int y) { copyRow<Sample>(part, y, band.data() + size_t(y) * rowLength); });
        for (int y = 0; y < count; ++y)
            if (TIFFWriteScanline(tiff, band.data() + size_t(y) * rowLength, uint32_t(top + y), 0) < 0)
                return false;
    }
    return true;
}

/// Sets the fields that FreeImage set.
void describe(TIFF* out, cv::Size size, int bits, const QByteArray& profile, unsigned dotsPerMetre,
              TiffPacking packing = TiffPacking::Usual)
{
    TIFFSetField(out, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, uint32_t(size.width));
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, uint32_t(size.height));
    TIFFSetField(out, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(out, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    // The default strip size follows from the bytes in a scanline, so width, samples and bits must
    // be set before it is asked for.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, uint32_t(-1)));
    // As FreeImage states it: dots per inch, rounded.
    const double resolution = double(static_cast<unsigned long>(0.5 + 0.0254 * dotsPerMetre));
    TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(out, TIFFTAG_XRESOLUTION, resolution);
    TIFFSetField(out, TIFFTAG_YRESOLUTION, resolution);
    if (!profile.isEmpty())
        TIFFSetField(out, TIFFTAG_ICCPROFILE, uint32_t(profile.size()), profile.constData());
    // A packing asked for by name wins over the depth. Otherwise the depth in the file decides,
    // not that of the picture: an 8-bit picture widened to 16 is stored uncompressed, as
    // rowPlaces() needs it.
    const uint16_t compression = packing == TiffPacking::PackBits  ? COMPRESSION_PACKBITS
                                 : packing == TiffPacking::Deflate ? COMPRESSION_ADOBE_DEFLATE
                                 : bits == 16                      ? COMPRESSION_NONE
                                                                   : COMPRESSION_LZW;
    TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
    // The predictor's tag belongs to the codec, so libtiff knows it only once the compression is
    // set.
    if (compression == COMPRESSION_LZW)
        TIFFSetField(out, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
}

/// An uncompressed file holds a little more than its pixels.
qsizetype expectedSize(cv::Size size, int bits)
{
    constexpr qsizetype kHeaders = 1 << 20;
    return qsizetype(size.area()) * 3 * (bits / 8) + kHeaders;
}

/// Where the rows of an uncompressed 16-bit file of that size lie in it: the place of each, or none when the file is
/// laid out otherwise.
std::optional<std::vector<qsizetype>> rowPlaces(const char* bytes, qsizetype size, cv::Size pictureSize)
{
    silenceLibtiff();
    MemoryFile file(QByteArray::fromRawData(bytes, size));
    const std::unique_ptr<TIFF, Closer> tiff(file.open("r"));
    // Rows are later written as this machine holds its 16-bit numbers, so a file in the other byte
    // order cannot take them.
    if (!tiff || TIFFIsByteSwapped(tiff.get()) || TIFFIsTiled(tiff.get()))
        return std::nullopt;
    uint32_t width = 0, height = 0, rowsPerStrip = 0;
    uint16_t bits = 0, samples = 0, compression = 0, planes = 0;
    uint64_t* offsets = nullptr;
    uint64_t* counts = nullptr;
    TIFF* in = tiff.get();
    if (!TIFFGetField(in, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(in, TIFFTAG_IMAGELENGTH, &height) ||
        !TIFFGetFieldDefaulted(in, TIFFTAG_BITSPERSAMPLE, &bits) ||
        !TIFFGetFieldDefaulted(in, TIFFTAG_SAMPLESPERPIXEL, &samples) ||
        !TIFFGetFieldDefaulted(in, TIFFTAG_COMPRESSION, &compression) ||
        !TIFFGetFieldDefaulted(in, TIFFTAG_PLANARCONFIG, &planes) ||
        !TIFFGetFieldDefaulted(in, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip) ||
        !TIFFGetField(in, TIFFTAG_STRIPOFFSETS, &offsets) || !TIFFGetField(in, TIFFTAG_STRIPBYTECOUNTS, &counts))
        return std::nullopt;
    // Equality with the picture's size, which the callers have checked not to be empty, also keeps
    // a height of 0 from the divisions below.
    if (cv::Size(int(width), int(height)) != pictureSize || bits != 16 || samples != 3 ||
        compression != COMPRESSION_NONE || planes != PLANARCONFIG_CONTIG || rowsPerStrip == 0)
        return std::nullopt;

    const qsizetype rowBytes = qsizetype(width) * 6;
    // A file that states no rows per strip gives the largest 32-bit number, which is cut to the
    // height: 100 rows then make (100 + 100 - 1) / 100 = 1 strip. With 40 rows per strip they make
    // 3, the last of 20.
    const uint32_t strips = (height + std::min(rowsPerStrip, height) - 1) / std::min(rowsPerStrip, height);
    if (TIFFNumberOfStrips(in) != strips)
        return std::nullopt;
    std::vector<qsizetype> places(height);
    for (uint32_t strip = 0; strip < strips; ++strip) {
        const uint32_t first = strip * std::min(rowsPerStrip, height);
        const uint32_t rows = std::min(height - first, std::min(rowsPerStrip, height));
        // A strip must hold exactly its rows and lie inside the file. The room left is found by
        // subtraction once the offset is checked, so that no sum can overflow: in 1000 bytes, 200
        // from offset 900 are refused, as only 100 are left.
        if (counts[strip] != uint64_t(rows) * rowBytes || offsets[strip] > uint64_t(size) ||
            counts[strip] > uint64_t(size) - offsets[strip])
            return std::nullopt;
        for (uint32_t row = 0; row < rows; ++row)
            places[first + row] = qsizetype(offsets[strip]) + row * rowBytes;
    }
    return places;
}

/// The compressed strips, of `rowsPerStrip` rows each, of rows `top` to `top + count` of an 8-bit file, whose strips
/// they begin and end; none when they cannot be made.
std::optional<std::vector<QByteArray>> compressedStrips(uint32_t rowsPerStrip, cv::Size size, int top, int count,
                                                        const RowSource& rows, TiffPacking packing)
{
    cv::Mat part;
    if (!rows(top, count, part))
        return std::nullopt;
    MemoryFile file(qsizetype(count) * size.width * 4);
    // Each call has a TIFF of its own, since one handle cannot be used by several threads at once.
    const std::unique_ptr<TIFF, Closer> tiff(file.open("w"));
    if (!tiff)
        return std::nullopt;
    TIFF* out = tiff.get();
    // Only the strips of this file are kept, not its fields.
    describe(out, {size.width, count}, 8, {}, 0, packing);
    // Strips must break at the same rows as in the file they are meant for, whatever describe()
    // chose.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    std::vector<uchar> row(size_t(size.width) * 3);
    for (int y = 0; y < count; ++y) {
        copyRow<uchar>(part, y, row.data());
        if (TIFFWriteScanline(out, row.data(), uint32_t(y), 0) < 0)
            return std::nullopt;
    }
    uint64_t* offsets = nullptr;
    uint64_t* counts = nullptr;
    // The last strip may still be in the encoder until it is flushed, and its size is not final
    // before that.
    if (!TIFFFlushData(out) || !TIFFGetField(out, TIFFTAG_STRIPOFFSETS, &offsets) ||
        !TIFFGetField(out, TIFFTAG_STRIPBYTECOUNTS, &counts))
        return std::nullopt;
    // The two tables belong to the handle, which is still open. What it writes on closing goes to
    // the emptied array, not into `bytes`.
    const QByteArray bytes = file.take();
    std::vector<QByteArray> strips(TIFFNumberOfStrips(out));
    for (std::size_t strip = 0; strip < strips.size(); ++strip) {
        if (offsets[strip] > uint64_t(bytes.size()) || counts[strip] > uint64_t(bytes.size()) - offsets[strip])
            return std::nullopt;
        strips[strip] = bytes.mid(qsizetype(offsets[strip]), qsizetype(counts[strip]));
    }
    return strips;
}

/// Writes an 8-bit picture's rows: each strip is compressed by itself, so bands of strips are compressed on all cores
/// and written in order as they come, to the same bytes.
bool writeCompressedRows(TIFF* tiff, cv::Size size, const RowSource& rows, TiffPacking packing)
{
    uint32_t rowsPerStrip = 0;
    if (!TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip) || rowsPerStrip == 0)
        return false;
    const int stripRows = int(std::min<uint32_t>(rowsPerStrip, uint32_t(size.height)));
    // Rounded up to whole strips, so that no strip is shared by two bands: strips of 10 rows give
    // bands of 70, strips of 100 give bands of 100.
    const int bandRows = (kBandRows + stripRows - 1) / stripRows * stripRows;
    // The allocator keeps what each thread had in its hands: a few threads take the bands in turn.
    return makeInOrder<std::vector<QByteArray>>(
        (size.height + bandRows - 1) / bandRows, kCompressingThreads,
        [&](int index) {
            const int top = index * bandRows;
            return compressedStrips(rowsPerStrip, size, top, std::min(bandRows, size.height - top), rows, packing);
        },
        [&](int index, const std::vector<QByteArray>& strips) {
            // With bands of 70 rows and strips of 10, band 2 begins at strip 140 / 10 = 14.
            const auto first = uint32_t(index * bandRows / stripRows);
            for (std::size_t strip = 0; strip < strips.size(); ++strip)
                if (TIFFWriteRawStrip(tiff, first + uint32_t(strip), const_cast<char*>(strips[strip].constData()),
                                      tmsize_t(strips[strip].size())) != tmsize_t(strips[strip].size()))
                    return false;
            return true;
        });
}

// Expects a depth and flag that isWritable() has passed: a 16-bit picture goes through as 16-bit
// samples, which fits only when `bits` is 16 too.
QByteArray encodeRows(cv::Size size, int depth, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre,
                      const RowSource& rows, TiffPacking packing)
{
    const int bits = sixteenBit ? 16 : 8;
    // Room that is not written to costs nothing.
    MemoryFile file(expectedSize(size, bits));
    silenceLibtiff();
    bool written = false;
    if (const std::unique_ptr<TIFF, Closer> tiff(file.open("w")); tiff) {
        TIFF* out = tiff.get();
        describe(out, size, bits, profile, dotsPerMetre, packing);
        if (depth == CV_16U)
            written = writeRows<ushort, ushort>(out, size, rows);
        else
            written =
                sixteenBit ? writeRows<uchar, ushort>(out, size, rows) : writeCompressedRows(out, size, rows, packing);
        // Flushing here makes a failed write count, since closing the handle reports nothing. The
        // handle then goes at the end of the block, before the bytes are taken.
        written = written && TIFFFlush(out);
    }
    return written ? file.take() : QByteArray();
}

bool writeWithRows(const char* bytes, qsizetype fileSize, cv::Size size, int depth, const RowSource& rows,
                   QIODevice& out)
{
    const std::optional<std::vector<qsizetype>> places = rowPlaces(bytes, fileSize, size);
    if (!places)
        return false;
    const qsizetype rowBytes = qsizetype(size.width) * 6;
    // The device is written from front to back, so rows have to lie in ascending order without
    // overlap; gaps between them are fine. This is checked before the first write, so that a
    // refused file leaves `out` untouched.
    for (std::size_t y = 0; y + 1 < places->size(); ++y)
        if ((*places)[y + 1] < (*places)[y] + rowBytes)
            return false;
    std::vector<ushort> band(std::size_t(std::min(kBandRows, size.height)) * std::size_t(size.width) * 3);
    cv::Mat part;
    qsizetype written = 0;
    // Copies the file's own bytes from where the output stands up to `place`. The room for each
    // row is stepped over through `written`, so what `bytes` holds there is not copied.
    const auto writeUpTo = [&](qsizetype place) {
        const bool ok = place >= written && out.write(bytes + written, place - written) == place - written;
        written = place;
        return ok;
    };
    for (int top = 0; top < size.height; top += kBandRows) {
        const int count = std::min(kBandRows, size.height - top);
        if (!rows(top, count, part))
            return false;
        forEachRow(count, [&](int y) {
            ushort* row = band.data() + std::size_t(y) * std::size_t(size.width) * 3;
            if (depth == CV_16U)
                copyRow<ushort>(part, y, row);
            else
                copyRow<uchar>(part, y, row);
        });
        // The rows lie in the file in their order, strip after strip, and rows that follow each other there are
        // written at once.
        for (int y = 0; y < count;) {
            const qsizetype place = (*places)[std::size_t(top + y)];
            int run = 1;
            // With rows of 60 bytes at 8, 68, 128 and 200, the first three go out as one run of
            // 180 bytes; then bytes 188 to 199 are copied from the file before the fourth. A run
            // also ends with its band.
            while (y + run < count && (*places)[std::size_t(top + y + run)] == place + run * rowBytes)
                ++run;
            const qsizetype length = run * rowBytes;
            if (!writeUpTo(place) ||
                out.write(reinterpret_cast<const char*>(band.data() + std::size_t(y) * std::size_t(size.width) * 3),
                          length) != length)
                return false;
            written = place + length;
            y += run;
        }
    }
    // What follows the last row, such as a directory at the end, is copied as it is.
    return writeUpTo(fileSize);
}

// A 16-bit picture is never narrowed: it is refused unless 16 bits are asked for.
bool isWritable(cv::Size size, int type, bool sixteenBit)
{
    return !size.empty() && (type == CV_8UC3 || (type == CV_16UC3 && sixteenBit));
}

} // namespace

QByteArray encodeTiff(const cv::Mat& pixels, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre,
                      TiffPacking packing)
{
    if (!isWritable(pixels.size(), pixels.type(), sixteenBit))
        return {};
    return encodeRows(pixels.size(), pixels.depth(), sixteenBit, profile, dotsPerMetre, rowsOf(pixels), packing);
}

QByteArray encodeTiff(const BandedPicture& picture, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre,
                      TiffPacking packing)
{
    if (picture.empty() || !isWritable(picture.size, picture.type, sixteenBit))
        return {};
    return encodeRows(picture.size, CV_MAT_DEPTH(picture.type), sixteenBit, profile, dotsPerMetre, rowsOf(picture),
                      packing);
}

QByteArray layOutTiff(cv::Size size, const QByteArray& profile, unsigned dotsPerMetre)
{
    if (size.empty())
        return {};
    MemoryFile file(expectedSize(size, 16));
    silenceLibtiff();
    bool written = false;
    if (const std::unique_ptr<TIFF, Closer> tiff(file.open("w")); tiff) {
        TIFF* out = tiff.get();
        describe(out, size, 16, profile, dotsPerMetre);
        // The default that describe() set, cut to the height. The last strip may be shorter: 10
        // rows in strips of 4 give 4, 4 and 2, which at a width of 10 is 240, 240 and 120 bytes.
        const uint32_t rowsPerStrip =
            std::min<uint32_t>(TIFFDefaultStripSize(out, uint32_t(-1)), uint32_t(size.height));
        written = true;
        // The strips have to follow each other at the end of the file, as MemoryFile counts bytes
        // only there. They go in raw and uncompressed, so that write() gets the pointer itself and
        // nothing reads `bytes` bytes from an array of one.
        for (uint32_t top = 0, strip = 0; written && top < uint32_t(size.height); top += rowsPerStrip, ++strip) {
            const tmsize_t bytes = tmsize_t(std::min(rowsPerStrip, uint32_t(size.height) - top)) * size.width * 6;
            written = TIFFWriteRawStrip(out, strip, const_cast<char*>(kUnwritten), bytes) == bytes;
        }
        written = written && TIFFFlush(out);
    }
    return written ? file.take() : QByteArray();
}

bool writeTiff(const char* bytes, qsizetype size, const cv::Mat& pixels, QIODevice& out)
{
    return isWritable(pixels.size(), pixels.type(), true) &&
           writeWithRows(bytes, size, pixels.size(), pixels.depth(), rowsOf(pixels), out);
}

bool writeTiff(const char* bytes, qsizetype size, const BandedPicture& picture, QIODevice& out)
{
    return !picture.empty() && isWritable(picture.size, picture.type, true) &&
           writeWithRows(bytes, size, picture.size, CV_MAT_DEPTH(picture.type), rowsOf(picture), out);
}

} // namespace imaging::detail
