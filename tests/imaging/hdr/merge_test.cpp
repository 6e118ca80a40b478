/*
 * Checks the merging of exposure brackets into a radiance map against scenes whose true light is
 * known. patches makes linear light, shoot turns it into pictures of a given exposure, depth and
 * tone curve, and mergeExposures gets the pictures without being told their exposures or curve.
 * errorOf then compares luminance in stops after matching the overall scale, which the pictures
 * alone cannot tell. The middle exposure is the reference for framing and for moving objects, so
 * the tests of motion take their truth from the scene as it shows it.
 */
#include "imaging/hdr/alignment.h"
#include "imaging/hdr/merge.h"
#include "imaging/hdr/sampling.h"
#include "scenes.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging::hdr;
using namespace scenes;

namespace {

const cv::Size kSize(640, 480);

/// Turned by one degree and shifted by 15 pixels.
cv::Matx23d shake(cv::Size size)
{
    return cv::getRotationMatrix2D_(cv::Point2f(size) / 2, 1, 1) + cv::Matx23d(0, 0, 12, 0, 0, -9);
}

cv::Mat shaken(const cv::Mat& light)
{
    cv::Mat moved;
    // warpAffine takes the matrix as the way from light to moved, so point p lands at shake * p,
    // which is what findMotion is held to. Reflection fills the uncovered borders with plausible
    // light instead of black.
    cv::warpAffine(light, moved, shake(light.size()), light.size(), cv::INTER_LINEAR, cv::BORDER_REFLECT);
    return moved;
}

float filmCurve(float light)
{
    const float level = std::pow(light, 1 / 2.2f);
    return std::lerp(level, smoothStep(0, 1, level), 0.4f);
}

/// A gamma curve that clips the darkest tenth of its levels to black.
float crushedBlacks(float light)
{
    // Light below 0.1 to the power of 2.2, about 0.006 of full scale, comes out as 0.
    return std::max(0.f, (std::pow(light, 1 / 2.2f) - 0.1f) / 0.9f);
}

/// Seven exposures two stops apart of a scene whose bottom rows only the three longest see well, as a tripod takes
/// them when it slips by two rows after the third; the scene's lower third is lit a hundred times less.
std::vector<cv::Mat> slippedBracket(const cv::Mat& light)
{
    const cv::Size size(light.cols, light.rows - 2);
    std::vector<cv::Mat> bracket;
    for (int i = 0; i < 7; ++i) {
        // The three longest, at 6, 4 and 2 EV, start at row 0 and so miss the last two rows of the
        // framing that the middle exposure shares with the shorter ones.
        const cv::Mat framed = light(cv::Rect(cv::Point(0, i < 3 ? 0 : 2), size));
        // Near black a camera's noise spans a few levels.
        cv::Mat noise(size, CV_16SC3);
        cv::randn(noise, 0, 2);
        cv::Mat levels;
        // Levels and noise differ in type, so cv::add has to be told the type of the result. The
        // sum saturates, which keeps negative noise near black from wrapping round to white.
        cv::add(shoot(framed, float(6 - 2 * i), CV_8U, crushedBlacks), noise, levels, cv::noArray(), CV_8U);
        bracket.push_back(levels);
    }
    return bracket;
}

cv::Mat darkBelow(cv::Mat light)
{
    // The Mat is passed by value but shares its pixels, so this darkens the caller's picture as
    // well; the callers pass one fresh from patches.
    light.rowRange(light.rows * 2 / 3, light.rows) =
        light.rowRange(light.rows * 2 / 3, light.rows).mul(cv::Scalar(0.003, 0.005, 0.01));
    return light;
}

} // namespace

