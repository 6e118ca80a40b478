/*
 * Saves pictures through `savePicture` and reads the files back with other readers (Qt, Exiv2,
 * libtiff) as well as with `PictureFile`, comparing pixels, resolution, colour profile and
 * metadata. Most tests pass through `saved`, which writes into the scratch folder and returns the
 * path, and `metadataOf`, which opens that path with Exiv2. The middle part builds source photos
 * with odd EXIF data and checks what a copy carries over. The last part makes writing fail, or
 * changes the metadata source behind the writer's back, and checks that an existing file keeps its
 * bytes and that no other photo's data slips in.
 */
#include "imaging/codec/picture_writer.h"

#include "imaging/codec/detail/metadata.h"
#include "imaging/codec/detail/tiff_stand_ins.h"
#include "imaging/codec/detail/tiff_writer.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/radiance_writer.h"
#include "imaging/core/qimage.h"
#include "support/byte_fields.h"
#include "support/fixtures.h"
#include "support/picture_files.h"
#include "support/write_faults.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <csignal>
#include <cstdarg>
#include <functional>
#include <sys/resource.h>

// Exiv2 0.27 hands out std::auto_ptr.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using namespace fixtures;
using namespace imaging;

namespace {

// A failed save is recorded as a failed expectation with the writer's message, and the path is
// returned all the same, so the calling test runs on into its own checks. The same name given
// twice means the same path, so a caller must read the first file before it saves the next.
QString saved(const cv::Mat& image, const QString& name, const SaveOptions& options = {})
{
    const QString path = scratchPath(name);
    QString error;
    EXPECT_TRUE(savePicture(image, path, options, &error)) << qPrintable(name + ": " + error);
    return path;
}

std::unique_ptr<Exiv2::Image> metadataOf(const QString& path)
{
    // `release()` takes the image out of the `auto_ptr` that Exiv2 returns, so that the
    // `unique_ptr` becomes its one owner. References into the EXIF, XMP or IPTC data are good only
    // as long as that pointer lives, which is why callers keep it in a local variable.
    std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(path.toStdString()).release());
    image->readMetadata();
    return image;
}

} // namespace

TEST(PictureWriter, WritesTheFormatThatTheEndingAsksFor)
{
    const cv::Mat photo = testPhoto({37, 21});
    // The names mix upper and lower case, and include one whose ending has no dot before it and
    // one with a letter outside ASCII.
    const std::pair<const char*, const char*> cases[] = {{"a.PNG", "png"},   {"a.bmp", "bmp"},  {"a.tif", "tiff"},
                                                         {"motiff", "tiff"}, {"é.JPG", "jpeg"}, {"a.Jpeg", "jpeg"}};
    for (const auto& [name, format] : cases) {
        const QImage image = QImage::fromData(readFile(saved(photo, name, {.dotsPerInch = 300})), format);
        // JPEG loses detail, so a mean difference of up to 8 levels passes there; the other
        // formats must give back the very same pixels.
        EXPECT_LE(meanDifference(toBgr(image), photo), format == QString("jpeg") ? 8 : 0) << name;
        // 300 dots per inch divided by 0.0254 metres per inch is 11811.02, kept as the whole
        // number 11811.
        EXPECT_EQ(image.dotsPerMeterX(), 11811) << name;
        EXPECT_EQ(image.dotsPerMeterY(), 11811) << name;
        // No colour space was asked for, so the file must not claim one.
        EXPECT_FALSE(image.colorSpace().isValid()) << name;
    }
}

TEST(PictureWriter, LowerQualityGivesSmallerJpegs)
{
    // The calls write to one and the same path; each takes the size before the next call
    // overwrites the file.
    const auto sizeAt = [](int quality) {
        return readFile(saved(testPhoto({200, 100}), "a.jpg", {.quality = JpegQuality(quality)})).size();
    };
    // A higher number means a lower quality: 0 gives the largest file and 2 the smallest. The
    // number 3 must end up at the size that 1 gives.
    EXPECT_GT(sizeAt(0), sizeAt(1));
    EXPECT_GT(sizeAt(1), sizeAt(2));
    EXPECT_EQ(sizeAt(3), sizeAt(1));
}

TEST(PictureWriter, ConvertsToTheColourSpaceAndEmbedsItsProfile)
{
    cv::Mat primaries = flatPicture({2, 1}, 0, 255, 0);
    // `flatPicture` takes red, green, blue, while the matrix holds blue, green, red: the first
    // pixel is pure green, and this line makes the second one pure red.
    primaries.at<cv::Vec3b>(1) = {0, 0, 255};
    const QString source = writeFile("source.jpg", jpegFile(primaries, cameraExif()));

    const QImage adobe(saved(primaries, "a.png", {.colourSpace = ColourSpace::AdobeRgb, .metadataSource = source}));
    // Pure sRGB green is (144, 255, 60) in Adobe RGB and pure red is (219, 0, 0), as the wider
    // space needs less of its own red. One level either way allows for rounding in the conversion.
    EXPECT_LE(cv::norm(rgbAt(toBgr(adobe), 0, 0) - cv::Vec3i(144, 255, 60), cv::NORM_INF), 1);
    EXPECT_LE(cv::norm(rgbAt(toBgr(adobe), 1, 0) - cv::Vec3i(219, 0, 0), cv::NORM_INF), 1);
    EXPECT_EQ(adobe.colorSpace().iccProfile(), readProfile(ColourSpace::AdobeRgb));

    const cv::Mat orange = flatPicture({16, 16}, 220, 120, 60);
    // Each space goes through each format that can carry a profile, with metadata copied too, so a
    // profile lost while the metadata is added would show. The reopened pixels are converted back
    // by the embedded profile and may be 4 levels off after the two conversions and JPEG's loss.
    for (const ColourSpace space : {ColourSpace::Srgb, ColourSpace::AdobeRgb, ColourSpace::ProPhoto}) {
        for (const char* name : {"b.png", "b.tif", "b.jpg"}) {
            const QString path =
                saved(orange, name, {.sixteenBit = true, .colourSpace = space, .metadataSource = source});
            const LoadedPicture reopened = PictureFile(path).load({.eightBit = true});
            EXPECT_TRUE(reopened.converted) << name;
            EXPECT_LE(maxDifference(reopened.pixels, orange), 4) << name << int(space);
        }
        // A BMP must hold the pixels with their values unchanged, whichever space is asked for;
        // hence the exact comparison.
        EXPECT_EQ(maxDifference(toBgr(QImage(saved(orange, "b.bmp", {.colourSpace = space}))), orange), 0);
    }
}

TEST(PictureWriter, WritesSixteenBitsOnlyWhereTheFormatHoldsThem)
{
    const cv::Mat image = flatPicture({3, 2}, 255, 1, 0);
    // The picture itself has eight bits; `sixteenBit` asks for the depth of the file, and the
    // writer has to widen the values.
    const SaveOptions deep{.sixteenBit = true, .colourSpace = ColourSpace::Srgb};
    // Widening multiplies by 256, not 257: 255 becomes 65280 and 1 becomes 256. The expected
    // vector is in the order blue, green, red.
    for (const char* name : {"a.tif", "a.png"})
        EXPECT_EQ(PictureFile(saved(image, name, deep)).load().pixels.at<cv::Vec3w>(1, 2), cv::Vec3w(0, 256, 65280));
    // These formats hold eight bits per channel, so the request for sixteen must still give a
    // readable file with the 8-bit values. The 2 levels leave room for JPEG.
    for (const char* name : {"a.jpg", "a.bmp"})
        EXPECT_LE(maxDifference(PictureFile(saved(image, name, deep)).load().pixels, image), 2) << name;
}

TEST(PictureWriter, PngsDeflatedInManyBandsReadBackExactly)
{
    // Flat on the left, where runs compress best, and busy on the right; a few rows make a band of the stream.
    cv::Mat photo = testPhoto({1500, 700});
    photo.colRange(0, 700) = cv::Scalar(40, 90, 200);
    cv::Mat deep;
    // Each value v becomes v * 257 + 3, so the low byte differs from the high one and a swap or
    // loss of bytes shows up. For example, 40 becomes 10283, and 10283 / 257 still rounds to 40,
    // so the picture read at eight bits can be compared with `photo`. At the top, 255 gives 65538,
    // which OpenCV clips to 65535.
    photo.convertTo(deep, CV_16U, 257, 3);
    for (const cv::Mat& picture : {photo, deep}) {
        const QString path = saved(picture, "bands.png", {.sixteenBit = picture.depth() == CV_16U});
        EXPECT_EQ(maxDifference(PictureFile(path).load().pixels, picture), 0) << picture.depth();
        const QImage image(path);
        // Without a resolution in the options the file says 72 dots per inch: 72 / 0.0254 is
        // 2834.6, rounded to 2835 per metre.
        EXPECT_EQ(image.dotsPerMeterX(), 2835);
        EXPECT_EQ(maxDifference(toBgr(image), photo), 0);
    }
}

