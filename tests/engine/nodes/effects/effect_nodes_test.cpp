/*
 * Builds short chains around the effect, frame, vignette and tilt-shift nodes and compares the
 * pixels that reach the target entity. A test appends a node by its type name, sets its number,
 * focus or placement, and reads the result. Thin pictures must keep their size, neutral or
 * unusable settings must copy the source, and a cut-out that has been placed must look like the
 * same part of the whole picture, so that a preview agrees with the saved file.
 */
#include "engine/nodes/effects/placed_effects.h"
#include "engine/nodes/effects/shift.h"
#include "imaging/effects/fx.h"
#include "platform/looks.h"
#include "support/fixtures.h"
#include "support/test_chain.h"

#include <gtest/gtest.h>

using namespace IPE;
using namespace fixtures;
using namespace imaging::effects;

namespace {

// The end comes first in the parameters and is included: numbersUpTo(3, 1) gives 1, 2, 3.
std::vector<int> numbersUpTo(int last, int first)
{
    std::vector<int> numbers;
    for (int number = first; number <= last; ++number)
        numbers.push_back(number);
    return numbers;
}

} // namespace

TEST(EffectNodes, FailWithoutAPicture)
{
    for (const char* type :
         {"AlgorithmGlobalEffect", "AlgorithmGlobalFrame", "AlgorithmGlobalVignet", "AlgorithmGlobalShift"}) {
        TestChain chain({});
        chain.append(type, {{"index_value", {3}}});
        // This second node reads Target and writes Last, so a picture in Last shows that the run
        // went on past the node under test.
        chain.append("AlgorithmColorSplesh", {{"source_name", {"Target"}}, {"target_name", {"Last"}}});
        const CImageEntity& last = chain.addEntity("Last");
        EXPECT_LT(chain.run(), 0) << type;
        EXPECT_EQ(chain.error, "Can not execute Effect algorithm with none image source:Source");

        // A thin picture runs on down the chain; too small to blur, it leaves the tilt-shift as it came.
        const cv::Mat thin = testPhoto({1, 48});
        chain.source.addImage(thin);
        EXPECT_EQ(chain.run(), 0) << type;
        EXPECT_EQ(last.getImage().size(), thin.size()) << type;
        if (type == QString("AlgorithmGlobalShift")) {
            EXPECT_EQ(maxDifference(last.getImage(), thin), 0);
        }
    }
}

TEST(EffectNodes, RunEveryNumberOnAPictureOnePixelWideOrHigh)
{
    const int redWash = 80;
    const std::pair<const char*, std::vector<int>> types[] = {
        {"AlgorithmGlobalEffect", numbersUpTo(int(std::size(kLooks)) - 1, 0)},
        {"AlgorithmGlobalFrame", numbersUpTo(int(std::size(kFrames)), 1)},
        {"AlgorithmGlobalVignet", {1, 50, 100}},
    };
    const cv::Size sizes[] = {{1, 300}, {300, 1}, {1, 1}};
    for (const auto& [type, numbers] : types) {
        TestChain chain({});
        CImageEntity& whole = chain.addEntity("SourceImageEntity");
        CBaseObject& node = chain.append(type, {{"index_value", {-1}}});
        for (const int number : numbers) {
            // One size after the other, so that each texture is read once.
            for (const cv::Size size : sizes) {
                const cv::Mat thin = testPhoto(size);
                for (CImageEntity* entity : {&chain.source, &whole}) {
                    entity->clearImages();
                    entity->addImage(thin);
                }
                chain.source.setSmallImage({});
                // The same number is set for three sizes in a row. Putting -2 in first makes the
                // set below a change each time, and that set has to run the node, as the target is
                // read without a call to run.
                node.property<int>("index_value").init(-2);
                node.property<int>("index_value").set(number);
                const cv::Mat result = chain.target.getImage();
                ASSERT_EQ(node.getLastError(), 0) << type << ' ' << number << ' ' << size;
                ASSERT_EQ(result.size(), size) << type << ' ' << number << ' ' << size;
                // What the screen shows is what the file gets. A moulding is as wide as a share of the shorter
                // side, so none fits on a line of pixels.
                if (number == redWash && type == QString("AlgorithmGlobalEffect")) {
                    EXPECT_GT(maxDifference(result, thin), 0) << size;
                }
            }
        }
        // The vignette tells of a target that had another size, as each new size here is.
        for (const QString& line : chain.logged())
            EXPECT_TRUE(line.startsWith("Unmatching width or height")) << type << ' ' << qPrintable(line);
    }
    TestChain line(flatPicture({300, 1}, 255, 255, 255));
    line.append("AlgorithmGlobalVignet", {{"index_value", {100}}});
    EXPECT_LT(rgbAt(line.result(), 0, 0)[0], 255);
}

