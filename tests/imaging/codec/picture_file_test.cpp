/*
 * Writes picture files to scratch paths, opens them through PictureFile and compares the result
 * with a reference picture or a known value. The files come from Qt, from FreeImage, from the JPEG
 * writer under test or from bytes assembled by hand, so that damage, odd headers and large
 * profiles can be placed exactly. Most tests go from a file to a load, whose options choose speed,
 * depth, size and profile conversion; others read EXIF summaries, defer the load or cut the file
 * after it was opened. Where a match could come about trivially, a test first asserts that its
 * references differ.
 */
#include "imaging/codec/picture_file.h"

#include "imaging/codec/colour_profile.h"
#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/guarded_mapping.h"
#include "imaging/codec/detail/jpeg_writer.h"
#include "imaging/codec/detail/metadata.h"
#include "imaging/codec/library_messages.h"
#include "imaging/codec/path_list.h"
#include "imaging/core/area_resize.h"
#include "imaging/core/qimage.h"
#include "support/fixtures.h"
#include "support/float_exr.h"
#include "support/picture_files.h"

#include <FreeImage.h>
#include <QColorSpace>
#include <QDir>
#include <QTransform>
#include <QtEndian>
#include <gmock/gmock.h>
#include <lcms2.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <string_view>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace fixtures;
using namespace imaging;

namespace {

// Qt takes the file format from the suffix of the name. A save that fails is recorded as a test
// failure, but the path is still returned, so the caller goes on with it.
QString savedByQt(const QImage& image, const QString& name)
{
    const QString path = scratchPath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// The size is fixed at five columns and three rows, which is why the tests read row 2, column 4:
// it is the last pixel, and a wrong row stride would show there.
QImage filled(QImage::Format format, QRgba64 colour)
{
    QImage image(5, 3, format);
    image.fill(QColor(colour));
    return image;
}

/// Writes a bitmap of one row.
template <typename Sample>
QString savedByFreeImage(FIBITMAP* bitmap, std::initializer_list<Sample> samples, const QString& name, int flags = 0)
{
    // The samples go into the pixel memory as they are, so they must be in FreeImage's own channel
    // order and no more than the row holds; nothing checks the count.
    std::ranges::copy(samples, reinterpret_cast<Sample*>(FreeImage_GetBits(bitmap)));
    const QByteArray path = scratchPath(name).toUtf8();
    EXPECT_TRUE(FreeImage_Save(FreeImage_GetFIFFromFilename(path), bitmap, path, flags));
    // The helper takes over the bitmap: callers pass a freshly allocated one and must not use or
    // unload it afterwards.
    FreeImage_Unload(bitmap);
    return path;
}

} // namespace

TEST(PictureFile, ReadsLosslessFormatsByContentWhateverTheirName)
{
    const cv::Mat photo = testPhoto({37, 21});
    for (const QString suffix : {"png", "bmp", "tif", "ppm"}) {
        // Each round overwrites one name that has a RAW suffix, a space and letters outside ASCII.
        // If the suffix chose the decoder, all four formats would go to the RAW one.
        const QString path = writeFile("照片 é.nef", readFile(savedByQt(toQImage(photo), "photo." + suffix)));
        EXPECT_EQ(maxDifference(PictureFile(path).load().pixels, photo), 0) << qPrintable(suffix);
    }
}

TEST(PictureFile, TellsRawNamesAndFormatsByNameRightFromManyThreadsAtOnce)
{
    const std::pair<const char*, bool> names[] = {{"a.pef", true},  {"b.png", false},  {"c.ORF", true},
                                                  {"d.txt", false}, {"e.jpeg", false}, {"f.raf", true}};
    // Each wrong answer adds one. The threads share the counter, so it is atomic, and assertions
    // are left to the main thread.
    std::atomic<int> wrong = 0;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&, thread] {
            for (int round = 0; round < 4000; ++round) {
                // Adding the thread's number shifts where each one starts, so that different names
                // are looked up at the same moment: in round 0, thread 3 takes the fourth name and
                // thread 7, as 7 % 6 = 1, the second.
                const auto& [name, raw] = names[(round + thread) % std::size(names)];
                wrong += imaging::hasRawSuffix(name) != raw;
            }
        });
    }
    // Destroying a jthread joins it, so the count is final when it is checked below.
    threads.clear();
    EXPECT_EQ(wrong, 0);
}

TEST(PictureFile, TurnsAJpegUprightInEveryOrientation)
{
    const QImage upright = toQImage(testPhoto({96, 64}));
    // A quarter turn anticlockwise, which makes 96 x 64 into 64 x 96. It is the base of
    // orientations 5 to 8, where the rows of the file are columns of the scene.
    const QImage left = upright.transformed(QTransform().rotate(-90));
    // Entry n - 1 is how the pixels lie in a file of orientation n. For value 6 the file holds the
    // picture turned left, and the reader has to turn it right to undo that.
    const QImage stored[] = {upright,
                             upright.mirrored(true, false),
                             upright.mirrored(true, true),
                             upright.mirrored(false, true),
                             left.mirrored(false, true),
                             left,
                             left.mirrored(true, false),
                             left.mirrored(true, true)};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const QByteArray file = jpegFile(toBgr(stored[orientation - 1]), cameraExif(orientation));
        // JPEG loses a little, so the mean difference has a limit instead of being zero. A wrong
        // turn gives other pixels, and for half of the values another size as well.
        EXPECT_LT(meanDifference(loadPhoto(writeFile("turned.jpg", file)), toBgr(upright)), 5) << orientation;
    }
}

TEST(PictureFile, StandsAPhotoOfAnInvalidOrientationUpright)
{
    // Only eight values turn a photo. The library that develops RAW files would read any other by its lowest bits.
    const cv::Mat photo = testPhoto({96, 64});
    // The preview is half the sensor's size each way, so the size of a result tells which of the
    // two pictures in the file was decoded.
    const cv::Size sensor(70, 46), preview(35, 23);
    // The same sensor data without an orientation given is the reference that the turned files
    // must match exactly.
    const cv::Mat developed = PictureFile(writeFile("upright.dng", dngFile(sensor))).load().pixels;
    ASSERT_EQ(developed.size(), sensor);
    // 0 and 9 lie just outside the valid range of 1 to 8, and 65535 is the largest value that the
    // tag's 16-bit type can hold.
    for (const int orientation : {0, 9, 255, 65535}) {
        SCOPED_TRACE(orientation);
        // Tag 274 is the orientation in TIFF and EXIF. The same entry goes into a TIFF file and
        // into the EXIF chunk of a PNG file.
        const QList<TiffEntry> turned{{274, TiffEntry::Short, {orientation}}};
        EXPECT_EQ(maxDifference(loadPhoto(writeFile("turned.tif", tiffFile(photo, turned))), photo), 0);
        EXPECT_EQ(
            maxDifference(loadPhoto(writeFile("turned.png", pngFile(photo, "eXIf", tiffStructure(turned)))), photo), 0);
        EXPECT_LT(meanDifference(loadPhoto(writeFile("turned.jpg", jpegFile(photo, cameraExif(orientation)))), photo),
                  5);
        // The sensor's directory alone, or after a preview's, both of which hold the value.
        for (const cv::Size previewSize : {cv::Size(), preview}) {
            const PictureFile raw(writeFile("turned.dng", dngFile(sensor, orientation, previewSize)));
            EXPECT_EQ(raw.rawSize(), sensor);
            EXPECT_EQ(maxDifference(raw.load().pixels, developed), 0) << previewSize;
            // A quick load returns the embedded preview when the file has one, and otherwise
            // develops the sensor's picture at its full size.
            EXPECT_EQ(raw.load({.quick = true}).pixels.size(), previewSize.empty() ? sensor : preview);
        }
    }
}