TEST(PictureWriter, AnUncompressedPngHoldsEveryRowAsItIsAndReadsBackExactly)
{
    cv::Mat photo = testPhoto({1500, 700});
    // With 1200 of the 1500 columns flat, the compressed file is sure to come out far below the
    // size of the raw rows, so the size alone tells the two ways of writing apart.
    photo.colRange(0, 1200) = cv::Scalar(40, 90, 200);
    // A PNG row is one filter byte followed by its pixels: 1500 * 3 + 1 = 4501 bytes, or 3,150,700
    // bytes for 700 rows.
    const qint64 rowBytes = qint64(photo.cols) * 3 + 1;
    for (const bool uncompressed : {false, true}) {
        const QString path = saved(photo, "stored.png", {.uncompressedPng = uncompressed});
        const qint64 size = QFileInfo(path).size();
        // Checks both directions at once: the uncompressed file must be at least as large as its
        // raw rows, and the compressed one must be smaller.
        EXPECT_EQ(size >= rowBytes * photo.rows, uncompressed) << size;
        EXPECT_EQ(maxDifference(toBgr(QImage(path)), photo), 0) << uncompressed;
    }
}

/// The compression named in the first directory of a little-endian TIFF file; 0 when it has none.
int tiffCompression(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    // Puts the lower byte first, as little-endian files do. The result is an unsigned 16-bit value
    // in an int, so a compression code such as 32773 stays positive.
    const auto at16 = [&](qsizetype at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    // Bytes 4 to 7 of the header give the place of the first directory. They are read as two
    // halves and joined as unsigned numbers, so that a high upper half does not shift into a sign
    // bit.
    const qsizetype directory = qsizetype(uint32_t(at16(4)) | uint32_t(at16(6)) << 16);
    for (int entry = 0; entry < at16(directory); ++entry) {
        // A directory starts with a 2-byte count, followed by entries of 12 bytes each: tag, type,
        // a 4-byte count and, from byte 8, the value. Tag 259 is Compression, a short that lies in
        // the entry itself.
        const qsizetype place = directory + 2 + entry * 12;
        if (at16(place) == 259)
            return at16(place + 8);
    }
    return 0;
}

TEST(PictureWriter, AnInterlacedPngSaysSoAndReadsBackExactly)
{
    // Sizes that leave some of the seven passes empty, and some rows of each pass short.
    for (const cv::Size size : {cv::Size(700, 300), cv::Size(5, 3), cv::Size(1, 1)}) {
        // In a 5 by 3 picture, for instance, the second pass holds the one pixel at column 4 of
        // row 0, and the third, which starts at row 4, holds none. In a 1 by 1 picture only the
        // first pass has a pixel.
        const cv::Mat photo = testPhoto(size);
        cv::Mat deep;
        // The factor 257 repeats the byte in both halves of the 16-bit value, so narrowing it to
        // eight bits gives exactly the original value.
        photo.convertTo(deep, CV_16U, 257);
        for (const cv::Mat& picture : {photo, deep}) {
            const QString path =
                saved(picture, "interlaced.png", {.sixteenBit = picture.depth() == CV_16U, .interlacedPng = true});
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The signature takes 8 bytes, the length and name of the header chunk another 8, and
            // its data 13. The last of these 29 bytes, at index 28, is the interlace method, where
            // 1 stands for Adam7.
            EXPECT_EQ(file.read(29).at(28), 1) << "the interlace method of the header";
            EXPECT_EQ(maxDifference(PictureFile(path).load().pixels, picture), 0) << size.width << picture.depth();
            EXPECT_EQ(maxDifference(toBgr(QImage(path)), photo), 0) << size.width;
        }
    }
}

TEST(PictureWriter, TiffStripsArePackedAsAskedAndReadBackExactly)
{
    const cv::Mat photo = testPhoto({700, 300});
    // The numbers are the codes that TIFF gives the compressions: 5 for LZW, 32773 for PackBits
    // and 8 for Deflate.
    const std::pair<TiffStrips, int> cases[] = {
        {TiffStrips::Usual, 5}, {TiffStrips::PackBits, 32773}, {TiffStrips::Deflate, 8}};
    for (const auto& [strips, compression] : cases) {
        for (const bool sixteenBit : {false, true}) {
            const QString path = saved(photo, "packed.tif", {.sixteenBit = sixteenBit, .tiffStrips = strips});
            // The usual way packs 8-bit strips with LZW but stores 16-bit strips as they are,
            // which is code 1. A packing asked for by name holds for both depths.
            EXPECT_EQ(tiffCompression(path), sixteenBit && strips == TiffStrips::Usual ? 1 : compression);
            cv::Mat back = PictureFile(path).load().pixels;
            // Undoes the widening by 256 exactly, so that one comparison with the 8-bit photo
            // serves both depths.
            if (sixteenBit)
                back.convertTo(back, CV_8U, 1.0 / 256);
            EXPECT_EQ(maxDifference(back, photo), 0) << compression << sixteenBit;
        }
    }
}

TEST(PictureWriter, CopiesCameraDataButNotTheTurnOrTheThumbnail)
{
    for (const bool bigEndian : {false, true}) {
        const QString source = writeFile("source.jpg", jpegFile(testPhoto({40, 20}), cameraExif(6, bigEndian)));
        const auto original = metadataOf(source);
        const QByteArray thumbnail = jpegFile(testPhoto({8, 4}));
        // The thumbnail shows the photo before it was edited or turned, so a copy that kept it
        // would show a picture that no longer fits. The source gets one here so that its absence
        // from the copies means something.
        Exiv2::ExifThumb(original->exifData())
            .setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.data()), thumbnail.size());
        original->xmpData()["Xmp.dc.format"] = "kept";
        // XMP can state the turn a second time, apart from the EXIF tag. Both must be dealt with,
        // or a reader that trusts XMP would turn the picture again.
        original->xmpData()["Xmp.tiff.Orientation"] = "6";
        original->iptcData()["Iptc.Application2.Caption"] = "A caption";
        original->writeMetadata();
        // Loaded once, before any copy is written. Orientation 6 is a quarter turn, so the 40 by
        // 20 source comes in as 20 wide and 40 high.
        const cv::Mat photo = loadPhoto(source);

        // The last name is that of the metadata source itself. It has to come last, since the
        // copies before it still take their metadata from the source, and it checks that saving
        // under that name keeps the data.
        for (const char* name : {"copy.png", "copy.tif", "source.jpg"}) {
            SCOPED_TRACE(name);
            const QString path = saved(photo, name, {.dotsPerInch = 300, .metadataSource = source});
            EXPECT_EQ(loadPhoto(path).size(), cv::Size(20, 40));

            const auto copy = metadataOf(path);
            // Looking up a key with `[]` adds an empty entry when there is none, so below an empty
            // string means that the file lacks the tag. This changes the copy in memory, not the
            // file.
            Exiv2::ExifData& exif = copy->exifData();
            EXPECT_EQ(Exiv2::ExifThumbC(exif).copy().size_, 0);
            // The pixels are already upright, so the tag must be reset to 1; with the source's 6 a
            // viewer would turn them once more.
            EXPECT_EQ(exif["Exif.Image.Orientation"].toString(), "1");
            EXPECT_EQ(exif["Exif.Image.Make"].toString(), "Acme");
            EXPECT_EQ(exif["Exif.Image.XResolution"].toString(), "300/1");
            EXPECT_EQ(exif["Exif.Photo.ExposureTime"].toString(), "1/200");
            // A TIFF file's own tags state its size.
            EXPECT_EQ(exif["Exif.Photo.PixelXDimension"].toString(), QString(name).endsWith("tif") ? "" : "20");
            EXPECT_EQ(copy->xmpData()["Xmp.dc.format"].toString(), "kept");
            EXPECT_EQ(copy->xmpData()["Xmp.tiff.Orientation"].toString(), "");
            EXPECT_EQ(copy->iptcData()["Iptc.Application2.Caption"].toString(), "A caption");
        }
    }
}

/// Every EXIF tag of a file as the library reads it, key and value.
std::vector<std::pair<std::string, std::string>> exifTagsOf(const QString& path)
{
    std::vector<std::pair<std::string, std::string>> tags;
    const auto image = metadataOf(path);
    for (const Exiv2::Exifdatum& tag : image->exifData())
        tags.emplace_back(tag.key(), tag.toString());
    return tags;
}

