#include "imaging/codec/detail/band_reducer.h"
#include "imaging/codec/detail/banded_readers.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/contained.h"
#include "imaging/codec/detail/layout_readers.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/samples.h"
#include "imaging/core/area_resize.h"
#include "support/fixtures.h"
#include "support/streamed_png.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>
#include <png.h>
#include <zlib.h>

#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace imaging;
using namespace imaging::detail;

namespace {

/// A PNG of random samples, with `extra` chunks.
QByteArray randomPng(cv::Size size, int depth, int colour,
                     const std::vector<std::pair<const char*, QByteArray>>& extra = {})
{
    const int channels = colour == 0 || colour == 3 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : 4;
    const qsizetype rowBytes = (qsizetype(size.width) * channels * depth + 7) / 8;
    cv::RNG random(depth * 16 + colour);
    return fixtures::pngFile(
        size, depth, colour, rowBytes,
        [&](int, uchar* row) {
            for (qsizetype x = 0; x < rowBytes; ++x)
                row[x] = uchar(colour == 3 && depth == 8 ? random.uniform(0, 6) : random.uniform(0, 256));
        },
        extra);
}

/// An interlaced PNG of 8-bit or 16-bit samples that depend on where they lie, its rows in the seven passes.
QByteArray interlacedPng(cv::Size size, int depth, int colour, int channels)
{
    const auto sample = [](int x, int y, int channel) { return (x * 37 + y * 91 + channel * 53 + (x * y) % 17) * 59; };
    QByteArray data;
    const int starts[][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    const int steps[][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    for (int pass = 0; pass < 7; ++pass) {
        if (starts[pass][0] >= size.width || starts[pass][1] >= size.height)
            continue;
        for (int y = starts[pass][1]; y < size.height; y += steps[pass][1]) {
            data += '\0';
            for (int x = starts[pass][0]; x < size.width; x += steps[pass][0])
                for (int channel = 0; channel < channels; ++channel) {
                    if (depth == 16)
                        data += char((sample(x, y, channel) >> 8) & 0xFF);
                    data += char(sample(x, y, channel) & 0xFF);
                }
        }
    }
    QByteArray file("\x89PNG\r\n\x1a\n", 8), header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width), header.data());
    qToBigEndian<quint32>(quint32(size.height), header.data() + 4);
    header[8] = char(depth);
    header[9] = char(colour);
    header[12] = 1;
    fixtures::appendPngChunk(file, "IHDR", header);
    uLongf length = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(length), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(data.constData()),
             uLong(data.size()));
    fixtures::appendPngChunk(file, "IDAT", packed.left(qsizetype(length)));
    fixtures::appendPngChunk(file, "IEND", {});
    return file;
}

QByteArray bigEndian(std::initializer_list<int> values, int bytes)
{
    QByteArray data;
    for (const int value : values)
        for (int at = bytes - 1; at >= 0; --at)
            data += char((value >> (8 * at)) & 0xFF);
    return data;
}

/// What the whole decoding gives, the library's or our own readers', reduced after as the importer or the reduction
/// for showing does.
cv::Mat wholeThenReduced(const QByteArray& file, FREE_IMAGE_FORMAT format, int flags, cv::Size reduced)
{
    cv::Mat whole;
    if (std::optional<cv::Mat> own = format == FIF_PNG ? std::nullopt : readOwnLayout(file, format)) {
        whole = *own;
    } else {
        const Bitmap bitmap = g_loadFDib(file, format, flags);
        whole = bitmap ? g_FDib2Ipl(bitmap.get()) : cv::Mat();
    }
    if (whole.empty())
        return {};
    if (whole.depth() == CV_32F)
        makeFinite(whole);
    cv::Mat result;
    resizeByArea(whole, result, reduced);
    return result;
}

struct Kind {
    const char* name;
    QByteArray file;
    int flags = 0;
};