TEST(PictureFile, DecodesAJpegSmallerButKnowsItsSize)
{
    const QString path = writeFile("large.jpg", jpegFile(testPhoto({800, 400}), cameraExif(6)));
    // The stored long side of 800 can be decoded at a half, a quarter or an eighth: 400, 200 or
    // 100. The smallest that still reaches 150 is 200, so 200 x 100 is decoded and orientation 6
    // turns it into 100 x 200.
    const LoadedPicture picture = PictureFile(path).load({.longSide = 150});
    EXPECT_EQ(picture.pixels.size(), cv::Size(100, 200));
    // The reported size is that of the full picture after its turn, not of the smaller one that
    // was decoded.
    EXPECT_EQ(picture.size, cv::Size(400, 800));
}

TEST(PictureFile, DecodesAJpegAccuratelyUnlessForAPreviewOrArtwork)
{
    const detail::Bitmap bitmap = detail::toBitmap(testPhoto({300, 200}));
    // Our own reader takes the sequential file; the progressive one is left to the image library in a helper.
    for (const int flags : {JPEG_QUALITYGOOD, JPEG_QUALITYGOOD | JPEG_PROGRESSIVE}) {
        const QByteArray file = detail::encodeBitmap(bitmap.get(), FIF_JPEG, flags);
        // Decodes the same bytes through the image library directly, so the loads below can be
        // held to an exact match although JPEG is lossy.
        const auto decoded = [&file](int decoding) {
            return detail::g_FDib2Ipl(detail::g_loadFDib(file, FIF_JPEG, decoding).get());
        };
        const cv::Mat accurate = decoded(JPEG_ACCURATE), fast = decoded(JPEG_FAST);
        // The two ways of decoding must differ somewhere in this photo, or the comparisons below
        // could not tell which one was used.
        ASSERT_GT(maxDifference(accurate, fast), 0);

        const QString path = writeFile("decoded.jpg", file);
        EXPECT_EQ(maxDifference(PictureFile(path).load().pixels, accurate), 0) << flags;
        EXPECT_EQ(maxDifference(PictureFile(path).load({.quick = true}).pixels, fast), 0) << flags;
        EXPECT_EQ(maxDifference(loadTexture(path), fast), 0) << flags;
    }
}

TEST(PictureFile, KeepsSixteenBitsOnlyOfColourPicturesReadInFull)
{
    // In eight bits a sample is divided by 257: 771 gives exactly 3, while 65534 gives 254.996 and
    // 256 gives 0.996, so these two show how a fraction is treated.
    const QRgba64 colour = qRgba64(65534, 771, 256, 65535);
    for (const QString name : {"deep.png", "deep.tif"}) {
        SCOPED_TRACE(name.toStdString());
        const PictureFile rgb(savedByQt(filled(QImage::Format_RGBX64, colour), name));
        // OpenCV keeps blue first, so the triple is the reverse of the colour above, and its index
        // is row then column. The rgbAt() calls take the column first and give red first.
        EXPECT_EQ(rgb.load().pixels.at<cv::Vec3w>(2, 4), cv::Vec3w(256, 771, 65534));
        // Without an alpha channel in the file, the expected values are the rounded ones: 254.996
        // becomes 255 and 0.996 becomes 1.
        EXPECT_EQ(rgbAt(rgb.load({.eightBit = true}).pixels, 4, 2), cv::Vec3i(255, 3, 1));

        // The alpha of 9000 is far from opaque, so colours multiplied by it would be plainly
        // darker. The samples have to come back as they were stored.
        const PictureFile rgba(savedByQt(filled(QImage::Format_RGBA64, qRgba64(65534, 771, 256, 9000)), name));
        EXPECT_EQ(rgba.load().pixels.at<cv::Vec3w>(2, 4), cv::Vec3w(256, 771, 65534));
        // With an alpha channel the fractions are dropped instead: 254.996 becomes 254 and 0.996
        // becomes 0. A change in how alpha is removed can move these values by one.
        EXPECT_EQ(rgbAt(rgba.load({.eightBit = true}).pixels, 4, 2), cv::Vec3i(254, 3, 0));

        QImage grey(5, 3, QImage::Format_Grayscale16);
        // Qt pads each row to four bytes, so five samples of two bytes take 12 bytes, not 10.
        // Filling by the total size writes the padding too and spares a loop over the rows.
        std::fill_n(reinterpret_cast<quint16*>(grey.bits()), grey.sizeInBytes() / 2, 65534);
        // A deep grey picture comes out as colour of eight bits even when no option asks for it:
        // 65534 becomes 254 in each channel.
        EXPECT_EQ(maxDifference(PictureFile(savedByQt(grey, name)).load().pixels, flatPicture({5, 3}, 254, 254, 254)),
                  0);
    }
}

TEST(PictureFile, ExpandsPackedAndPalettePixelsToColour)
{
    // The masks lay out five bits of red, six of green and five of blue. 0xF800 sets just the red
    // bits and 0x001F just the blue ones, and a full five-bit 31 has to widen to 255, not to 248.
    FIBITMAP* packed = FreeImage_Allocate(2, 1, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK);
    const cv::Mat bmp = loadPhoto(savedByFreeImage<quint16>(packed, {0xF800, 0x001F}, "packed.bmp"));
    EXPECT_EQ(rgbAt(bmp, 0, 0), cv::Vec3i(255, 0, 0));
    EXPECT_EQ(rgbAt(bmp, 1, 0), cv::Vec3i(0, 0, 255));

    FIBITMAP* indexed = FreeImage_Allocate(1, 1, 8);
    // The one pixel holds index 7. A reader that took the index for a grey level would give 7, 7,
    // 7 instead of this entry's colour.
    FreeImage_GetPalette(indexed)[7] = {.rgbBlue = 30, .rgbGreen = 20, .rgbRed = 10, .rgbReserved = 0};
    EXPECT_EQ(rgbAt(loadPhoto(savedByFreeImage<quint8>(indexed, {7}, "indexed.gif")), 0, 0), cv::Vec3i(10, 20, 30));
}

TEST(PictureFile, KeepsAlphaOnlyForTextures)
{
    const QString path = savedByQt(filled(QImage::Format_ARGB32, QRgba64::fromRgba(10, 20, 30, 40)), "frame.png");
    // A texture has four channels, blue first and alpha last, with the colour not multiplied by
    // the alpha.
    EXPECT_EQ(loadTexture(path).at<cv::Vec4b>(2, 4), cv::Vec4b(30, 20, 10, 40));
    // For a photo the alpha is dropped without blending, so a colour of alpha 40 keeps its full
    // 10, 20, 30.
    EXPECT_EQ(maxDifference(loadPhoto(path), flatPicture({5, 3}, 10, 20, 30)), 0);
    // A JPEG file has no alpha, so even a texture made from it has three channels.
    EXPECT_EQ(loadTexture(writeFile("paper.jpg", jpegFile(testPhoto({8, 8})))).type(), CV_8UC3);
}

