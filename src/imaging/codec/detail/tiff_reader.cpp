#include "imaging/codec/detail/tiff_reader.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/helper_side.h"
#include "imaging/core/qimage.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <opencv2/imgproc.hpp>
#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
#include <type_traits>
#include <vector>

namespace imaging::detail {
namespace {

/// A damaged file points beyond its end, which QBuffer would print a warning about.
class QuietBuffer : public QBuffer
{
public:
    bool seek(qint64 position) override { return position >= 0 && position <= size() && QBuffer::seek(position); }
};

cv::Mat viewOf(QImage& image, int type)
{
    return {image.height(), image.width(), type, image.bits(), std::size_t(image.bytesPerLine())};
}

cv::Mat reordered(QImage image, QImage::Format format, int type, cv::ColorConversionCodes order)
{
    image.convertTo(format);
    cv::Mat result;
    if (!image.isNull())
        cv::cvtColor(viewOf(image, type), result, order);
    return result;
}

cv::Mat pixelsOf(QImage image)
{
    const QPixelFormat format = image.pixelFormat();
    const bool hasAlpha = image.hasAlphaChannel();
    if (format.typeInterpretation() == QPixelFormat::FloatingPoint)
        return reordered(std::move(image), hasAlpha ? QImage::Format_RGBA32FPx4 : QImage::Format_RGBX32FPx4, CV_32FC4,
                         cv::COLOR_RGBA2BGR);
    if (image.format() == QImage::Format_Grayscale16)
        return viewOf(image, CV_16UC1).clone();
    if (image.depth() == 64 && hasAlpha)
        return reordered(std::move(image), QImage::Format_RGBA64, CV_16UC4, cv::COLOR_RGBA2BGRA);
    if (image.depth() == 64)
        return reordered(std::move(image), QImage::Format_RGBX64, CV_16UC4, cv::COLOR_RGBA2BGR);
    return hasAlpha ? toBgra(image) : toBgr(image);
}

/// The file in memory for libtiff, which reads it through these.
struct MemoryTiff {
    const QByteArray& file;
    toff_t position = 0;

    static MemoryTiff& of(thandle_t handle) { return *static_cast<MemoryTiff*>(handle); }
    static tsize_t read(thandle_t handle, tdata_t buffer, tsize_t size)
    {
        MemoryTiff& memory = of(handle);
        const auto length = quint64(memory.file.size());
        const quint64 count =
            memory.position >= length ? 0 : std::min<quint64>(quint64(size), length - memory.position);
        std::memcpy(buffer, memory.file.constData() + memory.position, count);
        memory.position += count;
        helper::reportProgress(helper::kReadingStage, memory.position);
        return tsize_t(count);
    }
    static tsize_t write(thandle_t, tdata_t, tsize_t) { return 0; }
    static toff_t seek(thandle_t handle, toff_t offset, int origin)
    {
        MemoryTiff& memory = of(handle);
        const toff_t base = origin == SEEK_CUR ? memory.position : origin == SEEK_END ? toff_t(memory.file.size()) : 0;
        if (offset > toff_t(INT64_MAX) - base)
            return toff_t(-1);
        return memory.position = base + offset;
    }
    static int close(thandle_t) { return 0; }
    static toff_t size(thandle_t handle) { return toff_t(of(handle).file.size()); }
};

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

/// The file opened for libtiff, not mapped: a decoder may then work on the file's bytes where they lie.
class OpenTiff
{
public:
    explicit OpenTiff(const QByteArray& file)
        : m_memory{file},
          m_tiff(TIFFClientOpen("picture", "rm", &m_memory, MemoryTiff::read, MemoryTiff::write, MemoryTiff::seek,
                                MemoryTiff::close, MemoryTiff::size, nullptr, nullptr),
                 &TIFFClose)
    {
    }
    TIFF* get() const { return m_tiff.get(); }

