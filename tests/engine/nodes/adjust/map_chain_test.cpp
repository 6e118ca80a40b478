/*
 * Checks chains of adjustment nodes that collect their settings in one colour map, which is
 * applied to the source at the end to make the target. The expected pictures come from calling the
 * map builders directly, so a match shows that a slider reached its builder with the right scale
 * and limit. The map belongs to the scene and is shared by the nodes, which is why several tests
 * run a chain more than once and look for traces of the run before. The last tests cover what the
 * nodes announce, the order of their properties and the entities they list.
 */
#include "engine/nodes/adjust/auto_white_balance.h"
#include "imaging/pixeltrans/apply_map.h"
#include "support/fixtures.h"
#include "support/test_chain.h"

#include <gmock/gmock.h>

using namespace IPE;
using namespace imaging;
using namespace fixtures;

TEST(MapChain, EveryRunStartsFromTheSourceAndAFreshMap)
{
    cv::Mat picture = flatPicture({3, 2}, 200, 100, 50);
    // A grey column beside the coloured ones shows that exposure keeps grey neutral, with 128
    // becoming 177 in all three channels.
    picture.col(1) = cv::Scalar::all(128);
    AdjustmentChain chain(picture);
    // This copy shares its pixels with the chain's result. It stays neutral only if later runs
    // write into a new picture.
    const cv::Mat neutral = chain.result();
    ASSERT_FALSE(neutral.empty());

    chain.set("exposure_value", 50);
    // The second run must give the same numbers. A map that was not reset, or a result fed back as
    // the source, would lift 200 beyond 237.
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(rgbAt(chain.result(), 0, 0), cv::Vec3i(237, 153, 111));
        EXPECT_EQ(rgbAt(chain.result(), 1, 0), cv::Vec3i::all(177));
    }
    // Whoever holds an earlier result keeps it, and an untouched chain changes nothing.
    EXPECT_EQ(maxDifference(neutral, picture), 0);
}

TEST(MapChain, SlidersReachTheirBuildersScaledAndLimited)
{
    struct Case {
        std::vector<std::pair<const char*, int>> values;
        void (*build)(ColorMap&);
    };
    // The values past the ends show the limits, such as -250 exposure arriving as -100. Contrast
    // is scaled differently on each side of zero: 50 arrives as 83 but -50 as -16. Temperature 0
    // and tint 0 are slider ends that mean 3000 and 0.5, while the aberration values pass
    // unchanged.
    const Case cases[] = {
        {{{"exposure_value", -250}}, [](ColorMap& m) { ptExposureSP(m, -100); }},
        {{{"brightness_value", 250}}, [](ColorMap& m) { ptBrightnessSP(m, 100); }},
        {{{"contrast_value", 50}}, [](ColorMap& m) { ptContrastSP(m, 83); }},
        {{{"contrast_value", -50}}, [](ColorMap& m) { ptContrastSP(m, -16); }},
        {{{"saturation_value", 150}}, [](ColorMap& m) { ptAdjustColorGlobalSP(m, 0, 100); }},
        {{{"light_value", -30}, {"dark_value", 200}}, [](ColorMap& m) { ptLightDarkSP(m, -30, 100); }},
        {{{"white_value", 200}, {"black_value", 20}}, [](ColorMap& m) { ptWhiteBlackPoint(m, 128, 20); }},
        {{{"temp_value", 0}, {"tint_value", 0}}, [](ColorMap& m) { ptWhiteBalanceSP(m, 3000, 0.5); }},
        {{{"aberration_red_value", 900}, {"aberration_blue_value", -400}},
         [](ColorMap& m) { ptAberration(m, 900, -400); }},
        {{{"amount_value", -300}, {"midpoint_value", -200}}, [](ColorMap& m) { ptLensCorrection(m, -100, -150); }},
    };
    const cv::Mat photo = testPhoto({61, 40});
    for (const Case& item : cases) {
        AdjustmentChain chain(photo);
        for (const auto& [name, value] : item.values)
            chain.set(name, value);

        // The map is fresh for each case, so just the builder under test has touched it.
        ColorMap map;
        item.build(map);
        cv::Mat expected(photo.size(), CV_8UC3);
        ptApplyMap(photo, {}, expected, map);
        EXPECT_EQ(maxDifference(chain.result(), expected), 0) << item.values.front().first;
    }
}