TEST(PictureFile, ConvertsEmbeddedProfilesToSrgb)
{
    const std::pair<QImage::Format, const char*> cases[] = {
        {QImage::Format_RGB888, "a.png"}, {QImage::Format_RGB888, "a.jpg"}, {QImage::Format_RGB888, "a.tif"},
        {QImage::Format_RGBX64, "b.png"}, {QImage::Format_RGBA64, "c.png"}, {QImage::Format_RGBA64, "c.tif"}};
    for (const auto& [format, name] : cases) {
        QImage image = filled(format, QRgba64::fromRgba(172, 0, 0, 255));
        // This tags the image and leaves its numbers alone: 172 now means a red of the wider
        // space, which sRGB expresses as about 201.
        image.setColorSpace(QColorSpace::AdobeRgb);
        const PictureFile file(savedByQt(image, name));

        const LoadedPicture picture = file.load();
        EXPECT_TRUE(picture.converted) << name;
        // Channel 2 is red. Sources of 64 bits a pixel load with 16 bits a channel, and dividing
        // by 257 brings their mean to the same scale of 0 to 255.
        EXPECT_NEAR(cv::mean(picture.pixels)[2] / (image.depth() == 64 ? 257 : 1), 201, 2) << name;
        // With conversion off, the stored 172 must come back, which shows that the 201 came from
        // the profile.
        EXPECT_NEAR(cv::mean(file.load({.eightBit = true, .convertProfile = false}).pixels)[2], 172, 2) << name;
    }

    // A profile in several segments, which may come in any order, is joined by their numbers.
    QImage image = filled(QImage::Format_RGB888, QRgba64::fromRgba(172, 0, 0, 255));
    image.setColorSpace(QColorSpace::AdobeRgb);
    QFile saved(savedByQt(image, "whole.jpg"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray jpeg = saved.readAll();
    // 0xFF 0xE2 starts the APP2 segment, where JPEG files carry an ICC profile.
    const qsizetype segment = jpeg.indexOf(QByteArray("\xff\xe2", 2));
    ASSERT_GT(segment, 0);
    // The length field counts its own two bytes but not the two of the marker, which are added
    // here so that the whole segment can be cut out.
    const qsizetype length = (uchar(jpeg[segment + 2]) << 8 | uchar(jpeg[segment + 3])) + 2;
    // The profile starts 18 bytes in: 2 of marker, 2 of length, 12 of tag with its closing zero, 1
    // of segment number and 1 of segment count.
    const QByteArray profile = jpeg.mid(segment + 18, length - 18), tag("ICC_PROFILE", 12);
    // Rounding up makes three parts cover the profile whatever its size: 560 bytes become 187, 187
    // and 186, since mid() stops at the end.
    const qsizetype third = profile.size() / 3 + 1;
    QByteArray reversed;
    for (int number = 3; number >= 1; --number) {
        const QByteArray part = profile.mid((number - 1) * third, third);
        // The length covers 16 bytes besides the part: 2 of its own, 12 of tag and 2 of numbering.
        // The numbers run 3, 2, 1 in the file, so joining the parts in file order would give a
        // broken profile.
        reversed += QByteArray("\xff\xe2", 2) + char((part.size() + 16) >> 8) + char((part.size() + 16) & 0xff) + tag +
                    char(number) + char(3) + part;
    }
    const LoadedPicture joined =
        PictureFile(writeFile("joined.jpg", jpeg.left(segment) + reversed + jpeg.mid(segment + length))).load();
    EXPECT_TRUE(joined.converted);
    EXPECT_NEAR(cv::mean(joined.pixels)[2], 201, 2);
}

/// The most memory that this process has taken at once since resetPeakMemory(), in MiB.
double peakMemory()
{
    // VmHWM is the kernel's high-water mark of resident memory, in kB. If the file cannot be read
    // the text is empty and the result is 0.
    QFile status("/proc/self/status");
    const QString text = status.open(QIODevice::ReadOnly) ? QString(status.readAll()) : QString();
    return text.section("VmHWM:", 1).section("kB", 0, 0).trimmed().toDouble() / 1024;
}

// Writing 5 to this file makes Linux set the high-water mark back to what is resident now. A
// failed assertion leaves just this function, and the test that called it continues.
void resetPeakMemory()
{
    QFile references("/proc/self/clear_refs");
    ASSERT_TRUE(references.open(QIODevice::WriteOnly) && references.write("5") == 1);
}

/// A profile made `extra` bytes longer by a private tag that no colour library reads.
QByteArray enlargedProfile(const QByteArray& profile, qsizetype extra)
{
    // An ICC profile is a header of 128 bytes, a tag count of four bytes, and an entry of 12 bytes
    // for each tag: signature, offset and size, big-endian.
    constexpr qsizetype kHeader = 128, kEntry = 12;
    const auto tags = qFromBigEndian<quint32>(profile.constData() + kHeader);
    QByteArray table(4, '\0');
    qToBigEndian(tags + 1, table.data());
    for (quint32 tag = 0; tag < tags; ++tag) {
        QByteArray entry = profile.mid(kHeader + 4 + tag * kEntry, kEntry);
        // The table grows by one entry, so the data of the existing tags moves 12 bytes on, and
        // each offset has to follow it.
        qToBigEndian(qFromBigEndian<quint32>(entry.constData() + 4) + quint32(kEntry), entry.data() + 4);
        table += entry;
    }
    QByteArray rest = profile.mid(kHeader + 4 + tags * kEntry);
    // Pads the existing data so that the new tag starts at a multiple of four, as ICC requires.
    // After 557 bytes, -557 & 3 gives 3 zeros, which makes 560.
    rest.append((-(kHeader + table.size() + kEntry + rest.size())) & 3, '\0');
    QByteArray added("zzzz\0\0\0\0\0\0\0\0", kEntry);
    // The offset is where the padded data ends, so it has to be worked out after the padding was
    // added.
    qToBigEndian(quint32(kHeader + table.size() + kEntry + rest.size()), added.data() + 4);
    qToBigEndian(quint32(extra), added.data() + 8);
    // The tag's data begins with its type signature and four reserved zeros, which count towards
    // `extra`; it must therefore be at least 8.
    QByteArray whole =
        profile.left(kHeader) + table + added + rest + QByteArray("data\0\0\0\0", 8) + QByteArray(extra - 8, '\x5a');
    // The first four bytes of a profile hold its total size, which is known just now, once the
    // parts are joined.
    qToBigEndian(quint32(whole.size()), whole.data());
    return whole;
}

/// An uncompressed 8-bit RGB TIFF file of one strip, with an artist and, after its pixels, a profile.
QByteArray tiffWithProfile(const cv::Mat& rgb, const QByteArray& profile)
{
    // Copies the pixels as one block, so the matrix must have no gaps between its rows, and its
    // channels must already be in the order red, green, blue.
    const QByteArray pixels(reinterpret_cast<const char*>(rgb.data), qsizetype(rgb.total() * rgb.elemSize()));
    const QByteArray artist("Ann Lee\0", 8);
    const auto place = [](QByteArray& to, quint32 value, int bytes) {
        for (int index = 0; index < bytes; ++index)
            to.append(char((value >> (8 * index)) & 0xff));
    };
    // Each part starts where the one before it ends. For 6 x 4 pixels, 72 bytes start at 8, the
    // bit depths at 80, the artist at 86 and the profile at 94; the profile's length is rounded up
    // to even, since a directory must start at an even offset.
    const quint32 pixelsAt = 8, bitsAt = pixelsAt + quint32(pixels.size()), artistAt = bitsAt + 6,
                  profileAt = artistAt + 8, directoryAt = profileAt + quint32((profile.size() + 1) & ~1);
    // Each row is a tag, a type, a count and a value or offset, in ascending order of tag as TIFF
    // requires. Three bit depths take six bytes, more than the four of the value field, so 258
    // holds an offset.
    const quint32 entries[][4] = {{256, 4, 1, quint32(rgb.cols)},
                                  {257, 4, 1, quint32(rgb.rows)},
                                  {258, 3, 3, bitsAt},
                                  {259, 3, 1, 1},
                                  {262, 3, 1, 2},
                                  {273, 4, 1, pixelsAt},
                                  {277, 3, 1, 3},
                                  {278, 4, 1, quint32(rgb.rows)},
                                  {279, 4, 1, quint32(pixels.size())},
                                  {284, 3, 1, 1},
                                  {315, 2, 8, artistAt},
                                  {34675, 7, quint32(profile.size()), profileAt}};
    QByteArray file("II*\0", 4);
    place(file, directoryAt, 4);
    file += pixels;
    for (int sample = 0; sample < 3; ++sample)
        place(file, 8, 2);
    file += artist + profile;
    file.append(profile.size() & 1, '\0');
    place(file, std::size(entries), 2);
    for (const auto& [tag, type, count, value] : entries) {
        place(file, tag, 2);
        place(file, type, 2);
        place(file, count, 4);
        // Written little-endian, a 16-bit value falls into the first two of the four bytes, which
        // is where TIFF looks for it, so short and long values need no separate handling.
        place(file, value, 4);
    }
    // A next-directory offset of zero ends the chain.
    place(file, 0, 4);
    return file;
}

// The metadata library would have held three copies of a TIFF file's profile tag, and the decoder's libraries as
// many again; the decoder's profile is read from the file, and the library's view of it has the tag emptied.
TEST(PictureFile, ReadsALargeProfileOfATiffWithItsMetadataInFewCopies)
{
    constexpr qsizetype kExtra = 6 << 20;
    const QByteArray profile = enlargedProfile(QColorSpace(QColorSpace::AdobeRgb).iccProfile(), kExtra);
    // The enlarged profile must still pass for a valid one to both readers, or the test would
    // measure how a broken profile is turned away.
    ASSERT_TRUE(isSoundProfile(profile));
    ASSERT_TRUE(QColorSpace::fromIccProfile(profile).isValid());
    const cv::Mat rgb(4, 6, CV_8UC3, cv::Scalar(172, 0, 0));
    const QString path = writeFile("profiled.tif", tiffWithProfile(rgb, profile));
    const QByteArray before = readFile(path);

    const PictureFile file(path);
    // The mark is reset after the fixture was built and the file opened, so that the copies of the
    // profile made until here do not count.
    resetPeakMemory();
    const double base = peakMemory();
    IPE::_ExifInfo summary;
    file.readExifSummary(summary);
    // The limit of 6 MiB is less than one copy of the profile, so reading the summary may not hold
    // the tag's data in memory even once.
    EXPECT_LT(peakMemory() - base, kExtra >> 20);
    EXPECT_EQ(summary.m_sArtist, "Ann Lee");

    const LoadedPicture picture = file.load();
    EXPECT_TRUE(picture.converted);
    EXPECT_NEAR(cv::mean(picture.pixels)[2], 201, 2);
    // Emptying the tag for the metadata library must not reach the file itself.
    EXPECT_EQ(readFile(path), before);
    // Without the file's descriptor, the library is given the file as it is, and its profile is not kept.
    EXPECT_EQ(detail::Metadata(before).profile(), QByteArray());
}

// A photo is converted where it lies when nothing else holds it; the samples are those of a converted copy.
namespace {

/// An sRGB profile of the older version, which gives the white point as it is and the curves as tables, as cameras
/// write it; or, with another green, a profile of another space.
QByteArray tabulatedSrgbProfile(double greenX = 0.30)
{
    std::vector<cmsUInt16Number> table(1024);
    for (std::size_t index = 0; index < table.size(); ++index) {
        const double value = double(index) / double(table.size() - 1);
        // The curve of sRGB: a straight line near black and a power above it, sampled at 1024
        // points.
        const double linear = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        table[index] = cmsUInt16Number(std::lround(linear * 65535));
    }
    cmsToneCurve* curve = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(table.size()), table.data());
    cmsToneCurve* const curves[] = {curve, curve, curve};
    const cmsCIExyY white{0.3127, 0.3290, 1};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {greenX, 0.60, 1}, {0.15, 0.06, 1}};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsSetProfileVersion(profile, 2.1);
    cmsUInt32Number size = 0;
    // The first call has no buffer and just reports the size; the second fills a buffer of that
    // size.
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    // The three channels share one curve, so it is freed once.
    cmsFreeToneCurve(curve);
    return bytes;
}

} // namespace