    /// The profile as the plug-in gives it: only one that Qt can read.
    QByteArray profile() const
    {
        uint32_t length = 0;
        void* data = nullptr;
        if (!TIFFGetField(get(), TIFFTAG_ICCPROFILE, &length, &data) || !data)
            return {};
        return QColorSpace::fromIccProfile(QByteArray(static_cast<const char*>(data), qsizetype(length))).iccProfile();
    }

private:
    MemoryTiff m_memory;
    Tiff m_tiff;
};

/// How the samples of a picture are stored, as far as its own reader needs to know.
struct TiffLayout {
    cv::Size size;
    int bits = 0;         ///< of a sample in the file: 8 to 16, or 32 for floating point
    bool isFloat = false; ///< samples of 32-bit floating point
    int samples = 0;
    int colours = 0;     ///< 1 for grey, 3 for red, green and blue, 4 for cyan, magenta, yellow and black
    int alpha = 0;       ///< 0 for none, else the kind of extra sample of the first after the colours
    bool planar = false; ///< each sample in a plane of its own
    bool tiled = false;

    /// Samples of other widths than a byte's or two are packed, each row from a byte of its own.
    bool isPacked() const { return bits != 8 && bits != 16 && !isFloat; }
    /// Of the samples as they are held once read: packed ones are widened to 16 bits.
    int depth() const { return isFloat ? CV_32F : bits == 8 ? CV_8U : CV_16U; }
    int perPixel() const { return planar ? 1 : samples; }
    /// The bytes of a row of `width` pixels of one plane or all, as the file's decoder gives them.
    tmsize_t rowBytes(int width) const { return (tmsize_t(width) * perPixel() * bits + 7) / 8; }
};

/// The layout of a picture of unsigned grey, RGB or CMYK samples of 8 to 16 bits, or of grey or RGB ones of 32-bit
/// floating point, with or without alpha; none for another.
std::optional<TiffLayout> layoutOf(TIFF* tiff)
{
    constexpr uint16_t kAssociated = EXTRASAMPLE_ASSOCALPHA, kUnassociated = EXTRASAMPLE_UNASSALPHA;
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, photometric = 0, planar = 0, format = 0, extraCount = 0, inks = 0;
    uint16_t* extras = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) ||
        !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return std::nullopt;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extras);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inks);
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    // JPEG decodes its own YCbCr to red, green and blue when asked.
    const bool isJpegYcbcr = photometric == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG &&
                             planar != PLANARCONFIG_SEPARATE &&
                             TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    const bool isCmyk = photometric == PHOTOMETRIC_SEPARATED && inks == INKSET_CMYK;
    const int colours = photometric == PHOTOMETRIC_RGB || isJpegYcbcr ? 3
                        : photometric == PHOTOMETRIC_MINISBLACK       ? 1
                        : isCmyk                                      ? 4
                                                                      : 0;
    const bool isFloat = format == SAMPLEFORMAT_IEEEFP && bits == 32 && colours != 4;
    constexpr uint16_t kMostSamples = 16; // beyond any picture's, and left to the plug-in
    if (colours == 0 || (!isFloat && (bits < 8 || bits > 16 || format != SAMPLEFORMAT_UINT)) || samples < colours ||
        samples > kMostSamples || width > uint32_t(INT_MAX) || height > uint32_t(INT_MAX))
        return std::nullopt;
    const int extra = samples > colours && extraCount > 0 && extras ? extras[0] : 0;
    return TiffLayout{.size = {int(width), int(height)},
                      .bits = bits,
                      .isFloat = isFloat,
                      .samples = samples,
                      .colours = colours,
                      .alpha = extra == kAssociated || extra == kUnassociated ? extra : 0,
                      .planar = planar == PLANARCONFIG_SEPARATE,
                      .tiled = TIFFIsTiled(tiff) != 0};
}