TEST(EffectNodes, NeutralAndUnknownNumbersCopyThePictureAndItsReducedCopy)
{
    const cv::Mat photo = testPhoto({60, 40});
    for (const auto& [type, index] : {std::pair{"AlgorithmGlobalEffect", -1},
                                      {"AlgorithmGlobalEffect", 500},
                                      {"AlgorithmGlobalFrame", 0},
                                      {"AlgorithmGlobalVignet", 0}}) {
        TestChain chain(photo);
        // This entity differs from the photo in size and colour, so the check on the small image
        // shows where the reduced copy comes from: 300 x 300 here becomes 200 x 200 there.
        chain.addEntity("SourceImageEntity", flatPicture({300, 300}, 1, 2, 3));
        chain.append(type, {{"index_value", {index}}});
        EXPECT_EQ(maxDifference(chain.result(), photo), 0) << type;
        EXPECT_EQ(maxDifference(chain.target.getSmallImage(), flatPicture({200, 200}, 1, 2, 3)), 0) << type;
        // Effect -1 is silent, while 500 names no effect and costs one log line; both copy the
        // picture.
        EXPECT_EQ(chain.logged().size(), index == 500 ? 1 : 0) << type;
    }
}

TEST(EffectNode, PlacesAWindowEvenWhenItOvershoots)
{
    const cv::Mat photo = testPhoto({120, 80});
    const cv::Rect window(70, 30, 50, 50);
    cv::Mat whole;
    fx(photo, whole, 0, {}, {}, {});

    TestChain chain(photo(window).clone());
    chain.source.setSmallImage(photo);
    auto& node = chain.append<CAlgorithmGlobalEffect>("AlgorithmGlobalEffect");
    // The window ends at column 70 + 50 = 120 and row 30 + 50 = 80, one past the 119 x 79 given as
    // the whole, and must still be placed.
    node.setROIScale(70, 30, 119, 79);
    // Starting at 119 in a whole 119 wide leaves no column inside. This call must keep the
    // placement before it in force, as the comparison below shows.
    node.setROIScale(119, 0, 119, 79);
    EXPECT_EQ(maxDifference(chain.result(), whole(window)), 0);
    EXPECT_EQ(chain.logged(channel::kEffect).size(), 1);

    // Without its placement, which is what a window whose far edge lies outside the whole would get, the preview
    // differs from the saved picture.
    node.resetROIScale();
    EXPECT_GT(maxDifference(chain.result(), whole(window)), 0);
}

TEST(FrameNode, FindsThePicturesOfEveryNumber)
{
    const cv::Mat photo = testPhoto({200, 120});
    TestChain chain(photo);
    CBaseObject& node = chain.append("AlgorithmGlobalFrame");
    const auto framed = [&](int number) {
        node.property<int>("index_value").set(number);
        return chain.target.getImage();
    };
    for (int number = 1; number <= 43; ++number)
        EXPECT_GT(maxDifference(framed(number), photo), 0) << number;
    EXPECT_TRUE(chain.logged().isEmpty());

    const cv::Mat fallback = framed(43);
    EXPECT_EQ(maxDifference(framed(-1), fallback), 0);
    // Leaves a margin of 6 pixels on each side (6 + 188 = 194 of 200, 6 + 108 = 114 of 120). Frame
    // 3 may paint there but must leave the rest exactly as it was.
    const cv::Rect interior(6, 6, 188, 108);
    EXPECT_EQ(maxDifference(framed(3)(interior), photo(interior)), 0);
}