TEST(PictureWriter, ATiffGetsItsStripsAfterItsMetadataAsIfTheLibraryHadLaidThemOut)
{
    // A camera's photo: turned, with GPS, a maker note, a thumbnail, XMP and IPTC.
    const QString source = writeFile("source.jpg", jpegFile(testPhoto({40, 20}), cameraExif(6)));
    {
        // The block ends before the source is read as bytes, so the image object has written its
        // changes and is gone by then.
        const auto original = metadataOf(source);
        Exiv2::ExifData& exif = original->exifData();
        exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        exif["Exif.GPSInfo.GPSLatitude"] = "52/1 22/1 1234/100";
        Exiv2::DataValue notes(Exiv2::undefined);
        // The note has an odd length and no form of any maker, so it has to be carried as plain
        // bytes; its size is checked in the copy.
        const std::vector<Exiv2::byte> bytes(301, 7);
        notes.read(bytes.data(), long(bytes.size()));
        exif["Exif.Photo.MakerNote"] = notes;
        const QByteArray thumbnail = jpegFile(testPhoto({8, 4}));
        Exiv2::ExifThumb(exif).setJpegThumbnail(reinterpret_cast<const Exiv2::byte*>(thumbnail.data()),
                                                thumbnail.size());
        original->xmpData()["Xmp.dc.format"] = "kept";
        original->iptcData()["Iptc.Application2.Caption"] = "A caption";
        original->writeMetadata();
    }
    const detail::Metadata metadata(readFile(source));
    const QByteArray srgb = readProfile(ColourSpace::Srgb);

    struct Case {
        cv::Mat photo;
        bool sixteenBit;
        ColourSpace space;
    };
    // A 16-bit strip of a picture that wide holds more bytes than a short number says; 8-bit strips are compressed to
    // odd sizes too, which the library lays out at even places.
    const cv::Mat photo = loadPhoto(source), wide = testPhoto({11000, 3});
    // One row of the wide picture takes 11000 * 3 * 2 = 66,000 bytes at sixteen bits, more than
    // the 65,535 that a short can state. The wide picture at eight bits and the photo in both
    // spaces cover the compressed strips and the two profiles.
    for (const auto& [picture, sixteenBit, space] :
         {Case{photo, false, ColourSpace::Srgb}, Case{photo, false, ColourSpace::ProPhoto},
          Case{photo, true, ColourSpace::Srgb}, Case{photo, true, ColourSpace::ProPhoto},
          Case{wide, true, ColourSpace::Srgb}, Case{wide, false, ColourSpace::Srgb}}) {
        SCOPED_TRACE(testing::Message() << picture.size() << " sixteen bits " << sixteenBit << " space " << int(space));
        // Written whole and then given the metadata by the library, which lays the file out anew.
        const QByteArray profile = readProfile(space);
        // The conversion runs straight to the depth of the file. For sRGB it is left out, as the
        // loaded pixels are taken to be in that space already, and the encoder widens them when
        // needed.
        const int depth = sixteenBit ? CV_16U : CV_8U;
        const cv::Mat pixels =
            space == ColourSpace::Srgb ? picture : convertColours(picture, srgb, profile, depth, Intent::Perceptual);
        // 11811 dots per metre is the same resolution as the 300 dots per inch in `rendition` and
        // in the save below. They have to agree, or the expected bytes would differ from the saved
        // ones.
        const QByteArray whole = detail::encodeTiff(pixels, sixteenBit, profile, 11811);
        const detail::Rendition rendition{.size = picture.size(),
                                          .upright = PictureFile(source).loadsUpright(),
                                          .dotsPerInch = 300,
                                          .colourSpace = space};
        // The callback makes a copy of the bytes it is handed, so `expected` does not depend on
        // the buffer once `handInto` returns.
        QByteArray expected;
        ASSERT_TRUE(metadata.handInto(whole, rendition, [&expected](char* bytes, qsizetype size) {
            expected = QByteArray(bytes, size);
            return true;
        }));
        // The library is handed stand-ins for the strips, which take their place again.
        const std::optional<QByteArray> standIns = detail::withStandIns(whole);
        // This step and the next need only give a result here. Whether the bytes are right is
        // settled by comparing the saved file with `expected`.
        ASSERT_TRUE(standIns);
        EXPECT_TRUE(detail::headWithStrips(metadata.addedTo(*standIns, rendition), whole));
        const QString path =
            saved(picture, "camera.tif",
                  {.sixteenBit = sixteenBit, .colourSpace = space, .dotsPerInch = 300, .metadataSource = source});
        // Every byte must match, so this also covers offsets, padding and the order of the
        // directories, which the tag checks below would not notice.
        EXPECT_EQ(readFile(path), expected);

        // The expected bytes are written out as a file because the readers below work on paths.
        const QString before = writeFile("before.tif", expected);
        EXPECT_EQ(exifTagsOf(path), exifTagsOf(before));
        const auto copy = metadataOf(path);
        Exiv2::ExifData& exif = copy->exifData();
        EXPECT_EQ(exif["Exif.Image.Make"].toString(), "Acme");
        EXPECT_EQ(exif["Exif.Image.Orientation"].toString(), "1");
        EXPECT_EQ(exif["Exif.GPSInfo.GPSLatitude"].toString(), "52/1 22/1 1234/100");
        EXPECT_EQ(exif["Exif.Photo.MakerNote"].size(), 301);
        EXPECT_EQ(Exiv2::ExifThumbC(exif).copy().size_, 0);
        EXPECT_EQ(copy->xmpData()["Xmp.dc.format"].toString(), "kept");
        EXPECT_EQ(copy->iptcData()["Iptc.Application2.Caption"].toString(), "A caption");

        IPE::_ExifInfo summary, summaryBefore;
        const PictureFile file(path);
        file.readExifSummary(summary);
        PictureFile(before).readExifSummary(summaryBefore);
        EXPECT_EQ(summary.m_sMakeModel, "Acme,Box 1");
        EXPECT_EQ(summary.m_sExposureTime, "1/200 sec");
        // Each field is reached through a pointer to member, so the summary of the saved file is
        // compared with that of the file the library laid out, whatever the values are.
        for (const auto field :
             {&IPE::_ExifInfo::m_sISOSpeed, &IPE::_ExifInfo::m_sExposureTime, &IPE::_ExifInfo::m_sFNumber,
              &IPE::_ExifInfo::m_sFocalLength, &IPE::_ExifInfo::m_sMakeModel, &IPE::_ExifInfo::m_sDateTime,
              &IPE::_ExifInfo::m_sArtist})
            EXPECT_EQ(summary.*field, summaryBefore.*field);
        // In the other space the stored numbers differ from those of `picture`, so only the sRGB
        // files can be compared directly.
        if (space == ColourSpace::Srgb) {
            const cv::Mat read = file.load().pixels;
            ASSERT_EQ(read.size(), picture.size());
            // Row 2, column 9 lies inside both the 20 by 40 photo and the 11000 by 3 picture. At
            // sixteen bits its value is the 8-bit one times 256.
            if (sixteenBit)
                EXPECT_EQ(read.at<cv::Vec3w>(2, 9), cv::Vec3w(picture.at<cv::Vec3b>(2, 9)) * 256);
            else
                EXPECT_EQ(maxDifference(read, picture), 0);
        }
    }
}

TEST(PictureWriter, KeepsTheOrientationOfASourceThatWasNotTurned)
{
    const cv::Mat photo = testPhoto({40, 20});
    const QString source = saved(photo, "source.png");
    const auto original = metadataOf(source);
    // The 16-bit type of the number makes Exiv2 store the tag as a short, the type that TIFF gives
    // it.
    original->exifData()["Exif.Image.Orientation"] = std::uint16_t(6);
    original->writeMetadata();

    const QString path = saved(loadPhoto(source), "copy.jpg", {.metadataSource = source});
    // The pixels were saved as they lie in the source, so the copy has to keep the 6; a reset to 1
    // would leave the picture on its side. Copies of a JPEG that was turned on loading say 1
    // instead.
    EXPECT_EQ(metadataOf(path)->exifData()["Exif.Image.Orientation"].toString(), "6");
}

TEST(PictureWriter, LeavesTheLayoutOfARawSourceBehind)
{
    const cv::Mat photo = testPhoto({64, 48});
    // The source describes a 96 by 64 raw picture and the file holds one of 64 by 48. If the tags
    // of the raw layout came along, a reader could take the TIFF for a raw file or look for pixels
    // that are not there.
    const PictureFile file(saved(photo, "a.tif", {.metadataSource = writeFile("a.dng", dngFile({96, 64}, 6))}));
    EXPECT_FALSE(file.isRaw());
    EXPECT_EQ(maxDifference(file.load().pixels, photo), 0);
    IPE::_ExifInfo info;
    file.readExifSummary(info);
    // The exposure shows that the metadata was copied at all; without it, a copy with no metadata
    // would pass the checks above.
    EXPECT_EQ(info.m_sExposureTime, "1/125 sec");

    // A metadata source that cannot be read as a picture must not stop the save: the photo is
    // written without its data.
    EXPECT_FALSE(loadPhoto(saved(photo, "b.jpg", {.metadataSource = writeFile("b.jpg", "no picture")})).empty());
}