/// Whether Qt's plug-in reads a picture of this layout wrongly or not at all: tiles of any size, 16-bit samples in
/// planes, 8-bit colours with unassociated alpha, which it would scale by their alpha, grey with associated alpha,
/// which it would leave scaled, and samples of other widths than 8 and 16 bits, grey of floating point and CMYK of
/// 16 bits, which it refuses. Colours with associated alpha, which it divides by their alpha rounded otherwise, and
/// CMYK of 8 bits, which it gives with an alpha of none, are read here too, so that a reading band by band gives the
/// same pixels.
bool isOwnLayout(const TiffLayout& layout)
{
    return layout.tiled || layout.planar || (layout.bits == 8 && layout.alpha == EXTRASAMPLE_UNASSALPHA) ||
           layout.alpha == EXTRASAMPLE_ASSOCALPHA || layout.isPacked() || (layout.isFloat && layout.colours == 1) ||
           layout.colours == 4;
}

/// Whether a tile of `tileBytes` may be decoded for a picture whose samples take `pictureBytes`: one far larger than
/// the picture that it holds asks of a file of a kilobyte for more memory than any file of that picture needs.
bool isFittingTile(tmsize_t tileBytes, qint64 pictureBytes)
{
    constexpr qint64 kRoomyTile = qint64(64) << 20;
    return qint64(tileBytes) <= std::max(kRoomyTile, 2 * pictureBytes);
}

/// Widens `count` packed samples of `bits`, the first in the highest bits of `from`, to 16 bits.
void unpack(const uchar* from, ushort* to, std::size_t count, int bits)
{
    const quint32 largest = (1u << bits) - 1;
    std::size_t bit = 0;
    for (std::size_t nth = 0; nth < count; ++nth, bit += std::size_t(bits)) {
        quint32 window = 0; // the three bytes that hold the sample, which its 16 bits at most span
        for (std::size_t byte = bit / 8; byte < bit / 8 + 3; ++byte)
            window = window << 8 | (byte <= (bit + bits - 1) / 8 ? from[byte] : 0);
        const quint32 value = window >> (24 - bits - bit % 8) & largest;
        to[nth] = ushort((value * 65535 + largest / 2) / largest);
    }
}

/// Copies the samples of a decoded strip or tile, of `width` by `height` pixels from (`left`, `top`) of the picture,
/// of one plane or all, into `band` of all samples, whose first row is the picture's row `bandTop`, leaving out what
/// lies beyond its edges.
void place(const std::vector<uchar>& chunk, tmsize_t chunkRowBytes, int left, int top, int width, int height, int plane,
           const TiffLayout& layout, int bandTop, cv::Mat& band)
{
    const std::size_t sampleBytes = band.elemSize1(), perPixel = std::size_t(layout.perPixel());
    const int rows = std::min(height, layout.size.height - top), columns = std::min(width, layout.size.width - left);
    std::vector<ushort> widened(layout.isPacked() ? std::size_t(width) * perPixel : 0);
    for (int y = 0; y < rows; ++y) {
        const uchar* from = chunk.data() + std::size_t(y) * std::size_t(chunkRowBytes);
        if (layout.isPacked()) {
            unpack(from, widened.data(), widened.size(), layout.bits);
            from = reinterpret_cast<const uchar*>(widened.data());
        }
        uchar* to = band.ptr(top - bandTop + y) + std::size_t(left) * band.elemSize();
        if (!layout.planar) {
            std::memcpy(to, from, std::size_t(columns) * perPixel * sampleBytes);
            continue;
        }
        for (int x = 0; x < columns; ++x)
            std::memcpy(to + (std::size_t(x) * std::size_t(layout.samples) + std::size_t(plane)) * sampleBytes,
                        from + std::size_t(x) * sampleBytes, sampleBytes);
    }
}

/// The decoded strips, of a plane or all samples, that are read whole; a larger one is read a band of rows at a time.
constexpr qint64 kLargestWholeStrip = qint64(16) << 20;