TEST(Merge, RecoversFourteenStopsFromAShuffledBracket)
{
    // The linear case can leave its curve empty because shoot returns float pictures before it
    // would call it. The repeated 1.5 in the third case gives two identical pictures, as shoot
    // seeds its noise from the exposure.
    const struct {
        const char* name;
        int depth;
        std::function<float(float)> curve;
        std::vector<float> exposures;
    } cases[] = {
        {"film curve", CV_8U, filmCurve, {2, -4, 4, 0, -2}},
        {"gamma 1.9", CV_8U, [](float light) { return std::pow(light, 1 / 1.9f); }, {0, 4, -2, -4, 2}},
        {"uneven steps, a duplicate", CV_16U, encodeSrgb, {1.5, -4.3, 4, 1.5, -1}},
        {"linear", CV_32F, {}, {3.3, -4.5, 0}},
        {"eleven pictures", CV_8U, filmCurve, {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5}},
    };
    const cv::Mat light = patches({320, 240}, 14);
    for (const auto& [name, depth, curve, exposures] : cases) {
        std::vector<cv::Mat> bracket;
        for (const float exposure : exposures)
            bracket.push_back(shoot(light, exposure, depth, curve));
        const RadianceMap radiance = mergeExposures(bracket).radiance;
        const auto [shortest, longest] = std::ranges::minmax(exposures);
        EXPECT_LT(Distribution(errorOf(radiance, light)).at(0.5), 0.1) << name;
        // The range is the span of the exposures plus 12 stops: from -4 to 4 EV that makes 20.
        EXPECT_NEAR(radiance.tone.range, longest - shortest + 12, 0.3) << name;
    }
}

TEST(Merge, StoresColourOverLuminanceInPlanes)
{
    const RadianceMap radiance = mergeExposures(std::array{fixtures::flatPicture({5, 3}, 255, 188, 0)}).radiance;
    const float luminance = radiance.tone.lum.at<float>(2, 4);
    // In sRGB 188 is 0.503 of full light, so red 1, green 0.503 and blue 0 give a luminance of
    // 0.594. The colour planes below come in the order blue, green, red.
    EXPECT_NEAR(luminance, 0.299 + 0.587 * 0.503, 1e-3);
    for (const auto& [plane, light] : {std::pair{0, 0.}, {1, 0.503}, {2, 1.}})
        EXPECT_NEAR(imaging::planeOf(radiance.colour, plane).at<float>(2, 4) * luminance, light, 1e-3);
    EXPECT_EQ(radiance.tone.Lmax, luminance);
}

TEST(Merge, FindsCameraShakeToHalfAPixel)
{
    const cv::Size size(2000, 1400); // larger than the copies that are matched
    const cv::Mat light = patches(size, 7);
    const auto motion = findMotion(shoot(light, 0), shoot(shaken(light), -2));
    ASSERT_TRUE(motion);
    for (const cv::Vec3d& corner : {cv::Vec3d(0, 0, 1), {2000, 0, 1}, {0, 1400, 1}, {2000, 1400, 1}}) {
        // The motion is a projective matrix, hence the division by the third coordinate. An error
        // in the angle shows most at the corners, which is why they are the points compared.
        const cv::Vec3d found = *motion * corner;
        EXPECT_LT(cv::norm(cv::Vec2d(found[0], found[1]) / found[2] - shake(size) * corner), 0.5);
    }
}

TEST(Merge, AlignsToTheMiddleExposureAndReportsWhatItCannotAlign)
{
    const cv::Mat light = patches(kSize, 6);
    const std::array bracket{shoot(shaken(light), 2), shoot(light, 0), shoot(shaken(light), -2)};
    // Without alignment the shake has to spoil the result by over half a stop somewhere, or the
    // check of the aligned result would prove nothing.
    EXPECT_GT(Distribution(errorOf(mergeExposures(bracket).radiance, light)).at(0.99), 0.5);

    // The borders, which the shaken pictures do not cover, are well over a hundredth of the picture.
    const MergeResult aligned = mergeExposures(bracket, {.align = true});
    EXPECT_LT(Distribution(errorOf(aligned.radiance, light)).at(0.99), 0.2);
    EXPECT_TRUE(aligned.unaligned.empty());

    // A white picture has no detail to match, so its index in the bracket, 0, is reported.
    const std::array oneBlank{fixtures::flatPicture(kSize, 255, 255, 255), bracket[1], bracket[2]};
    EXPECT_EQ(mergeExposures(oneBlank, {.align = true}).unaligned, std::vector{0});
}

