/*
 * Checks the pixel mapping that ptApplyMap performs for a ColorMap and ptApplyMaps for a
 * ColorMapDatass. The pt functions first switch on stages in a map; applying it then writes into a
 * target that the caller has allocated, and returns false if it refuses or is cancelled. Several
 * tests work by agreement instead of fixed values: sixteen-bit sources, in-place calls, cut-out
 * windows and separately made bands must give the bytes of the plain pass. Small pictures with
 * levels worked out by hand pin down the arithmetic of single stages.
 */
#include "imaging/pixeltrans/apply_map.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging;
using namespace fixtures;

namespace {

cv::Mat applied(const cv::Mat& source, const ColorMap& map, const PTransform* transform = nullptr,
                const cv::Mat& second = {})
{
    cv::Mat result(source.size(), CV_8UC3);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // refusal the caller therefore still gets the picture, with unset pixels.
    EXPECT_TRUE(ptApplyMap(source, second, result, map, transform));
    return result;
}

cv::Vec3i mapped(const cv::Vec3i& rgb, const ColorMap& map)
{
    return rgbAt(applied(flatPicture({1, 1}, rgb[0], rgb[1], rgb[2]), map), 0, 0);
}

cv::Vec3i mapped(const cv::Vec3i& rgb, const ColorMapDatass& map)
{
    // The channels run alpha, red, green, blue. The source's alpha of 7 differs from the 255
    // expected back, so a copied alpha would be noticed.
    const cv::Mat source(1, 1, CV_8UC4, cv::Scalar(7, rgb[0], rgb[1], rgb[2]));
    cv::Mat result(1, 1, CV_8UC4);
    EXPECT_TRUE(ptApplyMaps(source, {}, result, map));
    const cv::Vec4b argb = result.at<cv::Vec4b>(0);
    EXPECT_EQ(argb[0], 255);
    return {argb[1], argb[2], argb[3]};
}

cv::Mat sixteenBits(const cv::Mat& image)
{
    cv::Mat wide;
    // A level moves into the high byte and leaves the low one empty: 200 becomes 51200, and even
    // 255 becomes 65280, within range.
    image.convertTo(wide, CV_16U, 256);
    return wide;
}

/// Switches on every stage, at the ends of the sliders.
ColorMap extremeMap(int sign)
{
    ColorMap map;
    ptExposureSP(map, 100 * sign);
    ptContrastSP(map, 167 * sign);
    ptAdjustColorGlobalSP(map, 40 * sign, 100);
    ptWhiteBalanceSP(map, sign < 0 ? 3000 : 12000, sign < 0 ? 0.5 : 1.6);
    ptLensCorrection(map, 100 * sign, -150);
    ptAberration(map, 500 * sign, -500 * sign);
    return map;
}

} // namespace

TEST(ApplyMap, AFreshMapCopiesEightBitsAndTakesTheHighByteOfSixteen)
{
    const cv::Mat photo = testPhoto({33, 17});
    EXPECT_EQ(maxDifference(applied(photo, {}), photo), 0);
    // Adding 255 fills every low byte, so 200 becomes 51455. Rounding would give 201; only
    // dropping the low byte gives the photo back.
    EXPECT_EQ(maxDifference(applied(sixteenBits(photo) + cv::Scalar::all(255), {}), photo), 0);
}

TEST(ApplyMap, ChromaFollowsTheToneCurveAndStaysInRange)
{
    ColorMap map;
    ptApplyCurveSP(map, identityTable());
    // Even an identity table costs a grey one level here once the curve stage is on, whereas a
    // fresh map copies exactly.
    EXPECT_EQ(mapped({128, 128, 128}, map), cv::Vec3i(127, 127, 127));

    map = {};
    ptExposureSP(map, 50);
    EXPECT_EQ(mapped({128, 128, 128}, map), cv::Vec3i(177, 177, 177));
    ptAdjustColorGlobalSP(map, 0, 100);
    EXPECT_EQ(mapped({0, 0, 255}, map), cv::Vec3i(22, 22, 255));

    map = {};
    ptAdjustColorGlobalSP(map, 0, -100);
    // At -100 only the luminance is left: 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2.
    EXPECT_EQ(mapped({200, 100, 50}, map), cv::Vec3i(124, 124, 124));
}

