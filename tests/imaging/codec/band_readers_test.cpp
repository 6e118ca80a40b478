// The TIFF and OpenEXR readers: kinds that only they read, each made here and read with the pixels that it holds, and
// their reading band by band, which gives exactly the picture that a whole reading gives.
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/contained.h"
#include "imaging/codec/detail/exr_reader.h"
#include "imaging/codec/detail/tiff_reader.h"
#include "imaging/codec/picture_file.h"
#include "imaging/core/area_resize.h"
#include "support/fixtures.h"
#include "support/tiff_layout.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <ImfTiledOutputFile.h>
#include <QFile>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace imaging;

namespace {

/// A sample of the picture at (x, y) in channel `channel`, from 0 to 1, different in every channel and row.
double level(int x, int y, int channel)
{
    return std::fmod((x * 7 + y * 13 + channel * 29) / 97.0, 1.0);
}

struct TiffKind {
    int photometric = PHOTOMETRIC_RGB;
    int samples = 3;
    int bits = 8;
    int format = SAMPLEFORMAT_UINT;
    int compression = COMPRESSION_ADOBE_DEFLATE;
    bool planar = false;
    int rowsPerStrip = 4; ///< 0 for tiles of 16 by 16
    int extra = 0;        ///< the kind of the sample after the colours, if any
};

/// Packs `value` of `bits` into `row` after the samples before it, the first in the highest bits.
void pack(std::vector<uchar>& row, std::size_t nth, int bits, quint32 value)
{
    for (int bit = 0; bit < bits; ++bit) {
        const std::size_t at = nth * std::size_t(bits) + std::size_t(bit);
        if (value >> (bits - 1 - bit) & 1)
            row[at / 8] |= uchar(0x80 >> (at % 8));
    }
}

/// A TIFF file of `kind` whose samples are level() at their full range, or three times it for floating point.
QByteArray tiffOf(cv::Size size, const TiffKind& kind)
{
    const QString path = fixtures::scratchPath("kind.tif");
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    fixtures::setTiffLayout(tiff, size.width, size.height, kind);
    const bool tiled = kind.rowsPerStrip == 0;
    const int planes = kind.planar ? kind.samples : 1, perPixel = kind.planar ? 1 : kind.samples;
    const auto fill = [&](std::vector<uchar>& chunk, int left, int top, int width, int height, int plane) {
        const std::size_t rowBytes = (std::size_t(width) * perPixel * kind.bits + 7) / 8;
        chunk.assign(rowBytes * std::size_t(height), 0);
        const quint32 largest = kind.bits == 32 ? 0 : (1u << kind.bits) - 1;
        for (int y = 0; y < height && top + y < size.height; ++y) {
            std::vector<uchar> row(rowBytes, 0);
            for (int x = 0; x < width && left + x < size.width; ++x)
                for (int nth = 0; nth < perPixel; ++nth) {
                    const int channel = kind.planar ? plane : nth;
                    // Colours multiplied by alpha are at most alpha.
                    const double value = level(left + x, top + y, channel) *
                                         (kind.extra == EXTRASAMPLE_ASSOCALPHA && channel < kind.samples - 1
                                              ? level(left + x, top + y, kind.samples - 1)
                                              : 1);
                    const std::size_t sample = std::size_t(x) * perPixel + nth;
                    if (kind.format == SAMPLEFORMAT_IEEEFP)
                        reinterpret_cast<float*>(row.data())[sample] = float(value * 3);
                    else if (kind.bits == 16)
                        reinterpret_cast<uint16_t*>(row.data())[sample] = uint16_t(std::lround(value * largest));
                    else
                        pack(row, sample, kind.bits, quint32(std::lround(value * largest)));
                }
            std::copy(row.begin(), row.end(), chunk.begin() + std::ptrdiff_t(rowBytes * y));
        }
    };
    std::vector<uchar> chunk;
    for (int plane = 0; plane < planes; ++plane)
        for (int top = 0; top < size.height; top += tiled ? 16 : kind.rowsPerStrip) {
            if (!tiled) {
                const int rows = std::min(kind.rowsPerStrip, size.height - top);
                fill(chunk, 0, top, size.width, rows, plane);
                TIFFWriteEncodedStrip(tiff, TIFFComputeStrip(tiff, uint32_t(top), uint16_t(plane)), chunk.data(),
                                      tmsize_t(chunk.size()));
                continue;
            }
            for (int left = 0; left < size.width; left += 16) {
                fill(chunk, left, top, 16, 16, plane);
                TIFFWriteTile(tiff, chunk.data(), uint32_t(left), uint32_t(top), 0, uint16_t(plane));
            }
        }
    TIFFClose(tiff);
    return fixtures::readFile(path);
}

/// A scan-line or tiled OpenEXR file of half samples, level() in each channel, in the order given.
QByteArray exrOf(cv::Size size, const std::vector<std::string>& channels, bool tiled = false,
                 Imf::Compression compression = Imf::ZIP_COMPRESSION, cv::Point origin = {})
{
    const std::string path = QFile::encodeName(fixtures::scratchPath("kind.exr")).toStdString();
    Imf::Header header(Imath::Box2i({0, 0}, {size.width - 1, size.height - 1}),
                       Imath::Box2i({origin.x, origin.y}, {origin.x + size.width - 1, origin.y + size.height - 1}));
    header.compression() = compression;
    std::vector<std::vector<half>> planes;
    Imf::FrameBuffer frame;
    for (std::size_t nth = 0; nth < channels.size(); ++nth) {
        header.channels().insert(channels[nth], Imf::Channel(Imf::HALF));
        std::vector<half>& plane = planes.emplace_back(std::size_t(size.area()));
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                plane[std::size_t(y) * size.width + x] = half(float(level(x, y, int(nth)) * 2));
        frame.insert(channels[nth], Imf::Slice::Make(Imf::HALF, plane.data(), header.dataWindow()));
    }
    if (tiled) {
        header.setTileDescription(Imf::TileDescription(32, 24));
        Imf::TiledOutputFile file(path.c_str(), header);
        file.setFrameBuffer(frame);
        file.writeTiles(0, file.numXTiles() - 1, 0, file.numYTiles() - 1);
    } else {
        Imf::OutputFile file(path.c_str(), header);
        file.setFrameBuffer(frame);
        file.writePixels(size.height);
    }
    return fixtures::readFile(QString::fromStdString(path));
}

/// The picture as level() gives it, in `type`, each pixel from `channels(x, y)` as blue, green, red.
cv::Mat expected(cv::Size size, int type, const std::function<cv::Vec3d(int, int)>& channels)
{
    cv::Mat picture(size, type);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const cv::Vec3d pixel = channels(x, y);
            for (int channel = 0; channel < picture.channels(); ++channel) {
                const double value = pixel[std::min(channel, 2)];
                if (picture.depth() == CV_32F)
                    picture.ptr<float>(y)[x * picture.channels() + channel] = float(value);
                else if (picture.depth() == CV_16U)
                    picture.ptr<ushort>(y)[x * picture.channels() + channel] = ushort(value);
                else
                    picture.ptr<uchar>(y)[x * picture.channels() + channel] = uchar(value);
            }
        }
    return picture;
}

