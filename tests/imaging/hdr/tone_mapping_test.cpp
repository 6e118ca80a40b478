/*
 * Checks what the four tone operators make of a radiance map, and how matchTones fits a developed
 * picture to a camera's preview. Most tests run toneMap over kOperators on synthetic light and
 * judge the 8-bit result by mean or largest difference, since the exact levels are a matter of
 * taste. They cover size and scale, detail, halos, sliders and degenerate scenes.
 */
#include "imaging/hdr/tone_mapping.h"
#include "imaging/hdr/tone_match.h"
#include "scenes.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging::hdr;
using namespace scenes;
using fixtures::meanDifference;
using enum ToneOperator;

namespace {

constexpr ToneOperator kOperators[] = {Balancer, Enhancer, Compressor, General};

} // namespace

TEST(ToneMapping, LooksAlikeAtAnySizeAndScale)
{
    const cv::Mat light = patches({2400, 1000}, 14);
    const RadianceMap full = radianceOf(light);
    // Light 5000 times stronger must not change the look. Fitting 2400 by 1000 into 1500 gives
    // 1500 by 625, the size to which the full export is reduced for the comparison.
    const RadianceMap reduced = fittedInto(radianceOf(light * 5000), 1500);
    for (const ToneOperator kind : kOperators) {
        cv::Mat exported = toneMap(full, {.kind = kind});
        ASSERT_EQ(exported.size(), light.size());
        cv::resize(exported, exported, {1500, 625}, 0, 0, cv::INTER_AREA);
        EXPECT_LT(meanDifference(exported, toneMap(reduced, {.kind = kind})), 1.5) << int(kind);
    }
}

TEST(ToneMapping, KeepsDetailAtBothEndsAndOperatorsDiffer)
{
    const RadianceMap radiance = radianceOf(patches({480, 320}, 14));
    // Starting from General, the last of kOperators, closes the circle: Balancer is compared with
    // General, and each later operator with the one before it.
    cv::Mat previous = toneMap(radiance, {.kind = General});
    for (const ToneOperator kind : kOperators) {
        const cv::Mat picture = toneMap(radiance, {.kind = kind});
        // With 14 stops, patches lights column 20 by a factor of about 2^-5.5 and column 450 by
        // 2^5.25, near the two ends of the range.
        for (const int x : {20, 450}) {
            cv::Scalar mean, deviation;
            cv::meanStdDev(picture.col(x), mean, deviation);
            EXPECT_GT(deviation[1], 3) << int(kind) << " at " << x;
        }
        EXPECT_GT(meanDifference(picture, std::exchange(previous, picture)), 4) << int(kind);
    }
}

TEST(ToneMapping, LeavesAGreyEdgeGreyAndWithoutHalo)
{
    cv::Mat light(200, 600, CV_32FC3, cv::Scalar::all(0.01));
    light.colRange(300, 600) = cv::Scalar::all(10);
    for (const ToneOperator kind : kOperators) {
        const cv::Mat picture = toneMap(radianceOf(light), {.kind = kind});
        // A halo would make the pixel ten columns from the edge differ from the one far inside the
        // same flat half. The light steps a thousandfold at column 300, about ten stops.
        for (const auto& [near, far] : {std::pair{290, 10}, {310, 590}}) {
            const cv::Vec3i colour = fixtures::rgbAt(picture, near, 100);
            EXPECT_EQ(colour, cv::Vec3i::all(colour[0]));
            EXPECT_NEAR(colour[0], fixtures::rgbAt(picture, far, 100)[0], kind == Enhancer ? 20 : 10) << int(kind);
        }
    }
}

TEST(ToneMapping, EverySliderActsSteadilyOverItsRange)
{
    using S = ToneSettings;
    const std::pair<ToneOperator, int S::*> sliders[] = {
        {Balancer, &S::balancerStrength},  {Balancer, &S::balancerLocalLighting}, {Enhancer, &S::enhancerStrength},
        {Enhancer, &S::enhancerFillLight}, {Compressor, &S::compressorStrength},  {General, &S::generalStrength},
        {General, &S::generalCompress},    {General, &S::generalDetails},         {General, &S::generalSmooth},
        {General, &S::generalBright},      {General, &S::generalContrast},        {General, &S::generalSaturate},
        {General, &S::generalThickness}};
    const RadianceMap radiance = radianceOf(patches({480, 160}, 10));
    for (const auto& slider : sliders) {
        ToneSettings settings{.kind = slider.first};
        settings.*slider.second = 0;
        const cv::Mat start = toneMap(radiance, settings);
        double reached = 0;
        for (const int value : {33, 66, 100}) {
            settings.*slider.second = value;
            const double distance = meanDifference(toneMap(radiance, settings), start);
            // std::exchange hands back the previous distance while storing the new one, so every
            // step has to lead at least 0.3 further from the picture at 0 than the step before.
            EXPECT_GT(distance, std::exchange(reached, distance) + 0.3) << &slider - sliders << " at " << value;
        }
    }
}

TEST(ToneMapping, CopesWithBlackFlatAndTinyScenes)
{
    for (const ToneOperator kind : kOperators) {
        EXPECT_EQ(cv::norm(toneMap(radianceOf(fixtures::flatPicture({40, 30}, 0, 0, 0)), {.kind = kind})), 0);
        for (const cv::Size size : {cv::Size(1, 1), {2000, 1}, {3, 900}}) {
            const cv::Mat picture = toneMap(radianceOf(fixtures::flatPicture(size, 90, 90, 90)), {.kind = kind});
            EXPECT_LT(fixtures::maxDifference(picture, fixtures::flatPicture(size, 125, 125, 125)), 30);
        }
    }
}

TEST(ToneMatch, FollowsAUsablePreviewOnly)
{
    const cv::Mat light = patches({600, 400}, 6);
    const cv::Mat developed = shoot(light, -1.5, CV_16U);
    const cv::Mat camera = shoot(light, -0.5, CV_8U, [](float value) { return smoothStep(0, 1, encodeSrgb(value)); });

    // A thumbnail as cameras store it: small, on its side, between black bars.
    cv::Mat preview;
    cv::resize(camera, preview, {160, 107}, 0, 0, cv::INTER_AREA);
    cv::copyMakeBorder(preview, preview, 6, 7, 0, 0, cv::BORDER_CONSTANT);
    // The bars bring 107 rows to 120, and t() turns the thumbnail to 120 wide by 160 high, so it
    // fits the developed picture neither in shape nor in direction.
    EXPECT_LT(meanDifference(matchTones(developed, preview.t()), camera), 3);

    cv::Mat itself;
    // Without a usable preview the result is the developed picture in eight bits: 65535 / 257 =
    // 255.
    developed.convertTo(itself, CV_8U, 1. / 257);
    for (const cv::Mat& unusable : {cv::Mat(), fixtures::flatPicture({160, 120}, 0, 0, 0)})
        EXPECT_EQ(fixtures::maxDifference(matchTones(developed, unusable), itself), 0);
}
