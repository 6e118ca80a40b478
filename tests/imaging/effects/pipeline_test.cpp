/*
 * Runs the stages of the colour pipeline on single pixels and compares them with numbers worked
 * out in fixed point, where kOne, 32768, stands for one and an 8-bit level is worth 128. Most
 * tests build a Pipe and pass it to evaluate, which executes it on a strip of one sample; colourOf
 * reduces that to a colour. Table, matrix and statistics helpers are called directly.
 */
#include "imaging/effects/pipeline/curves.h"
#include "imaging/effects/pipeline/falloff.h"
#include "imaging/effects/pipeline/gamma.h"
#include "imaging/effects/pipeline/hsv.h"
#include "imaging/effects/pipeline/levels.h"
#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/operators.h"
#include "imaging/effects/pipeline/sampler.h"
#include "support/fixtures.h"

#include <gmock/gmock.h>

using namespace imaging::pr;
using namespace fixtures;

namespace {

/// What a chain makes of one pixel at a place in the whole picture.
Strip evaluate(const Pipe& pipe, PRColor input = {}, cv::Point at = {})
{
    // The strip starts zeroed, so an alpha read after a run is either zero or what the chain
    // wrote.
    Strip strip{};
    strip.size = 1;
    strip.set(0, input);
    pipe.execute(strip, {at.x, at.y, nullptr});
    return strip;
}

cv::Vec3i colourOf(const Pipe& pipe, PRColor input = {}, cv::Point at = {})
{
    const PRColor colour = evaluate(pipe, input, at).at(0);
    return {colour.r, colour.g, colour.b};
}

} // namespace

TEST(Pipeline, BlendsInEveryMode)
{
    using enum BlendMode;
    struct Case {
        BlendMode mode;
        int base, layer, result;
    };
    // Several rows pin a threshold or a limit. Overlay switches at half the base: 16383 doubles
    // the product, 2 * 16383 * 8192 / 32768 = 8191, while 24576 takes the inverted form. HardLight
    // makes the same choice by the layer. HardMix turns white once base and layer sum to 32767.
    // LinearDodge stops at 32767 where Add goes on to 40000. VividLight may leave the range as
    // well: 32640 divided by 256 / 32768 is 4177920, and the Multiply row after it takes that as
    // its base without overflowing.
    constexpr Case kCases[] = {
        {Opacity, 100, 9000, 9000},
        {Multiply, 16384, 8192, 4096},
        {Screen, 16384, 8192, 20480},
        {Overlay, 16383, 8192, 8191},
        {Overlay, 24576, 8192, 20481},
        {HardLight, 24576, 8192, 12288},
        {HardLight, 8192, 24576, 20481},
        {SoftLight, 8192, 24576, 12288},
        {SoftLight, 8192, 8192, 5120},
        {SoftLight, -500, 32767, -1},
        {VividLight, 8192, 24576, 16384},
        {VividLight, 16383, 8192, 24575},
        {VividLight, 32640, 32640, 4177920},
        {Multiply, 4177920, 16384, 2088960},
        {LinearLight, 1000, 1000, -29767},
        {PinLight, 20000, 4000, 8000},
        {PinLight, 10000, 30000, 27232},
        {HardMix, 16384, 16383, 32767},
        {HardMix, 16383, 16383, 0},
        {ColorDodge, 8192, 16384, 16384},
        {ColorDodge, 5, 32768, 32767},
        {ColorDodgeAdditive, 8192, 16384, 16384},
        {ColorBurn, 32766, 0, 0},
        {ColorBurn, 32767, 0, 32767},
        {ColorBurn, 24575, 16383, 16383},
        {LinearDodge, 20000, 20000, 32767},
        {Add, 20000, 20000, 40000},
        {LinearBurn, 20000, 20000, 7233},
        {Lighten, 5, 9, 9},
        {Darken, 5, 9, 5},
        {Difference, 5, 9, 4},
        {Exclude, 32768, 8192, 24576},
        {Color, 5000, 9000, 5000},
        {Luminosity, 5000, 9000, 9000},
    };
    for (const auto& [mode, base, layer, result] : kCases) {
        // The constant is the layer and the incoming pixel the base. With equal channels, Color
        // gives back the base and Luminosity the layer.
        EXPECT_EQ(colourOf(ColorMerge(PRConstColor({layer, layer, layer}), mode), {base, base, base}),
                  cv::Vec3i::all(result))
            << "mode " << static_cast<int>(mode) << ": " << layer << " over " << base;
    }
    // Pure red has the luminosity 0.299 * 32768 = 9798, the same as this grey, so Color keeps the
    // red unchanged. Half opacity then averages: (32768 + 9798) / 2 = 21283 and 9798 / 2 = 4899.
    EXPECT_EQ(colourOf(ColorMerge(PRConstColor({kOne, 0, 0}), Color, kOne / 2), {9798, 9798, 9798}),
              cv::Vec3i(21283, 4899, 4899));
}

