/*
 * Pins the numbers that the colour builders write into a ColorMap: tone curve, gains, byte tables
 * and matrix. A test makes a map, runs builders on it and reads entries back. Tone builders work
 * on the curve the map already holds, so their order counts and each case gets a fresh map. The
 * byte builders are held against the ten-bit ones on one shared map, where both results stand side
 * by side.
 */
#include "imaging/pixeltrans/byte_tables.h"
#include "imaging/pixeltrans/effects_map.h"

#include <gmock/gmock.h>

using namespace imaging;
using testing::ElementsAre;

TEST(ToneBuilders, GiveTheirCurves)
{
    // Levels pair an input with its expected output, both from 0 to 1023. Gamma 2.2, for example,
    // takes 256 to 1023 * (256 / 1023) ^ (1 / 2.2), which is 545. Points are given as bytes and
    // stretched by 1023 / 255: a black point of 50 lies at 200.6, so 200 gives 0 and 201 gives 1.
    struct Case {
        const char* name;
        void (*build)(ColorMap&);
        std::vector<std::pair<int, int>> levels;
    };
    const Case cases[] = {
        {"exposure", [](ColorMap& m) { ptExposureSP(m, 50); }, {{0, 0}, {256, 405}, {768, 917}, {1023, 1023}}},
        {"real exposure", [](ColorMap& m) { ptRealExposure(m, 100); }, {{100, 200}, {600, 1023}}},
        {"contrast", [](ColorMap& m) { ptContrastSP(m, 20); }, {{100, 55}, {256, 197}, {511, 511}, {900, 951}}},
        {"contrast floor", [](ColorMap& m) { ptContrastSP(m, -80); }, {{256, 354}}},
        {"brighter", [](ColorMap& m) { ptBrightnessSP(m, 50); }, {{256, 493}, {511, 752}, {768, 916}}},
        {"darker", [](ColorMap& m) { ptBrightnessSP(m, -50); }, {{256, 106}, {511, 269}, {768, 530}}},
        {"gamma", [](ColorMap& m) { ptGammaSP(m, 2.2); }, {{256, 545}, {512, 747}}},
        {"light, dark", [](ColorMap& m) { ptLightDarkSP(m, 50, 50); }, {{128, 182}, {511, 511}, {768, 805}}},
        {"points", [](ColorMap& m) { ptWhiteBlackPoint(m, 200, 50); }, {{200, 0}, {201, 1}, {500, 509}, {802, 1023}}},
        {"threshold", [](ColorMap& m) { ptWhiteBlackPoint(m, 128, 128); }, {{513, 0}, {514, 1023}}},
        {"levels", [](ColorMap& m) { ptLevelSP(m, 51, -1, 204); }, {{205, 0}, {206, 2}, {818, 1022}, {819, 1023}}},
        {"in order",
         [](ColorMap& m) {
             // The first step takes 256 to 405, and the second doubles that to 810.
             ptExposureSP(m, 50);
             ptRealExposure(m, 100);
         },
         {{256, 810}}},
        {"fill light",
         [](ColorMap& m) {
             // At 50 the fill light goes half way to the equalised level. A count lifts only the
             // levels above its own: 100 is mixed with 0 and gives 50, while 901 has all the
             // counts below it and gives (901 + 1023) / 2 = 962.
             m.histogram.luminance[100] = 1;
             m.histogram.luminance[900] = 3;
             ptFillLightSP(m, 50);
         },
         {{100, 50}, {101, 306}, {901, 962}}},
    };
    for (const Case& item : cases) {
        ColorMap map = ptNewColorMap();
        item.build(map);
        EXPECT_EQ(map.colorFlags, kLuminanceStage) << item.name;
        for (const auto& [input, output] : item.levels)
            EXPECT_EQ(map.toneCurve[input], output) << item.name << " at " << input;
    }
}

TEST(ToneBuilders, NeverFallAtTheEndsOfTheSliders)
{
    // A curve that fell anywhere would swap the order of two tones, so the whole table is checked
    // at both extremes.
    for (const int amount : {-100, 100}) {
        ColorMap bright, ends;
        ptBrightnessSP(bright, amount);
        ptLightDarkSP(ends, amount, -amount);
        EXPECT_TRUE(std::ranges::is_sorted(bright.toneCurve)) << amount;
        EXPECT_TRUE(std::ranges::is_sorted(ends.toneCurve)) << amount;
    }
}