namespace {

// A libtiff message handler that appends each warning or error to the list passed as `messages`. A
// text longer than 511 characters is cut by `vsnprintf`. The returned 1 tells libtiff that the
// message is dealt with, so its global handler does not print it as well.
int noteMessage(TIFF*, void* messages, const char* module, const char* format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    static_cast<QStringList*>(messages)->append(QString("%1: %2").arg(module, text));
    return 1;
}

/// What libtiff warns of, or refuses, as it reads a TIFF file's main, Exif and GPS directories.
QStringList libtiffComplaints(const QString& path)
{
    QStringList messages;
    // The handlers belong to this one handle and not to the whole process. The options can be
    // freed once the file is open, but `messages` has to live until `TIFFClose`, as reading a
    // directory can still report to it.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, noteMessage, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, noteMessage, &messages);
    TIFF* tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff)
        return messages << "not opened";
    // A file without the tag is fine, since `TIFFGetField` then returns 0 and the range is not
    // looked at. A tag outside 1 to 8 is noted.
    uint16_t orientation = 0;
    if (TIFFGetField(tiff, TIFFTAG_ORIENTATION, &orientation) && (orientation < 1 || orientation > 8))
        messages << QString("orientation %1").arg(orientation);
    // Both offsets have to be fetched while the main directory is current. `TIFFReadEXIFDirectory`
    // makes the Exif directory the current one, and asking for the GPS offset after it would
    // search the wrong directory.
    toff_t exif = 0, gps = 0;
    const bool hasGps = TIFFGetField(tiff, TIFFTAG_GPSIFD, &gps);
    if (TIFFGetField(tiff, TIFFTAG_EXIFIFD, &exif) && !TIFFReadEXIFDirectory(tiff, exif))
        messages << "no Exif directory";
    // Some releases of libtiff give GainControl a fraction, and warn of every file that gives it the standard's short.
    if (const TIFFField* gain = TIFFFieldWithTag(tiff, EXIFTAG_GAINCONTROL);
        gain && TIFFFieldDataType(gain) != TIFF_SHORT)
        messages.removeIf(
            [](const QString& message) { return message.contains("Wrong data type 3 for \"GainControl\""); });
    // Read last, because it replaces the Exif directory in the handle, and the GainControl field
    // was looked up in that one just before.
    if (hasGps && !TIFFReadGPSDirectory(tiff, gps))
        messages << "no GPS directory";
    TIFFClose(tiff);
    return messages;
}

/// The EXIF entries that the metadata library reads from a file and that a reader would refuse or warn of.
QStringList illFormedExif(const QString& path)
{
    QStringList found;
    const auto image = metadataOf(path);
    for (const Exiv2::Exifdatum& tag : image->exifData()) {
        // The types from `unsignedByte` to `tiffDouble` are the twelve that TIFF 6.0 defines; the
        // library's own types and numbers unknown to TIFF lie outside.
        const bool knownType = tag.typeId() >= Exiv2::unsignedByte && tag.typeId() <= Exiv2::tiffDouble;
        const bool turnsOrNot = tag.key() != "Exif.Image.Orientation" || (tag.toLong() >= 1 && tag.toLong() <= 8);
        // The type and count that the standard gives the tags of the Exif and GPS directories.
        const Exiv2::TagInfo* standard = Exiv2::ExifTags::tagList(tag.groupName());
        // The list ends with an entry whose tag is 0xFFFF. Reaching it means that the standard has
        // no such tag; a null list means that the group has none at all.
        while (standard && standard->tag_ != 0xFFFF && standard->tag_ != tag.tag())
            ++standard;
        const bool isChecked =
            (tag.groupName() == "Photo" || tag.groupName() == "GPSInfo") && standard && standard->tag_ != 0xFFFF;
        // Exiv2 lists comments under a type of its own, while the file stores them as undefined
        // bytes, so the expected type is translated first. A tag that is not checked is compared
        // with its own type and so passes.
        const Exiv2::TypeId type = isChecked && standard->typeId_ == Exiv2::comment ? Exiv2::undefined
                                   : isChecked                                      ? standard->typeId_
                                                                                    : tag.typeId();
        // A count of 0 or less in the library's table stands for a length that is not fixed, so
        // the count is compared only when the table gives a positive one.
        const bool standardType =
            tag.typeId() == type && (!isChecked || standard->count_ <= 0 || tag.count() == standard->count_);
        if (!knownType || tag.count() == 0 || !turnsOrNot || !standardType)
            found << QString::fromStdString(tag.key() + " type " + std::to_string(tag.typeId()) + " count " +
                                            std::to_string(tag.count()) + " " + tag.toString());
    }
    return found;
}

/// What the Exif standard asks of the EXIF data of a JPEG or TIFF file, and that checking readers warn of: the tags
/// that a file of the format lacks, or holds although its own tags state them.
QStringList unmetStandard(const QString& path)
{
    const auto image = metadataOf(path);
    const Exiv2::ExifData& exif = image->exifData();
    const bool isJpeg = path.endsWith(".jpg"), isTiff = path.endsWith(".tif");
    QStringList required{"Exif.Photo.ExifVersion", "Exif.Photo.FlashpixVersion"};
    // An exposure in the main directory has to be moved to the Exif directory, and room reserved
    // by another program has no use in a new file.
    QStringList forbidden{"Exif.Image.ExposureTime", "Exif.Photo.0xea1c"};
    if (isJpeg)
        required << "Exif.Photo.ComponentsConfiguration"
                 << "Exif.Image.XResolution"
                 << "Exif.Image.YResolution"
                 << "Exif.Image.ResolutionUnit"
                 << "Exif.Image.YCbCrPositioning";
    if (isTiff)
        forbidden << "Exif.Photo.PixelXDimension"
                  << "Exif.Photo.PixelYDimension"
                  << "Exif.Photo.ComponentsConfiguration";
    // The version of the GPS tags is asked for only when the file has GPS tags at all; a photo
    // without a position must not be blamed for lacking it.
    if (std::ranges::find(exif, "GPSInfo", &Exiv2::Exifdatum::groupName) != exif.end())
        required << "Exif.GPSInfo.GPSVersionID";
    QStringList unmet;
    // `findKey` is used because the data is const and because a lookup must not add the very tag
    // whose absence is being tested.
    for (const QString& key : required)
        if (exif.findKey(Exiv2::ExifKey(key.toStdString())) == exif.end())
            unmet << "lacks " + key;
    for (const QString& key : forbidden)
        if (exif.findKey(Exiv2::ExifKey(key.toStdString())) != exif.end())
            unmet << "holds " + key;
    // The lists hold for JPEG and TIFF files; for the other formats the answer is an empty list,
    // so callers can compare without asking for the format.
    return isJpeg || isTiff ? unmet : QStringList();
}

} // namespace

