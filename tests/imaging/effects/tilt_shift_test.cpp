/*
 * Checks two kinds of blur that leave a chosen zone in focus. shift_start builds a stack of ever
 * narrower copies from which shift_round, shift_line and shift_blur render; shift_ap_start builds
 * sharp and increasingly blurred pictures that the shift_ap_ functions mix by distance or by a
 * map. Striped pictures make focus measurable as the step between neighbouring columns. What a
 * call on the first kind of stack renders can depend on the calls before it.
 */
#include "imaging/effects/aperture_shift.h"
#include "imaging/effects/tilt_shift.h"
#include "support/fixtures.h"

#include <gmock/gmock.h>

using namespace imaging::effects;
using namespace fixtures;

namespace {

/// Columns of grey 128 and black by turns, which any blur evens out.
cv::Mat stripes(cv::Size size)
{
    cv::Mat picture = flatPicture(size, 128, 128, 128);
    for (int x = 1; x < size.width; x += 2)
        picture.col(x).setTo(0);
    return picture;
}

// Needs an even x, where grey stands left of black: a sharp picture gives about 128, an evenly
// blurred one 0, and an odd x would turn the sign.
int contrastAt(const cv::Mat& picture, int x, int y)
{
    return rgbAt(picture, x, y)[0] - rgbAt(picture, x + 1, y)[0];
}

} // namespace

TEST(TiltShift, StrengthChoosesTheLevels)
{
    const ShiftData large = shift_start(stripes({1000, 800}));
    std::vector<int> widths;
    for (const cv::Mat& level : large.levels) {
        widths.push_back(level.cols);
        EXPECT_EQ(level.rows, 800);
    }
    EXPECT_THAT(widths, testing::ElementsAre(1000, 500, 250, 125, 63, 32, 16, 8, 4));
    EXPECT_THAT(blurRangeOf(large, 0.005f), testing::FieldsAre(2, 125, 20479));

    const ShiftData small = shift_start(stripes({640, 480}));
    EXPECT_THAT(blurRangeOf(small, 0.005f), testing::FieldsAre(1, 160, 26214));
    EXPECT_THAT(blurRangeOf(small, 0.0001f), testing::FieldsAre(0, 320, 1048));
}

TEST(TiltShift, KeepsTheFocusSharpAndBlursBeyondIt)
{
    ShiftData stack = shift_start(stripes({1000, 800}));
    cv::Mat round, band, steep, everywhere;
    shift_round(stack, round, {500, 400}, 100, 300, 0.005f, nullptr, true);
    shift_line(stack, band, {0, 150}, {1000, 650}, 0.005f, 100, 20, nullptr, true);
    shift_line(stack, steep, {500, 0}, {510, 800}, 0.005f, 50, 50, nullptr, true);
    shift_blur(stack, everywhere, nullptr, 0.005f);

    EXPECT_EQ(contrastAt(round, 500, 499), 127);
    EXPECT_THAT(contrastAt(round, 500, 540), testing::AllOf(testing::Gt(10), testing::Lt(120)));
    // Distance is taken square to the line: at x = 900 the line is at y = 600, and 105 rows below
    // it is only 94 pixels away, within the 100 kept sharp.
    EXPECT_EQ(contrastAt(band, 900, 705), 127);
    EXPECT_EQ(contrastAt(steep, 540, 10), 127);
    EXPECT_EQ(contrastAt(steep, 560, 10), 0);
    for (const cv::Mat& result : {round, band, steep})
        EXPECT_EQ(maxDifference(result({0, 700, 100, 100}), everywhere({0, 700, 100, 100})), 0);
    // In sRGB 128 is 0.216 of full light, and half of that encodes to 92; averaging the levels
    // would give 64.
    EXPECT_NEAR(rgbAt(everywhere, 300, 300)[0], 92, 1); // half the light, not half the level

    cv::Mat window(50, 60, CV_8UC3);
    const _Position placement{{}, 100, 720, 1000, 800};
    shift_round(stack, window, {500, 400}, 100, 300, 0.005f, &placement, false);
    EXPECT_EQ(maxDifference(window, round({100, 720, 60, 50})), 0);

    // These two calls must stay last. The second repeats the arguments that kept the centre sharp
    // above, yet finds it blurred, because the first has focused on a dot in the corner with false
    // as its last argument.
    shift_round(stack, round, {0, 0}, 1, 2, 0.005f, nullptr, false);
    shift_round(stack, round, {500, 400}, 100, 300, 0.005f, nullptr, true);
    EXPECT_EQ(contrastAt(round, 500, 400), 0);
}