TEST(PictureFile, LeavesAPhotoInAnotherProfileOfSrgbAsItIs)
{
    const QByteArray ours = readProfile(ColourSpace::Srgb);
    const std::pair<QByteArray, bool> cases[] = {{QColorSpace(QColorSpace::SRgb).iccProfile(), true},
                                                 {tabulatedSrgbProfile(), true},
                                                 // A green a little off moves some colours by two levels.
                                                 {tabulatedSrgbProfile(0.302), false}};
    for (const auto& [profile, isSrgb] : cases) {
        ASSERT_FALSE(profile.isEmpty());
        // The bytes differ from the built-in profile, so a plain comparison of the two cannot be
        // what recognises it as sRGB.
        ASSERT_NE(profile, ours);
        const PictureFile file(writeFile("tagged.jpg", detail::encodeJpeg(testPhoto({64, 48}), 90, profile, 2835)));

        const LoadedPicture picture = file.load();
        const cv::Mat stored = file.load({.convertProfile = false}).pixels;
        const cv::Mat converted = convertColours(stored, profile, ours, CV_8U);
        // The flag means that the pixels are now in sRGB. It is set as well when the profile was
        // recognised and no pixel was changed.
        EXPECT_TRUE(picture.converted);
        // The match is exact in both cases: a recognised profile leaves the stored pixels, and the
        // shifted green must give just what a full conversion gives.
        EXPECT_EQ(maxDifference(picture.pixels, isSrgb ? stored : converted), 0) << isSrgb;
        EXPECT_EQ(holdsSameColours(profile, ours), isSrgb);
        if (isSrgb) {
            // Converting would have moved a sample by one level at most, which is the rounding
            // that leaving the photo alone avoids.
            EXPECT_LE(maxDifference(converted, stored), 1);
        }
    }
    EXPECT_FALSE(holdsSameColours(readProfile(ColourSpace::AdobeRgb), ours));
    EXPECT_FALSE(holdsSameColours("not a profile", ours));
}

