/*
 * Runs the merge node with the tone-mapping node behind it, from a bracket or a single picture to
 * the mapped output. merge.work reads Source, leaves any radiance in Merged and then starts the
 * mapping, which writes Output. A setter on the mapping runs that step alone, on what is already
 * there, so tests read Output straight after either.
 */
#include "engine/nodes/hdr/algorithm_merge.h"
#include "engine/nodes/hdr/algorithm_tone_mapping.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/radiance_writer.h"
#include "support/fixtures.h"
#include "support/picture_files.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

using namespace IPE;
using namespace fixtures;

namespace {

/// The merge node with the tone-mapping node chained behind it.
struct HdrNodes : testing::Test {
    // The references below are bound in the order of declaration, so the engine has to come first.
    TestEngine engine;
    CImageEntity& source = engine.addEntity("Source");
    CImageEntity& merged = engine.addEntity("Merged");
    CImageEntity& output = engine.addEntity("Output");
    CAlgorithmToneMapping& mapping = engine.add<CAlgorithmToneMapping>(
        "AlgorithmToneMapping", "Mapping",
        {{"source_name", {"Source"}}, {"merge_name", {"Merged"}}, {"target_name", {"Output"}}});
    CAlgorithmMerge& merge = engine.add<CAlgorithmMerge>(
        "AlgorithmMerge", "Merge",
        {{"source_name", {"Source"}}, {"target_name", {"Merged"}}, {"post_work_object", {"Mapping"}}});

    void addBracket(cv::Size size)
    {
        for (const double gain : {1., 0.5, 1.8})
            source.addImage(testPhoto(size) * gain);
    }
};

} // namespace

TEST_F(HdrNodes, MergeABracketOnceAndMapItAsOftenAsAsked)
{
    addBracket({1800, 120});
    merge.m_bAlign = mapping.m_bResizeMergeImage = true;
    merge.work(true);
    ASSERT_EQ(merge.getLastError(), 0);
    EXPECT_EQ(merged.getTomParam().lum.size(), cv::Size(1800, 120));
    const cv::Mat withoutOperator = output.getImage();
    // The width is reduced to 1500 and the height by the same ratio: 120 * 1500 / 1800 = 100. The
    // radiance above keeps its full size.
    EXPECT_EQ(withoutOperator.size(), cv::Size(1500, 100));
    for (const int stage : {channel::kAlignment, channel::kMerge, channel::kToneMapping})
        EXPECT_TRUE(engine.logged(stage).endsWith("100")) << stage;

    // Choosing the operator changes nothing until its strength is set.
    mapping.property<int>("tom_type").set(1);
    EXPECT_EQ(maxDifference(output.getImage(), withoutOperator), 0);
    mapping.property<int>("ltb_strength_value").set(5);
    EXPECT_GT(meanDifference(output.getImage(), withoutOperator), 1);

    // Holding this header keeps the buffer alive, so an equal address after the second run proves
    // that the bracket was not merged again, while the output still follows the new size setting.
    const cv::Mat radiance = merged.getImage();
    mapping.m_bResizeMergeImage = false;
    merge.work(true);
    EXPECT_EQ(merged.getImage().data, radiance.data);
    EXPECT_EQ(output.getImage().size(), cv::Size(1800, 120));
}

TEST_F(HdrNodes, PassOneDeepPictureThroughAtFullSize)
{
    const cv::Mat photo = testPhoto({1800, 40});
    cv::Mat deep;
    // 257 spreads 8 bits over 16 exactly, as 255 * 257 = 65535, so the output can be compared
    // without tolerance.
    photo.convertTo(deep, CV_16U, 257);
    source.addImage(deep);
    mapping.m_bResizeMergeImage = true;
    // Names a file that this test does not write; its absence must not disturb a picture that
    // passes through.
    mapping.m_sSourcePath = scratchPath("gone.dng");
    merge.work(true);
    EXPECT_EQ(maxDifference(output.getImage(), photo), 0);

    // With an operator chosen the reduction to 1500 applies; without one the picture kept its
    // 1800.
    mapping.property<int>("tom_type").set(2);
    EXPECT_EQ(output.getImage().cols, 1500);
}

// The import reads a RAW file's preview while the file is developed, and hands it to the tone step.
TEST_F(HdrNodes, MatchToAPreviewReadBeforehandAsToTheFileItself)
{
    const QString path = writeFile("a.dng", dngFile({248, 168}, 1, {60, 40}));
    cv::Mat deep;
    testPhoto({248, 168}).convertTo(deep, CV_16U, 257);
    source.addImage(deep);
    mapping.m_sSourcePath = path;
    merge.work(true);
    const cv::Mat fromFile = output.getImage();

    mapping.m_cameraPreview = imaging::PictureFile(path).embeddedPreview();
    ASSERT_FALSE(mapping.m_cameraPreview->empty());
    // Emptied so that the picture of the run before cannot pass for the new one.
    output.clearImages();
    merge.work(true);
    ASSERT_EQ(output.getImage().size(), deep.size());
    EXPECT_EQ(maxDifference(output.getImage(), fromFile), 0);

    // The file still holds its own preview, so a clear change with this much darker one shows that
    // the given preview goes first.
    mapping.m_cameraPreview = testPhoto({124, 84}) / 3;
    merge.work(true);
    EXPECT_GT(meanDifference(output.getImage(), fromFile), 5) << "the file's preview taken in place of the one given";
}

TEST_F(HdrNodes, MergeWhileSavingOnlyForFloatOutputButAlwaysPassOn)
{
    source.addImage(testPhoto({40, 30}));
    merge.m_bSaveMode = true;
    merge.work(true);
    // Without float output a save does not need the radiance, so Merged stays empty, yet the
    // mapping must still run.
    EXPECT_EQ(merged.getImageCount(), 0);
    EXPECT_EQ(output.getImageCount(), 1);

    merge.m_bFloatOutput = true;
    merge.work(true);
    EXPECT_TRUE(merged.isPlanar());
}

TEST_F(HdrNodes, MapASavedAndReopenedMergeAlike)
{
    addBracket({300, 200});
    merge.work(true);
    const cv::Mat first = output.getImage();
    const QString path = scratchPath("merged.hdr");
    ASSERT_TRUE(imaging::saveHdr(merged.getImage(), path, merged.getTomParam().lum));

    // All three are emptied so that the second pass starts from the file alone. The tolerance
    // below leaves room for the rounding of the .hdr format.
    for (CImageEntity* entity : {&source, &merged, &output})
        entity->clearImages();
    source.addImage(imaging::PictureFile(path).load().pixels);
    merge.work(true);
    EXPECT_LT(meanDifference(output.getImage(), first), 1);
}

TEST_F(HdrNodes, ReportAnEmptySourceAndLogWhatStaysUnaligned)
{
    merge.work(true);
    EXPECT_LT(merge.getLastError(), 0);
    EXPECT_EQ(output.getImageCount(), 0);

    // Flat pictures offer no features to align by. That is logged, with pictures counted from 1,
    // and the merge goes on without an error.
    source.addImage(flatPicture({200, 100}, 60, 60, 60));
    source.addImage(flatPicture({200, 100}, 120, 120, 120));
    merge.m_bAlign = true;
    merge.work(true);
    EXPECT_EQ(merge.getLastError(), 0);
    EXPECT_TRUE(engine.logged().contains("Too few features match to align image 2."));
}
