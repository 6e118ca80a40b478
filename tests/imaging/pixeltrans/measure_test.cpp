/*
 * Covers what is measured from a picture: histograms, the drawing made of them, the estimated
 * light and the bright range. The pictures are flat areas with a few odd pixels, so that counts
 * and averages can be worked out by hand. Estimated lights are compared with the one that
 * ptColorToTemp gives for the same plain colour.
 */
#include "imaging/pixeltrans/histogram_picture.h"
#include "imaging/pixeltrans/measure.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging;
using namespace fixtures;

TEST(Histogram, CountsEveryPixelButEstimatesTheLightFromUnclippedOnes)
{
    // Nine by 40 pixels make 360, of which ten white rows take 90 and leave 270. The white ones
    // are counted, but they must not pull the light towards neutral.
    cv::Mat picture = flatPicture({9, 40}, 200, 150, 100);
    picture.rowRange(0, 10) = cv::Scalar::all(255);
    cv::Mat wide;
    // The factor 257 maps 255 to 65535 and leaves the old byte in the high half, so both depths
    // must fill the same bins.
    picture.convertTo(wide, CV_16U, 257);

    for (const cv::Mat& image : {picture, wide}) {
        const Histography histogram = ptCreateHistography(image);
        EXPECT_EQ(histogram.pixelCount, 360);
        EXPECT_EQ(histogram.red[200], 270);
        EXPECT_EQ(histogram.blue[100], 270);
        EXPECT_EQ(histogram.green[255], 90);
        EXPECT_EQ(histogram.luminance[638], 270);
        EXPECT_EQ(histogram.luminance[1023], 90);
        EXPECT_NEAR(ptGetTemp(histogram).temperature, ptColorToTemp(200, 150, 100).temperature, 1);
        EXPECT_NEAR(ptGetTemp(histogram).tint, ptColorToTemp(200, 150, 100).tint, 0.001);
    }
}

TEST(Histogram, TheLightIsNeutralWhenThereIsNothingToJudgeItBy)
{
    // In turn: all clipped, all black, one channel at zero, and a sample type that is not
    // measured.
    for (const cv::Mat& image : {flatPicture({4, 4}, 255, 255, 255), flatPicture({4, 4}, 0, 0, 0),
                                 flatPicture({4, 4}, 0, 90, 40), cv::Mat(cv::Mat::ones(4, 4, CV_32FC3))})
        EXPECT_EQ(ptGetTemp(ptCreateHistography(image)), WhiteBalance());
}

TEST(Histogram, IsDrawnAsOverlappingBarsWithShadowsAndIgnoresAClippedSpike)
{
    ChannelHistograms histograms;
    std::fill_n(histograms.red.begin() + 100, 40, 1000);
    std::fill_n(histograms.green.begin() + 100, 40, 600);
    std::fill_n(histograms.blue.begin() + 100, 40, 300);
    // A spike at the end of the scale must not set the height, or the bars of 1000 would shrink to
    // almost nothing.
    histograms.blue[255] = 100000;
    // The picture is 256 pixels wide, so a column stands for one level. At column 120 the rows 90,
    // 55 and 2 lie within three bars, two and one.
    cv::Mat picture = flatPicture({256, 101}, 67, 67, 67);
    ptDrawHistography(histograms, picture);

    EXPECT_EQ(rgbAt(picture, 120, 90), cv::Vec3i(149, 149, 149));
    EXPECT_EQ(rgbAt(picture, 120, 55), cv::Vec3i(215, 204, 54));
    EXPECT_EQ(rgbAt(picture, 120, 2), cv::Vec3i(205, 39, 39));
    EXPECT_EQ(rgbAt(picture, 255, 0), cv::Vec3i(43, 91, 179));
    EXPECT_EQ(rgbAt(picture, 20, 100), cv::Vec3i(149, 149, 149));
    // Three shadows fall on top of one another, each scaling by 49 / 67 in whole numbers: 67, 49,
    // 35, 25.
    EXPECT_EQ(rgbAt(picture, 20, 99), cv::Vec3i::all(49 * 49 / 67 * 49 / 67));
    EXPECT_EQ(rgbAt(picture, 20, 94), cv::Vec3i::all(67));
}

TEST(Measure, PicksTheLightFromThePartOfTheWindowInsideThePicture)
{
    cv::Mat picture = flatPicture({10, 10}, 0, 0, 255);
    // The window reaches two pixels each way from the corner, so only this 3 by 3 patch is inside
    // it and the blue around it must not count. The Scalar gives blue first.
    picture(cv::Rect(0, 0, 3, 3)) = cv::Scalar(100, 150, 200);
    EXPECT_NEAR(ptPickTemp(picture, 0, 0, 2).temperature, ptColorToTemp(200, 150, 100).temperature, 1);
    EXPECT_EQ(ptPickTemp(picture, 50, 0, 2), WhiteBalance());
}

TEST(Measure, ABalanceKeepsItsLightEvenWhenAChannelHitsTheLimit)
{
    for (const int kelvin : {3000, 5000}) {
        const cv::Vec3i balance = ptTempToBalance(kelvin, 1.1, {0, 0, 0});
        // At 3000 the first component is held at -100, at 5000 it is not. The light must be
        // recovered from the balance in both cases.
        EXPECT_EQ(balance[0] == -100, kelvin == 3000);
        EXPECT_NEAR(ptBalanceToTemp(balance).temperature, kelvin, 40);
        EXPECT_NEAR(ptBalanceToTemp(balance).tint, 1.1, 0.02);
    }
}

TEST(Measure, TheBrightRangeAveragesWholeBlocksOnly)
{
    cv::Mat picture = flatPicture({3, 3}, 200, 100, 51);
    picture.col(2) = cv::Scalar::all(255);
    // The only whole 2 by 2 block excludes the white column. Its red averages (240 + 3 * 200) / 4
    // = 210, and the middle value is the mean of the three channels, 361 / 3 = 120.
    picture.at<cv::Vec3b>(0, 0)[2] = 240;
    EXPECT_EQ(ptGetBrightRange(picture), (BrightRange{51, 120, 210}));
    // One column holds no whole block, so the default range comes back.
    EXPECT_EQ(ptGetBrightRange(picture.col(0)), BrightRange());
}