/// Calls `band(top, stored)` for the picture's samples as stored, in as many channels as it has, band by band from the
/// top: a row of tiles, some strips, decoded side by side, or rows of a large strip. A strip, tile or row that cannot
/// be decoded stays black, but one at least must be; false when none is, or `band` answers false.
bool readStoredBands(const QByteArray& file, TIFF* tiff, const TiffLayout& layout,
                     const std::function<bool(int, const cv::Mat&)>& band)
{
    const int type = CV_MAKETYPE(layout.depth(), layout.samples);
    const int planes = layout.planar ? layout.samples : 1;
    const qint64 pictureBytes = qint64(layout.size.area()) * CV_ELEM_SIZE(type);
    bool anyRead = false;
    cv::Mat rows;
    const auto bandOf = [&](int height) {
        if (rows.rows != height)
            rows.create(height, layout.size.width, type);
        rows.setTo(0); // what a damaged chunk leaves undecoded shows no other
        return rows;
    };
    if (layout.tiled) {
        uint32_t tileWidth = 0, tileHeight = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
        const tmsize_t tileBytes = TIFFTileSize(tiff);
        if (tileWidth == 0 || tileHeight == 0 || tileWidth > uint32_t(INT_MAX) || tileHeight > uint32_t(INT_MAX) ||
            tileBytes <= 0 || tileBytes < layout.rowBytes(int(tileWidth)) * tmsize_t(tileHeight) ||
            !isFittingTile(tileBytes, pictureBytes))
            return false;
        std::vector<uchar> chunk(static_cast<std::size_t>(tileBytes));
        for (uint32_t top = 0; top < uint32_t(layout.size.height); top += tileHeight) {
            cv::Mat tiles = bandOf(int(std::min<uint32_t>(tileHeight, uint32_t(layout.size.height) - top)));
            for (int plane = 0; plane < planes; ++plane)
                for (uint32_t left = 0; left < uint32_t(layout.size.width); left += tileWidth) {
                    const uint32_t tile = TIFFComputeTile(tiff, left, top, 0, uint16_t(plane));
                    std::ranges::fill(chunk, 0);
                    if (TIFFReadEncodedTile(tiff, tile, chunk.data(), tileBytes) < 0)
                        continue;
                    place(chunk, layout.rowBytes(int(tileWidth)), int(left), int(top), int(tileWidth), int(tileHeight),
                          plane, layout, int(top), tiles);
                    anyRead = true;
                }
            if (!band(int(top), tiles))
                return false;
        }
        return anyRead;
    }
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    const int stripRows = int(std::clamp<uint32_t>(rowsPerStrip, 1, uint32_t(layout.size.height)));
    const tmsize_t rowBytes = layout.rowBytes(layout.size.width);
    if (qint64(rowBytes) * stripRows > kLargestWholeStrip) {
        // Rows are decoded one after another, and the decoder reads as much of the strip as they need. Each plane has
        // a reader of its own, which goes down it as one goes down a strip: a reader that went from plane to plane
        // would decode each strip again from its top for every row.
        const tmsize_t scanline = TIFFScanlineSize(tiff);
        if (scanline < rowBytes)
            return false;
        std::vector<std::unique_ptr<OpenTiff>> planeReaders;
        std::vector<TIFF*> planeHandles{tiff};
        for (int plane = 1; plane < planes; ++plane) {
            auto another = std::make_unique<OpenTiff>(file);
            if (!another->get() || !layoutOf(another->get()))
                return false;
            planeHandles.push_back(another->get());
            planeReaders.push_back(std::move(another));
        }
        const int bandRows = int(std::max<qint64>(1, kLargestWholeStrip / (qint64(rowBytes) * planes)));
        std::vector<uchar> chunk(static_cast<std::size_t>(scanline));
        for (int top = 0; top < layout.size.height; top += bandRows) {
            cv::Mat lines = bandOf(std::min(bandRows, layout.size.height - top));
            for (int y = 0; y < lines.rows; ++y)
                for (int plane = 0; plane < planes; ++plane) {
                    std::ranges::fill(chunk, 0);
                    if (TIFFReadScanline(planeHandles[std::size_t(plane)], chunk.data(), uint32_t(top + y),
                                         uint16_t(plane)) < 0)
                        continue;
                    place(chunk, rowBytes, 0, top + y, layout.size.width, 1, plane, layout, top, lines);
                    anyRead = true;
                }
            if (!band(top, lines))
                return false;
        }
        return anyRead;
    }
    // Strips are decoded side by side, some to a band, each thread with a reader of its own.
    constexpr int kMostReaders = 8;
    std::vector<std::unique_ptr<OpenTiff>> readers;
    const int readerCount = std::clamp(cv::getNumThreads(), 1, kMostReaders);
    for (int reader = 1; reader < readerCount; ++reader)
        // Each is set up as the first was, down to the colours that a JPEG decoder gives.
        if (auto another = std::make_unique<OpenTiff>(file); another->get() && layoutOf(another->get()))
            readers.push_back(std::move(another));
    std::vector<TIFF*> handles{tiff};
    for (const auto& reader : readers)
        handles.push_back(reader->get());
    const int stripsPerBand =
        int(std::clamp<qint64>(kLargestWholeStrip / (qint64(rowBytes) * stripRows), 1, qint64(handles.size()) * 2));
    std::vector<std::vector<uchar>> chunks(handles.size(), std::vector<uchar>(std::size_t(rowBytes) * stripRows));
    std::atomic<bool> anyStrip = false;
    for (int top = 0; top < layout.size.height; top += stripRows * stripsPerBand) {
        cv::Mat strips = bandOf(std::min(stripRows * stripsPerBand, layout.size.height - top));
        const int count = (strips.rows + stripRows - 1) / stripRows;
        const auto decode = [&](const cv::Range& range) {
            for (int reader = range.start; reader < range.end; ++reader)
                for (int nth = reader; nth < count; nth += int(handles.size()))
                    for (int plane = 0; plane < planes; ++plane) {
                        std::vector<uchar>& chunk = chunks[std::size_t(reader)];
                        const int first = top + nth * stripRows,
                                  height = std::min(stripRows, top + strips.rows - first);
                        std::ranges::fill(chunk, 0);
                        const uint32_t strip =
                            TIFFComputeStrip(handles[std::size_t(reader)], uint32_t(first), uint16_t(plane));
                        if (TIFFReadEncodedStrip(handles[std::size_t(reader)], strip, chunk.data(), rowBytes * height) <
                            0)
                            continue;
                        place(chunk, rowBytes, 0, first, layout.size.width, height, plane, layout, top, strips);
                        anyStrip = true;
                    }
        };
        cv::parallel_for_(cv::Range(0, int(handles.size())), decode, double(handles.size()));
        if (!band(top, strips))
            return false;
    }
    return anyStrip;
}

