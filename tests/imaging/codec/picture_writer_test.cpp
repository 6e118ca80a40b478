#include "imaging/codec/picture_writer.h"

#include "imaging/codec/detail/metadata.h"
#include "imaging/codec/detail/tiff_writer.h"
#include "imaging/codec/picture_file.h"
#include "imaging/core/qimage.h"
#include "support/fixtures.h"
#include "support/picture_files.h"

#include <QColorSpace>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

// Exiv2 0.27 hands out std::auto_ptr.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using namespace fixtures;
using namespace imaging;

namespace {

QString saved(const cv::Mat& image, const QString& name, const SaveOptions& options = {})
{
    const QString path = scratchPath(name);
    QString error;
    EXPECT_TRUE(savePicture(image, path, options, &error)) << qPrintable(name + ": " + error);
    return path;
}

std::unique_ptr<Exiv2::Image> metadataOf(const QString& path)
{
    std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(path.toStdString()).release());
    image->readMetadata();
    return image;
}

} // namespace

TEST(PictureWriter, WritesTheFormatThatTheEndingAsksFor)
{
    const cv::Mat photo = testPhoto({37, 21});
    const std::pair<const char*, const char*> cases[] = {{"a.PNG", "png"},   {"a.bmp", "bmp"},  {"a.tif", "tiff"},
                                                         {"motiff", "tiff"}, {"é.JPG", "jpeg"}, {"a.Jpeg", "jpeg"}};
    for (const auto& [name, format] : cases) {
        const QImage image = QImage::fromData(readFile(saved(photo, name, {.dotsPerInch = 300})), format);
        EXPECT_LE(meanDifference(toBgr(image), photo), format == QString("jpeg") ? 8 : 0) << name;
        EXPECT_EQ(image.dotsPerMeterX(), 11811) << name;
        EXPECT_EQ(image.dotsPerMeterY(), 11811) << name;
        EXPECT_FALSE(image.colorSpace().isValid()) << name;
    }
}

TEST(PictureWriter, LowerQualityGivesSmallerJpegs)
{
    const auto sizeAt = [](int quality) {
        return readFile(saved(testPhoto({200, 100}), "a.jpg", {.quality = JpegQuality(quality)})).size();
    };
    EXPECT_GT(sizeAt(0), sizeAt(1));
    EXPECT_GT(sizeAt(1), sizeAt(2));
    EXPECT_EQ(sizeAt(3), sizeAt(1));
}

TEST(PictureWriter, ConvertsToTheColourSpaceAndEmbedsItsProfile)
{
    cv::Mat primaries = flatPicture({2, 1}, 0, 255, 0);
    primaries.at<cv::Vec3b>(1) = {0, 0, 255};
    const QString source = writeFile("source.jpg", jpegFile(primaries, cameraExif()));

    const QImage adobe(saved(primaries, "a.png", {.colourSpace = ColourSpace::AdobeRgb, .metadataSource = source}));
    EXPECT_LE(cv::norm(rgbAt(toBgr(adobe), 0, 0) - cv::Vec3i(144, 255, 60), cv::NORM_INF), 1);
    EXPECT_LE(cv::norm(rgbAt(toBgr(adobe), 1, 0) - cv::Vec3i(219, 0, 0), cv::NORM_INF), 1);
    EXPECT_EQ(adobe.colorSpace().iccProfile(), readProfile(ColourSpace::AdobeRgb));

    const cv::Mat orange = flatPicture({16, 16}, 220, 120, 60);
    for (const ColourSpace space : {ColourSpace::Srgb, ColourSpace::AdobeRgb, ColourSpace::ProPhoto}) {
        for (const char* name : {"b.png", "b.tif", "b.jpg"}) {
            const QString path =
                saved(orange, name, {.sixteenBit = true, .colourSpace = space, .metadataSource = source});
            const LoadedPicture reopened = PictureFile(path).load({.eightBit = true});
            EXPECT_TRUE(reopened.converted) << name;
            EXPECT_LE(maxDifference(reopened.pixels, orange), 4) << name << int(space);
        }
        EXPECT_EQ(maxDifference(toBgr(QImage(saved(orange, "b.bmp", {.colourSpace = space}))), orange), 0);
    }
}

TEST(PictureWriter, WritesSixteenBitsOnlyWhereTheFormatHoldsThem)
{
    const cv::Mat image = flatPicture({3, 2}, 255, 1, 0);
    const SaveOptions deep{.sixteenBit = true, .colourSpace = ColourSpace::Srgb};
    for (const char* name : {"a.tif", "a.png"})
        EXPECT_EQ(PictureFile(saved(image, name, deep)).load().pixels.at<cv::Vec3w>(1, 2), cv::Vec3w(0, 256, 65280));
    for (const char* name : {"a.jpg", "a.bmp"})
        EXPECT_LE(maxDifference(PictureFile(saved(image, name, deep)).load().pixels, image), 2) << name;
}