/// `within` a level of rounding, as the rows of passes are summed in another order.
void expectAsTheWholeDecoding(const Kind& kind, FREE_IMAGE_FORMAT format, cv::Size size, double within = 0)
{
    SCOPED_TRACE(kind.name);
    for (const int longSide : {61, 1000, 0}) {
        const Decoding banded = decodeHere(kind.file, {.format = format, .flags = kind.flags, .longSide = longSide});
        const cv::Mat expected = wholeThenReduced(kind.file, format, kind.flags, reducedFor(size, longSide));
        ASSERT_FALSE(expected.empty());
        ASSERT_TRUE(banded.read);
        ASSERT_EQ(banded.pixels.type(), expected.type());
        ASSERT_EQ(banded.pixels.size(), expected.size());
        EXPECT_LE(cv::norm(banded.pixels, expected, cv::NORM_INF), within) << "for " << longSide;
        EXPECT_EQ(banded.fullSize, longSide > 0 && longSide < std::max(size.width, size.height) ? size : cv::Size());
    }
    // Fitted to the screen, as an open at the usual precision asks.
    const Decoding fitted = decodeHere(kind.file, {.format = format, .flags = kind.flags, .fitSide = 97});
    const cv::Mat expected = wholeThenReduced(kind.file, format, kind.flags, fittedToScreen(size, 97));
    ASSERT_EQ(fitted.pixels.size(), expected.size());
    EXPECT_LE(cv::norm(fitted.pixels, expected, cv::NORM_INF), within);
}

/// A Radiance file of `size` in runs, its resolution line `resolution`, a line of each kind: runs and plain pixels.
QByteArray radianceFile(cv::Size size, const char* resolution, qsizetype cutAt = 0)
{
    QByteArray file = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n" +
                      QByteArray(resolution)
                          .replace("H", QByteArray::number(size.height))
                          .replace("W", QByteArray::number(size.width)) +
                      "\n";
    cv::RNG random(7);
    const int lines = std::string_view(resolution).starts_with("-Y") || std::string_view(resolution).starts_with("+Y")
                          ? size.height
                          : size.width;
    const int along = lines == size.height ? size.width : size.height;
    for (int line = 0; line < lines; ++line) {
        if (line % 3 == 2) {
            for (int x = 0; x < along; ++x)
                for (int channel = 0; channel < 4; ++channel)
                    file += char(channel == 3 ? 120 + random.uniform(0, 16) : random.uniform(0, 256));
            continue;
        }
        file += QByteArray("\x02\x02", 2) + char(along >> 8) + char(along & 0xFF);
        for (int channel = 0; channel < 4; ++channel)
            for (int x = 0; x < along;) {
                const int count = std::min(along - x, random.uniform(1, 40));
                file += char(128 + count);
                file += char(channel == 3 ? 128 + random.uniform(0, 4) : random.uniform(0, 256));
                x += count;
            }
    }
    return cutAt > 0 ? file.left(cutAt) : file;
}

QByteArray pfmFile(cv::Size size, bool grey)
{
    QByteArray file =
        (grey ? "Pf\n" : "PF\n") + QByteArray::number(size.width) + " " + QByteArray::number(size.height) + "\n-1.0\n";
    cv::RNG random(3);
    for (qint64 sample = 0; sample < qint64(size.area()) * (grey ? 1 : 3); ++sample) {
        const float value = random.uniform(0.f, 4.f);
        file += QByteArray(reinterpret_cast<const char*>(&value), 4);
    }
    return file;
}

