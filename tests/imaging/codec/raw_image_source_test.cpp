/*
 * Tests RAW loading through RawImageSource, which loads once and then encodes regions on request,
 * and through PictureFile, which measures, develops and finds previews. Colours are sampled at
 * fixed spots of a generated DNG file, and failures are told apart by status. The last test pins
 * the sRGB curve and the reduction to 8 bits by worked values.
 */
#include "imaging/codec/raw_image_source.h"

#include "imaging/codec/picture_file.h"
#include "imaging/codec/samples.h"
#include "support/fixtures.h"
#include "support/picture_files.h"

#include <gtest/gtest.h>

using namespace fixtures;
using namespace imaging;
using Status = RawImageSource::Status;

TEST(RawImageSource, DevelopsUprightAndBalancedAsShot)
{
    RawImageSource source;
    std::vector<int> progress;
    const QString path = writeFile("a.DNG", dngFile({128, 96}, 6));
    ASSERT_EQ(source.load(path, [&](int percent) { progress.push_back(percent); }), Status::Loaded);
    EXPECT_EQ(progress, (std::vector{10, 30, 35, 40, 60, 70, 80}));

    int width = 0, height = 0;
    source.getFullSize(width, height);
    // Turned upright the picture is 96 by 128, and the full size reported here is 8 less each way.
    EXPECT_EQ(cv::Size(width, height), cv::Size(88, 120));

    const PreviewProps region{.width = width, .height = height, .skip = 3};
    const cv::Mat image = source.encodedImage(region);
    // Every third pixel of 88 by 120: 88 / 3 is cut to 29, and 120 / 3 is 40.
    ASSERT_EQ(image.size(), cv::Size(29, 40));
    // at() takes the row first, and channels are blue, green, red, so red[2] is the red sample.
    const cv::Vec3w grey = image.at<cv::Vec3w>(35, 5), red = image.at<cv::Vec3w>(5, 25);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(grey[channel], 30450, 300) << "12000 of 65535 under the sRGB curve";
    EXPECT_GT(red[2], 3 * red[1]);

    // The same red is less saturated in the numbers of a wider space, and grey stays grey.
    source.setColorParam("Prophoto", 0);
    const cv::Mat wide = source.encodedImage(region);
    EXPECT_LT(wide.at<cv::Vec3w>(5, 25)[2], red[2] - 3000);
    EXPECT_LT(cv::norm(wide.at<cv::Vec3w>(35, 5), grey), 100);
}

TEST(RawImageSource, SaysWhyItFailed)
{
    // Declared before the source, which is given its address, so that the flag outlives it.
    std::atomic<bool> abort = false;
    RawImageSource source(&abort);
    EXPECT_EQ(source.load(scratchPath("missing.nef"), {}), Status::CannotOpen);
    EXPECT_EQ(source.load(writeFile("text.nef", "not a picture"), {}), Status::Unsupported);

    const QString path = writeFile("a.dng", dngFile({64, 64}));
    // Each report stores the flag anew, true at 40 only, so the load has to notice it before any
    // further report clears it.
    EXPECT_EQ(source.load(path, [&](int percent) { abort = percent == 40; }), Status::Aborted);
    // Starting from -1 shows that getFullSize() writes zeros after an abort rather than leaving
    // its arguments alone.
    int width = -1, height = -1;
    source.getFullSize(width, height);
    EXPECT_EQ(cv::Size(width, height), cv::Size());
}

TEST(RawFile, WithoutAPreviewStillShowsButOffersNoneToMatch)
{
    const QString path = writeFile("a.dng", dngFile({128, 96}, 6));
    EXPECT_EQ(PictureFile(path).rawSize(), cv::Size(96, 128));
    EXPECT_EQ(loadPhoto(path).size(), cv::Size(96, 128));
    EXPECT_TRUE(PictureFile(path).embeddedPreview().empty());

    const PictureFile withPreview(writeFile("b.dng", dngFile({248, 168}, 1, {60, 40})));
    EXPECT_EQ(withPreview.embeddedPreview().size(), cv::Size(60, 40));
}

TEST(RawFile, KnowsTheSizeItMeasuredWhileDeveloping)
{
    const PictureFile file(writeFile("a.dng", dngFile({128, 96}, 6)));
    const LoadedPicture developed = file.load();
    EXPECT_EQ(developed.pixels.size(), cv::Size(96, 128));
    EXPECT_EQ(file.rawSize(), cv::Size(96, 128));
    EXPECT_EQ(file.load().pixels.size(), cv::Size(96, 128)) << "developed again by the size already measured";

    QByteArray damaged = dngFile({128, 96});
    damaged.truncate(16);
    EXPECT_TRUE(PictureFile(writeFile("b.dng", damaged)).load().pixels.empty());
}

TEST(Samples, FollowTheSrgbCurve)
{
    cv::Mat samples = cv::Mat_<ushort>({0, 100, 32768, 65535});
    applySrgbCurve(samples);
    // 100 lies on the straight part of the curve near black, where it is multiplied by 12.92.
    EXPECT_EQ(std::vector<ushort>(samples), (std::vector<ushort>{0, 1292, 48192, 65535}));
    // The fraction is dropped, not rounded: 48192 / 257 is about 187.5 and gives 187.
    EXPECT_EQ(std::vector<uchar>(scaledToEightBits(samples)), (std::vector<uchar>{0, 5, 187, 255}));
}
