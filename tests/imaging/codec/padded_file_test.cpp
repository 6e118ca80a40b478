#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/metadata_guard.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/picture_writer.h"
#include "support/fixtures.h"

#include <QFile>
#include <QtEndian>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace fixtures;
using namespace imaging;
using namespace imaging::detail;

namespace {

constexpr qint64 kMiB = 1 << 20, kGiB = qint64(1) << 30;

/// How much of the file the system holds in memory, which is what any process has read of it since it was made.
qint64 residentBytes(const QString& path)
{
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {
    };
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        ADD_FAILURE() << qPrintable(path);
        return -1;
    }
    const auto length = std::size_t(status.st_size);
    void* mapped = mmap(nullptr, length, PROT_READ, MAP_SHARED, descriptor, 0);
    close(descriptor);
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((length + page - 1) / page);
    const bool counted = mapped != MAP_FAILED && mincore(mapped, length, pages.data()) == 0;
    if (mapped != MAP_FAILED)
        munmap(mapped, length);
    EXPECT_TRUE(counted);
    return qint64(std::ranges::count_if(pages, [](unsigned char state) { return state & 1; })) * qint64(page);
}

/// The file of the picture that the library writes in a format, of a bitmap made for it by `adapt`.
QByteArray libraryFile(const cv::Mat& photo, FREE_IMAGE_FORMAT format, int flags = 0,
                       FIBITMAP* (*adapt)(FIBITMAP*) = nullptr)
{
    const Bitmap bitmap = toBitmap(photo);
    const Bitmap adapted(adapt ? adapt(bitmap.get()) : nullptr);
    return encodeBitmap(adapt ? adapted.get() : bitmap.get(), format, flags);
}

FIBITMAP* floating(FIBITMAP* bitmap)
{
    return FreeImage_ConvertToRGBF(bitmap);
}

/// An icon file of one picture of 32 bits, whose header the library does not write for a file in memory.
QByteArray iconFile(const cv::Mat& photo)
{
    const int width = photo.cols, height = photo.rows, maskRow = (width + 31) / 32 * 4;
    QByteArray picture(40, '\0');
    qToLittleEndian(quint32(40), picture.data());
    qToLittleEndian(qint32(width), picture.data() + 4);
    qToLittleEndian(qint32(2 * height), picture.data() + 8);
    qToLittleEndian(quint16(1), picture.data() + 12);
    qToLittleEndian(quint16(32), picture.data() + 14);
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const cv::Vec3b pixel = photo.at<cv::Vec3b>(y, x);
            const char bgra[] = {char(pixel[0]), char(pixel[1]), char(pixel[2]), char(0xFF)};
            picture.append(bgra, 4);
        }
    picture += QByteArray(maskRow * height, '\0');
    QByteArray file = QByteArray::fromHex("000001000100") + char(width) + char(height) +
                      QByteArray::fromHex("000001002000") + QByteArray(8, '\0');
    qToLittleEndian(quint32(picture.size()), file.data() + 14);
    qToLittleEndian(quint32(file.size()), file.data() + 18);
    return file + picture;
}

/// The BMP file with the longest of the headers that writers give it, which the library is given cut to its own.
QByteArray withLongestHeader(QByteArray bmp)
{
    constexpr int kFileHeader = 14, kHeader = 40, kLongest = 124;
    bmp.insert(kFileHeader + kHeader, QByteArray(kLongest - kHeader, '\0'));
    qToLittleEndian(quint32(bmp.size()), bmp.data() + 2);
    qToLittleEndian(qFromLittleEndian<quint32>(bmp.constData() + 10) + quint32(kLongest - kHeader), bmp.data() + 10);
    qToLittleEndian(quint32(kLongest), bmp.data() + kFileHeader);
    return bmp;
}

FIBITMAP* withPalette(FIBITMAP* bitmap)
{
    return FreeImage_ColorQuantize(bitmap, FIQ_WUQUANT);
}