/// A half of level(), as the file holds it.
double halfLevel(int x, int y, int channel)
{
    return float(half(float(level(x, y, channel) * 2)));
}

/// Gathers the bands of a reading into `picture`, counting them.
detail::SinkFor counted(cv::Mat& picture, int& bands)
{
    return [&picture, &bands](cv::Size size, int type) -> detail::BandSink {
        const detail::BandSink gather = detail::gatheredInto(picture)(size, type);
        return [&bands, gather](int top, const cv::Mat& rows) {
            ++bands;
            return gather(top, rows);
        };
    };
}

cv::Mat loaded(const QString& name, const QByteArray& file)
{
    return PictureFile(fixtures::writeFile(name, file)).load().pixels;
}

} // namespace

// Kinds that the window's reader refused, each read at full precision with the pixels that it holds, with colours as
// other readers show them: CMYK by its plain complement, 12 bits widened to 16 and reduced as 16-bit grey is, float
// grey as it is, in all three channels; and an OpenEXR of layers by its first layer of colours, or of luminance.
TEST(BandReaders, OpenTheKindsThatWereRefused)
{
    const cv::Size size(37, 21);
    const auto full = [](double value, double largest) { return double(std::lround(value * largest)); };
    // Red, green and blue as the complement of each ink times that of the black.
    const cv::Mat cmyk = expected(size, CV_16UC3, [&](int x, int y) {
        const double black = 65535 - full(level(x, y, 3), 65535);
        cv::Vec3d colour;
        for (int channel = 0; channel < 3; ++channel)
            colour[channel] = std::floor((65535 - full(level(x, y, 2 - channel), 65535)) * black / 65535);
        return colour;
    });
    struct Case {
        const char* name;
        QByteArray file;
        cv::Mat pixels;
    };
    const Case cases[] = {
        {"cmyk-16.tif", tiffOf(size, {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4, .bits = 16}), cmyk},
        {"cmyk-16-planes-tiles.tif",
         tiffOf(size,
                {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4, .bits = 16, .planar = true, .rowsPerStrip = 0}),
         cmyk},
        {"float-grey.tif",
         tiffOf(size, {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 32, .format = SAMPLEFORMAT_IEEEFP}),
         expected(size, CV_32FC3, [](int x, int y) { return cv::Vec3d::all(float(level(x, y, 0) * 3)); })},
        {"grey-12.tif", tiffOf(size, {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 12}),
         expected(size, CV_8UC3,
                  [&](int x, int y) {
                      const double wide = std::floor((full(level(x, y, 0), 4095) * 65535 + 2047) / 4095);
                      return cv::Vec3d::all(std::floor(wide / 257));
                  })},
        {"rgb-12-tiles.tif", tiffOf(size, {.bits = 12, .compression = COMPRESSION_LZW, .rowsPerStrip = 0}),
         expected(size, CV_16UC3,
                  [&](int x, int y) {
                      cv::Vec3d colour;
                      for (int channel = 0; channel < 3; ++channel)
                          colour[channel] = std::floor((full(level(x, y, 2 - channel), 4095) * 65535 + 2047) / 4095);
                      return colour;
                  })},
        // Channels listed by name: B, G, R of each layer, its first in that order the one read.
        {"layers.exr", exrOf(size, {"Layer 1.B", "Layer 1.G", "Layer 1.R", "Layer 2.B", "Layer 2.G", "Layer 2.R"}),
         expected(size, CV_32FC3,
                  [](int x, int y) { return cv::Vec3d(halfLevel(x, y, 0), halfLevel(x, y, 1), halfLevel(x, y, 2)); })},
        {"luminance-layer.exr", exrOf(size, {"A.depth", "Layer 1.Y", "Layer 1.depth"}),
         expected(size, CV_32FC3, [](int x, int y) { return cv::Vec3d::all(halfLevel(x, y, 1)); })},
        {"tiled-layer-above-row-0.exr",
         exrOf(size, {"beauty.B", "beauty.G", "beauty.R"}, true, Imf::PIZ_COMPRESSION, {-3, -40}),
         expected(size, CV_32FC3,
                  [](int x, int y) { return cv::Vec3d(halfLevel(x, y, 0), halfLevel(x, y, 1), halfLevel(x, y, 2)); })},
    };
    for (const Case& test : cases) {
        const cv::Mat pixels = loaded(test.name, test.file);
        ASSERT_EQ(pixels.size(), test.pixels.size()) << test.name;
        ASSERT_EQ(pixels.type(), test.pixels.type()) << test.name;
        EXPECT_EQ(fixtures::maxDifference(pixels, test.pixels), 0) << test.name;
    }
}