TEST(PictureWriter, WritesOnlyMetadataThatReadersTake)
{
    // Photos whose EXIF data other programs refuse or warn of: a turn that is none of the eight, a maker note of no
    // bytes, an entry of a type that TIFF does not have.
    const cv::Mat photo = testPhoto({40, 20});
    const QList<TiffEntry> camera{TiffEntry::text(271, "Acme"), TiffEntry::text(272, "Box 1")};
    const QList<TiffEntry> exposure{{33434, TiffEntry::Rational, {1, 125}}};
    // The length 6 is given because the prefix ends in two zero bytes, at which a plain string
    // literal would stop. A JPEG file needs this prefix, while a PNG chunk takes the bare TIFF
    // structure.
    const auto exifBlock = [](const QList<TiffEntry>& main, const QList<TiffEntry>& exif) {
        return QByteArray("Exif\0\0", 6) + tiffStructure(main, exif);
    };
    QList<NamedFile> sources;
    // The valid turns are 1 to 8. The values 0 and 9 lie just outside, and 65535 is the largest
    // that a short can hold.
    for (const int orientation : {0, 9, 255, 65535}) {
        const QList<TiffEntry> turned = camera + QList<TiffEntry>{{274, TiffEntry::Short, {orientation}}};
        const QString name = QString("turned %1").arg(orientation);
        sources.append({name + ".png", pngFile(photo, "eXIf", tiffStructure(turned, exposure))});
        sources.append({name + ".tif", tiffFile(photo, turned)});
        sources.append({name + ".jpg", jpegFile(photo, exifBlock(turned, exposure))});
    }
    // An entry with a count of 0, so neither the entry nor an offset has a value to give.
    const QList<TiffEntry> emptyNote = exposure + QList<TiffEntry>{{37500, TiffEntry::Undefined, {}}};
    const QList<TiffEntry> unknownType = exposure + QList<TiffEntry>{{0, TiffEntry::Type(26), {1, 2, 3, 4}}};
    sources.append({"empty maker note.jpg", jpegFile(photo, exifBlock(camera, emptyNote))});
    sources.append({"unknown type.jpg", jpegFile(photo, exifBlock(camera, unknownType))});
    sources.append({"unknown type.png", pngFile(photo, "eXIf", tiffStructure(camera, unknownType))});
    // As some cameras write their texts: a model padded with zeros, dates left empty or of another form.
    const QList<TiffEntry> texts{TiffEntry::text(271, "Acme"), TiffEntry::text(272, "Box 1" + QByteArray(10, '\0')),
                                 TiffEntry::text(306, ""), TiffEntry::text(36867, "2020-01-02"),
                                 TiffEntry::text(33432, QByteArray("Ann\0Bob", 7))};
    sources.append({"texts.jpg", jpegFile(photo, exifBlock(texts, exposure))});
    sources.append({"texts.tif", tiffFile(photo, texts)});
    // Room that a photo program left to write into later.
    const QList<TiffEntry> padding = exposure + QList<TiffEntry>{{0xEA1C, TiffEntry::Undefined, {0x1C, 0xEA, 0, 0, 0}}};
    sources.append({"padding.jpg", jpegFile(photo, exifBlock(camera, padding))});
    // Tags of other types or counts than the standard gives them, as some cameras and programs write them.
    const QList<TiffEntry> wrongTypes =
        exposure + QList<TiffEntry>{{34855, TiffEntry::Long, {102400}},
                                    {41991, TiffEntry::Long, {1}},
                                    {37377, TiffEntry::Rational, {597, 100}},
                                    TiffEntry::text(40960, "0100"),
                                    TiffEntry::text(36864, "0230"),
                                    {41729, TiffEntry::Byte, {1}},
                                    {41728, TiffEntry::Short, {3}},
                                    TiffEntry::text(42016, "0123456789abcdef0123456789abcdef01234567")};
    {
        const QByteArray plain = jpegFile(photo, exifBlock(camera, wrongTypes));
        // Exiv2 works on the bytes of `plain` in memory, so `plain` has to stay alive as long as
        // the image does.
        const auto image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(plain.constData()), long(plain.size()));
        image->readMetadata();
        Exiv2::ExifData& exif = image->exifData();
        // Added as typed values on purpose: assigning a string to a key would let Exiv2 choose the
        // standard's type, and the wrong one is wanted here. The date also has one character too
        // many for the 11 bytes, with closing zero, that the standard allows.
        const Exiv2::AsciiValue date("2020:01:02Z"), method("GPS");
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSDateStamp"), &date);
        exif.add(Exiv2::ExifKey("Exif.GPSInfo.GPSProcessingMethod"), &method);
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        // The bytes are copied out of the library's memory, which goes away with `image` at the
        // end of the block.
        sources.append({"wrong types.jpg", QByteArray(reinterpret_cast<const char*>(io.mmap()), qsizetype(io.size()))});
    }
    // As older RAW files keep it: the exposure in the main directory.
    sources.append({"exposure in main.tif", tiffFile(photo, camera + exposure)});
    // As some phones write it: a position without the version of its tags.
    {
        const QByteArray plain = jpegFile(photo, exifBlock(camera, exposure));
        const auto image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(plain.constData()), long(plain.size()));
        image->readMetadata();
        image->exifData()["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        image->exifData()["Exif.GPSInfo.GPSLatitude"] = "48/1 51/1 30/1";
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        sources.append({"position.jpg", QByteArray(reinterpret_cast<const char*>(io.mmap()), qsizetype(io.size()))});
    }

    const struct {
        const char* name;
        bool sixteenBit;
    } exports[] = {{"copy.jpg", false}, {"copy.png", false},  {"copy16.png", true},
                   {"copy.tif", false}, {"copy16.tif", true}, {"copy.bmp", false}};
    for (const NamedFile& source : sources) {
        const QString sourcePath = writeFile(source.name, source.content);
        // The assertion below stops the test when a source does not load at its full 40 by 20,
        // since comparing metadata of a photo that was not read would tell nothing. An invalid
        // turn must not turn or refuse the picture.
        const cv::Mat pixels = loadPhoto(sourcePath);
        ASSERT_EQ(pixels.size(), photo.size()) << qPrintable(source.name);
        for (const auto& [name, sixteenBit] : exports) {
            SCOPED_TRACE(qPrintable(source.name + " as " + name));
            const QString path =
                saved(pixels, name, {.sixteenBit = sixteenBit, .dotsPerInch = 300, .metadataSource = sourcePath});
            EXPECT_EQ(illFormedExif(path), QStringList());
            EXPECT_EQ(unmetStandard(path), QStringList());
            // libtiff reads only TIFF files, so this check is left to them, while the two Exiv2
            // checks above run for each export.
            if (QString(name).endsWith(".tif")) {
                EXPECT_EQ(libtiffComplaints(path), QStringList());
            }
            // A PNG file's EXIF data lies in its own chunk, where readers look for it, and not in text.
            if (QString(name).endsWith(".png")) {
                // The first check finds the chunk by its name, and the second makes sure that the
                // data was not also written as a text chunk.
                EXPECT_TRUE(readFile(path).contains("eXIf"));
                EXPECT_FALSE(readFile(path).contains("Raw profile type exif"));
            }
            // What is sound of the photo's data is still copied, and the editor's copyright where a reader takes it.
            if (!QString(name).endsWith(".bmp")) {
                const auto copy = metadataOf(path);
                EXPECT_EQ(copy->exifData()["Exif.Image.Make"].toString(), "Acme");
                // Values of other types are converted to the standard's.
                if (source.name.startsWith("wrong types")) {
                    Exiv2::ExifData& exif = copy->exifData();
                    // Gives the stored bytes of a tag, zeros included, where `toString` would give
                    // a formatted text. The byte order does not matter, as these values are single
                    // bytes.
                    const auto bytes = [&exif](const char* key) {
                        QByteArray value(qsizetype(exif[key].size()), '\0');
                        exif[key].copy(reinterpret_cast<Exiv2::byte*>(value.data()), Exiv2::invalidByteOrder);
                        return value;
                    };
                    // The source says 102400 as a long. The standard's type is a short, so the
                    // value is held at the largest that fits, 65535, rather than wrapping round to
                    // 36864.
                    EXPECT_EQ(exif["Exif.Photo.ISOSpeedRatings"].toString(), "65535");
                    EXPECT_EQ(exif["Exif.Photo.GainControl"].toString(), "1");
                    EXPECT_EQ(exif["Exif.Photo.ShutterSpeedValue"].toString(), "597/100");
                    // Version tags are undefined bytes of a fixed count of 4, so the text's
                    // closing zero has to go.
                    EXPECT_EQ(bytes("Exif.Photo.FlashpixVersion"), "0100");
                    EXPECT_EQ(bytes("Exif.Photo.ExifVersion"), "0230");
                    EXPECT_EQ(bytes("Exif.Photo.SceneType"), "\x01");
                    // The short 3 takes two bytes in the source and one here, so the number has to
                    // be converted; copying the first byte would give 0 in a big-endian file.
                    EXPECT_EQ(bytes("Exif.Photo.FileSource"), "\x03");
                    // The text of 40 characters is cut to 32, which with the closing zero makes
                    // the 33 bytes of the standard.
                    EXPECT_EQ(bytes("Exif.Photo.ImageUniqueID"), QByteArray("0123456789abcdef0123456789abcdef", 33));
                    // The trailing `Z` is cut: ten characters and the closing zero make 11 bytes.
                    EXPECT_EQ(bytes("Exif.GPSInfo.GPSDateStamp"), QByteArray("2020:01:02", 11));
                    // The standard puts a character code of 8 bytes before this text, so `GPS`
                    // grows from a plain string to 8 + 3 = 11 bytes.
                    EXPECT_EQ(bytes("Exif.GPSInfo.GPSProcessingMethod"), QByteArray("ASCII\0\0\0GPS", 11));
                }
                if (source.name.startsWith("texts")) {
                    const Exiv2::Exifdatum& copyright = copy->exifData()["Exif.Image.Copyright"];
                    std::string bytes(std::size_t(copyright.size()), '\0');
                    copyright.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::invalidByteOrder);
                    // The tag can hold two texts parted by a zero, the photographer's and the
                    // editor's. A TIFF file gets the first alone, 4 bytes with its zero; the other
                    // formats keep both, 8 bytes. Comparing whole strings with their zeros tells
                    // the two apart.
                    EXPECT_EQ(bytes,
                              QString(name).endsWith(".tif") ? std::string("Ann\0", 4) : std::string("Ann\0Bob\0", 8));
                }
            }
        }
    }
}

