/*
 * Saves through a chain of two nodes and reads the files back to check pixels, profile, metadata
 * and failure codes. The head runs the save node as its follower and must end up with that node's
 * error. The suffix of the path decides what is written: .hdr takes the merged entity, the
 * ordinary formats take the source.
 */
#include "engine/nodes/io/algorithm_save.h"

#include "imaging/codec/picture_file.h"
#include "support/fixtures.h"
#include "support/picture_files.h"
#include "support/test_engine.h"

#include <QColorSpace>
#include <gtest/gtest.h>

using namespace fixtures;
using namespace IPE;

namespace {

class SaveNode : public testing::Test
{
protected:
    /// Runs the chain from the node before the save node, as the save job does, and answers that node's code.
    int save(const QString& path)
    {
        // Setters run the node, so it is held off until the path is in place; otherwise the setter
        // would write the file before the head does.
        node.enableWork(false);
        node.setSaveImagePath(path);
        node.enableWork(true);
        head.work(true);
        return head.getLastError();
    }

    TestEngine engine;
    CImageEntity& source = engine.addEntity("Source", flatPicture({8, 8}, 255, 0, 0));
    CImageEntity& merged = engine.addEntity("Merged");
    CBaseObject& head = engine.add("Node", "Head", {{"post_work_object", {"Save"}}});
    CAlgorithmSave& node = engine.add<CAlgorithmSave>("AlgorithmSaveImage", "Save",
                                                      {{"source_name", {"Source"}}, {"merge_name", {"Merged"}}});
};

QString cameraOf(const QString& path)
{
    _ExifInfo info;
    imaging::PictureFile(path).readExifSummary(info);
    return info.m_sMakeModel;
}

} // namespace

TEST_F(SaveNode, WritesInTheEntitysColourSpaceWithTheFirstSourcesMetadata)
{
    source.setColorSpace(1);
    node.m_bSave16Bit = true;
    // Semicolons part the list, yet the first name holds one itself. The metadata must come from
    // that whole name, and other.jpg, which is not written here, must not matter.
    node.m_sSourceFilePaths = writeFile("a;b.jpg", jpegFile(testPhoto({8, 8}), cameraExif())) + ";other.jpg";
    const QString path = scratchPath("out.png");
    ASSERT_EQ(save(path), 0);

    const QImage image(path);
    EXPECT_EQ(image.depth(), 64);
    // Pure sRGB red is about 219 of 255 in Adobe RGB. Around this check, depth 64 is four channels
    // of 16 bits, and 11811 dots per metre are 300 per inch.
    EXPECT_NEAR(image.pixelColor(0, 0).red(), 219, 1);
    EXPECT_EQ(image.dotsPerMeterX(), 11811);
    EXPECT_EQ(image.colorSpace().iccProfile(), imaging::readProfile(imaging::ColourSpace::AdobeRgb));
    EXPECT_EQ(cameraOf(path), "Acme,Box 1");

    node.m_bCopyMetadata = false;
    ASSERT_EQ(save(path), 0);
    EXPECT_EQ(cameraOf(path), "");
}

TEST_F(SaveNode, TakesTheQualityFromItsProperty)
{
    source.setImage(testPhoto({200, 100}));
    ASSERT_EQ(save(scratchPath("a.jpg")), 0);
    const qsizetype best = readFile(scratchPath("a.jpg")).size();
    // Changing the property runs the node again and rewrites a.jpg, so no second save is needed.
    node.getProperty("quality_type")->setByOptionValue("LOW");
    EXPECT_LT(readFile(scratchPath("a.jpg")).size(), best / 2);
}

TEST_F(SaveNode, WritesTheMergedRadianceForAnHdrPath)
{
    // The radiance is multiplied by its luminance map on the way out: 0.5 * 8 = 4 is expected
    // back.
    merged.setRadiance(cv::Mat(2, 9, CV_32FC3, cv::Scalar::all(0.5)), {.lum = cv::Mat(2, 9, CV_32F, cv::Scalar(8))});
    ASSERT_EQ(save(scratchPath("a.HDR")), 0);
    EXPECT_EQ(maxDifference(imaging::PictureFile(scratchPath("a.HDR")).load().pixels,
                            cv::Mat(2, 9, CV_32FC3, cv::Scalar::all(4))),
              0);
}

TEST_F(SaveNode, EveryFailureReachesTheHeadOfTheChainAndSparesTheFile)
{
    const auto expectFailure = [this](const QString& name) {
        // The file is there beforehand, so a writer that opened it before failing would destroy
        // the content.
        const QString path = writeFile(name, "precious");
        EXPECT_LT(save(path), 0) << qPrintable(name);
        EXPECT_EQ(readFile(path), "precious");
    };
    expectFailure("a.exr");
    expectFailure("a.gif");
    expectFailure("empty.hdr");
    // A float picture added without a luminance map does not count as merged radiance.
    merged.addImage(cv::Mat(2, 2, CV_32FC3, cv::Scalar::all(1)));
    expectFailure("unmerged.hdr");
    // a.gif is a plain file left by the call above, so nothing can be created beneath it.
    EXPECT_LT(save(scratchPath("a.gif") + "/a.jpg"), 0);

    EXPECT_EQ(save(scratchPath("good.jpg")), 0);

    source.clearImages();
    expectFailure("a.jpg");
    EXPECT_EQ(engine.logged().last(), "Can not execute save algorithm with none image source:Source");
}

TEST(SaveNodeCreation, AFreshNodeTakesTheFirstEntityAsItsSourceButNamesNoMergeEntity)
{
    TestEngine engine;
    engine.addEntity("Alpha");
    engine.addEntity("Beta");
    // With init the node takes a generated name in place of the one given and picks its source
    // from the entities that exist by then.
    CBaseObject& fresh = engine.add("AlgorithmSaveImage", "Ignored", {{"init", EMPTY_PROPERTY_VALUE}});
    EXPECT_EQ(fresh.getName(), "Algorithm_Save#0");
    EXPECT_EQ(fresh.value<QString>("source_name"), "Alpha");
    EXPECT_EQ(fresh.value<QString>("merge_name"), "");
}