/// The type of the pixels that asPixels() makes of a layout: 8-bit grey comes as colours, as the
/// plug-in gives it, and so does grey of floating point.
int pixelTypeOf(const TiffLayout& layout)
{
    const int channels = layout.alpha != 0 && !layout.isFloat              ? 4
                         : layout.colours != 1 || layout.depth() != CV_16U ? 3
                                                                           : 1;
    return CV_MAKETYPE(layout.depth(), channels);
}

/// Red, green or blue of cyan, magenta or yellow and black, by the plain complement that libtiff and other readers
/// apply to CMYK without a profile.
template <typename Sample>
Sample printed(Sample ink, Sample black)
{
    constexpr qint64 kLargest = std::numeric_limits<Sample>::max();
    return Sample((kLargest - ink) * (kLargest - black) / kLargest);
}

/// Samples as stored in the pixel types of g_FDib2Ipl(): colours blue first, alpha not multiplied in; floating point
/// in three channels, without alpha.
template <typename Sample>
cv::Mat asPixels(const cv::Mat& stored, const TiffLayout& layout)
{
    constexpr bool kIsFloat = std::is_floating_point_v<Sample>;
    const Sample largest = kIsFloat ? Sample(1) : std::numeric_limits<Sample>::max();
    const bool hasAlpha = layout.alpha != 0 && !kIsFloat;
    cv::Mat pixels(stored.size(), pixelTypeOf(layout));
    const int channels = pixels.channels();
    for (int y = 0; y < stored.rows; ++y) {
        const Sample* from = stored.ptr<Sample>(y);
        Sample* to = pixels.ptr<Sample>(y);
        for (int x = 0; x < stored.cols; ++x, from += layout.samples, to += channels) {
            const Sample alpha = hasAlpha ? from[layout.colours] : largest;
            for (int channel = 0; channel < std::min(channels, 3); ++channel) {
                if constexpr (kIsFloat) {
                    to[channel] = from[layout.colours == 3 ? 2 - channel : 0];
                } else {
                    constexpr qint64 kLargest = std::numeric_limits<Sample>::max();
                    qint64 value = layout.colours == 4   ? printed(from[2 - channel], from[3])
                                   : layout.colours == 3 ? from[2 - channel]
                                                         : from[0];
                    if (layout.alpha == EXTRASAMPLE_ASSOCALPHA)
                        value = alpha == 0 ? 0 : std::min(kLargest, (value * kLargest + alpha / 2) / alpha);
                    to[channel] = Sample(value);
                }
            }
            if (hasAlpha)
                to[3] = alpha;
        }
    }
    return pixels;
}

