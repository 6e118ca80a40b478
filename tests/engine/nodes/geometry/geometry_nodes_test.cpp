/*
 * Tests the nodes that change a picture's shape: resize, region, rotate and cut. For resize and
 * region the wanted size is set on the target entity ahead of the run, while rotate and cut derive
 * it from the source and their own settings. Flat pictures serve to check sizes, photos to check
 * which pixels arrive.
 */
#include "engine/nodes/geometry/region.h"
#include "imaging/core/turn.h"
#include "support/fixtures.h"
#include "support/test_chain.h"

#include <gtest/gtest.h>

using namespace IPE;
using namespace fixtures;

namespace {

void setSize(CImageEntity& entity, cv::Size size)
{
    entity.setWidth(size.width);
    entity.setHeight(size.height);
}

} // namespace

TEST(ResizeNode, FitsTheTargetsSizeWithoutEnlargingBothSides)
{
    struct Case {
        cv::Size source, wanted;
        bool keepRatio;
        cv::Size result;
    };
    // 800 x 600 into 512 x 340 is held by the height: 800 * 340 / 600 = 453. 80 x 60 would grow on
    // both sides and is left alone, but with the ratio off one side may grow. 900 x 2 scaled by
    // 0.1 would be 0.2 high and is held at 1.
    for (const Case& item : {Case{{800, 600}, {512, 340}, true, {453, 340}}, Case{{80, 60}, {512, 340}, true, {80, 60}},
                             Case{{80, 60}, {100, 30}, false, {100, 30}}, Case{{900, 2}, {90, 90}, true, {90, 1}}}) {
        TestChain chain(flatPicture(item.source, 10, 20, 30));
        setSize(chain.target, item.wanted);
        chain.append("AlgorithmResize", {{"keep_ratio", {item.keepRatio}}});
        chain.run();
        EXPECT_EQ(maxDifference(chain.result(), flatPicture(item.result, 10, 20, 30)), 0) << item.source;
        EXPECT_TRUE(chain.logged().isEmpty());
    }
}

TEST(ResizeNode, TellsMergedRadianceFromInterleavedFloats)
{
    TestChain chain(cv::Mat(40, 60, CV_32FC3, cv::Scalar(1, 2, 3)));
    setSize(chain.target, {30, 20});
    chain.append("AlgorithmResize");
    EXPECT_EQ(maxDifference(chain.result(), cv::Mat(20, 30, CV_32FC3, cv::Scalar(1, 2, 3))), 0);
    EXPECT_FALSE(chain.target.isPlanar());

    const cv::Mat planes(40, 60, CV_32FC3);
    // planeOf gives views into the buffer of planes, so setTo fills it although the header is
    // const.
    for (int index = 0; index < 3; ++index)
        imaging::planeOf(planes, index).setTo(index + 1);
    chain.source.setRadiance(planes, {.Lmax = 9, .lum = cv::Mat(40, 60, CV_32FC1, cv::Scalar(7))});
    const cv::Mat result = chain.result();
    ASSERT_TRUE(chain.target.isPlanar());
    // Each plane has one value, so a resize that took the buffer for interleaved pixels would mix
    // 1, 2 and 3.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(maxDifference(imaging::planeOf(result, index), cv::Mat(20, 30, CV_32FC1, cv::Scalar(index + 1))), 0);
    EXPECT_EQ(chain.target.getTomParam().Lmax, 9);
    EXPECT_EQ(maxDifference(chain.target.getTomParam().lum, cv::Mat(20, 30, CV_32FC1, cv::Scalar(7))), 0);
    // The target's luminance map was reduced; the source must still have its own at full size.
    EXPECT_EQ(chain.source.getTomParam().lum.size(), cv::Size(60, 40));
}

