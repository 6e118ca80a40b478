/*
 * Runs picture nodes one or two at a time between a source and a target entity and compares the
 * target's pixels with pictures made in the test. A negative result from the run means that a node
 * failed and ended the chain, while a node that only steps aside leaves it at zero. Setting a
 * property runs the chain by itself, so several tests read the target straight after a set.
 * Warnings and progress are logged on separate channels and checked apart.
 */
#include "engine/nodes/adjust/smooth_and_sharp.h"
#include "imaging/pixeltrans/smooth_filter.h"
#include "support/fixtures.h"
#include "support/test_chain.h"

#include <gtest/gtest.h>

using namespace IPE;
using namespace fixtures;

TEST(PictureNodes, FailAndEndTheChainOnAnEmptyOrUnsuitableSource)
{
    // The values are above zero because at zero some nodes merely copy or link and would not reach
    // the checks meant here.
    const PropertyValueMap active = {{"strenth_value", {50}}, {"smoomthsp_amont_value", {50}}, {"blend_value", {50}}};
    for (const char* type : {"AlgorithmImageEnhance", "AlgorithmNoise", "AlgorithmSmoothAndSharp",
                             "AlgorithmGlobalConvertGray", "AlgorithmImageBlend", "Rotate"}) {
        // zeros yields a matrix expression, so it is turned into a cv::Mat to give both list
        // entries the same type.
        for (const cv::Mat& picture : {cv::Mat(), cv::Mat(cv::Mat::zeros(20, 20, CV_16UC3))}) {
            TestChain chain(picture);
            chain.append(type, active);
            chain.addEntity("Other", testPhoto({20, 20}));
            // ImageCut has a good source of its own. Were the chain to go on after the failure, it
            // would put a picture into the target and spoil the count below.
            chain.append("ImageCut", {{"source_name", {"Other"}}});
            EXPECT_LT(chain.run(), 0) << type;
            EXPECT_EQ(chain.logged(), QStringList{chain.error}) << type;
            // The blend node sizes its target as the source before it looks for the picture to blend in.
            const bool sized = std::string_view(type) == "AlgorithmImageBlend" && !picture.empty();
            // For the deep picture the blend node has already made its target when it finds no
            // picture to blend in, which leaves one image. With an empty source it does not get
            // that far.
            EXPECT_EQ(chain.target.getImageCount(), sized ? 1 : 0) << type;
        }
    }
}

TEST(PictureNodes, PassOverAMissingEntityAndFailOnATargetThatCannotTakeTheResult)
{
    TestChain chain(testPhoto({20, 20}));
    // A name that no entity has makes the node step aside, and the grey node after it still
    // delivers.
    chain.append("AlgorithmNoise", {{"source_name", {"Missing"}}});
    chain.append("AlgorithmGlobalConvertGray");
    EXPECT_FALSE(chain.result().empty());

    // The target gets a second picture beside the result of the last run, and the source changes
    // its size. A target like this is not simply made again, so the run has to fail.
    chain.target.addImage(testPhoto({20, 20}));
    chain.source.setImage(testPhoto({30, 30}));
    EXPECT_LT(chain.run(), 0);
}