TEST(TiltShift, DegenerateGeometryStillRenders)
{
    const cv::Mat photo = stripes({200, 100});
    ShiftData stack = shift_start(photo);
    cv::Mat result;
    shift_line(stack, result, {5, 5}, {5, 5}, 0.01f, 1, 9, nullptr, true);
    EXPECT_LE(maxDifference(result, photo), 1);
    // Every pixel lies between 90000 and 90200 from the centre and so in focus, though the squared
    // distance, about 8.1 thousand million, is beyond 32 bits.
    shift_round(stack, result, {-90000, 0}, 91000, 91000, 0.01f, nullptr, true);
    EXPECT_LE(maxDifference(result, photo), 1);
    shift_line(stack, result, {-900000, 70000}, {900000, 200000}, 0.01f, 10, 20, nullptr, true);
    EXPECT_NEAR(contrastAt(result, 100, 50), 0, 1);

    ShiftData thin = shift_start(stripes({5, 100}));
    shift_blur(thin, result, nullptr, 0.01f);
    EXPECT_LE(maxDifference(result, stripes({5, 100})), 1);
}

TEST(ApertureShift, SpreadsLightInTheShapeOfTheAperture)
{
    cv::Mat slit = cv::Mat::zeros(9, 9, CV_8UC3);
    slit.row(4).setTo(255);
    cv::Mat point = cv::Mat::zeros(80, 100, CV_16UC3);
    point.at<cv::Vec3w>(40, 50) = cv::Vec3w::all(9000);
    cv::Mat spread;
    EXPECT_EQ(lb(point, spread, slit, 0.05f), 9);
    // The slit is nine pixels wide, so the point's 9000 comes to 1000 in each, and the row below
    // stays black.
    EXPECT_EQ(spread.at<cv::Vec3w>(40, 46)[0], 1000);
    EXPECT_EQ(spread.at<cv::Vec3w>(41, 50)[0], 0);
    EXPECT_EQ(lb(point, spread, cv::Mat::zeros(9, 9, CV_8UC3), 0), 3);
    EXPECT_EQ(maxDifference(spread, point), 0);

    const ApertureStack stack = shift_ap_start(testPhoto({100, 80}), flatPicture({5, 5}, 0, 255, 0), 0.1f);
    EXPECT_LT(meanDifference(stack.sharp, stack.quarter), meanDifference(stack.sharp, stack.half));
    EXPECT_LT(meanDifference(stack.sharp, stack.half), meanDifference(stack.sharp, stack.full));
}

TEST(ApertureShift, DistanceWalksThroughTheFourPictures)
{
    const auto flat = [](int level) { return flatPicture({2, 160}, level, level, level); };
    const ApertureStack stack{flat(0), flat(80), flat(160), flat(240)};
    cv::Mat line, round, mapped;
    shift_ap_line(stack, line, {0, 0}, {9, 0}, 50, 150);
    shift_ap_round(stack, round, {0, 0}, 50, 150);
    // Both shapes share these values because at x = 0 the distance from the line and from the
    // centre is y. Half way from 50 to 150, at 100, the third picture shows unmixed.
    for (const auto& [distance, level] : {std::pair{50, 0}, {56, 38}, {70, 80}, {100, 160}, {151, 240}}) {
        EXPECT_NEAR(rgbAt(line, 0, distance)[0], level, 1) << distance;
        EXPECT_NEAR(rgbAt(round, 0, distance)[0], level, 1) << distance;
    }
    shift_ap_alpha(stack, mapped, flat(128));
    EXPECT_EQ(maxDifference(mapped, stack.half), 0);
    shift_ap_line(stack, line, {3, 3}, {3, 3}, 5, 5);
    EXPECT_EQ(maxDifference(line, stack.sharp), 0);
}