TEST(Pipeline, SamplesBetweenAndBeyondTexels)
{
    // Channels are in BGRA order: the two texels have the reds 10 and 30, the first opaque and the
    // second about half so.
    const cv::Mat texture = (cv::Mat_<cv::Vec4b>(1, 2) << cv::Vec4b(0, 0, 10, 255), cv::Vec4b(0, 0, 30, 127));
    const auto sample = [&](Wrap wrap, int x) {
        // A step of half a texel puts pixel 1 midway between the texels, giving 20, and pixel 8 on
        // texel 4.
        const Strip strip =
            evaluate(BilinearSampler(texture, {.stepX = kOne / 2}, Sampled::ColourAndAlpha, wrap), {}, {x, 0});
        return cv::Vec2i(strip.at(0).r >> 7, strip.alpha[0]);
    };
    EXPECT_EQ(sample(Wrap::Repeat, 0), cv::Vec2i(10, kOne));
    EXPECT_EQ(sample(Wrap::Repeat, 1)[0], 20);
    // Past the end, Repeat holds the last texel, whose alpha is 127 * 128 = 16256; Tile wraps, so
    // texel 4 is texel 0 again and -0.5 blends both.
    EXPECT_EQ(sample(Wrap::Repeat, 8), cv::Vec2i(30, 16256));
    EXPECT_EQ(sample(Wrap::Tile, 8)[0], 10);
    EXPECT_EQ(sample(Wrap::Tile, -1)[0], 20);

    // A texture twice as wide as the picture shows its middle half.
    const PRVector4 cover = coverMapping({201, 101}, {0, 0, 50, 50});
    // The height decides: 100 steps between texels over 50 pixels make a step of 2. The 50 columns
    // then span 100 of the 200 steps across, which leaves 50 on either side.
    EXPECT_EQ(cover.originX, 50 * kOne);
    EXPECT_EQ(cover.stepX, 2 * kOne);
}

TEST(Pipeline, HueSurvivesTheRoundTripAndSelectsTheSaturation)
{
    // One colour for each sixth of the circle, its middle channel a quarter of the way in: (300 -
    // 100) / (900 - 100) * 4096 = 1024.
    const PRColor sectors[] = {{900, 300, 100}, {700, 900, 100}, {100, 900, 300},
                               {100, 700, 900}, {300, 100, 900}, {900, 100, 700}};
    for (int sector = 0; sector < 6; ++sector) {
        const PRColor colour = sectors[sector];
        EXPECT_EQ(RGB2HSV(colour).h, sector * 4096 + 1024);
        const PRColor back = HSV2RGB(RGB2HSV(colour));
        EXPECT_LE(cv::norm(cv::Vec3i(back.r - colour.r, back.g - colour.g, back.b - colour.b), cv::NORM_INF), 1)
            << sector;
    }
    // A hue beyond the circle, either way, falls into the last sector's form, from magenta toward red.
    for (const int hue : {6 * 4096 + 1024, -3072}) {
        // Both hues have the fraction 1024 of 4096 within their sector, so blue falls by a
        // quarter, from 8192 to 6144.
        const PRColor turned = HSV2RGB({hue, kOne, 8192});
        EXPECT_EQ(cv::Vec3i(turned.r, turned.g, turned.b), cv::Vec3i(8192, 0, 6144)) << hue;
    }
    // The first of the six amounts acts on reds and fades with distance. Pure red loses all its
    // saturation; halfway to magenta it loses half, so the green rises from 0 to 4096 and the blue
    // from 4096 to 6144.
    const Pipe greyReds = SaturationAdj({-kOne, 0, 0, 0, 0, 0});
    EXPECT_EQ(colourOf(greyReds, {8192, 0, 0}), cv::Vec3i::all(8192));
    EXPECT_EQ(colourOf(greyReds, {0, 8192, 0}), cv::Vec3i(0, 8192, 0));
    EXPECT_EQ(colourOf(greyReds, {8192, 0, 4096}), cv::Vec3i(8192, 4096, 6144));
}