TEST(ColourProfile, ConvertsInPlaceAsIntoACopy)
{
    const QByteArray srgb = readProfile(ColourSpace::Srgb), adobe = readProfile(ColourSpace::AdobeRgb),
                     proPhoto = readProfile(ColourSpace::ProPhoto);
    cv::Mat deep;
    // Multiplying by 257 spreads 0 to 255 over the full range of 16 bits: 255 x 257 = 65535.
    testPhoto({301, 97}).convertTo(deep, CV_16U, 257);
    for (const cv::Mat& photo : {testPhoto({301, 97}), deep}) {
        for (const auto& [from, to] : {std::pair(adobe, srgb), std::pair(srgb, proPhoto)}) {
            const cv::Mat copy = convertColours(photo, from, to, photo.depth());
            // Copying a cv::Mat shares its pixels, so without clone() the conversion would change
            // the reference too.
            cv::Mat inPlace = photo.clone();
            ASSERT_TRUE(convertColoursInPlace(inPlace, from, to));
            // The conversion must change something, or the equality below would hold for a
            // function that did nothing.
            EXPECT_GT(maxDifference(copy, photo), 0);
            EXPECT_EQ(maxDifference(inPlace, copy), 0);
        }
        cv::Mat untouched = photo.clone();
        // A profile that cannot be read is reported by the result, and the pixels must not be half
        // converted by then.
        EXPECT_FALSE(convertColoursInPlace(untouched, "not a profile", srgb));
        EXPECT_EQ(maxDifference(untouched, photo), 0);
    }
}

TEST(PictureFile, MakesFloatPicturesFiniteColour)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity(), kNan = std::numeric_limits<float>::quiet_NaN();
    // Two pixels in the order red, green, blue. EXR_FLOAT keeps 32 bits a sample; FreeImage would
    // otherwise store halves.
    const PictureFile wild(savedByFreeImage<float>(FreeImage_AllocateT(FIT_RGBF, 2, 1),
                                                   {kNan, -1, kInfinity, 8, 0.5, -kInfinity}, "wild.exr", EXR_FLOAT));
    const cv::Mat pixels = wild.load().pixels;
    ASSERT_EQ(pixels.type(), CV_32FC3);
    // Blue comes first here. NaN, -1 and negative infinity become 0, and positive infinity becomes
    // 8, the largest finite sample of the picture.
    EXPECT_EQ(pixels.at<cv::Vec3f>(0), cv::Vec3f(8, 0, 0));
    EXPECT_EQ(pixels.at<cv::Vec3f>(1), cv::Vec3f(0, 0.5, 8));

    const cv::Vec3i mapped = rgbAt(wild.load({.eightBit = true}).pixels, 1, 0);
    // After mapping to eight bits the red of 8 must still be brighter than the green of 0.5, which
    // a plain clip at 1 followed by a wrong scale could lose.
    EXPECT_GT(mapped[0], mapped[1]);

    const PictureFile grey(savedByFreeImage<float>(FreeImage_AllocateT(FIT_FLOAT, 1, 1), {3}, "grey.exr", EXR_FLOAT));
    EXPECT_EQ(grey.load().pixels.at<cv::Vec3f>(0), cv::Vec3f(3, 3, 3));
}

TEST(PictureFile, ReducesAFloatPictureShownSmallBeforeMappingItsTones)
{
    const QString path = scratchPath("reduced.exr");
    // The rectangle covers columns 300 to 399 and rows 0 to 99, and is the brighter part. Reduced
    // to a quarter it lies at columns 75 to 99 and rows 0 to 24.
    ASSERT_TRUE(writeFloatExr(path, {400, 200}, {300, 0, 100, 100}));
    const PictureFile file(path);
    const LoadedPicture thumbnail = file.load({.eightBit = true, .longSide = 100});
    ASSERT_EQ(thumbnail.pixels.size(), cv::Size(100, 50));
    EXPECT_EQ(thumbnail.pixels.type(), CV_8UC3);
    EXPECT_EQ(thumbnail.size, cv::Size(400, 200));
    // Column 90, row 10 lies in the bright part and column 10, row 40 outside it; the contrast has
    // to survive both the reduction and the tone mapping.
    EXPECT_GT(rgbAt(thumbnail.pixels, 90, 10)[1], rgbAt(thumbnail.pixels, 10, 40)[1] + 100);
    EXPECT_EQ(rgbAt(thumbnail.pixels, 10, 10), rgbAt(thumbnail.pixels, 60, 40));

    // A limit above the picture's long side of 400 does not enlarge it, and without eightBit the
    // samples stay linear floats.
    const LoadedPicture whole = file.load({.longSide = 500});
    EXPECT_EQ(whole.pixels.size(), cv::Size(400, 200));
    EXPECT_EQ(whole.pixels.at<cv::Vec3f>(0, 399), cv::Vec3f::all(4));
}