namespace {

quint32 numberIn(const QByteArray& bytes, qsizetype at, int width, bool bigEndian)
{
    // Reads up to four bytes as an unsigned number. Little-endian bytes are taken from the last to
    // the first, so 01 02 gives 0x0201 = 513. A place that lies even partly outside the bytes
    // gives 0, so callers can follow offsets read from a file without checking them first.
    quint32 value = 0;
    for (int index = 0; index < width && at >= 0 && at + width <= bytes.size(); ++index)
        value = value << 8 | uchar(bytes[at + (bigEndian ? index : width - 1 - index)]);
    return value;
}

/// The TIFF structure of a file's EXIF data: in a JPEG file's EXIF block, a PNG file's EXIF chunk, or a TIFF file.
QByteArray exifStructureOf(const QByteArray& file)
{
    // What is returned starts at the TIFF header and runs on to the end of the file. The extra
    // bytes do no harm, because offsets count from the start, and they spare finding the end of
    // the block or chunk.
    if (file.startsWith("\xFF\xD8"))
        return file.mid(file.indexOf(QByteArray("Exif\0\0", 6)) + 6);
    if (file.startsWith("\x89PNG"))
        return file.mid(file.indexOf("eXIf") + 4);
    return file;
}

/// Where the value of the entry with `tag` of the directory at `directory` lies, or its offset; -1 without one.
qsizetype entryIn(const QByteArray& tiff, qsizetype directory, int tag)
{
    const bool bigEndian = tiff.startsWith("MM");
    // An entry takes 12 bytes after the 2-byte count, with the value at byte 8. A caller finds the
    // entry's count in the 4 bytes before the returned place. A directory outside the bytes reads
    // as having no entries and so gives -1.
    for (quint32 index = 0; index < numberIn(tiff, directory, 2, bigEndian); ++index)
        if (const qsizetype entry = directory + 2 + 12 * index; int(numberIn(tiff, entry, 2, bigEndian)) == tag)
            return entry + 8;
    return -1;
}

} // namespace

TEST(PictureWriter, KeepsAMakerNoteReadableWhereItsOffsetsCountFromTheTiffHeader)
{
    // A note of the form that many cameras write: a header, a directory, and then the values it gives by their
    // offsets, counted from the start of the TIFF structure or from the note's own; some end with a TIFF header and
    // the note's place. The notes of makers whose form the metadata library reads are laid out anew by it, and must
    // read as well: Olympus and Minolta count from the TIFF structure, a Nikon note of the third kind from a TIFF
    // header of its own after its name.
    struct Kind {
        const char* name;
        QByteArray make, header;
        bool fromStructure, footer;
        qint64 origin = 0; ///< where in the note its own offsets count from
    };
    // The name part takes 10 bytes and the TIFF header after it 8. That header places the
    // directory at offset 8 from itself, byte 18 of the note, which is where the header ends. The
    // origin of 10 in the table follows from this.
    const QByteArray nikonHeader = QByteArray("Nikon\0\2\x10\0\0", 10) + "II*" + QByteArray(1, '\0') + little32(8);
    const Kind kinds[] = {{"named", "SANYO Electric Co.,Ltd.", QByteArray("SANYO\0\1\0", 8), true, false},
                          {"unnamed with its place", "Acme", {}, true, true},
                          {"counting from itself", "Acme", {}, false, false},
                          {"olympus", "OLYMPUS OPTICAL CO.,LTD", QByteArray("OLYMP\0\1\0", 8), true, false},
                          {"minolta", "Minolta Co., Ltd.", {}, true, false},
                          {"nikon", "NIKON CORPORATION", nikonHeader, false, false, 10}};
    // Two values too long for an entry's four bytes, 12 and 16 bytes, so each has to be reached by
    // an offset. Their contents are easy to recognise at the place an offset leads to.
    const QByteArray special = little32(7) + little32(8) + little32(9),
                     dump = bytesOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const auto noteAt = [&](const Kind& kind, qint64 place) {
        // `values` is where the data starts after the directory: for the Nikon note 18 + 2 + 36 +
        // 4 = 60. Its offsets count from byte 10, so `base` is -10 and the first one says 50. For
        // a note that counts from the structure, `base` is the note's place in the file.
        const qint64 values = kind.header.size() + 2 + 3 * 12 + 4, base = kind.fromStructure ? place : -kind.origin;
        // Three entries follow the header: `special` by offset, the number 2 held in the entry
        // itself and padded to four bytes, and `dump` by an offset right behind `special`. The
        // first and third break when a note moves without its offsets, while the second must
        // survive any move.
        QByteArray note = kind.header + little16(3) + little16(0x0200) + little16(TiffEntry::Long) + little32(3) +
                          little32(base + values) + little16(0x0201) + little16(TiffEntry::Short) + little32(1) +
                          little16(2) + little16(0) + little16(0x0f00) + little16(TiffEntry::Undefined) +
                          little32(dump.size()) + little32(base + values + special.size()) + little32(0) + special +
                          dump;
        return kind.footer ? note + "II*" + QByteArray(1, '\0') + little32(place) : note;
    };
    const cv::Mat photo = testPhoto({40, 20});
    const QList<TiffEntry> exposure{{33434, TiffEntry::Rational, {1, 125}}, {34855, TiffEntry::Short, {400}}};
    for (const Kind& kind : kinds) {
        const QList<TiffEntry> camera{TiffEntry::text(271, kind.make), TiffEntry::text(272, "Box 1")};
        const auto structure = [&](const QByteArray& note) {
            QList<TiffEntry> exif = exposure;
            exif.append({37500, TiffEntry::Undefined, {note.begin(), note.end()}});
            return tiffStructure(camera, exif);
        };
        // The note lies where a note of its size lies, which its offsets then count from.
        const qint64 place = structure(noteAt(kind, 0)).indexOf(noteAt(kind, 0));
        // The place changes numbers in the note but not its length, so the note built with place 0
        // showed where this one lies. The assertion below confirms it; otherwise the source itself
        // would have wrong offsets.
        const QByteArray source = structure(noteAt(kind, place));
        ASSERT_EQ(source.indexOf(noteAt(kind, place)), place);
        const QString sourcePath =
            writeFile(QString(kind.name) + ".jpg", jpegFile(photo, "Exif" + QByteArray(2, '\0') + source));
        for (const auto& [name, sixteenBit] : {std::pair("copy.jpg", false), std::pair("copy.png", false),
                                               std::pair("copy.tif", false), std::pair("copy16.tif", true)}) {
            SCOPED_TRACE(std::string(kind.name) + " as " + name);
            const QString path =
                saved(loadPhoto(sourcePath), name, {.sixteenBit = sixteenBit, .metadataSource = sourcePath});
            const QByteArray tiff = exifStructureOf(readFile(path));
            const bool bigEndian = tiff.startsWith("MM");
            // Follows the path that a reader takes: the header gives the main directory at byte 4,
            // its tag 34665 the Exif directory, and that one's tag 37500 the maker note.
            const qsizetype exif = entryIn(tiff, numberIn(tiff, 4, 4, bigEndian), 34665);
            const qsizetype entry = exif < 0 ? -1 : entryIn(tiff, numberIn(tiff, exif, 4, bigEndian), 37500);
            ASSERT_GE(entry, 0);
            const qint64 at = numberIn(tiff, entry, 4, bigEndian);
            // The note is longer than four bytes, so its entry holds an offset, `at`, and the 4
            // bytes before it hold the length.
            const QByteArray note = tiff.mid(at, numberIn(tiff, entry - 4, 4, bigEndian));
            // Read as a reader reads it, the note gives its values.
            const qint64 base = kind.fromStructure ? 0 : at + kind.origin, directory = kind.header.size();
            ASSERT_EQ(note.mid(0, directory), kind.header);
            // The note's own numbers are read as little-endian, whatever order the file around it
            // has. An offset that was not adjusted after the note moved would lead to other bytes
            // than `special`.
            EXPECT_EQ(tiff.mid(base + numberIn(note, directory + 2 + 8, 4, false), special.size()), special);
            // The second entry keeps its value inside the directory, so it must read the same
            // without any offset.
            EXPECT_EQ(numberIn(note, directory + 2 + 12 + 8, 2, false), 2u);
            EXPECT_EQ(tiff.mid(base + numberIn(note, directory + 2 + 24 + 8, 4, false), dump.size()), dump);
            if (kind.footer) {
                // The last eight bytes must name the place where the note lies now, not the one it
                // had in the source.
                EXPECT_EQ(note.right(8), "II*" + QByteArray(1, '\0') + little32(at));
            }
            // And the photo's own data is still there.
            EXPECT_EQ(metadataOf(path)->exifData()["Exif.Photo.ISOSpeedRatings"].toString(), "400");
        }
    }
}

