#include "imaging/codec/detail/tiff_reader.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/core/qimage.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <opencv2/imgproc.hpp>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <ranges>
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

/// How the samples of a picture are stored, as far as its own reader needs to know.
struct TiffLayout {
    cv::Size size;
    int bits = 0;
    int samples = 0;
    int colours = 0;     ///< 1 for grey, 3 for red, green and blue
    int alpha = 0;       ///< 0 for none, else the kind of extra sample of the first after the colours
    bool planar = false; ///< each sample in a plane of its own
    bool tiled = false;
};

/// The layout of a picture of unsigned grey or RGB samples of 8 or 16 bits, with or without alpha; none for another.
std::optional<TiffLayout> layoutOf(TIFF* tiff)
{
    constexpr uint16_t kAssociated = EXTRASAMPLE_ASSOCALPHA, kUnassociated = EXTRASAMPLE_UNASSALPHA;
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, photometric = 0, planar = 0, format = 0, extraCount = 0;
    uint16_t* extras = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) ||
        !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return std::nullopt;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extras);
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    // JPEG decodes its own YCbCr to red, green and blue when asked.
    const bool isJpegYcbcr = photometric == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG &&
                             planar != PLANARCONFIG_SEPARATE &&
                             TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    const int colours = photometric == PHOTOMETRIC_RGB || isJpegYcbcr ? 3
                        : photometric == PHOTOMETRIC_MINISBLACK       ? 1
                                                                      : 0;
    constexpr uint16_t kMostSamples = 16; // beyond any picture's, and left to the plug-in
    if (colours == 0 || (bits != 8 && bits != 16) || format != SAMPLEFORMAT_UINT || samples < colours ||
        samples > kMostSamples || width > uint32_t(INT_MAX) || height > uint32_t(INT_MAX))
        return std::nullopt;
    const int extra = samples > colours && extraCount > 0 && extras ? extras[0] : 0;
    return TiffLayout{.size = {int(width), int(height)},
                      .bits = bits,
                      .samples = samples,
                      .colours = colours,
                      .alpha = extra == kAssociated || extra == kUnassociated ? extra : 0,
                      .planar = planar == PLANARCONFIG_SEPARATE,
                      .tiled = TIFFIsTiled(tiff) != 0};
}

/// Whether Qt's plug-in reads a picture of this layout wrongly or not at all: tiles of any size, 16-bit samples in
/// planes, 8-bit colours with unassociated alpha, which it would scale by their alpha, and grey with associated alpha,
/// which it would leave scaled.
bool isOwnLayout(const TiffLayout& layout)
{
    return layout.tiled || layout.planar || (layout.bits == 8 && layout.alpha == EXTRASAMPLE_UNASSALPHA) ||
           (layout.colours == 1 && layout.alpha == EXTRASAMPLE_ASSOCALPHA);
}

/// Whether a tile of `tileBytes` may be decoded for a picture whose samples take `pictureBytes`: one far larger than
/// the picture that it holds asks of a file of a kilobyte for more memory than any file of that picture needs.
bool isFittingTile(tmsize_t tileBytes, qint64 pictureBytes)
{
    constexpr qint64 kRoomyTile = qint64(64) << 20;
    return qint64(tileBytes) <= std::max(kRoomyTile, 2 * pictureBytes);
}

/// Copies the samples of a decoded strip or tile, of `width` by `height` pixels from (`left`, `top`) of the picture,
/// of one plane or all, into the picture of all samples, leaving out what lies beyond its edges.
void place(const std::vector<uchar>& chunk, int left, int top, int width, int height, int plane,
           const TiffLayout& layout, cv::Mat& stored)
{
    const int sampleBytes = layout.bits / 8, perPixel = layout.planar ? 1 : layout.samples;
    const std::size_t rowBytes = std::size_t(width) * perPixel * sampleBytes;
    const int rows = std::min(height, layout.size.height - top), columns = std::min(width, layout.size.width - left);
    for (int y = 0; y < rows; ++y) {
        const uchar* from = chunk.data() + std::size_t(y) * rowBytes;
        uchar* to = stored.ptr(top + y) + std::size_t(left) * stored.elemSize();
        if (!layout.planar) {
            std::memcpy(to, from, std::size_t(columns) * perPixel * sampleBytes);
            continue;
        }
        for (int x = 0; x < columns; ++x)
            std::memcpy(to + (std::size_t(x) * layout.samples + plane) * sampleBytes,
                        from + std::size_t(x) * sampleBytes, sampleBytes);
    }
}

