/*
 * Checks preset looks by their visible traits on flat, stepped and ramped pictures. The helper
 * withParams takes a BGR photo to ARGB, runs colorEffectalg in place with a single switch set, and
 * converts back; emboss is called directly on four-channel pictures.
 */
#include "imaging/effects/channels.h"
#include "imaging/effects/looks/presets.h"
#include "imaging/effects/looks/stylise.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging::effects;
using namespace fixtures;

namespace {

cv::Mat withParams(const cv::Mat& photo, const EffectParams& params)
{
    cv::Mat picture;
    convertImageChannels(photo, picture, ChannelConversion::BgrToArgb);
    colorEffectalg(picture, picture, params);
    // The conversion runs in place although the number of channels changes, so it must cope with
    // source and target being the same Mat.
    convertImageChannels(picture, picture, ChannelConversion::ArgbToBgr);
    return picture;
}

} // namespace

TEST(Presets, ExcludeKeepsItsTwoColoursAndFoldsTheRest)
{
    const auto projected = [](int red, int green, int blue) {
        return rgbAt(withParams(flatPicture({2, 2}, red, green, blue), {.useExcludeRedCyan = true}), 0, 0);
    };
    EXPECT_LE(cv::norm(projected(200, 0, 0) - cv::Vec3i(200, 0, 0), cv::NORM_INF), 2);
    EXPECT_LE(cv::norm(projected(0, 200, 200) - cv::Vec3i(0, 200, 200), cv::NORM_INF), 2);
    // Mixtures of red and cyan have equal green and blue, so a colour off that plane must come
    // back with the two equal.
    const cv::Vec3i green = projected(90, 160, 60);
    EXPECT_NEAR(green[1], green[2], 1);
}

TEST(Presets, EmbossLightsSlopesFromOneSide)
{
    // Channel 0 is alpha; its odd value 9 shows that the relief leaves it alone.
    cv::Mat step(5, 8, CV_8UC4, cv::Scalar(9, 200, 200, 200));
    step.colRange(3, 5).setTo(cv::Scalar(9, 100, 100, 100));
    cv::Mat relief;
    emboss(step, relief, 8, false);
    // Flat ground is lit by 2355 / 4096, and 255 times that is 147.
    EXPECT_EQ(relief.at<cv::Vec4b>(0, 0), cv::Vec4b(9, 147, 147, 147));
    // Column 2 lies just before the drop to 100 and column 5 just after the rise to 200, so the
    // opposite slopes land on opposite sides of the flat 147.
    EXPECT_EQ(relief.at<cv::Vec4b>(4, 2)[1], 174);
    EXPECT_EQ(relief.at<cv::Vec4b>(2, 5)[1], 0);
    emboss(step, step, 8, true);
    // With the last argument true, the light scales the picture's own value, so 200 becomes 114 on
    // flat ground.
    EXPECT_EQ(step.at<cv::Vec4b>(0, 0)[1], 200 * 2355 / 4096);

    emboss(cv::Mat(3, 3, CV_16UC4, cv::Scalar::all(65535)), relief, 0.5f, false);
    EXPECT_EQ(relief.at<cv::Vec4w>(1, 1)[1], 37832);
}

TEST(Presets, GradientRunsFromCornerToCorner)
{
    const cv::Mat result = withParams(flatPicture({64, 64}, 128, 128, 128), {.useGradientBy = true});
    // Blue leads in the first corner and red in the last, so a mirrored gradient would fail.
    EXPECT_LE(cv::norm(rgbAt(result, 0, 0) - cv::Vec3i(64, 64, 180), cv::NORM_INF), 1);
    EXPECT_GT(rgbAt(result, 63, 63)[0], 170);
    EXPECT_LT(rgbAt(result, 63, 63)[2], 70);
}

TEST(Presets, ScreensReachBothInksAndVaryAlongTheirOwnAxes)
{
    cv::Mat ramp(400, 640, CV_8UC3);
    // The ramp runs from exactly 0 in the first column to exactly 255 in the last, so both inks
    // are reached undiluted.
    for (int x = 0; x < ramp.cols; ++x)
        ramp.col(x).setTo(x * 255 / 639);
    const cv::Mat dots = withParams(ramp, {.useHalftoneColor = true});
    EXPECT_EQ(rgbAt(dots, 0, 0), cv::Vec3i(80, 40, 160));
    EXPECT_EQ(rgbAt(dots, 639, 0), cv::Vec3i(255, 255, 0));

    const cv::Mat grey = flatPicture({640, 400}, 128, 128, 128);
    const cv::Mat lines = withParams(grey, {.useScanLines = true});
    // The lines vary down the picture and not across it: row 4 is darker than row 0, but column 4
    // equals column 0.
    EXPECT_GT(rgbAt(lines, 0, 0)[0], rgbAt(lines, 0, 4)[0] + 50);
    EXPECT_EQ(rgbAt(lines, 0, 0), rgbAt(lines, 4, 0));
    const cv::Mat screen = withParams(grey, {.useScanDots = true});
    EXPECT_GT(rgbAt(screen, 0, 0)[0], rgbAt(screen, 4, 0)[0] + 50);
}