TEST(Pipeline, CurvesHoldTheirEndsAndReadNegativesAsBlack)
{
    const CurveTable identity = make_table({{0, 0}, {255, 255}});
    // The table has 1024 entries up to 32767: 512 / 1023 * 32767 rounds to 16400.
    EXPECT_EQ(identity[512], 16400);
    EXPECT_EQ(identity[1023], 32767);

    const Pipe falling = ColorLookupMono({{51, 204}, {204, 51}});
    // Outside its points the curve is flat: a negative input reads the first end, 204 / 255 *
    // 32767 = 26214, and a huge one the last, 51 / 255 * 32767 = 6553.
    EXPECT_EQ(colourOf(falling, {-2000, 16400, 900000}), cv::Vec3i(26214, 16351, 6553));
}

TEST(Pipeline, VignetteFactorDoesNotDependOnThePicturesSize)
{
    const auto factor = [](VignetteShape shape, cv::Size whole, cv::Point at) {
        // The factor is read from alpha, where one is 32768; dropping three bits makes one 4096.
        return evaluate(ColorVignetting(shape, {0, 0, whole.width, whole.height}, FactorBits::Twelve), {}, at)
                   .alpha[0] >>
               3;
    };
    EXPECT_EQ(factor({-100, 0}, {300, 200}, {0, 0}), 2211);
    // The far corner pixel lies one pixel nearer the centre at (150, 100) than the first one,
    // hence the slightly larger factor.
    EXPECT_EQ(factor({-100, 0}, {300, 200}, {299, 199}), 2229);
    EXPECT_EQ(factor({-100, 0}, {300, 200}, {150, 100}), 4098);
    EXPECT_EQ(factor({-100, -100}, {300, 200}, {0, 0}), 685);
    EXPECT_EQ(factor({0, 0}, {300, 200}, {0, 0}), 4096);
    for (const int side : {6000, 8000, 60000}) {
        EXPECT_EQ(factor({-100, 0}, {side, side}, {side / 2, side / 2}), 4096);
        // The corner factor is 4 / 9 at each of these sides, so distance is measured relative to
        // the picture.
        EXPECT_EQ(factor({-100, 0}, {side, side}, {0, 0}), 4096 * 4 / 9);
    }
}

TEST(Pipeline, LevelsClipTheirSharesAndLeaveAFlatPictureAlone)
{
    cv::Mat picture = flatPicture({10, 10}, 102, 102, 102);
    picture.row(0).setTo(0);
    picture.row(1).setTo(51);
    picture.row(9).setTo(255);
    // Each row is a tenth of the pixels. Clipping 0.15 passes over the black row and stops at 51
    // from below, and passes over the white row and stops at 102 from above.
    const AutoLevels levels = get_scale(picture, nullptr, {0.15f, 0.15f});
    EXPECT_FLOAT_EQ(levels.range, 0.2f);
    // The gain is 1 / 0.2 = 5 with 1024 as one, and the offset takes away the low end, 0.2 *
    // 32767.
    EXPECT_NEAR(levels.scale.x, 5120, 1);
    EXPECT_EQ(levels.scale.y, -6553);

    const cv::Mat flat = flatPicture({4, 4}, 77, 77, 77);
    // Here both ends meet at 77 and the range is zero, so there is nothing to stretch; 77 * 128 =
    // 9856 must pass unchanged.
    EXPECT_EQ(colourOf(levelled(flat, nullptr, {0.1f, 0.1f}), {9856, 9856, 9856}), cv::Vec3i::all(9856));
    EXPECT_EQ(saturate(0.5), kHalfSaturationMatrix);
}

TEST(Pipeline, GammaTablesLoseAtMostOneLevel)
{
    // Both tables truncate, so a sharp pixel comes back one level lower for all but four of the values.
    const PRGamma& gamma = PRGamma::srgb();
    std::vector<int> kept;
    for (int sample = 0; sample < 256; ++sample) {
        const int back = gamma.encode(gamma.decode(sample));
        EXPECT_THAT(sample - back, testing::AnyOf(0, 1));
        if (back == sample)
            kept.push_back(sample);
    }
    EXPECT_EQ(kept, (std::vector{0, 146, 154, 238}));
    EXPECT_EQ(gamma.encode(gamma.decode(1)), 0);
    EXPECT_EQ(gamma.encode(gamma.decode(128)), 127);
}