TEST(Merge, GivesTheEdgesWhereShiftedExposuresHaveNoPixelsTheTrueLight)
{
    // Seven exposures a stop apart, each but the middle one shifted, so that along every edge some have no pixels.
    const cv::Size size(640, 427);
    const cv::Mat light = patches(size, 10);
    const cv::Point shifts[] = {{-9, 7}, {6, -8}, {-4, -5}, {0, 0}, {5, 9}, {-7, 3}, {8, -6}};
    std::vector<cv::Mat> bracket;
    for (int i = 0; i < 7; ++i) {
        cv::Mat moved;
        // The first picture, moved by (-9, 7), lacks the scene's nine left columns and seven
        // bottom rows, and reflected pixels fill its opposite edges.
        const cv::Matx23d shift(1, 0, shifts[i].x, 0, 1, shifts[i].y);
        cv::warpAffine(light, moved, shift, size, cv::INTER_LINEAR, cv::BORDER_REFLECT);
        bracket.push_back(shoot(moved, float(i - 3)));
    }
    const int w = size.width;
    const int h = size.height;
    // Off by a few hundredths of a stop, as inside; pictures that do not reach an edge would put it off by a tenth.
    const cv::Rect edges[] = {{0, 0, w, 2}, {0, h - 2, w, 2}, {0, 0, 2, h}, {w - 2, 0, 2, h}};
    for (const bool removeGhosts : {false, true}) {
        const RadianceMap radiance = mergeExposures(bracket, {.align = true, .removeGhosts = removeGhosts}).radiance;
        const cv::Mat error = errorOf(radiance, light);
        for (const cv::Rect& edge : edges)
            EXPECT_LT(cv::mean(error(edge))[0], 0.04) << edge << (removeGhosts ? " without ghosts" : "");
    }
}

TEST(Merge, TakesTheEdgesThatASlipUncoversFromTheWellExposedPictures)
{
    const cv::Mat light = darkBelow(patches({480, 322}, 6));
    const std::vector<cv::Mat> bracket = slippedBracket(light);
    cv::Mat truth;
    // The truth starts at row 2 because the reference, the fourth picture of the bracket, starts
    // there.
    cv::cvtColor(light(cv::Rect(0, 2, light.cols, light.rows - 2)), truth, cv::COLOR_BGR2GRAY);
    for (const bool removeGhosts : {false, true}) {
        const RadianceMap radiance = mergeExposures(bracket, {.align = true, .removeGhosts = removeGhosts}).radiance;
        cv::Mat stops;
        cv::log(radiance.tone.lum / truth, stops);
        const auto stopsOff = [&](int first, int last) {
            return cv::mean(stops.rowRange(first, last))[0] / std::log(2);
        };
        // Left to the middle exposure, whose noise is all it has there, they were two stops and more off.
        const int rows = stops.rows;
        // Each of the last three rows, two of which the long exposures miss, is compared with the
        // mean of the three rows above them, so the unknown overall scale cancels out.
        for (int row = rows - 3; row < rows; ++row)
            EXPECT_NEAR(stopsOff(row, row + 1), stopsOff(rows - 6, rows - 3), 0.1)
                << row << (removeGhosts ? " without ghosts" : "");
    }
}

TEST(Merge, RemovesNoGhostsFromAStillSceneThatIsDarkInTheReference)
{
    const cv::Mat light = darkBelow(patches({480, 322}, 6));
    const std::vector<cv::Mat> bracket = slippedBracket(light);
    const RadianceMap plain = mergeExposures(bracket, {.align = true}).radiance;
    const RadianceMap cleaned = mergeExposures(bracket, {.align = true, .removeGhosts = true}).radiance;
    cv::Mat change;
    cv::absdiff(cleaned.tone.lum / plain.tone.lum, cv::Scalar(1), change);
    // Nothing moves here, so the two results should agree: of 153600 pixels, only about 768 may
    // differ by more than 15 percent.
    EXPECT_LT(cv::countNonZero(change > 0.15), int(0.005 * double(change.total())));
}