TEST(EnhanceNode, CopiesAtStrengthZeroAndReportsAPictureItHadToPassOn)
{
    const cv::Mat photo = testPhoto({40, 30});
    TestChain chain(photo);
    // The strength is zero unless set, so this first run is a plain copy and reports no progress.
    CBaseObject& node = chain.append("AlgorithmImageEnhance");
    EXPECT_EQ(maxDifference(chain.result(), photo), 0);
    EXPECT_TRUE(chain.logged(channel::kEnhancement).isEmpty());

    // No run is called for here: the set starts it, and the progress channel then ends at 100.
    node.property<int>("strenth_value").set(50);
    EXPECT_GT(meanDifference(chain.target.getImage(), photo), 1);
    EXPECT_EQ(chain.logged(channel::kEnhancement), QStringList{"100"});
    EXPECT_TRUE(chain.logged().isEmpty());

    // A target of another depth is warned about and made again, as one of another size.
    chain.target.setImage(cv::Mat::zeros(30, 40, CV_16UC3));
    EXPECT_GT(meanDifference(chain.result(), photo), 1);
    EXPECT_EQ(chain.logged().size(), 1);
    EXPECT_EQ(chain.target.getImage().type(), CV_8UC3);

    // A 15 x 17 picture cannot be enhanced. It is still passed on unchanged, but the run reports a
    // failure, so a filled target alone does not prove success.
    chain.source.setImage(testPhoto({15, 17}));
    EXPECT_LT(chain.run(), 0);
    EXPECT_EQ(maxDifference(chain.target.getImage(), testPhoto({15, 17})), 0);
}

TEST(NoiseNode, LinksWhenOffAndOtherwiseSmoothsIntoAPictureOfItsOwn)
{
    cv::Mat noisy(30, 30, CV_8UC3);
    // The upper bound is exclusive, so the values run from 90 to 110 around 100. They lie about
    // 5.2 from 100 on average, which only real smoothing brings below 1.5.
    cv::RNG(1).fill(noisy, cv::RNG::UNIFORM, 90, 111);
    // The source gets its own pixels. Otherwise the check that it stays unchanged would compare
    // the picture with itself.
    TestChain chain(noisy.clone());
    CBaseObject& node = chain.append("AlgorithmNoise");
    chain.run();
    // At strength zero the target shares the source's picture. The next run has to break that link
    // before it writes, or it would smooth the source too.
    EXPECT_TRUE(chain.target.isLinkedTo(chain.source));

    node.property<int>("strenth_value").set(250);
    EXPECT_LT(meanDifference(chain.target.getImage(), flatPicture({30, 30}, 100, 100, 100)), 1.5);
    EXPECT_EQ(maxDifference(chain.source.getImage(), noisy), 0);
    EXPECT_EQ(chain.logged(channel::kNoise).size(), 1);
}

TEST(SharpenNode, ScalesItsRadiusToThePictureAndNeverWritesIntoAStoredOne)
{
    // The sigma is the radius divided by 100, times a scale. For 60 x 40 against a reference of
    // 120 x 160 the ratios are 0.5 and 0.25; the smaller one counts, so 400 gives 4 x 0.25 = 1.
    struct Case {
        const char* targetName;
        cv::Size size, reference;
        double sigma;
    };
    // The last sigma is written with 0.1f because the pixels must match exactly, and the float
    // product differs slightly from 0.4 as a double.
    for (const Case& item : {Case{"Source", {60, 40}, {}, 4}, Case{"Target", {60, 40}, {120, 160}, 1},
                             Case{"Source", {128, 40}, {}, 4 * 0.1f}}) {
        const cv::Mat photo = testPhoto(item.size);
        cv::Mat expected = photo.clone();
        // The amount of 150 and the threshold of -5 set below reach the filter limited to 100 and
        // 0.
        imaging::ptSmoothFilterSP(photo, expected, item.sigma, 100, 0);

        // The chain is given photo itself, not a copy, so a node that wrote into the stored
        // picture would show up in the last comparison, even when the target is the source.
        TestChain chain(photo);
        auto& node =
            chain.append<CAlgorithmSmoothAndSharp>("AlgorithmSmoothAndSharp", {{"target_name", {item.targetName}},
                                                                               {"smoomthsp_radius_value", {400}},
                                                                               {"smoomthsp_amont_value", {150}},
                                                                               {"smoomthsp_threshold_value", {-5}}});
        node.m_iScaleWidth = item.reference.width;
        node.m_iScaleHeight = item.reference.height;
        EXPECT_EQ(chain.run(), 0);
        EXPECT_EQ(maxDifference(chain.scene().find<CImageEntity>(item.targetName)->getImage(), expected), 0);
        EXPECT_EQ(maxDifference(photo, testPhoto(item.size)), 0);
    }
}