/// The most decoder helpers that this process ran at once while `work` ran.
int mostHelpersDuring(const std::function<void()>& work)
{
    // The work runs on the calling thread while another polls /proc. It has to outlast several
    // polls of 5 ms, because a helper that comes and goes between two of them is not counted.
    std::atomic<bool> done = false;
    int most = 0;
    std::thread watching([&] {
        const QByteArray parent = QByteArray::number(getpid());
        while (!done) {
            int helpers = 0;
            for (const QString& process : QDir("/proc").entryList(QDir::Dirs)) {
                // Directories that are not processes have no such file, and a process may end
                // between the listing and the reading. Both give empty text and count as nothing.
                QFile status("/proc/" + process + "/status");
                const QByteArray text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
                // The line end after the number keeps parent 12 from matching 123. Linux cuts a
                // process name to 15 characters, exactly the length of this one, so a longer name
                // would never be found here.
                helpers += text.contains("velmora-decoder") && text.contains("PPid:\t" + parent + "\n");
            }
            most = std::max(most, helpers);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    work();
    // The watcher loops until this is set, so it must come before join().
    done = true;
    watching.join();
    return most;
}

// A thumbnail and the photo of one large file took the memory of two decodings side by side.
TEST(PictureFile, DecodesOneFileInOneHelperAtATime)
{
    for (const char* name : {"first.exr", "second.exr"})
        ASSERT_TRUE(writeFloatExr(scratchPath(name), {3000, 2000}, {0, 0, 10, 10}));
    const auto loadTogether = [](const QString& first, const QString& second) {
        return mostHelpersDuring([&] {
            // Each thread makes its own PictureFile, so taking turns has to depend on the file and
            // not on a shared object.
            std::thread other([&] { EXPECT_EQ(PictureFile(first).load().pixels.size(), cv::Size(3000, 2000)); });
            EXPECT_EQ(PictureFile(second).load().pixels.size(), cv::Size(3000, 2000));
            other.join();
        });
    };
    EXPECT_EQ(loadTogether(scratchPath("first.exr"), scratchPath("first.exr")), 1);
    // Expecting exactly 2 keeps a single global lock from passing: different files have to be
    // decoded side by side.
    EXPECT_EQ(loadTogether(scratchPath("first.exr"), scratchPath("second.exr")), 2);
}

TEST(PictureFile, RefusesWhatIsNotAPictureOrClaimsAnAbsurdSize)
{
    using enum TiffEntry::Type;
    // Claims 200000 x 200000 grey pixels, 40 GB when decoded, with a strip of four bytes behind
    // it.
    const QList<TiffEntry> giant{{256, Long, {200000}}, {257, Long, {200000}}, {258, Short, {8}},
                                 {262, Short, {1}},     {273, Long, {8}},      {279, Long, {4}}};
    // Besides damaged files there are an empty path, a missing file, a directory and a device that
    // never ends, so a reader that waited for the end of the file would hang here.
    const QString paths[] = {
        "",
        scratchPath("missing.jpg"),
        QDir::homePath(),
        "/dev/zero",
        writeFile("empty.png", ""),
        writeFile("text.jpg", "not a picture"),
        writeFile("text.tif", "not a picture"),
        writeFile("text.cr2", "not a picture"),
        writeFile("giant.hdr", radianceFile().replace("-Y 2 +X 4", "-Y 520027906 +X 1")),
        writeFile("giant.tif", tiffStructure(giant, {}, false, "abcd")),
        writeFile("giant.gif",
                  QByteArray::fromHex("474946383961 0100 0100 000000 21fe014100 2c00000000ffffffff00 0200 3b")),
    };
    // Everything written to the standard error stream from here on is collected, to show that
    // refusing a file prints nothing.
    testing::internal::CaptureStderr();
    for (const QString& path : paths)
        EXPECT_TRUE(PictureFile(path).load().pixels.empty()) << qPrintable(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The directory claims 65535 entries of 12 bytes, some 786 kB, but 24 bytes follow it. Bad
// metadata must cost the photo nothing but its metadata.
TEST(PictureFile, OpensAJpegWhoseExifIsDamaged)
{
    // The main directory follows the header, and claims far more entries than the block holds.
    const QByteArray exif = QByteArray("Exif\0\0II*\0\x08\0\0\0\xFF\xFF", 16) + QByteArray(24, '\1');
    EXPECT_EQ(loadPhoto(writeFile("a.jpg", jpegFile(testPhoto({16, 8}), exif))).size(), cv::Size(16, 8));
}

TEST(PictureFile, PassesOnTheLibrarysMessagesUntilToldToStop)
{
    const QByteArray whole = jpegFile(testPhoto({200, 200}));
    // Half a file still decodes to a picture, but the decoder complains, which gives the handler
    // something to receive.
    const QString path = writeFile("cut.jpg", whole.left(whole.size() / 2));
    QStringList formats;
    setLibraryMessageHandler([&](const QString& format, const QString&) { formats << format; });
    EXPECT_FALSE(loadPhoto(path).empty());
    // The handler refers to a local list, so it has to be removed before the test ends. The second
    // load would otherwise add another entry, which the comparison below would show.
    setLibraryMessageHandler({});
    loadPhoto(path);
    EXPECT_EQ(formats, QStringList{"JPEG"});
}

TEST(ExifSummary, ShowsTheCameraDataAndKeepsWhatAFileLacks)
{
    IPE::_ExifInfo info;
    PictureFile(writeFile("a.jpg", jpegFile(testPhoto({8, 8}), cameraExif()))).readExifSummary(info);
    // The same summary is passed again with a file that has no EXIF data; what the first file
    // filled in has to stay.
    PictureFile(writeFile("bare.jpg", jpegFile(testPhoto({8, 8})))).readExifSummary(info);
    EXPECT_THAT(
        (QStringList{info.m_sISOSpeed, info.m_sExposureTime, info.m_sFNumber, info.m_sFocalLength, info.m_sMakeModel,
                     info.m_sDateTime, info.m_sArtist}),
        testing::ElementsAre("200", "1/200 sec", "F2.8", "50.0 mm", "Acme,Box 1", "2020:01:02 03:04:05", "Zoe"));

    const QByteArray makeOnly = QByteArray("Exif\0\0", 6) + tiffStructure({TiffEntry::text(271, "Other")});
    PictureFile(writeFile("b.jpg", jpegFile(testPhoto({8, 8}), makeOnly))).readExifSummary(info);
    // The make and model are written together, so a file with just a make replaces both, and
    // nothing of the earlier model is left after the comma.
    EXPECT_EQ(info.m_sMakeModel, "Other,");
}

TEST(ExifSummary, WritesExposureTimesReadably)
{
    // Each time is a numerator and a denominator. 10/2000 is reduced to 1/200; 16667/1000000 is no
    // whole fraction of a second and is cut, not rounded, to 0.0166; a zero denominator gives an
    // empty text.
    const std::pair<QList<qint64>, QString> cases[] = {{{10, 2000}, "1/200 sec"},
                                                       {{30, 1}, "30 sec"},
                                                       {{16667, 1000000}, "0.0166 sec"},
                                                       {{1, 16000}, "1/16000 sec"},
                                                       {{1, 0}, ""}};
    for (const auto& [time, text] : cases) {
        IPE::_ExifInfo info;
        PictureFile(writeFile("a.jpg", jpegFile(testPhoto({8, 8}), cameraExif(1, false, time)))).readExifSummary(info);
        EXPECT_EQ(info.m_sExposureTime, text);
    }
}

TEST(PathList, KeepsTogetherWhatNamesAnExistingFile)
{
    // The odd name has the separator both in its folder and in its file name, so it falls into
    // three pieces that name a file only when joined again.
    const QString plain = writeFile("plain.jpg", "x"), odd = writeFile("a;b/c;d.jpg", "x");
    EXPECT_EQ(splitPathList(odd + ';' + plain + ';' + odd), (QStringList{odd, plain, odd}));
    // Pieces that name no file stay apart, and a separator at the end leaves an empty last entry.
    EXPECT_EQ(splitPathList("no;such;"), (QStringList{"no", "such", ""}));
    EXPECT_EQ(splitPathList(""), QStringList{""});
}

TEST(PictureFile, DecodesTheFileItOpenedAndNeverHoldsItWhole)
{
    // A small photo padded, without taking room on disk, to gigabytes that the editor read whole and copied for the
    // helper before.
    const cv::Mat photo = testPhoto({128, 85});
    QImage image = toQImage(photo);
    const QString padded = savedByQt(image, "padded.png");
    QFile file(padded);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(qint64(3) << 30));
    file.close();

    // ru_maxrss is the highest value of the whole process so far and never falls, so what is
    // measured is how far this load raises it above the tests before it.
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const PictureFile opened(padded);
    // The file at the path is replaced after it was opened: what is decoded is what was opened and checked.
    image.fill(Qt::black);
    // The format is named because the suffix .new tells Qt none. The rename puts a new file at the
    // path, while the opened one lives on through what still refers to it.
    ASSERT_TRUE(image.save(padded + ".new", "png") &&
                std::rename(qPrintable(padded + ".new"), qPrintable(padded)) == 0);
    const cv::Mat pixels = opened.load({.eightBit = true}).pixels;
    getrusage(RUSAGE_SELF, &after);
    ASSERT_EQ(pixels.size(), photo.size());
    EXPECT_EQ(cv::norm(pixels, photo, cv::NORM_INF), 0);
    // 256 << 10 kB are 256 MiB, against a file of 3 GiB.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 256 << 10); // in kilobytes
}

TEST(PictureFile, RefusesAFileShortenedWhileItIsOpen)
{
    // Another program cuts the file that is mapped. Our own readers then meet pages that are gone, which used to end
    // the process, and a helper decodes less than was checked.
    cv::Mat noise(600, 800, CV_8UC3);
    // Noise hardly compresses, so the JPEG file spans many pages and the cut leaves whole pages of
    // it missing.
    cv::randu(noise, 0, 256);
    const QByteArray jpeg = jpegFile(noise, cameraExif());
    const QByteArray png = readFile(savedByQt(toQImage(testPhoto({128, 85})), "whole.png"));
    struct Case {
        const char* name;
        QByteArray file;
        qint64 kept;
        bool readsMetadataFirst;
    };
    // The first cut falls inside a page: the rest of that page reads as zeros, and touching the
    // pages after it raises SIGBUS. The last one removes just padding and leaves the PNG picture
    // whole, and is refused all the same, because the file is no longer the one that was checked.
    for (const Case& test : {Case{"cut.jpg", jpeg, 3 * 4096 + 100, false}, Case{"emptied.jpg", jpeg, 0, true},
                             Case{"cut padding.png", png + QByteArray(1 << 20, 0), png.size() + 4096, false}}) {
        const QString path = writeFile(test.name, test.file);
        const PictureFile opened(path);
        ASSERT_TRUE(opened.isOpen());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(test.kept));
        IPE::_ExifInfo info;
        // Meets the missing pages through the metadata first, so that the load after it starts
        // from a mapping already known to be damaged.
        if (test.readsMetadataFirst)
            opened.readExifSummary(info);
        const LoadedPicture picture = opened.load();
        opened.readExifSummary(info);
        EXPECT_TRUE(picture.pixels.empty() && !picture.needsToneMapping) << test.name;
        // The first file still has its EXIF block after the cut, yet nothing of it may be
        // reported.
        EXPECT_EQ(info.m_sMakeModel, "") << test.name;
    }
}

namespace {

/// Where the test below reads a page of a file that it mapped without a guard.
const volatile char* g_unguardedRead = nullptr;

} // namespace

TEST(GuardedMapping, LeavesOtherBusErrorsToTheHandlerBefore)
{
    // In a process of its own, so that the handler installed first is the test's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const QString path = writeFile("cut.bin", QByteArray(qsizetype(3 * page), 'x'));
    const auto readAfterCut = [&path, page] {
        struct sigaction before {
        };
        // The exit code tells what was hit: 3 for the address that the test chose, 4 for another.
        // _exit() may be called from a signal handler, unlike exit().
        before.sa_sigaction = [](int, siginfo_t* info, void*) { _exit(info->si_addr == g_unguardedRead ? 3 : 4); };
        before.sa_flags = SA_SIGINFO;
        // Must come before the guarded mapping is made, so that this is the handler found in place
        // when the guard sets up its own.
        sigaction(SIGBUS, &before, nullptr);

        const int descriptor = open(qPrintable(path), O_RDONLY | O_CLOEXEC);
        const detail::GuardedMapping guarded(descriptor, 3 * page);
        const auto* unguarded =
            static_cast<const volatile char*>(mmap(nullptr, 3 * page, PROT_READ, MAP_PRIVATE, descriptor, 0));
        // The conditions run from left to right: the page is read while the file is whole, the
        // mapping is undamaged, and then the file is emptied.
        if (guarded.data()[2 * page] != 'x' || guarded.isDamaged() || truncate(qPrintable(path), 0) != 0)
            _exit(1);
        // Lost pages read as zeros. The flag is asked for last because the reads are what set it.
        if (guarded.data()[2 * page] != 0 || guarded.data()[0] != 0 || !guarded.isDamaged())
            _exit(2);
        // The address is stored before it is read, since the handler compares the fault with it.
        // The pointer is volatile so that the unused read is really made.
        g_unguardedRead = unguarded + 2 * page;
        (void)*g_unguardedRead;
        // Reached when the read raised no signal, which fails the test, as 3 is the one code it
        // accepts.
        _exit(0);
    };
    EXPECT_EXIT(readAfterCut(), testing::ExitedWithCode(3), "");
}

namespace {

/// The rows of a picture read from its file in bands of `rows`, the last one short.
cv::Mat readInBands(const DeferredPicture& picture, int rows)
{
    const BandedPicture bands = picture.bands();
    cv::Mat whole(picture.size(), picture.type());
    for (int top = 0; top < whole.rows; top += rows) {
        // Cut to what is left: 1001 rows in bands of 32 give 31 full bands and one of 9.
        cv::Mat band(std::min(rows, whole.rows - top), whole.cols, whole.type());
        // An empty result stands for a refused band, so callers can tell it from rows that were
        // read wrongly.
        if (!bands.make(top, band))
            return {};
        band.copyTo(whole.rowRange(top, top + band.rows));
    }
    return whole;
}

} // namespace

// A photo left in its file gives, band by band, exactly what a load gives of it, and the reduced copy made on the way
// is the one that the whole picture gives; what would come out otherwise is loaded.
TEST(PictureFile, LeftInItsFileGivesWhatALoadGives)
{
    // Of an odd height, so that no band divides it.
    const cv::Mat photo = testPhoto({640, 1001});
    const QByteArray adobe = readProfile(ColourSpace::AdobeRgb);
    const struct {
        const char* name;
        QByteArray file;
        bool isLeft;
    } cases[] = {
        {"plain", detail::encodeJpeg(photo, 92, {}, 2835), true},
        {"converted", detail::encodeJpeg(photo, 92, adobe, 2835), true},
        {"sRGB of another maker", detail::encodeJpeg(photo, 92, QColorSpace(QColorSpace::SRgb).iccProfile(), 2835),
         true},
        // The turn needs the whole picture.
        {"turned", jpegFile(photo, cameraExif(6)), false},
        {"cut off", detail::encodeJpeg(photo, 92, {}, 2835).chopped(5000), false},
        {"small", detail::encodeJpeg(testPhoto({200, 120}), 92, {}, 2835), false},
    };
    // A height of 340 with the width in proportion, rounded down: 640 x 1001 gives 217 x 340.
    const auto twinSize = [](cv::Size size) { return cv::Size(size.width * 340 / size.height, 340); };
    for (const auto& [name, bytes, isLeft] : cases) {
        const auto file = std::make_shared<const PictureFile>(writeFile("left.jpg", bytes));
        const std::optional<DeferredLoad> left = PictureFile::loadDeferred(file, {}, twinSize);
        ASSERT_EQ(left.has_value(), isLeft) << name;
        if (!left)
            continue;
        // Loaded from a second file in the ordinary way, so the reference owes nothing to the
        // deferred picture.
        const cv::Mat loaded = PictureFile(writeFile("loaded.jpg", bytes)).load().pixels;
        ASSERT_EQ(left->picture->size(), loaded.size()) << name;
        cv::Mat reduced;
        resizeByArea(loaded, reduced, twinSize(loaded.size()));
        EXPECT_EQ(maxDifference(left->reduced, reduced), 0) << name;
        // The first reading lets its band files go, and the second cuts the file again.
        for (const int rows : {32, 77})
            EXPECT_EQ(maxDifference(readInBands(*left->picture, rows), loaded), 0) << name << rows;
        EXPECT_EQ(maxDifference(left->picture->whole(), loaded), 0) << name;
    }
}

// Rows asked for after another program shortened the file are refused, not made up.
TEST(PictureFile, LeftInItsFileRefusesRowsOnceTheFileIsShortened)
{
    const QString path = writeFile("shortened.jpg", detail::encodeJpeg(testPhoto({640, 480}), 92, {}, 2835));
    const auto file = std::make_shared<const PictureFile>(path);
    const std::optional<DeferredLoad> left =
        PictureFile::loadDeferred(file, {}, [](cv::Size) { return cv::Size(300, 225); });
    ASSERT_TRUE(left);
    // The cut comes after the deferred load has succeeded, so the rows below have to be fetched
    // from a file that no longer holds them.
    ASSERT_TRUE(QFile::resize(path, 1000));
    EXPECT_TRUE(readInBands(*left->picture, 32).empty());
    EXPECT_TRUE(left->picture->whole().empty());
}

namespace {

/// The file with `stray` bytes before its first marker of `code`, as the photos of some cameras have them.
QByteArray withStrayBytes(const QByteArray& file, uchar code, const QByteArray& stray)
{
    // Walks from marker to marker, starting behind the two bytes that open the file. The length
    // does not count the marker, so a segment of length 16 at 2 leads to 20. It holds up to the
    // scan, whose data has no length; the codes used here come before it.
    for (qsizetype at = 2; at + 4 <= file.size(); at += 2 + qFromBigEndian<quint16>(file.constData() + at + 2))
        if (uchar(file[at + 1]) == code)
            return file.left(at) + stray + file.mid(at);
    ADD_FAILURE() << "no marker " << int(code);
    return file;
}

/// The decoder's reading of a JPEG file with its defaults, through the image library, in blue, green and red; empty
/// when it fails.
cv::Mat decodersReading(const QByteArray& file)
{
    const detail::Bitmap bitmap = detail::g_loadFDib(file, FIF_JPEG, JPEG_ACCURATE);
    return bitmap ? detail::g_FDib2Ipl(bitmap.get()) : cv::Mat();
}

} // namespace

// The decoder passes over stray bytes before a marker with a warning: such a photo opens as it decodes it, as a
// thumbnail, on the canvas and in full, just as the photo without them does. What it calls an error stays refused.
TEST(PictureFile, OpensAJpegWithStrayBytesBeforeAMarkerAsTheDecoderReadsIt)
{
    const cv::Mat photo = testPhoto({640, 1001});
    cv::Mat grey;
    cv::extractChannel(photo, grey, 1);
    // The rows are passed as packed, which holds for the matrix that extractChannel() has just
    // made. FreeImage takes the first row as the bottom one, which does no harm, as decodings of
    // the same file are compared.
    const detail::Bitmap greyBitmap(
        FreeImage_ConvertFromRawBitsEx(true, grey.data, FIT_BITMAP, grey.cols, grey.rows, grey.cols, 8, 0, 0, 0));
    const QByteArray sequential = detail::encodeJpeg(photo, 92, {}, 2835);
    const struct {
        const char* name;
        QByteArray file;
    } sources[] = {
        {"sequential", sequential},
        {"progressive", detail::encodeBitmap(detail::toBitmap(photo).get(), FIF_JPEG, JPEG_PROGRESSIVE)},
        {"grey", detail::encodeBitmap(greyBitmap.get(), FIF_JPEG, JPEG_DEFAULT)},
    };
    const struct {
        uchar code;
        QByteArray bytes;
    } strays[] = {
        {0xDB, QByteArray("\x01\x02", 2)},
        {0xC0, QByteArray(14, '\x33')},
        {0xC2, QByteArray(14, '\x33')},
        {0xC4, QByteArray("\x05\xFF\x00\x07\x09", 5)}, // a 0xFF followed by a zero is passed over too
    };
    const LoadOptions thumbnail{.quick = true, .eightBit = true, .longSide = 150}, canvas{.fitSide = 300};
    for (const auto& [name, source] : sources) {
        const QString clean = writeFile("clean.jpg", source);
        for (const auto& [code, bytes] : strays) {
            const bool isProgressive = std::string_view(name) == "progressive";
            // A progressive file has no 0xC0 frame and the others have no 0xC2 one; looking for a
            // missing marker would be recorded as a failure.
            if ((code == 0xC0 && isProgressive) || (code == 0xC2 && !isProgressive))
                continue;
            SCOPED_TRACE(testing::Message() << name << " " << int(code));
            const QByteArray file = withStrayBytes(source, code, bytes);
            const cv::Mat decoded = decodersReading(file);
            ASSERT_EQ(decoded.size(), photo.size());
            const QString path = writeFile("stray.jpg", file);
            EXPECT_EQ(maxDifference(PictureFile(path).load().pixels, decoded), 0);
            for (const LoadOptions& options : {thumbnail, canvas}) {
                const cv::Mat opened = PictureFile(path).load(options).pixels;
                ASSERT_FALSE(opened.empty());
                // Reduced loads are compared with the same load of the file without stray bytes,
                // so both go through the same scaling and rounding.
                EXPECT_EQ(maxDifference(opened, PictureFile(clean).load(options).pixels), 0);
            }
            const std::optional<DeferredLoad> left = PictureFile::loadDeferred(
                std::make_shared<const PictureFile>(path), {}, [](cv::Size) { return cv::Size(200, 313); });
            // Of the three sources, just the sequential colour one can be left in its file; the
            // progressive and the grey one are loaded whole.
            ASSERT_EQ(left.has_value(), source == sequential);
            if (left) {
                EXPECT_EQ(maxDifference(readInBands(*left->picture, 64), decoded), 0);
            }
            // Cut short, it opens with its missing rows grey, as before.
            const cv::Mat cut = PictureFile(writeFile("stray cut.jpg", file.left(file.size() / 2))).load().pixels;
            EXPECT_EQ(maxDifference(cut, decodersReading(file.left(file.size() / 2))), 0);
        }
    }
    // Stray bytes before the start of the picture, or a frame of a precision that the decoder does not know, are its
    // errors, stray bytes or not.
    QByteArray unknownPrecision = withStrayBytes(sequential, 0xC0, QByteArray(3, '\x44'));
    // The precision is the fifth byte from the marker, after two bytes of marker and two of
    // length; 7 replaces the usual 8.
    unknownPrecision[unknownPrecision.indexOf("\xFF\xC0") + 4] = 7;
    for (const QByteArray& broken : {QByteArray("\x01\x02", 2) + sequential, unknownPrecision}) {
        // Makes sure that the decoder itself refuses both files, so that the refusals below agree
        // with it.
        ASSERT_TRUE(decodersReading(broken).empty());
        const QString path = writeFile("broken.jpg", broken);
        EXPECT_TRUE(PictureFile(path).load().pixels.empty());
        EXPECT_TRUE(PictureFile(path).load(thumbnail).pixels.empty());
        EXPECT_FALSE(PictureFile::loadDeferred(std::make_shared<const PictureFile>(path), {},
                                               [](cv::Size) { return cv::Size(200, 313); }));
    }
}