/// Gives the picture's pixels, band by band, in the pixel types of g_FDib2Ipl(), to the sink that `sinkFor` makes.
bool readPixelBands(const QByteArray& file, TIFF* tiff, const TiffLayout& layout, const SinkFor& sinkFor)
{
    const BandSink sink = sinkFor(layout.size, pixelTypeOf(layout));
    return sink && readStoredBands(file, tiff, layout, [&](int top, const cv::Mat& stored) {
               switch (layout.depth()) {
               case CV_8U: return sink(top, asPixels<uchar>(stored, layout));
               case CV_16U: return sink(top, asPixels<ushort>(stored, layout));
               default: return sink(top, asPixels<float>(stored, layout));
               }
           });
}

/// A tiled picture of indices into a colour map, or of grey of fewer than 8 bits, which the plug-in reads as if its
/// tiles were rows, or refuses: its colours from the map, whose entries of 16 bits may hold 8 as old writers wrote
/// them, or its grey levels spread over 0 to 255, in rows in the order in which they are stored, as the plug-in gives
/// those of strips; none for another layout. A tile that cannot be decoded stays black, but one at least must be.
std::optional<cv::Mat> readTiledIndexed(TIFF* tiff)
{
    uint32_t width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    uint16_t bits = 0, samples = 0, photometric = 0, format = 0, planar = 0;
    if (!TIFFIsTiled(tiff) || !TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) || !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return std::nullopt;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    const bool isIndexed = photometric == PHOTOMETRIC_PALETTE;
    const bool isWhiteFirst = photometric == PHOTOMETRIC_MINISWHITE;
    const bool isNarrowGrey = (photometric == PHOTOMETRIC_MINISBLACK || isWhiteFirst) && bits < 8;
    if (!(isIndexed || isNarrowGrey) || samples != 1 || (bits != 1 && bits != 2 && bits != 4 && bits != 8) ||
        format != SAMPLEFORMAT_UINT || planar != PLANARCONFIG_CONTIG || width > uint32_t(INT_MAX) ||
        height > uint32_t(INT_MAX))
        return std::nullopt;
    const cv::Size size{int(width), int(height)};
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
    const tmsize_t tileBytes = TIFFTileSize(tiff), rowBytes = TIFFTileRowSize(tiff);
    if (!isPlausible(size) || tileWidth == 0 || tileHeight == 0 || tileWidth > uint32_t(INT_MAX) ||
        tileHeight > uint32_t(INT_MAX) || rowBytes <= 0 || rowBytes < (tmsize_t(tileWidth) * bits + 7) / 8 ||
        tileBytes < rowBytes * tmsize_t(tileHeight) || !isFittingTile(tileBytes, qint64(size.area()) * 3))
        return cv::Mat();

    const int entries = 1 << bits;
    auto colours = std::vector<cv::Vec3b>(std::size_t(entries));
    uint16_t *reds = nullptr, *greens = nullptr, *blues = nullptr;
    if (isIndexed) {
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &reds, &greens, &blues) || !reds || !greens || !blues)
            return cv::Mat();
        // Some writers store the map in 8 bits where the format has 16.
        bool isEightBit = true;
        for (int entry = 0; entry < entries && isEightBit; ++entry)
            isEightBit = reds[entry] < 256 && greens[entry] < 256 && blues[entry] < 256;
        const int shift = isEightBit ? 0 : 8;
        for (int entry = 0; entry < entries; ++entry)
            colours[std::size_t(entry)] = {uchar(blues[entry] >> shift), uchar(greens[entry] >> shift),
                                           uchar(reds[entry] >> shift)};
    } else {
        for (int level = 0; level < entries; ++level)
            colours[std::size_t(level)] =
                cv::Vec3b::all(uchar((isWhiteFirst ? entries - 1 - level : level) * 255 / (entries - 1)));
    }

    cv::Mat pixels = allocatePicture(size, CV_8UC3);
    std::vector<uchar> chunk(static_cast<std::size_t>(tileBytes));
    bool anyRead = false;
    for (uint32_t top = 0; top < height; top += tileHeight)
        for (uint32_t left = 0; left < width; left += tileWidth) {
            std::ranges::fill(chunk, 0); // what a damaged tile leaves undecoded shows no other tile
            if (TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, left, top, 0, 0), chunk.data(), tileBytes) < 0)
                continue;
            anyRead = true;
            const int rows = int(std::min(tileHeight, height - top)), columns = int(std::min(tileWidth, width - left));
            for (int y = 0; y < rows; ++y) {
                const uchar* from = chunk.data() + std::size_t(y) * std::size_t(rowBytes);
                auto* to = pixels.ptr<cv::Vec3b>(int(top) + y) + left;
                for (int x = 0; x < columns; ++x) {
                    const int bit = x * bits;
                    to[x] = colours[std::size_t(from[bit / 8] >> (8 - bits - bit % 8) & (entries - 1))];
                }
            }
        }
    return anyRead ? std::optional(pixels) : std::optional(cv::Mat());
}