// Band by band, the readers give the pixels of a whole reading: the TIFF reader the plug-in's for the layouts that
// that reads, and its own for the rest; the OpenEXR reader the image library's for plain colours, in several bands.
TEST(BandReaders, GiveTheWholeReadingsPixels)
{
    const cv::Size size(45, 300);
    std::vector<std::pair<cv::Size, TiffKind>> kinds;
    for (const TiffKind& kind : std::initializer_list<TiffKind>{
             {},
             {.bits = 16},
             {.bits = 16, .compression = COMPRESSION_LZW, .planar = true},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 16, .rowsPerStrip = 0},
             {.samples = 4, .extra = EXTRASAMPLE_UNASSALPHA},
             {.samples = 4, .extra = EXTRASAMPLE_ASSOCALPHA},
             {.samples = 4, .bits = 16, .extra = EXTRASAMPLE_ASSOCALPHA},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 2, .bits = 16, .extra = EXTRASAMPLE_ASSOCALPHA},
             {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4},
             {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4, .bits = 16, .rowsPerStrip = 7},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 32, .format = SAMPLEFORMAT_IEEEFP},
             {.bits = 32, .format = SAMPLEFORMAT_IEEEFP, .compression = COMPRESSION_NONE},
             {.photometric = PHOTOMETRIC_MINISBLACK, .samples = 1, .bits = 12, .rowsPerStrip = 0},
             {.bits = 10, .compression = COMPRESSION_NONE, .rowsPerStrip = 3},
             {.photometric = PHOTOMETRIC_YCBCR, .compression = COMPRESSION_JPEG, .rowsPerStrip = 16},
         })
        kinds.emplace_back(size, kind);
    // One strip of more than the reader decodes at once, which it reads a band of rows at a time.
    kinds.emplace_back(cv::Size(2000, 1500), TiffKind{.bits = 16, .rowsPerStrip = 1500});
    for (const auto& [size, kind] : kinds) {
        const QByteArray file = tiffOf(size, kind);
        const std::string name = std::to_string(kind.photometric) + "-" + std::to_string(kind.samples) + "x" +
                                 std::to_string(kind.bits) + (kind.planar ? "-planes" : "") +
                                 (kind.rowsPerStrip ? "" : "-tiles");
        QByteArray wholeProfile, bandProfile;
        const cv::Mat whole = detail::readTiff(file, wholeProfile);
        cv::Mat banded;
        int bands = 0;
        ASSERT_EQ(detail::readTiffInBands(file, bandProfile, counted(banded, bands)), detail::BandedRead::Read) << name;
        ASSERT_FALSE(whole.empty()) << name;
        ASSERT_EQ(banded.type(), whole.type()) << name;
        EXPECT_EQ(fixtures::maxDifference(banded, whole), 0) << name;
        EXPECT_GT(bands, 1) << name;
    }
    // A plane of one strip larger than the reader decodes at once, which it reads a band of rows at a time rather than
    // decoding it whole on each thread, with the pixels of the same picture interleaved.
    {
        const cv::Size large(3000, 2900);
        QByteArray profile;
        const cv::Mat whole = detail::readTiff(tiffOf(large, {.bits = 16, .rowsPerStrip = 2900}), profile);
        cv::Mat banded;
        int bands = 0;
        ASSERT_EQ(detail::readTiffInBands(tiffOf(large, {.bits = 16, .planar = true, .rowsPerStrip = 2900}), profile,
                                          counted(banded, bands)),
                  detail::BandedRead::Read);
        ASSERT_EQ(banded.type(), whole.type());
        EXPECT_EQ(fixtures::maxDifference(banded, whole), 0);
        EXPECT_GT(bands, 1);
    }

    // Bands of blocks of 16 rows, the last of them short, against the library's reading.
    const cv::Size tall(3000, 2000);
    const QByteArray exr = exrOf(tall, {"B", "G", "R"});
    const detail::Bitmap bitmap = detail::g_loadFDib(exr, FIF_EXR, 0);
    ASSERT_TRUE(bitmap);
    cv::Mat banded;
    int bands = 0;
    ASSERT_EQ(detail::readExrInBands(exr, counted(banded, bands)), detail::BandedRead::Read);
    EXPECT_EQ(fixtures::maxDifference(banded, detail::g_FDib2Ipl(bitmap.get())), 0);
    EXPECT_GT(bands, 2);
}