TEST(ApplyMap, OverexposedGreyIsWhiteInEveryVariant)
{
    for (int variant = 0; variant < 4; ++variant) {
        ColorMap map;
        map.colorFlags = variant;
        map.pixelFlags = kGainStage;
        EXPECT_EQ(mapped({200, 200, 200}, map), cv::Vec3i(255, 255, 255)) << variant;
    }
}

TEST(ApplyMap, AThirdOfTheHueCircleMovesEveryChannelOn)
{
    ColorMap map;
    map.hue = 1200;
    std::array<int, 3> levels = {40, 100, 160};
    // The levels start in ascending order, so the loop passes through all six orders of the three
    // channels, and with them every sixth of the hue circle. Testing before stepping includes the
    // first order.
    do {
        const auto [red, green, blue] = levels;
        EXPECT_EQ(mapped({red, green, blue}, map), cv::Vec3i(blue, red, green));
    } while (std::ranges::next_permutation(levels).found);

    ptAdjustColorGlobalSP(map, -240, 0);
    // Turning back by 240 ends where turning on by 120 does, so red becomes green; the shifts come
    // to (2, 247, 2).
    EXPECT_EQ(mapped({255, 0, 0}, map), cv::Vec3i(371 >> 7, 31674 >> 7, 371 >> 7));
}

TEST(ApplyMap, ASectorCorrectsItsOwnHueOnly)
{
    const cv::Vec3i hues[] = {{200, 40, 40}, {200, 120, 40}, {200, 200, 40}, {120, 200, 40},
                              {40, 200, 40}, {40, 200, 120}, {40, 200, 200}, {40, 120, 200},
                              {40, 40, 200}, {120, 40, 200}, {200, 40, 200}, {200, 40, 120}};
    for (int sector = 0; sector < 12; ++sector) {
        SectorTable saturation{};
        saturation[sector] = -100;
        ColorMap map;
        ptAdjustColor(map, {}, saturation, {});
        for (int other = 0; other < 12; ++other) {
            const cv::Vec3i rgb = mapped(hues[other], map);
            // The three channels are equal exactly when the colour has lost its saturation, so
            // this demands both that the sector's own hue turns grey and that the other eleven do
            // not.
            EXPECT_EQ(rgb[0] == rgb[1] && rgb[1] == rgb[2], other == sector) << sector << ", " << other;
        }
    }

    ColorMap map;
    ptAdjustColor(map, {}, uniformSectors(-100), {100});
    // The luminance of (200, 40, 40) is 87.8, cut to 87; the chroma range is 200 - 40 = 160, half
    // of which is added.
    EXPECT_EQ(mapped({200, 40, 40}, map)[0], 87 + 160 / 2); // lighter by half the chroma range

    // The smallest possible chroma leaves nothing to interpolate over.
    const cv::Mat nearlyGrey(1, 1, CV_16UC3, cv::Scalar(25600, 25600, 25602));
    EXPECT_EQ(rgbAt(applied(nearlyGrey, map), 0, 0), cv::Vec3i(100, 100, 100));
}

TEST(ApplyMap, BlendsByTheWeightOfTheFirstSource)
{
    const cv::Mat first = flatPicture({3, 3}, 100, 255, 0);
    const cv::Mat second = flatPicture({3, 3}, 200, 0, 255);
    for (const auto& [percent, rgb] :
         {std::pair(1, cv::Vec3i(199, 1, 253)), {50, {150, 127, 127}}, {100, {100, 255, 0}}}) {
        ColorMap map;
        ptBlend(map, percent);
        // The expected levels fit a weight in 128ths: 1 percent acts as 1/128, so green's 255
        // leaves 1 and blue's 255 * 127 / 128 gives 253.
        EXPECT_EQ(rgbAt(applied(first, map, nullptr, second), 1, 1), rgb);
        // Without a second source the blend has no effect, whatever the percentage.
        EXPECT_EQ(maxDifference(applied(first, map), first), 0);
        // Aberration makes the pass resample its source. On flat pictures this must not change the
        // blend.
        ptAberration(map, 100, 0);
        EXPECT_EQ(rgbAt(applied(first, map, nullptr, second), 1, 1), rgb);
    }
}

