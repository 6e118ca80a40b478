#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/jpeg_reader.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging::detail;

namespace {

QByteArray jpegOf(const cv::Mat& picture, int flags, const QByteArray& profile = {})
{
    const Bitmap bitmap = toBitmap(picture);
    if (!profile.isEmpty())
        FreeImage_CreateICCProfile(bitmap.get(), const_cast<char*>(profile.data()), long(profile.size()));
    return encodeBitmap(bitmap.get(), FIF_JPEG, flags);
}

/// What FreeImage makes of the file, read as the codec reads JPEG files.
cv::Mat libraryReading(const QByteArray& file, int longSide)
{
    const Bitmap bitmap = g_loadFDib(file, FIF_JPEG, JPEG_FAST | longSide << 16);
    return bitmap ? g_FDib2Ipl(bitmap.get()) : cv::Mat();
}

} // namespace

TEST(JpegReader, GivesTheLibrarysPixelsForEverySamplingAndReduction)
{
    struct Case {
        cv::Size size;
        int flags;
    };
    const Case cases[] = {
        {{301, 203}, JPEG_QUALITYSUPERB},
        {{203, 301}, JPEG_QUALITYNORMAL | JPEG_SUBSAMPLING_422},
        {{97, 150}, JPEG_QUALITYGOOD | JPEG_SUBSAMPLING_444},
        {{640, 17}, JPEG_QUALITYGOOD | JPEG_PROGRESSIVE},
        {{5, 7}, JPEG_QUALITYSUPERB},
    };
    for (const Case& each : cases) {
        const QByteArray file = jpegOf(fixtures::testPhoto(each.size), each.flags);
        const int longer = std::max(each.size.width, each.size.height);
        for (const int longSide :
             {0, 1, longer / 8, longer / 8 + 1, longer / 4 + 1, longer / 2, longer / 2 + 1, longer}) {
            const std::optional<JpegPicture> read = readJpeg(file, longSide, nullptr);
            ASSERT_TRUE(read) << each.size << " " << longSide;
            EXPECT_EQ(fixtures::maxDifference(read->pixels, libraryReading(file, longSide)), 0)
                << each.size << " flags " << each.flags << " side " << longSide;
        }
    }
}

TEST(JpegReader, KeepsTheProfileAndLeavesWhatItDoesNotReadToTheLibrary)
{
    const cv::Mat photo = fixtures::testPhoto({64, 48});
    QByteArray profile(3000, '\0');
    for (int index = 0; index < profile.size(); ++index)
        profile[index] = char(index * 7);
    const std::optional<JpegPicture> tagged = readJpeg(jpegOf(photo, JPEG_DEFAULT, profile), 0, nullptr);
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->profile, profile);

    cv::Mat grey;
    cv::extractChannel(photo, grey, 1);
    const Bitmap greyBitmap(
        FreeImage_ConvertFromRawBitsEx(true, grey.data, FIT_BITMAP, grey.cols, grey.rows, grey.cols, 8, 0, 0, 0));
    EXPECT_FALSE(readJpeg(encodeBitmap(greyBitmap.get(), FIF_JPEG, JPEG_DEFAULT), 0, nullptr));
    EXPECT_FALSE(readJpeg("not a picture at all", 0, nullptr));
    EXPECT_FALSE(readJpeg({}, 0, nullptr));

    const std::atomic<bool> aborted = true;
    const std::optional<JpegPicture> stopped = readJpeg(jpegOf(photo, JPEG_DEFAULT), 0, &aborted);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stopped->pixels.empty());
}

TEST(JpegReader, ReadsACutShortFileAsTheLibraryDoes)
{
    const QByteArray file = jpegOf(fixtures::testPhoto({300, 200}), JPEG_QUALITYGOOD);
    for (const qsizetype kept : {file.size() / 2, file.size() - 2}) {
        const QByteArray cut = file.left(kept);
        const std::optional<JpegPicture> read = readJpeg(cut, 0, nullptr);
        ASSERT_TRUE(read) << kept;
        EXPECT_EQ(fixtures::maxDifference(read->pixels, libraryReading(cut, 0)), 0) << kept;
    }
}