TEST(GreyNode, WeighsBlueAboveRedAndReplacesATargetOfAnotherFormat)
{
    TestChain chain(flatPicture({4, 4}, 0, 0, 255));
    chain.target.addImage(cv::Mat::zeros(4, 4, CV_8UC1));
    chain.append("AlgorithmGlobalConvertGray");
    // Blue alone at 255 gives 0.299 x 255 = 76.2, so 76. With the 0.114 that is common for blue it
    // would be 29.
    EXPECT_EQ(maxDifference(chain.result(), flatPicture({4, 4}, 76, 76, 76)), 0);
}

TEST(BlendNode, MixesByPercentAndReportsAPictureThatDoesNotFit)
{
    TestChain chain(flatPicture({4, 4}, 200, 0, 255));
    chain.source.setSmallImage(testPhoto({9, 9}));
    CImageEntity& effect = chain.addEntity("Effect", flatPicture({4, 4}, 100, 255, 0));
    CBaseObject& node = chain.append("AlgorithmImageBlend", {{"blend_name", {"Effect"}}});
    // At 50 percent the channels are (200 + 100) / 2 = 150 and 255 / 2 = 127.5, cut to 127. The
    // value 300 is limited to 100, which leaves only the effect picture.
    for (const auto& [percent, rgb] :
         {std::pair(0, cv::Vec3i(200, 0, 255)), {50, {150, 127, 127}}, {300, {100, 255, 0}}}) {
        node.property<int>("blend_value").set(percent);
        EXPECT_EQ(rgbAt(chain.target.getImage(), 0, 0), rgb) << percent;
    }
    // The source's small picture is handed on as it is and is not blended or resized.
    EXPECT_EQ(chain.target.getSmallImage().size(), cv::Size(9, 9));

    // A blend picture of another size blends nothing: the target keeps what it holds and the chain goes on.
    const cv::Mat before = chain.target.getImage().clone();
    effect.setImage(testPhoto({5, 4}));
    EXPECT_EQ(chain.run(), 0);
    EXPECT_EQ(maxDifference(chain.target.getImage(), before), 0);
    EXPECT_TRUE(chain.logged().isEmpty());
}

TEST(BlendNode, SizesTheTargetFirstAndWritesNothingForADeepSource)
{
    // zeros takes rows before columns, so this picture is 4 wide and 6 high, as the size check
    // below expects.
    TestChain chain(cv::Mat(cv::Mat::zeros(6, 4, CV_16UC3)));
    chain.addEntity("Effect", cv::Mat(cv::Mat::zeros(6, 4, CV_16UC3)));
    chain.target.addImage(testPhoto({9, 9}));
    chain.append("AlgorithmImageBlend", {{"blend_name", {"Effect"}}, {"blend_value", {50}}});
    // Nothing is blended for 16-bit pictures, yet the run counts as good and logs nothing. Only
    // the new size and the 8-bit type show that the node was there.
    EXPECT_EQ(chain.run(), 0);
    EXPECT_EQ(chain.target.getImage().size(), cv::Size(4, 6));
    EXPECT_EQ(chain.target.getImage().type(), CV_8UC3);
    EXPECT_TRUE(chain.logged().isEmpty());

    // Without the picture to blend in, the target is still sized first, and the chain ends.
    TestChain missing(testPhoto({4, 6}));
    missing.target.addImage(testPhoto({9, 9}));
    missing.append("AlgorithmImageBlend", {{"blend_name", {"Nothing"}}, {"blend_value", {50}}});
    EXPECT_LT(missing.run(), 0);
    // The text is compared as a whole, including its double space.
    EXPECT_EQ(missing.error, "Can not execute blend  algorithm with none enhanceimage source:Nothing");
    EXPECT_EQ(missing.target.getImage().size(), cv::Size(4, 6));
}