TEST(ApplyMap, TheVignetteLeavesTheCentreAloneAtEverySize)
{
    ColorMap map;
    ptLensCorrection(map, -100, 0);
    // At -100 the corner of a square picture keeps 0.444 of its level, about 89 of 200.
    EXPECT_NEAR(rgbAt(applied(flatPicture({512, 512}, 200, 200, 200), map), 0, 0)[0], 200 * 0.444, 1);
    for (const auto& [width, midpoint] : {std::pair(512, 0), {6000, 0}, {6000, 150}}) {
        ptLensCorrection(map, 100, midpoint);
        const cv::Mat result = applied(flatPicture({width, 2}, 100, 100, 100), map);
        EXPECT_EQ(rgbAt(result, width / 2, 1)[0], 100) << width;
        EXPECT_GT(rgbAt(result, 0, 1)[0], 105) << width;
    }
}

TEST(ApplyMap, AWindowMatchesItsPartOfTheWholePicture)
{
    const cv::Mat photo = testPhoto({1301, 200});
    const cv::Rect window(900, 20, 301, 111);
    // The vignette depends on the place in the whole picture, so the transform names the window's
    // corner and the full size. The shift then leads back to the cut-out, whose own pixels start
    // at (0, 0).
    PTransform transform = ptNewTransform(window.x, window.y, photo.cols, photo.rows);
    ptTransformShift(transform, -window.x, -window.y);

    ColorMap map;
    ptLensCorrection(map, -80, -20);
    EXPECT_EQ(maxDifference(applied(photo(window), map, &transform), applied(photo, map)(window)), 0);

    // Aberration reaches beyond the window at its edges.
    ptAberration(map, 100, -100);
    // A cut-out has no pixels past its border for the shifted red and blue to read, so three
    // pixels on each side are left out of the comparison.
    const cv::Rect inner(3, 3, window.width - 6, window.height - 6);
    EXPECT_EQ(maxDifference(applied(photo(window), map, &transform)(inner), applied(photo, map)(window)(inner)), 0);
}

TEST(ApplyMap, AberrationMagnifiesRedAndBlueAboutTheCentre)
{
    // Each column's level is its own x, so a result tells where a channel was read: at x = 220 red
    // comes from column 230 and blue from 210, while at the centre, 120, all three stay put.
    cv::Mat ramp(4, 240, CV_8UC3);
    for (int x = 0; x < ramp.cols; ++x)
        ramp.col(x) = cv::Scalar::all(x);
    ColorMap map;
    ptAberration(map, 5100, -4900);
    EXPECT_EQ(rgbAt(applied(ramp, map), 220, 1), cv::Vec3i(230, 220, 210));
    EXPECT_EQ(rgbAt(applied(ramp, map), 120, 1), cv::Vec3i(120, 120, 120));
}

TEST(ApplyMap, TransformsScaleAndTurn)
{
    const cv::Mat source = (cv::Mat_<cv::Vec3b>(1, 2) << cv::Vec3b::all(0), cv::Vec3b::all(100));
    PTransform transform = ptNewTransform(0, 0, 2, 1);
    ptTransformScale(transform, 2, 2);
    ptTransformRotate(transform, CV_PI / 2);
    cv::Mat column(4, 1, CV_8UC3);
    ASSERT_TRUE(ptApplyMap(source, {}, column, {}, &transform));
    // A step of one row moves half a pixel along the source: row 1 reads at 0.5 and mixes 0 and
    // 100 to 50, and row 3 reads at 1.5, past the last pixel, which is repeated.
    for (const auto& [y, level] : {std::pair(0, 0), {1, 50}, {3, 100}})
        EXPECT_NEAR(rgbAt(column, 0, y)[0], level, 1) << y;
}

TEST(ApplyMap, GivesTheSameBytesOnOneThreadAndInPlace)
{
    for (const cv::Size size : {cv::Size(131, 77), {1, 1}, {1, 9}, {9, 1}}) {
        for (const int sign : {-1, 1}) {
            const ColorMap map = extremeMap(sign);
            cv::Mat photo = testPhoto({131, 77})(cv::Rect({}, size)).clone();
            cv::setNumThreads(1);
            const cv::Mat expected = applied(photo, map);
            // A negative count gives OpenCV its default number of threads back, so the calls below
            // may run in parallel and the later tests are not left on one thread.
            cv::setNumThreads(-1);
            EXPECT_EQ(maxDifference(applied(sixteenBits(photo), map), expected), 0);
            // This overwrites the photo, so it has to come after the sixteen-bit copy has been
            // made from it.
            ASSERT_TRUE(ptApplyMap(photo, {}, photo, map));
            EXPECT_EQ(maxDifference(photo, expected), 0);
        }
    }
}