/// A BMP file of random pixels and colour map: a header of `header` bytes, the colour masks after a header of 40
/// where it has them, `entries` colours in its map, and rows from the bottom up unless `topFirst`.
QByteArray bmpFile(cv::Size size, int bits, quint32 compression, bool topFirst, int header = 40,
                   std::vector<quint32> masks = {}, int entries = 0, bool noAlpha = false)
{
    const qint64 rowBytes = (qint64(size.width) * bits + 31) / 32 * 4;
    const qint64 maskBytes = header == 40 ? qint64(masks.size()) * 4 : 0;
    const qint64 pixels = 14 + header + maskBytes + qint64(entries) * 4;
    QByteArray file(pixels, '\0');
    auto* bytes = reinterpret_cast<uchar*>(file.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(quint32(pixels + rowBytes * size.height), bytes + 2);
    qToLittleEndian<quint32>(quint32(pixels), bytes + 10);
    qToLittleEndian<quint32>(quint32(header), bytes + 14);
    qToLittleEndian<qint32>(size.width, bytes + 18);
    qToLittleEndian<qint32>(topFirst ? -size.height : size.height, bytes + 22);
    qToLittleEndian<quint16>(1, bytes + 26);
    qToLittleEndian<quint16>(quint16(bits), bytes + 28);
    qToLittleEndian<quint32>(compression, bytes + 30);
    qToLittleEndian<quint32>(quint32(entries), bytes + 46);
    for (std::size_t mask = 0; mask < masks.size(); ++mask)
        qToLittleEndian<quint32>(masks[mask], bytes + 54 + 4 * mask);
    cv::RNG random(quint32(bits * 64 + header + entries));
    for (qint64 at = pixels - qint64(entries) * 4; at < pixels; ++at)
        bytes[at] = uchar(random.uniform(0, 256));
    QByteArray rows(rowBytes * size.height, '\0');
    for (qsizetype at = 0; at < rows.size(); ++at)
        rows[at] = char(noAlpha && at % 4 == 3 ? 0 : random.uniform(0, 256));
    return file + rows;
}

/// A BMP file coded in runs of 8-bit or 4-bit indices: runs of one index and packets of several, the last of each row
/// passing its end, a move right and up over a few rows, and the end of the picture before its top rows.
QByteArray bmpRunsFile(cv::Size size, bool isFour, int entries)
{
    QByteArray runs;
    cv::RNG random(isFour ? 4 : 8);
    for (int y = 0, x = 0; y < size.height - 5; ++y, x = 0) {
        if (y == 20) { // to x 5 of row 23
            runs += QByteArray("\0\2\5\3", 4);
            y += 3;
            x = 5;
        }
        while (x < size.width) {
            const int count = random.uniform(3, 40);
            if (random.uniform(0, 2) == 0) {
                runs += char(count);
                runs += char(random.uniform(0, 256));
            } else {
                runs += '\0';
                runs += char(count);
                const int bytes = isFour ? (count + 1) / 2 : count;
                for (int at = 0; at < (bytes + 1) / 2 * 2; ++at)
                    runs += char(random.uniform(0, 256));
            }
            x += count;
        }
        runs += QByteArray("\0\0", 2);
    }
    runs += QByteArray("\0\1", 2);
    QByteArray file = bmpFile({1, 1}, isFour ? 4 : 8, isFour ? 2 : 1, false, 40, {}, entries).chopped(4) + runs;
    qToLittleEndian<qint32>(size.width, file.data() + 18);
    qToLittleEndian<qint32>(size.height, file.data() + 22);
    qToLittleEndian<quint32>(quint32(file.size()), file.data() + 2);
    return file;
}

/// The bytes that the thread sanitizer keeps for each byte that the program reads or writes. Those of a mapped file's
/// pages stay when the kernel takes the pages back.
#if defined(__SANITIZE_THREAD__)
constexpr qint64 kSanitizerBytesPerByte = 4;
#else
constexpr qint64 kSanitizerBytesPerByte = 0;
#endif

/// Has the helper make a 160 x 160 thumbnail of the picture of `size` in the file at `path`, in a process of its own
/// whose only child is the helper, so that the helper's peak is that child's, and expects it under 300 MiB, beside
/// what a sanitizer keeps for the file's bytes that the helper reads.
void expectASmallThumbnailInTheHelper(const QString& path, FREE_IMAGE_FORMAT format, cv::Size size)
{
    const qint64 mostKiB = 300 * 1024 + kSanitizerBytesPerByte * QFileInfo(path).size() / 1024;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        const Decoding decoded = decodeContained(descriptor, {.format = format, .longSide = 160}, size, nullptr,
                                                 std::chrono::steady_clock::now() + std::chrono::seconds(60));
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const bool small = usage.ru_maxrss < mostKiB;
        const bool right = decoded.read && decoded.pixels.size() == cv::Size(160, 160) && decoded.fullSize == size &&
                           decoded.pixels.type() == CV_8UC3;
        _exit(right ? (small ? 0 : 2) : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "the thumbnail is not as asked";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the helper held 300 MiB or more";
}

} // namespace

TEST(BandedReaders, GiveEveryKindOfBmpAsTheWholeDecodingDoesReducedAfter)
{
    const cv::Size size(203, 131);
    const std::vector<quint32> masks565{0xF800, 0x07E0, 0x001F}, alphaMasks{0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    const Kind kinds[] = {
        {"1-bit indices", bmpFile(size, 1, 0, false, 40, {}, 2)},
        {"4-bit indices, a short map", bmpFile(size, 4, 0, false, 40, {}, 5)},
        {"8-bit indices, top first", bmpFile(size, 8, 0, true, 40, {}, 256)},
        {"8-bit indices, a long header, a short map", bmpFile(size, 8, 0, false, 124, {}, 200)},
        {"4-bit indices, a long header, a short map", bmpFile(size, 4, 0, true, 124, {}, 5)},
        {"16-bit colours of 5 bits", bmpFile(size, 16, 0, false)},
        {"16-bit colours of 5, 6 and 5 bits", bmpFile(size, 16, 3, true, 40, masks565)},
        {"24-bit colours", bmpFile(size, 24, 0, false)},
        {"24-bit colours, top first", bmpFile(size, 24, 0, true, 108)},
        {"32-bit colours", bmpFile(size, 32, 0, false)},
        {"32-bit colours and alpha", bmpFile(size, 32, 6, false, 40, alphaMasks)},
        {"32-bit colours, alpha mask of no alpha", bmpFile(size, 32, 3, true, 124, alphaMasks, 0, true)},
        {"8-bit runs", bmpRunsFile(size, false, 256)},
        {"8-bit runs, a short map", bmpRunsFile(size, false, 100)},
        {"4-bit runs, a short map", bmpRunsFile(size, true, 5)},
    };
    for (const Kind& kind : kinds) {
        expectAsTheWholeDecoding(kind, FIF_BMP, size);
        std::optional<BandReducer> reducer;
        const auto sinkFor = [&](cv::Size read, int type) {
            reducer = BandReducer::of(read, type, reducedFor(read, 50));
            return reducer->sink();
        };
        EXPECT_EQ(readOwnLayoutInBands(kind.file, FIF_BMP, sinkFor), BandedRead::Read) << kind.name;
    }
    // Indices cut short of the last row's padding are refused, colours read as black where the file ends.
    const QByteArray indices = bmpFile(size, 8, 0, false, 40, {}, 16);
    EXPECT_FALSE(decodeHere(indices.chopped(1), {.format = FIF_BMP, .longSide = 40}).read);
    EXPECT_FALSE(g_loadFDib(indices.chopped(1), FIF_BMP, 0));
    expectAsTheWholeDecoding({"24-bit colours, cut", bmpFile(size, 24, 0, true).chopped(7)}, FIF_BMP, size);
    // Runs of a picture of more indices than a band holds are walked again for each band.
    const cv::Size large(8200, 8300);
    const QByteArray runs = bmpRunsFile(large, false, 256);
    const Decoding banded = decodeHere(runs, {.format = FIF_BMP, .longSide = 300});
    const cv::Mat expected = wholeThenReduced(runs, FIF_BMP, 0, reducedFor(large, 300));
    ASSERT_TRUE(banded.read);
    ASSERT_EQ(banded.pixels.size(), expected.size());
    EXPECT_EQ(cv::norm(banded.pixels, expected, cv::NORM_INF), 0);
    // Runs that place no pixel give no picture.
    QByteArray noPixels = bmpRunsFile({40, 30}, false, 16);
    noPixels.truncate(14 + 40 + 16 * 4);
    noPixels += QByteArray("\0\0\0\1", 4);
    EXPECT_FALSE(decodeHere(noPixels, {.format = FIF_BMP, .longSide = 20}).read);
    EXPECT_FALSE(g_loadFDib(noPixels, FIF_BMP, 0));
}

TEST(BandedReaders, GiveEveryKindOfPngAsTheLibraryDecodesItWholeAndReducedAfter)
{
    const cv::Size size(203, 131);
    const QByteArray gamma = bigEndian({45455}, 4),
                     palette = bigEndian({0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 200, 100, 50, 9, 9, 9}, 1);
    const Kind kinds[] = {
        {"1-bit grey", randomPng(size, 1, 0)},
        {"2-bit grey", randomPng(size, 2, 0)},
        {"4-bit grey", randomPng(size, 4, 0)},
        {"8-bit grey", randomPng(size, 8, 0)},
        {"8-bit grey, gamma", randomPng(size, 8, 0, {{"gAMA", bigEndian({100000}, 4)}})},
        {"16-bit grey", randomPng(size, 16, 0)},
        {"16-bit grey, transparent", randomPng(size, 16, 0, {{"tRNS", bigEndian({300}, 2)}})},
        {"8-bit colour", randomPng(size, 8, 2)},
        {"8-bit colour, transparent", randomPng(size, 8, 2, {{"tRNS", bigEndian({1, 2, 3}, 2)}})},
        {"8-bit colour, gamma applied", randomPng(size, 8, 2, {{"gAMA", bigEndian({30000}, 4)}})},
        {"8-bit colour, gamma ignored", randomPng(size, 8, 2, {{"gAMA", bigEndian({30000}, 4)}}), PNG_IGNOREGAMMA},
        {"16-bit colour", randomPng(size, 16, 2)},
        {"16-bit colour, gamma", randomPng(size, 16, 2, {{"gAMA", gamma}})},
        {"8-bit grey and alpha", randomPng(size, 8, 4)},
        {"16-bit grey and alpha", randomPng(size, 16, 4)},
        {"8-bit colour and alpha", randomPng(size, 8, 6)},
        {"16-bit colour and alpha", randomPng(size, 16, 6)},
        {"4-bit palette", randomPng(size, 4, 3, {{"PLTE", palette.repeated(3).left(16 * 3)}})},
        {"8-bit palette, transparent",
         randomPng(size, 8, 3, {{"PLTE", palette}, {"tRNS", bigEndian({0, 128, 255}, 1)}})},
    };
    for (const Kind& kind : kinds)
        expectAsTheWholeDecoding(kind, FIF_PNG, size);
    struct Interlaced {
        const char* name;
        cv::Size size;
        int depth, colour, channels;
    };
    for (const Interlaced& kind : {Interlaced{"interlaced 8-bit colour", size, 8, 2, 3},
                                   Interlaced{"interlaced 16-bit colour and alpha", size, 16, 6, 4},
                                   Interlaced{"interlaced grey, narrower than a pass", {3, 131}, 8, 0, 1}})
        expectAsTheWholeDecoding({kind.name, interlacedPng(kind.size, kind.depth, kind.colour, kind.channels)}, FIF_PNG,
                                 kind.size, 1);

    // A file cut short, or damaged in its data, is refused by both.
    const QByteArray whole = randomPng(size, 8, 2);
    QByteArray damaged = whole;
    damaged[whole.indexOf("IDAT") + 300] ^= 0x55;
    for (const QByteArray& file : {whole.left(whole.size() / 2), damaged}) {
        EXPECT_FALSE(g_loadFDib(file, FIF_PNG, 0));
        EXPECT_FALSE(decodeHere(file, {.format = FIF_PNG, .longSide = 40}).read);
        EXPECT_FALSE(decodeHere(file, {.format = FIF_PNG}).read);
    }
}

namespace {

/// How a picture of the table below is stored.
struct PngLayout {
    const char* name;
    int colour, depth;
    bool gamma = false;       ///< a gAMA chunk of 1.0, which a screen of 2.2 brightens
    bool transparent = false; ///< a tRNS chunk
    bool significant = false; ///< an sBIT chunk of fewer bits than are stored
};

/// Whether `write` ran to its end, where libpng leaves by a jump at an error.
bool writtenByLibpng(png_structp png, const std::function<void()>& write)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    write();
    return true;
}

/// The picture of `layout` as libpng writes it, its samples depending on where they lie, interlaced or not; with
/// `paletteAsColours`, a palette picture is written as the colours of its entries, of 8 bits, and alpha where the
/// palette has transparent entries.
QByteArray libpngFile(cv::Size size, const PngLayout& layout, bool interlaced, bool paletteAsColours = false)
{
    const bool isPalette = layout.colour == PNG_COLOR_TYPE_PALETTE;
    const bool expanded = paletteAsColours && isPalette;
    const int colour = !expanded ? layout.colour : layout.transparent ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const int depth = expanded ? 8 : layout.depth;
    const int channels = colour == PNG_COLOR_TYPE_RGB          ? 3
                         : colour == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                               : 1;
    const int entries = std::min(1 << layout.depth, 200), levels = 1 << layout.depth;
    std::vector<png_color> palette(std::size_t(isPalette ? entries : 0));
    std::vector<png_byte> alphas(palette.size());
    for (std::size_t index = 0; index < palette.size(); ++index) {
        palette[index] = {png_byte(index * 53 + 20), png_byte(index * 97 + 7), png_byte(255 - index * 3)};
        alphas[index] = png_byte(index * 71);
    }
    const auto sampleAt = [&](int x, int y, int channel) {
        if (isPalette)
            return (x * 7 + y * 13 + (x * y) % 11) % entries;
        return int((qint64(x) * 2371 + qint64(y) * 9137 + channel * 5333 + (x * y) % 1777 * 13) % levels);
    };
    const qsizetype rowBytes = (qsizetype(size.width) * channels * depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(std::size_t(size.height), std::vector<png_byte>(std::size_t(rowBytes)));
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            for (int channel = 0; channel < channels; ++channel) {
                int value = sampleAt(x, y, channel);
                if (expanded) {
                    const png_color& entry = palette[std::size_t(sampleAt(x, y, 0))];
                    value = channel == 3 ? alphas[std::size_t(sampleAt(x, y, 0))]
                                         : (channel == 0   ? entry.red
                                            : channel == 1 ? entry.green
                                                           : entry.blue);
                }
                png_byte* row = rows[std::size_t(y)].data();
                const qint64 bit = (qint64(x) * channels + channel) * depth;
                if (depth == 16) {
                    row[bit / 8] = png_byte(value >> 8);
                    row[bit / 8 + 1] = png_byte(value);
                } else {
                    row[bit / 8] |= png_byte(value << (8 - depth - bit % 8));
                }
            }
    std::vector<png_bytep> pointers;
    for (std::vector<png_byte>& row : rows)
        pointers.push_back(row.data());
    png_color_16 key{};
    key.gray = key.red = png_uint_16(sampleAt(0, 0, 0));
    key.green = png_uint_16(sampleAt(0, 0, 1));
    key.blue = png_uint_16(sampleAt(0, 0, 2));
    png_color_8 bits{};
    bits.gray = bits.red = bits.green = bits.blue = bits.alpha = png_byte(std::max(1, (isPalette ? 8 : depth) - 3));

    QByteArray file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = writtenByLibpng(png, [&] {
        png_set_write_fn(
            png, &file,
            [](png_structp writer, png_bytep data, png_size_t length) {
                static_cast<QByteArray*>(png_get_io_ptr(writer))
                    ->append(reinterpret_cast<const char*>(data), qsizetype(length));
            },
            nullptr);
        png_set_IHDR(png, info, png_uint_32(size.width), png_uint_32(size.height), depth, colour,
                     interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (isPalette && !expanded) {
            png_set_PLTE(png, info, palette.data(), entries);
            if (layout.transparent)
                png_set_tRNS(png, info, alphas.data(), entries, nullptr);
        } else if (layout.transparent && !expanded) {
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
        if (layout.gamma)
            png_set_gAMA_fixed(png, info, PNG_FP_1);
        if (layout.significant && !expanded)
            png_set_sBIT(png, info, &bits);
        png_write_info(png, info);
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
    });
    png_destroy_write_struct(&png, &info);
    EXPECT_TRUE(written) << layout.name;
    return file;
}

cv::Mat libraryDecoding(const QByteArray& file)
{
    const Bitmap bitmap = g_loadFDib(file, FIF_PNG, 0);
    return bitmap ? g_FDib2Ipl(bitmap.get()) : cv::Mat();
}

} // namespace

// An interlaced PNG opens as the same picture does not interlaced, whatever its colours, depth, gamma, transparency
// and significant bits, in full, as a thumbnail and fitted to the screen: as the image library decodes the picture not
// interlaced, but with the file's gamma applied to a palette too, as it applies it to the same colours stored as such.
TEST(BandedReaders, GiveAnInterlacedPngAsTheSamePictureNotInterlaced)
{
    const cv::Size size(91, 63);
    const struct {
        int colour;
        std::vector<int> depths;
        bool mayBeTransparent;
    } types[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}, true}, {PNG_COLOR_TYPE_RGB, {8, 16}, true},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}, true},  {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}, false},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}, false},
    };
    std::vector<PngLayout> layouts;
    std::vector<std::string> names;
    for (const auto& [colour, depths, mayBeTransparent] : types)
        for (const int depth : depths)
            for (const auto& [gamma, transparent, significant] : {std::tuple{false, false, false},
                                                                  {true, false, false},
                                                                  {false, true, false},
                                                                  {true, true, false},
                                                                  {true, false, true},
                                                                  {false, true, true}}) {
                if (transparent && !mayBeTransparent)
                    continue;
                layouts.push_back({nullptr, colour, depth, gamma, transparent, significant});
                names.push_back("colour type " + std::to_string(colour) + ", " + std::to_string(depth) + " bits" +
                                (gamma ? ", gamma" : "") + (transparent ? ", tRNS" : "") +
                                (significant ? ", sBIT" : ""));
            }
    struct Reading {
        const char* name;
        DecodeRequest request;
        cv::Size size;
    };
    const Reading readings[] = {
        {"in full", {.format = FIF_PNG}, size},
        {"as a thumbnail", {.format = FIF_PNG, .longSide = 40}, reducedFor(size, 40)},
        {"fitted to the screen", {.format = FIF_PNG, .fitSide = 50}, fittedToScreen(size, 50)},
    };
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        PngLayout& layout = layouts[index];
        layout.name = names[index].c_str();
        SCOPED_TRACE(layout.name);
        const QByteArray plain = libpngFile(size, layout, false), interlaced = libpngFile(size, layout, true);
        const cv::Mat whole =
            libraryDecoding(layout.colour == PNG_COLOR_TYPE_PALETTE ? libpngFile(size, layout, false, true) : plain);
        ASSERT_EQ(whole.size(), size);
        for (const Reading& reading : readings) {
            SCOPED_TRACE(reading.name);
            cv::Mat expected;
            resizeByArea(whole, expected, reading.size);
            // A layout that is left to the library comes whole, and is reduced after, as the importer reduces it.
            const auto opened = [&reading](const QByteArray& file) {
                const Decoding decoding = decodeHere(file, reading.request);
                EXPECT_TRUE(decoding.read);
                cv::Mat pixels = decoding.pixels;
                if (!pixels.empty() && pixels.size() != reading.size)
                    resizeByArea(decoding.pixels, pixels, reading.size);
                return pixels;
            };
            const cv::Mat fromPlain = opened(plain), fromInterlaced = opened(interlaced);
            ASSERT_EQ(fromPlain.type(), expected.type());
            ASSERT_EQ(fromInterlaced.type(), expected.type());
            ASSERT_EQ(fromInterlaced.size(), expected.size());
            EXPECT_EQ(cv::norm(fromPlain, expected, cv::NORM_INF), 0);
            // The rows of passes are summed in another order, which may round a sample a level apart.
            EXPECT_LE(cv::norm(fromInterlaced, expected, cv::NORM_INF), reading.size == size ? 0 : 1);
        }
    }
}