TEST(VignetteNode, StrengthMovesTheDarkRing)
{
    // Strength is held to 1..100: 150 gives the corner of 100 and -5 that of 1. So -5 is not
    // neutral, unlike 0, which copies the picture.
    for (const auto& [strength, corner] : {std::pair{100, 191}, {50, 198}, {1, 253}, {150, 191}, {-5, 253}}) {
        TestChain chain(flatPicture({300, 200}, 255, 255, 255));
        auto& node = chain.append<CAlgorithmGlobalVignet>("AlgorithmGlobalVignet", {{"index_value", {strength}}});
        const cv::Mat result = chain.result();
        EXPECT_EQ(rgbAt(result, 0, 0), cv::Vec3i::all(corner)) << strength;
        EXPECT_EQ(rgbAt(result, 150, 100), cv::Vec3i::all(255));
        EXPECT_LT(rgbAt(chain.target.getSmallImage(), 0, 0)[0], 255);

        chain.source.setImage(flatPicture({90, 60}, 255, 255, 255));
        // The cut-out covers columns 200 to 289 and rows 130 to 189 of the 300 x 200 whole, and
        // must carry the whole's ring, not one about its own centre.
        node.setROIScale(200, 130, 300, 200);
        EXPECT_EQ(maxDifference(chain.result(), result({200, 130, 90, 60})), 0) << strength;
    }
}

TEST(ShiftNode, MapsTheFocusIntoThePreview)
{
    const cv::Mat photo = testPhoto({800, 600});
    ShiftData stack = shift_start(photo);
    const auto blurredAbout = [&](cv::Point centre, int inner) {
        cv::Mat result;
        shift_round(stack, result, centre, inner, 2 * inner, 0.005f, nullptr, true);
        return result;
    };

    TestChain chain(photo);
    auto& node = chain.append<CAlgorithmGlobalShift>("AlgorithmGlobalShift");
    node.setRoundShiftParam(300, 200, 100, 200, 0.005f);
    // The view of 400 x 300 at (200, 100) is shown at 800 x 600, so lengths double: the focus
    // (300, 200) is (100, 100) within the view and about 200 each way on screen, and radius 100
    // becomes 200. A turn measures a coordinate from the far side: 800 - 200 - 1 = 599, 600 - 200
    // - 1 = 399.
    for (const auto& [rotation, centre] :
         {std::pair{0, cv::Point(199, 199)}, {90, {199, 599}}, {180, {599, 399}}, {270, {399, 199}}}) {
        node.setROIScale(200, 100, 400, 300, 800, 600, 2000, 1500, 2, rotation);
        // Starts at x = 2000, outside the picture, with rotation 0; it must change neither the
        // view nor the rotation set just before.
        node.setROIScale(2000, 0, 400, 300, 800, 600, 2000, 1500, 2, 0);
        EXPECT_EQ(maxDifference(chain.result(), blurredAbout(centre, 200)), 0) << rotation;
    }
    // At the reduced size the focus is used as given, with no view or turn applied.
    node.setReducedSize(true);
    EXPECT_EQ(maxDifference(chain.result(), blurredAbout({300, 200}, 100)), 0);
    node.setReducedSize(false);
    // The view is dropped but the turn of 270 degrees stays, now at scale 1: x = 600 - 200 - 1 =
    // 399 and y = 300 - 1 = 299.
    node.resetROIScale(800, 600);
    EXPECT_EQ(maxDifference(chain.result(), blurredAbout({399, 299}, 100)), 0) << "the last rotation holds";
}

TEST(ShiftNode, CopiesWhenThereIsNothingToBlur)
{
    struct Case {
        cv::Size size;
        int x2, inner, strength;
        bool copies;
    };
    // Strength is in ten-thousandths: 0.0026 and 0.01 blur, 0.0001 and 0.0101 copy. The other
    // copies come from a side of 49 pixels, an inner width of 0, and x2 = 0, which puts both ends
    // of the line on (0, 40).
    for (const Case& item :
         {Case{{90, 90}, 80, 10, 26, false}, Case{{90, 90}, 80, 10, 100, false}, Case{{90, 90}, 80, 10, 1, true},
          Case{{90, 90}, 80, 10, 101, true}, Case{{49, 90}, 80, 10, 26, true}, Case{{90, 90}, 80, 0, 26, true},
          Case{{90, 90}, 0, 10, 26, true}}) {
        const cv::Mat photo = testPhoto(item.size);
        TestChain chain(photo);
        auto& node = chain.append<CAlgorithmGlobalShift>("AlgorithmGlobalShift");
        node.resetROIScale(item.size.width, item.size.height);
        node.setLineShiftParam(0, 40, item.x2, 40, item.inner, 10, static_cast<float>(item.strength) / 10000);
        ASSERT_EQ(chain.run(), 0);
        EXPECT_EQ(maxDifference(chain.target.getImage(), photo) == 0, item.copies)
            << item.strength << ' ' << item.inner;
    }
}