TEST(PictureWriter, LeavesOutTheOffsetsOfAMakerNoteToWhatIsNotCopied)
{
    // Notes whose directory gives the place of a part that the library does not read, and so does not lay out again
    // with the rest of the note: a Nikon scanner's own directory, a Sigma camera's preview picture.
    const QByteArray scanDirectory =
        little16(1) + little16(1) + little16(TiffEntry::Short) + little32(1) + little32(5) + little32(0);
    // The second entry points to offset 8 + 2 + 24 + 4 = 38 from the inner header: past that
    // header, the count, two entries and the link to a next directory. That is where
    // `scanDirectory` begins.
    const QByteArray nikon = QByteArray("Nikon\0\2\x10\0\0", 10) + "II*" + QByteArray(1, '\0') + little32(8) +
                             little16(2) + little16(1) + little16(TiffEntry::Undefined) + little32(4) + "0210" +
                             little16(0x0e10) + little16(TiffEntry::Long) + little32(1) + little32(8 + 2 + 24 + 4) +
                             little32(0) + scanDirectory;
    // The serial number `123` fits into its entry. The two long numbers after it are the place and
    // size of the preview; 9999 leads past the end of the note, so in a copy it would point at
    // unrelated bytes.
    const QByteArray sigma = QByteArray("SIGMA\0\0\0\1\0", 10) + little16(3) + little16(2) + little16(TiffEntry::Text) +
                             little32(4) + "123" + QByteArray(1, '\0') + little16(0x001a) + little16(TiffEntry::Long) +
                             little32(1) + little32(9999) + little16(0x001b) + little16(TiffEntry::Long) + little32(1) +
                             little32(100) + little32(0);
    const struct {
        const char *make, *kept, *keptValue;
        QByteArray note;
        QStringList left;
    } cases[] = {{"NIKON CORPORATION", "Exif.Nikon3.Version", "48 50 49 48", nikon, {"Exif.Nikon3.ScanIFD"}},
                 {"SIGMA", "Exif.Sigma.SerialNumber", "123", sigma, {"Exif.Sigma.0x001a", "Exif.Sigma.0x001b"}}};
    for (const auto& [make, kept, keptValue, note, left] : cases) {
        const QList<TiffEntry> camera{TiffEntry::text(271, make), TiffEntry::text(272, "Box 1")};
        const QList<TiffEntry> exif{{33434, TiffEntry::Rational, {1, 125}},
                                    {37500, TiffEntry::Undefined, {note.begin(), note.end()}}};
        const QString source = writeFile(
            "note.jpg", jpegFile(testPhoto({40, 20}), "Exif" + QByteArray(2, '\0') + tiffStructure(camera, exif)));
        // Makes sure that the library finds the tag in the source. If it did not, the tag's
        // absence from the copies below would prove nothing.
        ASSERT_EQ(metadataOf(source)->exifData()[left.first().toStdString()].count(), 1) << make;
        for (const char* name : {"note.png", "note.tif"}) {
            SCOPED_TRACE(std::string(make) + " as " + name);
            const auto copy = metadataOf(saved(loadPhoto(source), name, {.metadataSource = source}));
            Exiv2::ExifData& copied = copy->exifData();
            // The rest of the note has to survive; dropping the whole note would also remove the
            // dangling offsets but fails here. The Nikon version is shown as the codes of the
            // characters `0210`.
            EXPECT_EQ(copied[kept].toString(), keptValue);
            for (const QString& key : left)
                EXPECT_TRUE(copied.findKey(Exiv2::ExifKey(key.toStdString())) == copied.end()) << qPrintable(key);
        }
    }
}

TEST(PictureWriter, APictureMadeAsItIsWrittenGivesTheSameFile)
{
    // Taller than the part that the encoder asks for at a time on any machine, so that it asks for several; the parts
    // count the rows they were asked for.
    const cv::Mat photo = testPhoto({301, 2100});
    int madeRows = 0;
    // The encoder hands over a band of the right size together with the number of its first row,
    // and the function fills it in place. Returning true says that the rows are made; false ends
    // the save.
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
            // The count starts anew for each file, as it would otherwise add up over the formats
            // and options.
            madeRows = 0;
            const QString path = scratchPath(QString("banded-") + name);
            ASSERT_TRUE(savePicture(bands, path, options));
            // The same bytes, not merely the same pixels: the way in which the rows arrive must
            // leave no trace in the file.
            EXPECT_EQ(readFile(path), expected) << name << " " << int(options.colourSpace.value_or(ColourSpace(-1)));
            // An 8-bit PNG file makes again the few rows before each band that deflate looks back into.
            const bool looksBack = QString(name).endsWith("png") && !options.sixteenBit;
            // Each of the 2100 rows has to be made at least once. JPEG and TIFF files and 16-bit
            // PNG files may not ask for a row twice, while an 8-bit PNG file may make up to a
            // tenth more, 2310 rows in all.
            EXPECT_GE(madeRows, photo.rows) << name;
            EXPECT_LE(madeRows, looksBack ? photo.rows + photo.rows / 10 : photo.rows) << name;
        }
    }

    // The last band cannot be made, which fails the save and leaves the old file.
    BandedPicture failing = bands;
    // Gives true for each band that ends before the last row and false for the one that reaches
    // row 2100. The failure thus comes late, when much of the file has been encoded.
    failing.make = [&photo](int top, const cv::Mat& band) { return top + band.rows < photo.rows; };
    for (const char* name : {"failed.jpg", "failed.tif"}) {
        for (const SaveOptions& options : {SaveOptions{}, SaveOptions{.sixteenBit = true, .metadataSource = source}}) {
            const QString path = writeFile(name, "precious");
            QString error;
            EXPECT_FALSE(savePicture(failing, path, options, &error)) << name;
            EXPECT_EQ(error, "The picture cannot be encoded") << name;
            // A picture without size or rows, and one of sixteen bits per channel, are refused
            // before anything is written. The second call also passes no error string, which a
            // caller may leave out.
            EXPECT_FALSE(savePicture(BandedPicture{}, path, options, &error));
            EXPECT_FALSE(savePicture(BandedPicture{.size = {4, 4}, .type = CV_16UC3, .make = bands.make}, path));
            EXPECT_EQ(readFile(path), "precious") << name;
        }
    }
}

TEST(PictureWriter, AFailureIsReportedAndLeavesTheOldFile)
{
    const cv::Mat photo = testPhoto({300, 200});
    // Puts a file at the path first, then expects three things of a refusal: the result false, a
    // message that is not empty, and the earlier file unchanged.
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
    // JPEG states width and height in 16 bits, so 70000 columns are more than the 65535 it can
    // express.
    expectRefused(cv::Mat(1, 70000, CV_8UC3, cv::Scalar()), "too wide.jpg");
    EXPECT_FALSE(savePicture(photo, scratchPath("a.png") + "/b.png"));

    // A limit on the size of files stands in for a full disk.
    rlimit usual{};
    // The limit holds for the whole process, so the usual one is kept and set again afterwards, or
    // later tests could not write their files.
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit goes down to 4096 bytes. The hard limit stays, because a process without
    // privileges could not raise it again.
    const rlimit tight{4096, usual.rlim_max};
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error that the writer can report. It has to be ignored before the limit
    // is lowered and restored after the limit is lifted.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    for (const char* name : {"full.png", "full.tif", "full.jpg"})
        expectRefused(photo, name);
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);
}

/// The files of every format and way of writing, each a function that writes one over `path`.
std::vector<std::pair<std::string, std::function<bool(const QString& path, QString* error)>>>
everyWrite(const cv::Mat& photo, const QString& metadataSource)
{
    // The picture is captured by value, which shares its pixels and keeps them alive, so the
    // returned functions can run after the caller's matrix is gone.
    const BandedPicture bands{.size = photo.size(), .make = [photo](int top, cv::Mat& band) {
                                  photo.rowRange(top, top + band.rows).copyTo(band);
                                  return true;
                              }};
    const struct {
        const char* ending;
        SaveOptions options;
    } kKinds[] = {
        {"jpg", {}},
        {"jpg", {.metadataSource = metadataSource}},
        {"png", {}},
        {"png", {.sixteenBit = true, .metadataSource = metadataSource}},
        {"png", {.uncompressedPng = true}},
        {"tif", {}},
        {"tif", {.tiffStrips = TiffStrips::PackBits}},
        {"tif", {.tiffStrips = TiffStrips::Deflate}},
        {"tif", {.sixteenBit = true}},
        {"tif", {.sixteenBit = true, .metadataSource = metadataSource}},
        {"tif", {.sixteenBit = true, .colourSpace = ColourSpace::AdobeRgb}},
        {"bmp", {}},
    };
    std::vector<std::pair<std::string, std::function<bool(const QString&, QString*)>>> writes;
    for (const auto& [ending, options] : kKinds) {
        // Each label starts with the three letters of the ending, which callers cut off again to
        // find the file's name. Labels can repeat, as the two packed kinds of TIFF show, so they
        // must not serve as keys or folder names.
        const std::string what = std::string(ending) + (options.sixteenBit ? " 16-bit" : "") +
                                 (options.metadataSource.isEmpty() ? "" : " with metadata") +
                                 (options.colourSpace ? " converted" : "") +
                                 (options.tiffStrips != TiffStrips::Usual || options.uncompressedPng ? " packed" : "");
        // Captures copies, since `kKinds` ends with this function. The function adds the ending
        // itself, so callers pass a path without one.
        writes.emplace_back(what + " from a picture", [=](const QString& path, QString* error) {
            return savePicture(photo, path + '.' + ending, options, error);
        });
        writes.emplace_back(what + " made as it is written", [=](const QString& path, QString* error) {
            return savePicture(bands, path + '.' + ending, options, error);
        });
    }
    // HDR files go through `saveHdr` with pixels as floats, 255 becoming 1.0, and with a
    // one-channel matrix of ones of the same size.
    writes.emplace_back("hdr", [photo](const QString& path, QString* error) {
        cv::Mat planar;
        photo.convertTo(planar, CV_32FC3, 1.0 / 255);
        return saveHdr(planar, path + ".hdr", cv::Mat(photo.size(), CV_32F, cv::Scalar(1)), error);
    });
    return writes;
}