TEST(MapChain, CurvePointsAreInTheEditorsBoxAndABrokenListIsHarmless)
{
    AdjustmentChain chain(testPhoto({8, 8}));
    // Reads the curve at three inputs after a run. A curve that changes nothing returns the input
    // itself, so 256, 512 and 767 mean that no curve was applied.
    const auto levelsFor = [&](const QVector<QPoint>& points) {
        chain.curve->m_vCurvePoints = points;
        EXPECT_EQ(chain.run(), 0);
        const ToneCurve& curve = chain.scene().m_pColorMap->toneCurve;
        return cv::Vec3i(curve[256], curve[512], curve[767]);
    };
    // The last entry is the corner of the editor's box and not a point on the curve. Heights count
    // downwards, so (50, 25) in a box of 100 is input 0.5 and output 0.75: 0.75 x 1023 = 767 at
    // 512.
    EXPECT_EQ(levelsFor({{0, 100}, {50, 25}, {100, 0}, {100, 100}}), cv::Vec3i(431, 767, 942));
    // A second point at the same x must not divide by a zero distance. The first of the two is
    // kept, and the levels stay as before.
    EXPECT_EQ(levelsFor({{0, 100}, {50, 25}, {50, 30}, {100, 0}, {100, 100}}), cv::Vec3i(431, 767, 942));
    // A box of zero size gives no scale, so the points are ignored and the curve of the run before
    // is gone as well.
    EXPECT_EQ(levelsFor({{0, 100}, {100, 0}, {0, 0}}), cv::Vec3i(256, 512, 767));
    // A straight diagonal, with or without points on it, leaves the map alone; off the corners it does not.
    EXPECT_EQ(levelsFor({{0, 150}, {60, 90}, {150, 0}, {150, 150}}), cv::Vec3i(256, 512, 767));
    EXPECT_EQ(chain.scene().m_pColorMap->colorFlags, 0);
    // In a box of 151 the line from (0, 150) to (150, 0) misses the corners by a pixel, so it
    // counts as a real curve.
    EXPECT_NE(levelsFor({{0, 150}, {150, 0}, {151, 151}}), cv::Vec3i(256, 512, 767));
    EXPECT_EQ(levelsFor({}), cv::Vec3i(256, 512, 767));
}

TEST(MapChain, AZoomedWindowMatchesTheSavedPictureAndAReducedCopyIgnoresTheWindow)
{
    const cv::Mat photo = testPhoto({1200, 500});
    const cv::Rect window(600, 30, 513, 200);
    const auto render = [](const cv::Mat& picture, const cv::Rect& place) {
        // A window into a larger picture keeps the row stride of the whole. The clone gives the
        // chain a compact picture of its own.
        AdjustmentChain chain(picture.clone());
        chain.set("amount_value", -80);
        // These first numbers are wrong on purpose: the second call has to replace them
        // completely.
        chain.end->createTransformParam(5, 5, 900, 900);
        chain.end->createTransformParam(place.x, place.y, place.width, place.height);
        return chain.result();
    };
    // The place combines the window's corner with the size of the whole photo. The lens correction
    // depends on where a pixel lies in the full picture, so the window alone would be shaded
    // around its own middle.
    const cv::Rect place(window.tl(), photo.size());
    EXPECT_EQ(maxDifference(render(photo(window), place), render(photo, {})(window)), 0);

    // At 512 wide the place is ignored, while the window of 513 above used it. The two widths lie
    // on either side of that limit.
    const cv::Mat reduced = photo(cv::Rect(0, 0, 512, 340));
    EXPECT_EQ(maxDifference(render(reduced, place), render(reduced, {})), 0);
}

TEST(MapChain, AFailureReachesTheBeginNodeAndTheNextGoodRunClearsIt)
{
    AdjustmentChain chain({});
    EXPECT_LT(chain.run(), 0);
    EXPECT_EQ(chain.error, "Can not execute algorithm with none image source:Source");
    // A picture one pixel wide or high is a picture like any other.
    for (const cv::Size size : {cv::Size(1, 100), cv::Size(100, 1), cv::Size(1, 1)}) {
        // The source is emptied first, so each size starts without a picture from the round
        // before.
        chain.source.clearImages();
        chain.source.cloneImage(flatPicture(size, 40, 80, 120));
        EXPECT_EQ(maxDifference(chain.result(), flatPicture(size, 40, 80, 120)), 0) << size;
    }

    // Float pictures are refused outright, unlike the 16-bit ones below.
    chain.source.cloneImage(cv::Mat::zeros(4, 4, CV_32FC3));
    EXPECT_LT(chain.run(), 0);

    // A 16-bit picture is brought down to 8 bits, 65535 becoming 255, and the chain goes on with a
    // log line. The good result also shows that the failure just before has left nothing behind.
    chain.source.cloneImage(cv::Mat(6, 6, CV_16UC3, cv::Scalar::all(65535)));
    EXPECT_EQ(maxDifference(chain.result(), flatPicture({6, 6}, 255, 255, 255)), 0);
    EXPECT_THAT(chain.logged().last().toStdString(), testing::HasSubstr("when beginning global algorithms"));
}