TEST(Merge, LeavesNoGhostOfAMovingSquare)
{
    const cv::Mat light = patches(kSize, 5);
    // The dark square is nearly black in the middle exposure, which still shows where it was.
    for (const double squareLight : {0.08, 0.02}) {
        const auto withSquareAt = [&](int x) {
            cv::Mat scene = light.clone();
            scene(cv::Rect(x, 200, 50, 50)) = cv::Scalar::all(squareLight);
            return scene;
        };
        const std::array bracket{shoot(withSquareAt(250), -2), shoot(withSquareAt(320), 0),
                                 shoot(withSquareAt(390), 2)};
        const auto worstError = [&](bool removeGhosts) {
            const cv::Mat error =
                errorOf(mergeExposures(bracket, {.removeGhosts = removeGhosts}).radiance, withSquareAt(320));
            // The rectangle holds all three places of the square, x from 250 to 440, with ten
            // pixels around them, so a ghost at any of them counts.
            return cv::norm(error(cv::Rect(240, 190, 210, 70)), cv::NORM_INF);
        };
        EXPECT_GT(worstError(false), 1) << squareLight;
        EXPECT_LT(worstError(true), 0.25) << squareLight;
    }
}

TEST(Merge, KeepsTheHueOfAHighlightThatMovedAndClipsTheReference)
{
    // A sparkle on water that clips the middle exposure's blue only, and that the darker exposure saw elsewhere.
    const cv::Mat water(kSize, CV_32FC3, cv::Scalar(0.05, 0.08, 0.06));
    // In the middle exposure blue comes to 3.5 * 0.3 = 1.05 and clips, while green at 0.72 and red
    // at 0.6 do not.
    const cv::Scalar sparkle(3.5, 2.4, 2);
    const auto withSparkleAt = [&](int x) {
        cv::Mat scene = water.clone();
        scene(cv::Rect(x, 200, 4, 4)) = sparkle;
        return scene;
    };
    const std::array bracket{shoot(withSparkleAt(300), -2), shoot(withSparkleAt(320), 0), shoot(withSparkleAt(340), 2)};
    const RadianceMap radiance = mergeExposures(bracket).radiance;
    const cv::Point centre(321, 201);
    const float blue = imaging::planeOf(radiance.colour, 0).at<float>(centre);
    const float green = imaging::planeOf(radiance.colour, 1).at<float>(centre);
    // Both planes are divided by the same luminance, so their ratio is that of the light itself,
    // 3.5 / 2.4 = 1.46.
    EXPECT_NEAR(blue / green, sparkle[0] / sparkle[1], 0.4);
}

TEST(Merge, StaysFiniteWhateverThePixels)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    cv::Mat broken = patches({96, 64}, 8);
    broken.row(3) = cv::Scalar(std::nan(""), kInfinity, -1);
    broken.row(9) = cv::Scalar::all(-kInfinity);
    const cv::Mat black = fixtures::flatPicture({96, 64}, 0, 0, 0);
    const cv::Mat white = fixtures::flatPicture({96, 64}, 255, 255, 255);
    const cv::Mat dot = fixtures::flatPicture({1, 1}, 9, 99, 199);
    const std::vector<cv::Mat> brackets[] = {{black},  {black, black},       {white, white, white}, {white, black},
                                             {broken}, {broken, broken / 4}, {dot, dot * 2}};
    for (const std::vector<cv::Mat>& bracket : brackets) {
        const RadianceMap radiance = mergeExposures(bracket, {.align = true, .removeGhosts = true}).radiance;
        EXPECT_TRUE(cv::checkRange(radiance.colour) && cv::checkRange(radiance.tone.lum)) << &bracket - brackets;
        EXPECT_TRUE(radiance.tone.Lmin > 0 && std::isfinite(radiance.tone.offset)) << &bracket - brackets;
    }
    // Pictures of different sizes, here 96 by 64 and 1 by 1, are refused with an exception.
    EXPECT_THROW(mergeExposures(std::array{black, dot}), cv::Exception);
}