TEST(ApplyMap, ReadsEightBitsInOneLoopAsItReadsSixteen)
{
    // Sixteen-bit pictures go through the stages one by one, eight-bit ones with only global changes in one loop.
    std::vector<ColorMap> maps(5);
    for (const int sign : {-1, 1}) {
        ColorMap& map = maps[sign < 0 ? 0 : 1];
        ptExposureSP(map, 100 * sign);
        ptContrastSP(map, 167 * sign);
        ptAdjustColorGlobalSP(map, 40 * sign, 100);
        ptWhiteBalanceSP(map, sign < 0 ? 3000 : 12000, sign < 0 ? 0.5 : 1.6);
    }
    ptAdjustColorGlobalSP(maps[2], -170, -60);
    maps[3].gains = {1 << 22, 8192, -(1 << 20)}; // beyond what the colour path lets in
    maps[3].pixelFlags |= kGainStage;
    ptGammaSP(maps[4], 0.45);
    const cv::Mat photo = testPhoto({97, 41});
    for (const ColorMap& map : maps) {
        EXPECT_EQ(maxDifference(applied(photo, map), applied(sixteenBits(photo), map)), 0);
        // A target smaller than the source is allowed and receives its top left part, here 30 by
        // 20 of 97 by 41.
        cv::Mat cropped(20, 30, CV_8UC3), expected(20, 30, CV_8UC3);
        ASSERT_TRUE(ptApplyMap(photo, {}, cropped, map));
        ASSERT_TRUE(ptApplyMap(sixteenBits(photo), {}, expected, map));
        EXPECT_EQ(maxDifference(cropped, expected), 0);
    }
}

TEST(ApplyMap, MapsEveryKindOfPixelInBlocksAsItMapsThemOneByOne)
{
    // Eight-bit pixels with only global changes are mapped in blocks, and the few that need more one by one again,
    // in place too; sixteen-bit ones always one by one. Every grey, the corners of the colour cube and their
    // neighbours, and many random colours, in rows whose length leaves a part block at the end.
    std::vector<cv::Vec3b> colours;
    for (int level = 0; level < 256; ++level)
        colours.emplace_back(level, level, level);
    for (const int blue : {0, 1, 254, 255})
        for (const int green : {0, 1, 254, 255})
            for (const int red : {0, 1, 254, 255})
                colours.emplace_back(blue, green, red);
    cv::RNG random(24);
    // The greys and corners make 320 colours, and random ones fill up to 63808, which is 64 rows
    // of 997. As 997 is odd, no block of an even number of pixels divides a row. The fixed seed
    // repeats the same colours on each run.
    while (colours.size() < 997 * 64)
        colours.emplace_back(random.uniform(0, 256), random.uniform(0, 256), random.uniform(0, 256));
    const cv::Mat photo = cv::Mat(colours, true).reshape(3, 64);

    // A plain function pointer is enough because the lambdas below capture nothing.
    struct Case {
        const char* name;
        void (*build)(ColorMap&);
    };
    const Case cases[] = {
        {"curve, saturation and white balance",
         [](ColorMap& map) {
             ptContrastSP(map, 30);
             ptAdjustColorGlobalSP(map, 0, 30);
             ptWhiteBalanceSP(map, 5000, 1.1);
         }},
        {"gains above one and no curve, so the luminance leaves the table",
         [](ColorMap& map) { ptWhiteBalanceSP(map, 12000, 1.6); }},
        {"no saturation", [](ColorMap& map) { ptAdjustColorGlobalSP(map, 0, -100); }},
        {"the largest factor on offsets, fitted nearly everywhere",
         [](ColorMap& map) {
             ptContrastSP(map, 167);
             map.saturation = 1 << 24;
         }},
        {"a curve that pushes colours out of range",
         [](ColorMap& map) {
             ptExposureSP(map, 100);
             ptAdjustColorGlobalSP(map, 0, 100);
         }},
        {"a darkening curve under warm light",
         [](ColorMap& map) {
             ptExposureSP(map, -100);
             ptContrastSP(map, -33);
             ptWhiteBalanceSP(map, 3000, 0.5);
         }},
        {"a turn of hue",
         [](ColorMap& map) {
             ptContrastSP(map, 60);
             ptAdjustColorGlobalSP(map, 200, 40);
         }},
        {"gains beyond what the colour path lets in, one negative",
         [](ColorMap& map) {
             ptGammaSP(map, 0.45);
             map.gains = {1 << 22, 8192, -(1 << 20)};
             map.pixelFlags |= kGainStage;
         }},
    };
    for (const Case& test : cases) {
        ColorMap map;
        test.build(map);
        // The sixteen-bit pass, which takes pixels one by one, serves as the reference for both
        // eight-bit results.
        const cv::Mat expected = applied(sixteenBits(photo), map);
        EXPECT_EQ(maxDifference(applied(photo, map), expected), 0) << test.name;
        // The cases share one photo, so each in-place run works on a copy.
        cv::Mat inPlace = photo.clone();
        ASSERT_TRUE(ptApplyMap(inPlace, {}, inPlace, map));
        EXPECT_EQ(maxDifference(inPlace, expected), 0) << test.name << ", in place";
    }
}