TEST(BandedReaders, GiveRadianceAndPfmFilesAsOurWholeReadersDoReducedAfter)
{
    const cv::Size size(157, 91);
    const QByteArray topDown = radianceFile(size, "-Y H +X W");
    const Kind kinds[] = {
        {"Radiance, from the top", topDown},
        {"Radiance, from the bottom", radianceFile(size, "+Y H +X W")},
        {"Radiance, mirrored", radianceFile(size, "-Y H -X W")},
        {"Radiance, from the bottom, cut", radianceFile(size, "+Y H -X W", topDown.size() / 2)},
        {"Radiance, cut", topDown.left(topDown.size() * 2 / 3)},
        {"PFM, colour", pfmFile(size, false)},
        {"PFM, grey, cut", pfmFile(size, true).chopped(size.width * 20 + 3)},
    };
    for (const Kind& kind : kinds)
        expectAsTheWholeDecoding(kind, kind.name[0] == 'P' ? FIF_PFM : FIF_HDR, size);

    // A damaged run refuses the file, as the whole reading does.
    QByteArray damaged = topDown;
    damaged[damaged.indexOf("\x02\x02", 40) + 4] = char(128 + 127);
    EXPECT_FALSE(decodeHere(damaged, {.format = FIF_HDR}).read);
    EXPECT_FALSE(decodeHere(damaged, {.format = FIF_HDR, .longSide = 40}).read);
}