// Asked for a smaller picture, the decoder reads TIFF and OpenEXR files band by band into the copy that reducing the
// whole by area gives, and says the whole's size.
TEST(BandReaders, DecodeStraightIntoTheReducedCopy)
{
    const cv::Size size(301, 190);
    const std::pair<FREE_IMAGE_FORMAT, QByteArray> files[] = {
        {FIF_TIFF, tiffOf(size, {.bits = 16, .rowsPerStrip = 7})},
        {FIF_TIFF, tiffOf(size, {.photometric = PHOTOMETRIC_SEPARATED, .samples = 4, .rowsPerStrip = 0})},
        {FIF_EXR, exrOf(size, {"B", "G", "R"}, false, Imf::PIZ_COMPRESSION)},
    };
    for (const auto& [format, file] : files) {
        const detail::Decoding whole = detail::decodeHere(file, {.format = format});
        const detail::Decoding reduced = detail::decodeHere(file, {.format = format, .longSide = 60});
        ASSERT_TRUE(whole.read && reduced.read);
        cv::Mat expected;
        resizeByArea(whole.pixels, expected, {60, 37});
        ASSERT_EQ(reduced.pixels.type(), expected.type());
        EXPECT_LE(fixtures::maxDifference(reduced.pixels, expected), expected.depth() == CV_32F ? 1e-5 : 1);
        EXPECT_EQ(reduced.fullSize, size);
    }
}