TEST(PictureWriter, PngsDeflatedInManyBandsReadBackExactly)
{
    // Flat on the left, where runs compress best, and busy on the right; a few rows make a band of the stream.
    cv::Mat photo = testPhoto({1500, 700});
    photo.colRange(0, 700) = cv::Scalar(40, 90, 200);
    cv::Mat deep;
    photo.convertTo(deep, CV_16U, 257, 3);
    for (const cv::Mat& picture : {photo, deep}) {
        const QString path = saved(picture, "bands.png", {.sixteenBit = picture.depth() == CV_16U});
        EXPECT_EQ(maxDifference(PictureFile(path).load().pixels, picture), 0) << picture.depth();
        const QImage image(path);
        EXPECT_EQ(image.dotsPerMeterX(), 2835);
        EXPECT_EQ(maxDifference(toBgr(image), photo), 0);
    }
}

TEST(PictureWriter, CopiesCameraDataButNotTheTurnOrTheThumbnail)
{
    for (const bool bigEndian : {false, true}) {
        const QString source = writeFile("source.jpg", jpegFile(testPhoto({40, 20}), cameraExif(6, bigEndian)));
        const auto original = metadataOf(source);
        const QByteArray thumbnail = jpegFile(testPhoto({8, 4}));
        Exiv2::ExifThumb(original->exifData())
            .setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.data()), thumbnail.size());
        original->xmpData()["Xmp.dc.format"] = "kept";
        original->xmpData()["Xmp.tiff.Orientation"] = "6";
        original->iptcData()["Iptc.Application2.Caption"] = "A caption";
        original->writeMetadata();
        const cv::Mat photo = loadPhoto(source);

        for (const char* name : {"copy.png", "copy.tif", "source.jpg"}) {
            SCOPED_TRACE(name);
            const QString path = saved(photo, name, {.dotsPerInch = 300, .metadataSource = source});
            EXPECT_EQ(loadPhoto(path).size(), cv::Size(20, 40));

            const auto copy = metadataOf(path);
            Exiv2::ExifData& exif = copy->exifData();
            EXPECT_EQ(Exiv2::ExifThumbC(exif).copy().size_, 0);
            EXPECT_EQ(exif["Exif.Image.Orientation"].toString(), "1");
            EXPECT_EQ(exif["Exif.Image.Make"].toString(), "Acme");
            EXPECT_EQ(exif["Exif.Image.XResolution"].toString(), "300/1");
            EXPECT_EQ(exif["Exif.Photo.ExposureTime"].toString(), "1/200");
            EXPECT_EQ(exif["Exif.Photo.PixelXDimension"].toString(), "20");
            EXPECT_EQ(copy->xmpData()["Xmp.dc.format"].toString(), "kept");
            EXPECT_EQ(copy->xmpData()["Xmp.tiff.Orientation"].toString(), "");
            EXPECT_EQ(copy->iptcData()["Iptc.Application2.Caption"].toString(), "A caption");
        }
    }
}

TEST(PictureWriter, ADeepTiffGetsItsPixelsAfterItsMetadataAsIfTheyCameFirst)
{
    // Written whole and then given the metadata, which the library lays out anew, the file is the same.
    const QString source = writeFile("source.jpg", jpegFile(testPhoto({40, 20}), cameraExif(6)));
    const cv::Mat photo = loadPhoto(source);
    const detail::Metadata metadata(readFile(source));
    const QByteArray srgb = readProfile(ColourSpace::Srgb);
    for (const ColourSpace space : {ColourSpace::Srgb, ColourSpace::ProPhoto}) {
        const QByteArray profile = readProfile(space);
        const cv::Mat pixels =
            space == ColourSpace::Srgb ? photo : convertColours(photo, srgb, profile, CV_16U, Intent::Perceptual);
        QByteArray expected;
        ASSERT_TRUE(metadata.handInto(detail::encodeTiff(pixels, true, profile, 11811),
                                      {.size = photo.size(),
                                       .upright = PictureFile(source).loadsUpright(),
                                       .dotsPerInch = 300,
                                       .colourSpace = space},
                                      [&expected](char* bytes, qsizetype size) {
                                          expected = QByteArray(bytes, size);
                                          return true;
                                      }));
        const QString path =
            saved(photo, "deep.tif",
                  {.sixteenBit = true, .colourSpace = space, .dotsPerInch = 300, .metadataSource = source});
        EXPECT_EQ(readFile(path), expected) << int(space);
        EXPECT_EQ(metadataOf(path)->exifData()["Exif.Image.Make"].toString(), "Acme");
        if (space == ColourSpace::Srgb) {
            EXPECT_EQ(PictureFile(path).load().pixels.at<cv::Vec3w>(7, 9), cv::Vec3w(photo.at<cv::Vec3b>(7, 9)) * 256);
        }
    }
}