/// The file with a camera's make and model in its EXIF data, as the metadata library writes it into the format.
QByteArray withCamera(const QByteArray& file)
{
    const auto image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(file.constData()), long(file.size()));
    image->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.Image.Make"] = "Velmora";
    exif["Exif.Image.Model"] = "Test";
    image->setExifData(exif);
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    io.seek(0, Exiv2::BasicIo::beg);
    const Exiv2::DataBuf written = io.read(io.size());
    return {reinterpret_cast<const char*>(written.pData_), written.size_};
}

bool samePixels(const cv::Mat& first, const cv::Mat& second)
{
    return first.size() == second.size() && first.type() == second.type() && cv::norm(first, second, cv::NORM_INF) == 0;
}

enum class Outcome { Refused, Opened, SaveRefused };

struct Case {
    const char* name; ///< whose suffix chooses the writer, for a picture that is saved
    Outcome outcome;
    QByteArray file = {}; ///< as it is before its padding
    qint64 paddedTo = 0;  ///< with zeros, which take no room on the disk
    cv::Size saved = {};  ///< the size of a picture that is saved
    bool sixteenBit = false;
    bool describesCamera = false; ///< the file's EXIF data names the camera
};

} // namespace

TEST(HostileSizes, PaddedFilesAreReadAsFarAsTheirHeadersSayAndPicturesNoFileHoldsAreNotWritten)
{
    const cv::Mat photo = testPhoto({16, 12});
    const QByteArray jpegHead = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000");
    const Case cases[] = {
        {"padded.ppm", Outcome::Opened, libraryFile(photo, FIF_PPM), 3 * kGiB},
        {"padded.pfm", Outcome::Opened, libraryFile(photo, FIF_PFM, 0, floating), 3 * kGiB},
        {"padded.bmp", Outcome::Opened, libraryFile(photo, FIF_BMP), 3 * kGiB},
        {"padded-long-header.bmp", Outcome::Opened, withLongestHeader(libraryFile(photo, FIF_BMP)), 3 * kGiB},
        {"padded.gif", Outcome::Opened, libraryFile(photo, FIF_GIF, 0, withPalette), 3 * kGiB},
        {.name = "padded.psd",
         .outcome = Outcome::Opened,
         .file = withCamera(libraryFile(photo, FIF_PSD)),
         .paddedTo = 3 * kGiB,
         .describesCamera = true},
        {"padded.tga", Outcome::Opened, libraryFile(photo, FIF_TARGA), 3 * kGiB},
        {"padded.ico", Outcome::Opened, iconFile(photo), 3 * kGiB},
        {.name = "padded.webp",
         .outcome = Outcome::Opened,
         .file = withCamera(libraryFile(photo, FIF_WEBP)),
         .paddedTo = 3 * kGiB,
         .describesCamera = true},
        // The library's encoder needs 64 rows and columns for the levels that it makes.
        {.name = "padded.jp2",
         .outcome = Outcome::Opened,
         .file = withCamera(libraryFile(testPhoto({64, 64}), FIF_JP2)),
         .paddedTo = 3 * kGiB,
         .describesCamera = true},
        {"padded.exr", Outcome::Opened, libraryFile(photo, FIF_EXR, 0, floating), 3 * kGiB},
        {"padded.hdr", Outcome::Opened, libraryFile(photo, FIF_HDR, 0, floating), 3 * kGiB},
        // Which the metadata library walked byte by byte for a marker.
        {"head.jpg", Outcome::Refused, jpegHead, 4 * kGiB},
        // No JPEG decoder reads more rows or columns than 65,500, though the format's fields hold 65,535.
        {"tall.jpg", Outcome::SaveRefused, {}, 0, {8, 65'501}},
        {"tallest.jpg", Outcome::SaveRefused, {}, 0, {8, 65'535}},
        {"wide.jpg", Outcome::SaveRefused, {}, 0, {65'501, 8}},
        // Files that would count more bytes than 32 bits do.
        {"wide.bmp", Outcome::SaveRefused, {}, 0, {50'000, 30'000}},
        {.name = "deep.tif", .outcome = Outcome::SaveRefused, .saved = {40'000, 20'000}, .sixteenBit = true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.outcome == Outcome::SaveRefused) {
            // Refused before any row is made, and the old file stays as it was.
            int madeRows = 0;
            const BandedPicture picture{.size = test.saved, .make = [&madeRows](int, cv::Mat& band) {
                                            madeRows += band.rows;
                                            band.setTo(cv::Scalar::all(128));
                                            return true;
                                        }};
            const QString path = writeFile(test.name, "precious");
            QString error;
            EXPECT_FALSE(savePicture(picture, path, {.sixteenBit = test.sixteenBit}, &error));
            EXPECT_EQ(error, "The picture is too large for this format");
            EXPECT_EQ(madeRows, 0);
            if (test.saved.area() < 1'000'000) {
                EXPECT_FALSE(savePicture(cv::Mat(test.saved, CV_8UC3, cv::Scalar::all(128)), path, {}));
            }
            EXPECT_EQ(readFile(path), "precious");
            continue;
        }

        ASSERT_FALSE(test.file.isEmpty());
        const LoadedPicture expected = PictureFile(writeFile(QString("whole-") + test.name, test.file)).load();
        EXPECT_EQ(expected.pixels.empty(), test.outcome == Outcome::Refused);

        const QString path = writeFile(test.name, test.file);
        ASSERT_TRUE(QFile::resize(path, test.paddedTo));
        const qint64 before = residentBytes(path);
        {
            const PictureFile file(path);
            IPE::_ExifInfo summary;
            file.readExifSummary(summary);
            EXPECT_EQ(summary.m_sMakeModel, test.describesCamera ? "Velmora,Test" : "");
        }
        // The system reads ahead of what is asked for by a few megabytes at a time.
        EXPECT_LT(residentBytes(path) - before, 48 * kMiB);

        const LoadedPicture loaded = PictureFile(path).load();
        if (test.outcome == Outcome::Opened)
            EXPECT_TRUE(samePixels(loaded.pixels, expected.pixels));
        else
            EXPECT_TRUE(loaded.pixels.empty());
        QFile::remove(path);
    }
}

TEST(HostileSizes, AJpegHeadIsWalkedByTheLengthsOfItsSegmentsAlone)
{
    const QByteArray app0 = QByteArray::fromHex("ffe000104a46494600010100000100010000");
    const QByteArray comment = QByteArray::fromHex("fffe0006") + "note";
    const QByteArray scan = QByteArray::fromHex("ffda000c03010002110311003f00") + QByteArray(64, '\x55');
    const QByteArray end = QByteArray::fromHex("ffd9");
    struct Walk {
        const char* name;
        QByteArray file;
        QByteArray head; ///< what the metadata library is given
    };
    const Walk walks[] = {
        {"up to its scan", "\xFF\xD8" + app0 + comment + scan + end, "\xFF\xD8" + app0 + comment + end},
        {"over fill bytes and stray bytes", "\xFF\xD8" + app0 + "\xFF\xFF" + QByteArray(100, 'x') + comment + scan,
         "\xFF\xD8" + app0 + comment + end},
        {"to the zeros after it", "\xFF\xD8" + app0 + QByteArray(1 << 20, '\0') + comment, "\xFF\xD8" + app0 + end},
        {"to a segment longer than the file", "\xFF\xD8" + app0 + QByteArray::fromHex("ffe1ffff") + "Exif",
         "\xFF\xD8" + app0 + end},
    };
    for (const Walk& walk : walks)
        EXPECT_EQ(tamedForMetadata(walk.file), walk.head) << walk.name;
}