/// The pixels of a picture of a layout that the plug-in gets wrong, read through libtiff here; none for another.
std::optional<cv::Mat> readOwnTiff(const QByteArray& file, QByteArray& profile)
{
    const OpenTiff tiff(file);
    const std::optional<TiffLayout> layout = tiff.get() ? layoutOf(tiff.get()) : std::nullopt;
    if (!layout && tiff.get())
        return readTiledIndexed(tiff.get());
    if (!layout || !isOwnLayout(*layout))
        return std::nullopt;
    if (!isPlausible(layout->size))
        return cv::Mat();
    cv::Mat pixels;
    if (!readPixelBands(file, tiff.get(), *layout, gatheredInto(pixels)))
        return cv::Mat();
    profile = tiff.profile();
    return pixels;
}

} // namespace

void silenceLibtiff()
{
    static std::once_flag silenced;
    std::call_once(silenced, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

cv::Mat readTiff(const QByteArray& file, QByteArray& profile)
{
    silenceLibtiff();
    if (std::optional<cv::Mat> own = readOwnTiff(file, profile))
        return *own;

    QuietBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "tiff");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!isPlausible({size.width(), size.height()}))
        return {};

    // Given a picture to fill, the reader does not apply its own limit, which a large 16-bit photo exceeds.
    QImage image(size, reader.imageFormat());
    if (image.isNull())
        return {};
    image.fill(0); // rows that the reader leaves as they were show nothing that the memory held
    if (!reader.read(&image))
        return {};
    profile = image.colorSpace().iccProfile();
    return pixelsOf(std::move(image));
}

BandedRead readTiffInBands(const QByteArray& file, QByteArray& profile, const SinkFor& sinkFor)
{
    silenceLibtiff();
    const OpenTiff tiff(file);
    const std::optional<TiffLayout> layout = tiff.get() ? layoutOf(tiff.get()) : std::nullopt;
    if (!layout)
        return BandedRead::NotInBands;
    if (!isPlausible(layout->size) || !readPixelBands(file, tiff.get(), *layout, sinkFor))
        return BandedRead::Failed;
    profile = tiff.profile();
    return BandedRead::Read;
}

} // namespace imaging::detail
