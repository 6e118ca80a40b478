/*
 * Checks how an image entity shares its pictures through links, which pictures it accepts, and
 * which calls it refuses or answers with a failed assertion. Entities are used by reference and
 * belong to a test engine, so the engine has to outlive each use. The link test relies on this by
 * letting a worker engine go while the client's entity lives on.
 */
#include "support/fixtures.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>

namespace IPE {
namespace {

using fixtures::TestEngine;

TEST(ImageEntity, LinkCarriesPixelsAcrossInstancesAndTheyOutliveIt)
{
    TestEngine client;
    CImageEntity& store = client.addEntity("Store");
    const cv::Mat photo = fixtures::testPhoto({40, 30});
    {
        // The worker goes at the end of this block, before the store is looked at again, so the
        // pixels checked below cannot depend on it.
        TestEngine worker;
        CImageEntity& output = worker.addEntity("Output");
        output.setShareImageEntity(&store);
        store.setShareImageEntity(&output);
        EXPECT_EQ(&output.finalEntity(), &store) << "a link that closes a ring is not made";
        // Written through the link, the picture lands in the store. Once the link is cut, the
        // output turns out to hold nothing itself.
        output.cloneImage(photo);
        output.setShareImageEntity(nullptr);
        EXPECT_EQ(output.getImageCount(), 0);
    }
    EXPECT_EQ(store.getWidth(), 40);
    // Equal data pointers show that the pixels were passed on without being copied.
    EXPECT_EQ(store.getImage().data, photo.data);

    {
        // Here the link is still in place when the worker goes, unlike in the block above, where
        // it was cut first.
        TestEngine worker;
        CImageEntity& output = worker.addEntity("Output");
        output.setShareImageEntity(&store);
        output.property<QString>("name").set("Renamed");
    }
    EXPECT_EQ(store.getImage().data, photo.data) << "unloading a linked entity leaves the shared pictures alone";
}

TEST(ImageEntity, HoldsPicturesOfOneSizeAndDepth)
{
    TestEngine engine;
    CImageEntity& entity = engine.addEntity("Store", fixtures::testPhoto({8, 6}));
    EXPECT_TRUE(entity.isLDR());
    // This replaces the 8 by 6 picture of 8 bits, so from here on 4 by 4 with 16 bits is what
    // further pictures must match.
    EXPECT_TRUE(entity.createImage(4, 4, 16, 3));
    EXPECT_TRUE(entity.value<bool>("uint16_format"));
    EXPECT_TRUE(entity.getQImage().isNull());

    // The size fits, but the depth of 8 bits does not.
    EXPECT_FALSE(entity.addImage(fixtures::testPhoto({4, 4})));
    EXPECT_TRUE(entity.addImage(cv::Mat::zeros(4, 4, CV_16UC3)));
    EXPECT_FALSE(entity.createImage(5, 4, 16, 3));
    // Changing the format drops the pictures held in the old one.
    entity.property<bool>("float_format").set(true);
    EXPECT_EQ(entity.getImageCount(), 0);
}

TEST(ImageEntity, NeverChangesAPictureThatAReaderHolds)
{
    TestEngine engine;
    CImageEntity& entity = engine.addEntity("Store", fixtures::flatPicture({3, 2}, 1, 2, 3));
    // This header shares its pixels with the entity, so the writes below must go to new memory for
    // it to keep its values.
    const cv::Mat held = entity.getImage();

    // Three pixels of three bytes make 9, padded to 12, and two rows make 24. A buffer that is one
    // byte short is refused.
    ASSERT_EQ(entity.getBuffer().size(), 24) << "rows of nine bytes are padded to twelve";
    EXPECT_FALSE(entity.setBuffer(QByteArray(23, 9)));
    EXPECT_TRUE(entity.setBuffer(QByteArray(24, 9)));
    // A picture of one colour stays so whatever the interpolation, which allows an exact
    // comparison after the resize.
    entity.setWidth(6);

    EXPECT_EQ(fixtures::maxDifference(entity.getImage(), fixtures::flatPicture({6, 2}, 9, 9, 9)), 0);
    EXPECT_EQ(fixtures::maxDifference(held, fixtures::flatPicture({3, 2}, 1, 2, 3)), 0);
}

TEST(ImageEntity, RadianceIsPlanarUntilReplacedAndIsNotResampledAsPixels)
{
    TestEngine engine;
    CImageEntity& entity = engine.addEntity("Merge");
    entity.setRadiance(cv::Mat::ones(4, 4, CV_32FC3), {.Lmax = 2, .lum = cv::Mat::ones(4, 4, CV_32FC1)});
    EXPECT_TRUE(entity.isPlanar());

    // Ordinary pixels of the same type end the planar state, while the tone parameters set with
    // the radiance stay.
    entity.cloneImage(cv::Mat::ones(4, 4, CV_32FC3));
    EXPECT_FALSE(entity.isPlanar());
    EXPECT_EQ(entity.getTomParam().Lmax, 2);
}

TEST(ImageEntityDeathTest, AskingWhatIsNotThereStopsTheEngine)
{
    // In this style each death statement runs in a freshly started test process, not in a bare
    // fork of one that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEngine engine;
    CImageEntity& empty = engine.addEntity("Empty");
    CImageEntity& radiance = engine.addEntity("Merge");
    radiance.setRadiance(cv::Mat::ones(4, 4, CV_32FC3), {.Lmax = 2, .lum = cv::Mat::ones(4, 4, CV_32FC1)});
    CImageEntity& deep = engine.addEntity("Deep", cv::Mat::zeros(2, 2, CV_16UC3));
    // The calls are only stored here and run later, each in its own child process. The messages
    // are regular expressions, hence the escaped brackets. The 24 bytes in the last case are just
    // what 2 by 2 pixels of three 16-bit channels take, so it is the depth that fails and not the
    // length.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { empty.getDepth(); }, "assertion \\(m_Images.size\\(\\) > 0\\) failed"},
        {[&] { empty.getChannelCount(); }, "assertion \\(m_Images.size\\(\\) > 0\\) failed"},
        // A planar radiance buffer is never resampled or shown as pixels.
        {[&] { radiance.resizeImage(2, 2); }, "assertion \\(0\\) failed"},
        {[&] { radiance.getQImage(); }, "assertion \\(0\\) failed"},
        {[&] { radiance.setWidth(2); }, "assertion \\(0\\) failed"},
        {[&] { deep.setByteArray(QByteArray(24, 0)); }, "assertion \\(m_Images\\[i\\]->depth == 8\\) failed"},
    };
    for (const auto& [breaks, message] : cases)
        EXPECT_DEATH(breaks(), message);

    // Short of that, nothing stops: an invalid index or a missing array is refused.
    EXPECT_TRUE(empty.getQImage().isNull());
    EXPECT_FALSE(empty.setByteArray(QByteArray(24, 0)));
    // Only index 0 exists. The same bytes that stop the engine there are merely refused at index
    // 1.
    EXPECT_FALSE(deep.setByteArray(QByteArray(24, 0), 1));
    EXPECT_EQ(deep.getDepth(), 16);
    EXPECT_EQ(deep.getChannelCount(), 3);
}

} // namespace
} // namespace IPE