/// Every sample of the picture as stored, in as many channels as it has. A strip or tile that cannot be decoded stays
/// black, but one at least must be.
cv::Mat readSamples(TIFF* tiff, const TiffLayout& layout)
{
    cv::Mat stored = allocatePicture(layout.size, CV_MAKETYPE(layout.bits == 8 ? CV_8U : CV_16U, layout.samples));
    const int planes = layout.planar ? layout.samples : 1;
    bool anyRead = false;
    if (layout.tiled) {
        uint32_t tileWidth = 0, tileHeight = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
        const tmsize_t tileBytes = TIFFTileSize(tiff);
        if (tileWidth == 0 || tileHeight == 0 || tileWidth > uint32_t(INT_MAX) || tileHeight > uint32_t(INT_MAX) ||
            tileBytes <= 0 ||
            tileBytes < tmsize_t(tileWidth) * tileHeight * (layout.planar ? 1 : layout.samples) * (layout.bits / 8) ||
            !isFittingTile(tileBytes, qint64(stored.total() * stored.elemSize())))
            return {};
        std::vector<uchar> chunk(static_cast<std::size_t>(tileBytes));
        for (int plane = 0; plane < planes; ++plane)
            for (uint32_t top = 0; top < uint32_t(layout.size.height); top += tileHeight)
                for (uint32_t left = 0; left < uint32_t(layout.size.width); left += tileWidth) {
                    const uint32_t tile = TIFFComputeTile(tiff, left, top, 0, uint16_t(plane));
                    std::ranges::fill(chunk, 0); // what a damaged tile leaves undecoded shows no other tile
                    if (TIFFReadEncodedTile(tiff, tile, chunk.data(), tileBytes) < 0)
                        continue;
                    place(chunk, int(left), int(top), int(tileWidth), int(tileHeight), plane, layout, stored);
                    anyRead = true;
                }
        return anyRead ? stored : cv::Mat();
    }
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    const int stripRows = int(std::clamp<uint32_t>(rowsPerStrip, 1, uint32_t(layout.size.height)));
    const tmsize_t rowBytes = tmsize_t(layout.size.width) * (layout.planar ? 1 : layout.samples) * (layout.bits / 8);
    std::vector<uchar> chunk(std::size_t(rowBytes) * std::size_t(stripRows));
    for (int plane = 0; plane < planes; ++plane)
        for (int top = 0; top < layout.size.height; top += stripRows) {
            const int rows = std::min(stripRows, layout.size.height - top);
            const uint32_t strip = TIFFComputeStrip(tiff, uint32_t(top), uint16_t(plane));
            std::ranges::fill(chunk, 0);
            if (TIFFReadEncodedStrip(tiff, strip, chunk.data(), rowBytes * rows) < 0)
                continue;
            place(chunk, 0, top, layout.size.width, rows, plane, layout, stored);
            anyRead = true;
        }
    return anyRead ? stored : cv::Mat();
}

/// The picture of all samples in the pixel types of g_FDib2Ipl(): colours blue first, alpha not multiplied in.
template <typename Sample>
cv::Mat asPixels(const cv::Mat& stored, const TiffLayout& layout)
{
    constexpr int kLargest = std::numeric_limits<Sample>::max();
    const bool hasAlpha = layout.alpha != 0;
    const int depth = cv::DataType<Sample>::depth;
    // 8-bit grey comes as colours, as the plug-in gives it.
    const int channels = hasAlpha ? 4 : layout.colours == 3 || depth == CV_8U ? 3 : 1;
    cv::Mat pixels = allocatePicture(layout.size, CV_MAKETYPE(depth, channels));
    for (int y = 0; y < layout.size.height; ++y) {
        const Sample* from = stored.ptr<Sample>(y);
        Sample* to = pixels.ptr<Sample>(y);
        for (int x = 0; x < layout.size.width; ++x, from += layout.samples, to += channels) {
            const int alpha = hasAlpha ? from[layout.colours] : kLargest;
            for (int channel = 0; channel < std::min(channels, 3); ++channel) {
                int value = from[layout.colours == 3 ? 2 - channel : 0];
                if (layout.alpha == EXTRASAMPLE_ASSOCALPHA)
                    value = alpha == 0 ? 0 : std::min<int>(kLargest, (qint64(value) * kLargest + alpha / 2) / alpha);
                to[channel] = Sample(value);
            }
            if (hasAlpha)
                to[3] = Sample(alpha);
        }
    }
    return pixels;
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
    MemoryTiff memory{file};
    // Not mapped: a decoder may then work on the file's bytes where they lie.
    const Tiff tiff(TIFFClientOpen("picture", "rm", &memory, MemoryTiff::read, MemoryTiff::write, MemoryTiff::seek,
                                   MemoryTiff::close, MemoryTiff::size, nullptr, nullptr),
                    &TIFFClose);
    const std::optional<TiffLayout> layout = tiff ? layoutOf(tiff.get()) : std::nullopt;
    if (!layout && tiff)
        return readTiledIndexed(tiff.get());
    if (!layout || !isOwnLayout(*layout))
        return std::nullopt;
    if (!isPlausible(layout->size))
        return cv::Mat();
    const cv::Mat stored = readSamples(tiff.get(), *layout);
    if (stored.empty())
        return cv::Mat();
    uint32_t profileLength = 0;
    void* profileData = nullptr;
    // As the plug-in gives it: only a profile that Qt can read.
    if (TIFFGetField(tiff.get(), TIFFTAG_ICCPROFILE, &profileLength, &profileData) && profileData)
        profile =
            QColorSpace::fromIccProfile(QByteArray(static_cast<const char*>(profileData), qsizetype(profileLength)))
                .iccProfile();
    return layout->bits == 8 ? asPixels<uchar>(stored, *layout) : asPixels<ushort>(stored, *layout);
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

} // namespace imaging::detail