TEST(BandedReaders, ALargePngThumbnailTakesTheHelperOnlyAFractionOfThePicture)
{
    // 20000 x 20000 in one bit a pixel: 48 KB of file, and 1.2 GB once the library has made it colour.
    const cv::Size size(20000, 20000);
    const QByteArray file = fixtures::pngFile(
        size, 1, 0, size.width / 8, [](int y, uchar* row) { std::fill_n(row, 2500, (y / 100) % 2 ? 0xF0 : 0x0F); });
    const QString path = fixtures::writeFile("large.png", file);
    expectASmallThumbnailInTheHelper(path, FIF_PNG, size);
}

TEST(BandedReaders, ALargeBmpThumbnailTakesTheHelperOnlyAFractionOfThePictureAndOfItsFile)
{
    // 20000 x 20000 in 8-bit indices: 400 MB of file, all of whose pages the helper maps, and 1.2 GB in colour.
    const cv::Size size(20000, 20000);
    const QString path = fixtures::scratchPath("large.bmp");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray header = bmpFile({1, 1}, 8, 0, false, 40, {}, 256).chopped(4);
        qToLittleEndian<qint32>(size.width, header.data() + 18);
        qToLittleEndian<qint32>(size.height, header.data() + 22);
        qToLittleEndian<quint32>(quint32(header.size() + size.area()), header.data() + 2);
        file.write(header);
        QByteArray row(size.width, '\0');
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x)
                row[x] = char((x / 50 + y / 50) % 256);
            ASSERT_EQ(file.write(row), row.size());
        }
    }
    expectASmallThumbnailInTheHelper(path, FIF_BMP, size);
    QFile::remove(path);
}