TEST(PictureWriter, KeepsTheOrientationOfASourceThatWasNotTurned)
{
    const cv::Mat photo = testPhoto({40, 20});
    const QString source = saved(photo, "source.png");
    const auto original = metadataOf(source);
    original->exifData()["Exif.Image.Orientation"] = std::uint16_t(6);
    original->writeMetadata();

    const QString path = saved(loadPhoto(source), "copy.jpg", {.metadataSource = source});
    EXPECT_EQ(metadataOf(path)->exifData()["Exif.Image.Orientation"].toString(), "6");
}

TEST(PictureWriter, LeavesTheLayoutOfARawSourceBehind)
{
    const cv::Mat photo = testPhoto({64, 48});
    const PictureFile file(saved(photo, "a.tif", {.metadataSource = writeFile("a.dng", dngFile({96, 64}, 6))}));
    EXPECT_FALSE(file.isRaw());
    EXPECT_EQ(maxDifference(file.load().pixels, photo), 0);
    IPE::_ExifInfo info;
    file.readExifSummary(info);
    EXPECT_EQ(info.m_sExposureTime, "1/125 sec");

    EXPECT_FALSE(loadPhoto(saved(photo, "b.jpg", {.metadataSource = writeFile("b.jpg", "no picture")})).empty());
}

TEST(PictureWriter, APictureMadeAsItIsWrittenGivesTheSameFile)
{
    // Taller than the part that the encoder asks for at a time on any machine, so that it asks for several; the parts
    // count the rows they were asked for.
    const cv::Mat photo = testPhoto({301, 2100});
    int madeRows = 0;
    const BandedPicture bands{.size = photo.size(), .make = [&](int top, cv::Mat& band) {
                                  madeRows += band.rows;
                                  photo.rowRange(top, top + band.rows).copyTo(band);
                                  return true;
                              }};
    const QString source = writeFile("source.jpg", jpegFile(testPhoto({30, 70}), cameraExif()));
    const SaveOptions cases[] = {{},
                                 {.quality = JpegQuality::Low, .colourSpace = ColourSpace::Srgb},
                                 {.colourSpace = ColourSpace::AdobeRgb, .dotsPerInch = 300},
                                 {.dotsPerInch = 72, .metadataSource = source},
                                 {.sixteenBit = true, .colourSpace = ColourSpace::Srgb, .metadataSource = source},
                                 {.sixteenBit = true, .dotsPerInch = 300}};
    for (const SaveOptions& options : cases) {
        for (const char* name : {"a.jpg", "a.png", "a.tif"}) {
            const QByteArray expected = readFile(saved(photo, name, options));
            madeRows = 0;
            const QString path = scratchPath(QString("banded-") + name);
            ASSERT_TRUE(savePicture(bands, path, options));
            EXPECT_EQ(readFile(path), expected) << name << " " << int(options.colourSpace.value_or(ColourSpace(-1)));
            // An 8-bit PNG file makes again the few rows before each band that deflate looks back into.
            const bool looksBack = QString(name).endsWith("png") && !options.sixteenBit;
            EXPECT_GE(madeRows, photo.rows) << name;
            EXPECT_LE(madeRows, looksBack ? photo.rows + photo.rows / 10 : photo.rows) << name;
        }
    }

    // The last band cannot be made, which fails the save and leaves the old file.
    BandedPicture failing = bands;
    failing.make = [&photo](int top, const cv::Mat& band) { return top + band.rows < photo.rows; };
    for (const char* name : {"failed.jpg", "failed.tif"}) {
        for (const SaveOptions& options : {SaveOptions{}, SaveOptions{.sixteenBit = true, .metadataSource = source}}) {
            const QString path = writeFile(name, "precious");
            QString error;
            EXPECT_FALSE(savePicture(failing, path, options, &error)) << name;
            EXPECT_EQ(error, "The picture cannot be encoded") << name;
            EXPECT_FALSE(savePicture(BandedPicture{}, path, options, &error));
            EXPECT_FALSE(savePicture(BandedPicture{.size = {4, 4}, .type = CV_16UC3, .make = bands.make}, path));
            EXPECT_EQ(readFile(path), "precious") << name;
        }
    }
}

TEST(PictureWriter, AFailureIsReportedAndLeavesTheOldFile)
{
    const cv::Mat photo = testPhoto({300, 200});
    const auto expectRefused = [](const cv::Mat& image, const QString& name) {
        const QString path = writeFile(name, "precious");
        QString error;
        EXPECT_FALSE(savePicture(image, path, {}, &error)) << qPrintable(name);
        EXPECT_NE(error, "");
        EXPECT_EQ(readFile(path), "precious");
    };
    expectRefused(photo, "a.exr");
    expectRefused(photo, "a.gif");
    expectRefused({}, "a.png");
    expectRefused(cv::Mat(1, 70000, CV_8UC3, cv::Scalar()), "too wide.jpg");
    EXPECT_FALSE(savePicture(photo, scratchPath("a.png") + "/b.png"));

    // A limit on the size of files stands in for a full disk.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{4096, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    for (const char* name : {"full.png", "full.tif", "full.jpg"})
        expectRefused(photo, name);
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);
}