TEST(RegionNode, FillsTheTargetWithThePartOfTheRegionThatExists)
{
    const cv::Mat photo = testPhoto({80, 60});
    TestChain chain(photo);
    setSize(chain.target, {20, 10});
    auto& node = chain.append<CROIMaker>("ROIMaker");
    EXPECT_EQ(maxDifference(chain.result(), chain.source.resizeImage(20, 10)), 0);

    // A region is x, y, width, height. Its corner is cut to whole pixels (5.7 to 5) and its area
    // to the picture: 60 + 40 passes 80, which leaves 20 x 10. The last case has to follow one
    // with corner (0, 0), since it shows the picture before it.
    const std::pair<QVector4D, cv::Point> cases[] = {
        {{5.7f, 6, 20, 10}, {5, 6}},
        {{60, 50, 40, 30}, {60, 50}},
        {{-10, -5, 30, 15}, {0, 0}},
        {{-50, 0, 40, 10}, {0, 0}}, // wholly outside: the picture before stays
    };
    for (const auto& [roi, corner] : cases) {
        node.property<QVector4D>("roi").set(roi);
        EXPECT_EQ(maxDifference(chain.result(), photo(cv::Rect(corner, cv::Size(20, 10)))), 0) << roi.x();
    }

    node.m_bUseROI = false;
    EXPECT_EQ(maxDifference(chain.result(), photo), 0);
}

TEST(RegionNode, NeverWritesThroughALink)
{
    const cv::Mat photo = testPhoto({80, 60});
    TestChain chain(photo);
    chain.append("ROIMaker", {{"roi", {QVector4D(0, 0, 10, 10)}}});
    CImageEntity& other = chain.addEntity("Other", photo);
    for (CImageEntity* linked : {&chain.source, &other}) {
        chain.target.setShareImageEntity(linked);
        EXPECT_EQ(chain.run(), 0);
        // A link to the source survives the run, and the target goes on showing the source. A link
        // to another entity is given up, so that the region does not land in that entity's
        // picture.
        EXPECT_EQ(chain.target.isLinkedTo(*linked), linked == &chain.source);
        EXPECT_EQ(maxDifference(linked->getImage(), photo), 0);
    }
}

TEST(RotateNode, TurnsCounterClockwiseByQuarterTurnsOnly)
{
    const cv::Mat photo = testPhoto({30, 20});
    TestChain chain(photo);
    CBaseObject& node = chain.append("Rotate");
    EXPECT_EQ(maxDifference(chain.result(), photo), 0);
    // 45 is no quarter turn and must pass the same checks as the 90 before it. The new top left
    // pixel is the old top right one.
    for (const int angle : {90, 45}) {
        node.property<int>("angle_value").set(angle);
        ASSERT_EQ(chain.result().size(), cv::Size(20, 30));
        EXPECT_EQ(rgbAt(chain.result(), 0, 0), rgbAt(photo, 29, 0));
    }
}

TEST(CutNode, ScalesItsRecordsFromTheReferenceSize)
{
    const cv::Mat photo = testPhoto({80, 60});
    TestChain chain(photo);
    auto& node = chain.append<CImageCut>("ImageCut");
    node.m_bCut = true;
    EXPECT_EQ(maxDifference(chain.result(), photo), 0);

    // The whole width, which must not gain a black column.
    node.m_nRefWidth = 40;
    node.m_nRefHeight = 30;
    // The photo is twice the 40 x 30 reference, so y 5 and height 10 become rows 10 to 29.
    node.setCutList({{0, 5, 40, 10, 0, 0}});
    EXPECT_EQ(maxDifference(chain.result(), photo.rowRange(10, 30)), 0);

    // Now the record counts in pixels of the picture after its turn, and the reference size no
    // longer scales it.
    node.m_bCutInSourceUnits = true;
    node.setCutList({{0, 5, 40, 10, 0, 90}});
    EXPECT_EQ(maxDifference(chain.result(), imaging::turnedForView(photo, 90)(cv::Rect(0, 5, 40, 10))), 0);

    node.m_bCut = false;
    EXPECT_EQ(maxDifference(chain.result(), photo), 0);
}