TEST(ApplyMap, BandsHoldTheRowsOfTheWholePass)
{
    // A global map takes the one loop over eight bits; the extreme ones resample, vignette and read sixteen bits too.
    ColorMap global;
    ptExposureSP(global, 30);
    ptAdjustColorGlobalSP(global, 25, 100);
    const cv::Mat photo = testPhoto({211, 97});
    for (const ColorMap& map : {global, extremeMap(-1), extremeMap(1)}) {
        for (const cv::Mat& source : {photo, sixteenBits(photo)}) {
            const cv::Mat expected = applied(source, map);
            // The bands come from one object that can be asked repeatedly: make fills the given
            // Mat from row top on, with as many rows as it has, and whole returns the full
            // picture.
            const BandedPicture bands = ptMapBands(source, map);
            ASSERT_FALSE(bands.empty());
            EXPECT_EQ(bands.size, photo.size());
            EXPECT_EQ(bands.type, CV_8UC3);
            // Bands of any height, in any order, down to the last row.
            for (const auto& [top, rows] : {std::pair(40, 33), {0, 1}, {96, 1}, {0, 97}, {13, 50}}) {
                cv::Mat band(rows, photo.cols, CV_8UC3);
                ASSERT_TRUE(bands.make(top, band)) << top;
                EXPECT_EQ(maxDifference(band, expected.rowRange(top, top + rows)), 0) << top << " " << rows;
            }
            EXPECT_EQ(maxDifference(bands.whole(), expected), 0);

            // A band has to lie within the 97 rows and have the full width. Two rows from 96 reach
            // one row too far, and two from -1 start too early.
            cv::Mat beyond(2, photo.cols, CV_8UC3), narrow(2, photo.cols - 1, CV_8UC3);
            EXPECT_FALSE(bands.make(96, beyond));
            EXPECT_FALSE(bands.make(-1, beyond));
            EXPECT_FALSE(bands.make(0, narrow));
        }
    }
    // The map is copied: changing it afterwards changes nothing.
    ColorMap later = global;
    const BandedPicture bands = ptMapBands(photo, later);
    ptExposureSP(later, 90);
    EXPECT_EQ(maxDifference(bands.whole(), applied(photo, global)), 0);
    // A source of an unsupported type or without pixels yields an empty BandedPicture, which
    // callers can test for with empty().
    EXPECT_TRUE(ptMapBands(cv::Mat::ones(4, 4, CV_32FC3), global).empty());
    EXPECT_TRUE(ptMapBands(cv::Mat(), global).empty());
}