TEST(PictureWriter, EveryFormatKeepsTheOldFileWhereverTheDiskFails)
{
    const cv::Mat photo = testPhoto({301, 200});
    const QString source = writeFile("source.jpg", jpegFile(testPhoto({30, 70}), cameraExif()));
    int index = 0;
    for (const auto& [what, write] : everyWrite(photo, source)) {
        // Each in a folder of its own, so that nothing else lies beside it.
        const QString path = scratchPath(QString("faults/%1/photo").arg(index++));
        // The ending is rebuilt from the label, because the write function adds it to the path on
        // its own and the check needs the full name of the old file.
        const QString ending = what.starts_with("hdr") ? ".hdr" : "." + QString::fromStdString(what.substr(0, 3));
        // The helper gets the complete path to watch, while the function it calls gets the path
        // without the ending.
        expectEachFailureKeepsTheOldFile(what, path + ending,
                                         [&, &write = write](QString* error) { return write(path, error); });
    }
}

TEST(PictureWriter, AFullDiskLeavesTheOldFileWholeAndSaysSo)
{
    constexpr qint64 kRoom = 4 << 20;
    const SmallFileSystem small(kRoom);
    // Where such a small file system cannot be set up, the test is skipped with the reason instead
    // of failing.
    if (small.folder().isEmpty())
        GTEST_SKIP() << small.why();
    // The disk fills near the start of each file, in the middle, or near its end.
    const cv::Mat photo = testPhoto({1200, 900});
    const QString source = writeFile("source.jpg", jpegFile(testPhoto({30, 70}), cameraExif()));
    const QByteArray old = "the old file, which must stay as it is";
    for (const auto& [what, write] : everyWrite(photo, source)) {
        const QString path = small.folder() + "/photo";
        const QString ending = what.starts_with("hdr") ? ".hdr" : "." + QString::fromStdString(what.substr(0, 3));
        QString error;
        // Written once to the ordinary scratch folder, to learn how large the complete file is;
        // the places where the disk fills are worked out from that.
        ASSERT_TRUE(write(scratchPath("whole"), &error)) << what << ": " << error.toStdString();
        const qint64 size = QFileInfo(scratchPath("whole") + ending).size();
        for (const qint64 free : {qint64(64 << 10), size / 2, size - 4096}) {
            // Leaves out amounts that the small file system cannot offer, which end at 4 MiB - 64
            // KiB = 4,128,768 bytes, and those that are not positive. An unpacked 16-bit TIFF has
            // some 6,480,000 bytes of pixels: half of it is tried, and the amount near its end is
            // skipped.
            if (free <= 0 || free >= kRoom - (64 << 10))
                continue;
            QFile::remove(path + ending);
            // The file from the round before is removed first, and room for the old file is added
            // to `free`, so that about `free` bytes remain for the new one once the old file is
            // written.
            ASSERT_TRUE(small.leaveFree(free + old.size()));
            const QString kept = path + ending;
            {
                // The inner block closes the file, so its bytes are on the disk before the save
                // starts.
                QFile file(kept);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
            }
            error.clear();
            EXPECT_FALSE(write(path, &error)) << what << ", " << free << " bytes free";
            // Comparing with an empty string makes a wrong message appear in the test's output,
            // where a plain check of `contains` would only say false.
            EXPECT_EQ(error.contains("No space left on device") ? QString() : error, QString()) << what;
            EXPECT_EQ(readFile(kept), old) << what << ", " << free << " bytes free";
            // Besides the filler, only the old file may be there. Hidden files are listed too, so
            // a temporary file left behind after the failure would show.
            EXPECT_EQ(QDir(small.folder()).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{"filler", QFileInfo(kept).fileName()}))
                << what;
        }
        // Frees the space for the next format, whose file can have another ending and would not
        // overwrite this one.
        QFile::remove(path + ending);
    }
}

TEST(PictureWriter, APictureOfAnOpenedPhotoTakesThePhotosOwnMetadataWhateverBecameOfItsFile)
{
    const cv::Mat photo = testPhoto({40, 20});
    // Another camera's photo, with the place where it was taken.
    const QString other = writeFile("other.jpg", jpegFile(testPhoto({40, 20}), cameraExif(1)));
    {
        const auto image = metadataOf(other);
        image->exifData()["Exif.Image.Make"] = "Other";
        image->exifData()["Exif.GPSInfo.GPSLatitudeRef"] = "N";
        image->writeMetadata();
    }
    // Each case does something else to the photo's file after it was opened; the checks are the
    // same for all, since the outcome must not depend on it.
    const struct {
        const char* name;
        std::function<void(const QString&)> change;
    } cases[] = {
        {"unchanged", [](const QString&) {}},
        {"replaced", [&other](const QString& path) { ASSERT_TRUE(QFile::remove(path) && QFile::copy(other, path)); }},
        {"overwritten", [&other](const QString& path) { writeFile(QFileInfo(path).fileName(), readFile(other)); }},
        {"removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
        {"cut", [](const QString& path) { ASSERT_TRUE(QFile::resize(path, 200)); }},
        {"unreadable", [](const QString& path) { ASSERT_TRUE(QFile::remove(path) && QDir().mkdir(path)); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        const QString source = writeFile(QString(name) + ".jpg", jpegFile(photo, cameraExif(6)));
        // The metadata has to be kept before the file changes. The `PictureFile` is gone after
        // this statement, so what it keeps must outlast the object for the later saves to find it
        // by the path.
        PictureFile(source).keepMetadata();
        change(source);
        for (const char* format : {".jpg", ".png", ".tif"}) {
            const auto copy = metadataOf(saved(photo, QString(name) + "-copy" + format, {.metadataSource = source}));
            Exiv2::ExifData& exif = copy->exifData();
            EXPECT_EQ(exif["Exif.Image.Make"].toString(), "Acme") << format;
            // The other photo has a GPS tag and this one has none, so finding it would show that
            // data was read from the file now at the path. `findKey` leaves the data as it is,
            // unlike `[]`.
            EXPECT_EQ(exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitudeRef")), exif.end()) << format;
            EXPECT_EQ(exif["Exif.Image.Orientation"].toString(), "1") << format;
        }
        // The case `unreadable` puts a folder at the path, which is removed here. For the other
        // cases the path is no folder and the call does nothing.
        QDir(source).removeRecursively();
    }
}

TEST(PictureWriter, APhotoOpenedBeforeTheLastOnesGivesItsMetadataOnlyFromItsOwnUnchangedFile)
{
    const cv::Mat photo = testPhoto({40, 20});
    const QString other = writeFile("other.jpg", jpegFile(testPhoto({40, 20}), cameraExif(1)));
    {
        const auto image = metadataOf(other);
        image->exifData()["Exif.Image.Make"] = "Other";
        image->writeMetadata();
    }
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "unchanged");
        const QString first = writeFile("first.jpg", jpegFile(photo, cameraExif(1)));
        PictureFile(first).keepMetadata();
        // More photos opened since than the metadata of which is kept.
        const QString later = writeFile("later.jpg", jpegFile(photo, cameraExif(1)));
        // Eighty photos push the first one's metadata out of what is kept, so the save has to go
        // back to the file. Each copy is deleted at once, as only its having been opened matters.
        for (int i = 0; i < 80; ++i) {
            const QString name = scratchPath(QString("later-%1.jpg").arg(i));
            ASSERT_TRUE(QFile::copy(later, name));
            PictureFile(name).keepMetadata();
            QFile::remove(name);
        }
        if (replaced) {
            ASSERT_TRUE(QFile::remove(first) && QFile::copy(other, first));
        }
        // From the unchanged file the metadata can be read again and must say `Acme`. If another
        // photo has taken its place, the copy must have no make at all: neither that photo's
        // `Other` nor a failed save.
        const auto copy = metadataOf(saved(photo, "copy.jpg", {.metadataSource = first}));
        Exiv2::ExifData& exif = copy->exifData();
        const auto make = exif.findKey(Exiv2::ExifKey("Exif.Image.Make"));
        if (replaced) {
            EXPECT_EQ(make, exif.end());
        } else {
            ASSERT_NE(make, exif.end());
            EXPECT_EQ(make->toString(), "Acme");
        }
        QFile::remove(first);
    }
}
