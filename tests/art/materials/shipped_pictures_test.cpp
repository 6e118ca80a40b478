/*
 * Checks the pictures that the effects and frames draw on by running them over one synthetic photo
 * and measuring pixels. Names that the effect code asks for are answered from the fixture's store,
 * and whatever it reports as a problem fails the test. The limits are loose: a result must differ
 * visibly from the photo and yet stay recognisable. Frame pieces are also compared column by
 * column, since they are laid side by side.
 */
#include "imaging/effects/catalogue.h"
#include "imaging/effects/fx.h"
#include "imaging/effects/picture_store.h"
#include "platform/looks.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace imaging::effects;
using fixtures::meanDifference;

namespace {

struct ShippedPictures : testing::Test {
    PictureStore store;
    const cv::Mat photo = fixtures::testPhoto({300, 200});

    cv::Mat apply(int script, const std::string& frame = {})
    {
        cv::Mat result;
        fx(
            photo, result, script, {}, frame,
            [this](_EffectType, const std::string& name) { return store.picture(name); }, nullptr,
            [](const std::string& problem) { ADD_FAILURE() << problem; });
        return result;
    }

    void expectFramed(const std::string& frame)
    {
        SCOPED_TRACE(frame);
        const cv::Mat framed = apply(-1, frame);
        // The photo is 300 by 200, so this patch of 30 by 20 lies around its exact centre, where a
        // frame should hardly reach.
        const cv::Rect middle(135, 90, 30, 20);
        EXPECT_GT(meanDifference(framed.rowRange(0, 12), photo.rowRange(0, 12)), 5);
        EXPECT_LT(meanDifference(framed(middle), photo(middle)), 16);
    }

    cv::Mat premultiplied(const std::string& name)
    {
        cv::Mat picture;
        // Premultiplying keeps the invisible colour of transparent pixels from counting as a seam.
        cv::cvtColor(store.picture(name), picture, cv::COLOR_RGBA2mRGBA);
        return picture;
    }

    /// The top edge must join itself and both its corners no more harshly than its own columns join each other.
    void expectSeamless(const std::string& name)
    {
        const cv::Mat left = premultiplied(name + "_0.png");
        const cv::Mat edge = premultiplied(name + "_1.png");
        const cv::Mat right = premultiplied(name + "_2.png");

        double harshest = 0;
        for (int x = 1; x < edge.cols; ++x)
            harshest = std::max(harshest, meanDifference(edge.col(x - 1), edge.col(x)));
        // The pairs are the edge repeated, the left corner before it and the right corner after
        // it. If the harshest step inside the edge is 10, each join must stay below 13.
        for (const auto& [before, after] : {std::pair{edge, edge}, {left, edge}, {edge, right}})
            EXPECT_LT(meanDifference(before.col(before.cols - 1), after.col(0)), 1.2 * harshest + 1) << name;
    }
};

} // namespace

TEST_F(ShippedPictures, LetEveryScriptChangeThePhotoWithoutRuiningIt)
{
    for (int script = 0; script < std::ssize(make_menu()); ++script) {
        SCOPED_TRACE(make_menu()[script]);
        const cv::Mat result = apply(script);
        cv::Scalar mean, deviation;
        // One channel makes the mean cover every colour value at once; it may lie between 18 and
        // 238, which rules out a black or white result.
        cv::meanStdDev(result.reshape(1), mean, deviation);
        EXPECT_GT(meanDifference(result, photo), 0.3);
        EXPECT_NEAR(mean[0], 128, 110);
        EXPECT_GT(deviation[0], 5);
    }
}

TEST_F(ShippedPictures, FrameThePhotoAndLeaveItsMiddle)
{
    expectFramed(frameSpecOf(-1));
    for (int number = 1; number < std::ssize(kFrames); ++number) {
        const std::string name = "F" + std::to_string(number);
        expectFramed(frameSpecOf(number));
        if (kFrames[number].shape == FrameShape::Moulding)
            expectSeamless(name);
        if (number <= 6) {
            expectFramed("3,0.3,Frame/" + name);
            expectSeamless("Frame/" + name);
        }
    }
}

TEST_F(ShippedPictures, HaveTheSizesThatACollageCellIsStampedWith)
{
    // Sizes are width by height: the corners are square, and the sides are one pixel thick along
    // the direction in which they repeat.
    const std::pair<std::string, cv::Size> pieces[] = {{"lu", {17, 17}},  {"ru", {17, 17}},  {"ld", {17, 17}},
                                                       {"rd", {17, 17}},  {"up", {1, 17}},   {"down", {1, 17}},
                                                       {"left", {17, 1}}, {"right", {17, 1}}};
    for (const auto& [suffix, size] : pieces)
        EXPECT_EQ(store.picture("Frame/1" + suffix + ".png").size(), size) << suffix;
}