TEST(ColorMap, NeutralArgumentsSwitchNoStageOn)
{
    ColorMap map;
    for (const auto build : {ptExposureSP, ptRealExposure, ptContrastSP, ptBrightnessSP, ptBlend})
        build(map, 0);
    ptGammaSP(map, 1.0);
    ptLightDarkSP(map, 0, 0);
    ptWhiteBlackPoint(map, 255, 0);
    // White below black leaves no range to stretch, so the call must change nothing.
    ptWhiteBlackPoint(map, 100, 200);
    ptLevelSP(map, 0, -1, 255);
    ptFillLightSP(map, 50); // without a histogram
    ptAdjustColorGlobalSP(map, 0, 0);
    ptWhiteBalanceSP(map, 6504, 1.001);
    EXPECT_EQ(map.colorFlags, 0);
    EXPECT_EQ(map.pixelFlags, 0);
    EXPECT_EQ(map.toneCurve, identityTable());
}

TEST(ColorMap, TheStraightCurveIsOneShortAtFourteenLevels)
{
    ToneCurve expected = identityTable();
    // Exact equality pins the rounding: level 9 gives 8. The levels are two runs of doublings, 9
    // to 576 and 13 to 832.
    for (const int level : {9, 13, 18, 26, 36, 52, 72, 104, 144, 208, 288, 416, 576, 832})
        --expected[level];
    EXPECT_EQ(ptDrawCurve(std::vector<cv::Point2d>{{0, 0}, {1, 1}}), expected);
}

TEST(ColorMap, TheEngineReplacesItsGainsAndTheEffectsMapMultipliesThem)
{
    ColorMap engine;
    ptWhiteBalanceSP(engine, 9000, 1.3);
    ptWhiteBalanceSP(engine, 3000, 1.0);
    EXPECT_THAT(engine.gains, ElementsAre(3569, 7431, 24230));

    ColorMapDatass effects = ptNewColorMaps();
    // A neutral gain is 8192, so the doubling shows as 16384, and the white balance then
    // multiplies that.
    ptRealExposures(effects, 100);
    EXPECT_THAT(effects.gains, ElementsAre(16384, 16384, 16384));
    ptWhiteBalanceSPs(effects, 3000, 1.0);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(effects.gains[channel], 2 * engine.gains[channel], 1);
}

TEST(ByteTables, FollowTheirTenBitNamesakes)
{
    using Build = void (*)(ColorMap&);
    const std::pair<Build, Build> pairs[] = {
        {[](ColorMap& m) { ptExposure(m, 50); }, [](ColorMap& m) { ptExposureSP(m, 50); }},
        {[](ColorMap& m) { ptContrast(m, -80); }, [](ColorMap& m) { ptContrastSP(m, -80); }},
        {[](ColorMap& m) { ptGamma(m, 1.5); }, [](ColorMap& m) { ptGammaSP(m, 1.5); }},
        {[](ColorMap& m) { ptLevel(m, 20, 100, 240); }, [](ColorMap& m) { ptLevelSP(m, 20, 100, 240); }},
        {[](ColorMap& m) { ptFillLight(m, 100); }, [](ColorMap& m) { ptFillLightSP(m, 100); }},
    };
    // Fill light does nothing without counts, so the shared histogram holds one pixel at each
    // level.
    Histography even;
    even.luminance.fill(1);
    for (const auto& [bytes, tenBits] : pairs) {
        ColorMap map = ptNewColorMapWithHistography(even);
        bytes(map);
        tenBits(map);
        // Byte level 200 is compared with curve entry 800 divided by 4. A failure prints the
        // distance in pointers, two for each pair, so the third pair shows as 4.
        for (const int level : {0, 60, 128, 200, 255})
            EXPECT_NEAR(map.greenTable[level], map.toneCurve[4 * level] / 4, 2) << &bytes - &pairs[0].first;
        EXPECT_EQ(map.redTable, map.blueTable);
    }
}

TEST(ByteTables, WarmLightRaisesRedAndNoSaturationGivesTheGreyMatrix)
{
    ColorMap map;
    ptWhiteBalance(map, 3000, 1.0);
    EXPECT_GT(map.redTable[100], 150);
    EXPECT_LT(map.blueTable[100], 30);

    ptAdjustColorGlobal(map, 0, 100);
    // The weights are in units of 1 / 32768 and each row sums to 32768, which keeps greys as they
    // are. At 100 the row is twice the identity less the grey row: 65536 - 9798 = 55738.
    EXPECT_THAT(map.matrix[0], ElementsAre(55738, -19234, -3736, 0));
    ptAdjustColorGlobal(map, 0, -100);
    for (int row = 0; row < 3; ++row)
        EXPECT_THAT(map.matrix[row], ElementsAre(9798, 19234, 3736, 0));
}