TEST(ApplyMap, WritesNothingWhenRefusedOrCancelled)
{
    const cv::Mat photo = testPhoto({16, 12});
    // The target starts as zeros so that the norm at the end reveals a single written byte from
    // any of the refused calls.
    cv::Mat target = cv::Mat::zeros(photo.size(), CV_8UC3);
    cv::Mat wide = sixteenBits(photo);
    Progress_info cancelled{.running = 0};
    EXPECT_FALSE(ptApplyMap(photo, {}, wide, {}));
    EXPECT_FALSE(ptApplyMap(cv::Mat::ones(photo.size(), CV_32FC3), {}, target, {}));
    // A second source must match the first in type, and in the next call also in size.
    EXPECT_FALSE(ptApplyMap(photo, wide, target, {}));
    EXPECT_FALSE(ptApplyMap(photo, photo.rowRange(0, 5), target, {}));
    // Without a transform the source may not be smaller than the target, here five rows for
    // twelve.
    EXPECT_FALSE(ptApplyMap(photo.rowRange(0, 5), {}, target, {}));
    EXPECT_FALSE(ptApplyMap(photo, {}, target, {}, nullptr, &cancelled));
    // Even a cancelled pass has set the row count, the 12 rows of the photo.
    EXPECT_EQ(cancelled.rowCount, 12);
    EXPECT_EQ(cv::norm(target), 0);
}

TEST(EffectsMap, AnIdentityCurveKeepsGreysAndNearlyKeepsColours)
{
    ColorMapDatass map;
    EXPECT_EQ(mapped({200, 100, 50}, map), cv::Vec3i(200, 100, 50));
    ptApplyCurveSPs(map, identityTable());
    for (const int level : {0, 1, 128, 255})
        EXPECT_EQ(mapped(cv::Vec3i::all(level), map), cv::Vec3i::all(level));
    EXPECT_LE(cv::norm(mapped({200, 100, 50}, map) - cv::Vec3i(200, 100, 50), cv::NORM_INF), 1);
}

TEST(EffectsMap, MixesChannelsThenAppliesCurvesOrElseTwoStripColour)
{
    ColorMapDatass map;
    ptColorMats(map, {0, 1, 0, 1, 0, 0, 0, 0, 1});
    // The second matrix works on the output of the first. (128, 64, 30) is swapped to (64, 128,
    // 30), then halved in red and negated in blue to (32, 128, -30).
    ptColorMats(map, {0.5f, 0, 0, 0, 1, 0, 0, 0, -1});
    ptTechnicolors(map, {1, 0, 0.5f, 0, 1, 0.5f});
    EXPECT_EQ(mapped({128, 64, 30}, map), cv::Vec3i(32, 128, 76));

    ToneCurve inverted = identityTable();
    std::ranges::reverse(inverted);
    // With curves set, the two-strip stage no longer acts: red is the inverse of the mixed 32,
    // which is 255 - 32 = 223.
    ptApplyCurves(map, inverted, 7);
    EXPECT_EQ(mapped({128, 64, 30}, map), cv::Vec3i(223, 128, 0)); // blue is below black, and must not wrap round
}

TEST(EffectsMap, RefusesToWorkInPlaceOrWithTheSaturationMatrix)
{
    cv::Mat source = cv::Mat::zeros(2, 2, CV_8UC4);
    cv::Mat target = source.clone();
    ColorMapDatass map;
    // ptApplyMap may work in place, but here the target may share its pixels with neither the
    // first source nor, in the next call, the second.
    EXPECT_FALSE(ptApplyMaps(source, {}, source, map));
    EXPECT_FALSE(ptApplyMaps(source, target, target, map));
    ptAdjustColorGlobalss(map, 0, 20);
    EXPECT_FALSE(ptApplyMaps(source, {}, target, map));
    // Nor with any stage that it does not know.
    ColorMapDatass unknown;
    unknown.colorFlags = 8;
    EXPECT_FALSE(ptApplyMaps(source, {}, target, unknown));
    // The three lowest bits together are accepted, so the refusal above is due to the fourth bit
    // alone.
    unknown.colorFlags = 7;
    EXPECT_TRUE(ptApplyMaps(source, {}, target, unknown));
}

TEST(RotateClone, TurnsClockwiseAndThenMirrors)
{
    const cv::Mat photo = testPhoto({30, 20});
    // One clockwise quarter turn brings the bottom left pixel, at row 19 of 20, to the top left.
    // Mirroring that result gives the plain transpose.
    EXPECT_EQ(rgbAt(ptRotateClone(photo, 1, false), 0, 0), rgbAt(photo, 0, 19));
    EXPECT_EQ(maxDifference(ptRotateClone(photo, 1, true), photo.t()), 0);
    // A sixteen-bit picture is not turned; the empty result is the sign of it.
    EXPECT_TRUE(ptRotateClone(sixteenBits(photo), 1, false).empty());
}