TEST(AutoWhiteBalance, ItsEstimateRemovesAColourCast)
{
    const cv::Mat cast = flatPicture({8, 8}, 170, 140, 100);
    AdjustmentChain chain(cast);
    // The estimator only works out slider values and changes no picture, so the test has to carry
    // them over to the white balance sliders itself.
    auto& estimator = chain.append<CAlgorithmAutoWhiteBalance>("AlgorithmAutoWhiteBalance");
    chain.run();
    // The cast has more red than blue, and a temperature below neutral is what cools it.
    EXPECT_LT(estimator.m_iTempValue, kNeutralTemperatureSlider);
    chain.set("temp_value", estimator.m_iTempValue);
    chain.set("tint_value", estimator.m_iTintValue);
    const cv::Vec3i corrected = rgbAt(chain.result(), 0, 0);
    // After the correction red and blue lie within one step of green, so what was a cast is now
    // grey.
    EXPECT_NEAR(corrected[0], corrected[1], 1);
    EXPECT_NEAR(corrected[2], corrected[1], 1);

    // Pure white gives nothing to estimate from. Both values must return to neutral instead of
    // keeping those found for the cast.
    chain.source.setImage(flatPicture({8, 8}, 255, 255, 255));
    chain.run();
    EXPECT_EQ(estimator.m_iTempValue, kNeutralTemperatureSlider);
    EXPECT_EQ(estimator.m_iTintValue, kNeutralTintSlider);
}

TEST(AdjustmentNodes, ValueSettersAnnounceTheStoredValueOnceMoreButBrightnessAndResize)
{
    TestEngine engine;
    // The number says how often one set is heard. Most of these nodes store the value again in
    // their own setter, which announces it a second time; brightness does not.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"AlgorithmExposure", "exposure_value", 2},
        {"AlgorithmImageEnhance", "strenth_value", 2},
        {"AlgorithmLightDark", "dark_value", 2},
        {"AlgorithmWhiteBlackPoint", "black_value", 2},
        {"AlgorithmGlobalBrightness", "brightness_value", 1},
    };
    for (const auto& [type, name, times] : cases) {
        CBaseObject& node = engine.add(type, type, {});
        TProperty<int>& value = node.property<int>(name);
        int heard = 0;
        // The listener is connected after the node was made, so only the two sets below are
        // counted.
        value.m_ChangeSignal.connect([&heard](const IPropertyBase*, const CAny&) { ++heard; });
        value.set(7);
        value.set(9);
        EXPECT_EQ(heard, 2 * times) << type;
        // The second announcement stores the value again, which is then also the old one.
        EXPECT_EQ(value.getOld(), times == 2 ? 9 : 7) << type;

        const std::vector<IPropertyBase*> order = node.getProperties().getPropertyVector();
        const auto at = [&order](const char* property) {
            return std::ranges::find(order, QString(property), &IPropertyBase::getName) - order.begin();
        };
        EXPECT_LT(at("source_name"), at("target_name")) << type;
        EXPECT_LT(at("target_name"), at(name)) << type;
    }
    CBaseObject& resize = engine.add("AlgorithmResize", "AlgorithmResize", {});
    resize.property<bool>("keep_ratio").set(true);
    // The old value is still false, so keep_ratio was stored just once. A second store would have
    // made it true.
    EXPECT_FALSE(resize.property<bool>("keep_ratio").getOld());

    const std::vector<IPropertyBase*> blend =
        engine.add("AlgorithmImageBlend", "Blend", {}).getProperties().getPropertyVector();
    QStringList own;
    // The node has further properties besides these four. Filtering keeps their order in the
    // vector, which is the order being checked.
    for (const IPropertyBase* property : blend)
        if (QStringList{"source_name", "blend_name", "target_name", "blend_value"}.contains(property->getName()))
            own << property->getName();
    EXPECT_EQ(own, (QStringList{"source_name", "blend_name", "target_name", "blend_value"}));
}

TEST(AdjustmentNodes, ContextListNamesTheTargetBeforeTheSourceAndLeavesOutTheBlendPicture)
{
    struct Case {
        const char* type;
        IPE::PropertyValueMap names;
        QStringList expected;
    };
    // A target that does not exist is left out instead of appearing as an empty entry. The white
    // balance estimator has no target and lists just its source.
    const Case cases[] = {
        {"AlgorithmExposure", {}, {"2 Target output image entity", "1 Source input image entity"}},
        {"AlgorithmImageBlend",
         {{"blend_name", {"Blend"}}},
         {"2 Target output image entity", "1 Source input image entity"}},
        {"AlgorithmExposure", {{"target_name", {"Missing"}}}, {"1 Source input image entity"}},
        {"AlgorithmAutoWhiteBalance", {}, {"1 Source input image entity"}},
    };
    for (const Case& item : cases) {
        TestChain chain(flatPicture({4, 4}, 1, 2, 3));
        // The blend picture exists in every case, so its absence from the list is the node's
        // choice and not a failed lookup.
        chain.addEntity("Blend", flatPicture({4, 4}, 4, 5, 6));
        QStringList listed;
        for (const SContextObject& context : chain.append(item.type, item.names).getContextObjectList())
            listed << QString("%1 %2 %3").arg(context.kind).arg(context.object->getName(), context.description);
        EXPECT_EQ(listed, item.expected) << item.type;
    }
}
