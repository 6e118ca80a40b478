/*
 * Feeds the splice node lists of records and samples the canvas that it paints. The first record
 * of a list describes the canvas and those after it the cells, so their order decides both what is
 * a cell and which cell lies on top.
 */
#include "engine/nodes/effects/splice.h"
#include "support/fixtures.h"
#include "support/test_chain.h"

#include <gtest/gtest.h>

using namespace IPE;
using namespace fixtures;

namespace {

class SpliceNode : public testing::Test
{
protected:
    static spliceParam canvas(int width, int height)
    {
        spliceParam record;
        record.width = width;
        record.height = height;
        record.renderable = true;
        record.backgroundColor = Qt::white;
        return record;
    }

    /// A cell whose photo has one colour on the left and another on the right.
    static spliceParam cell(QRect area, QColor left, QColor right)
    {
        spliceParam record;
        record.image = QImage(2, 1, QImage::Format_RGB32);
        record.image.setPixelColor(0, 0, left);
        record.image.setPixelColor(1, 0, right);
        // QRectF writes through qreal pointers, which suit the record's fields; QRect would want
        // int pointers.
        QRectF(area).getRect(&record.x, &record.y, &record.width, &record.height);
        return record;
    }

    cv::Mat render(const QList<spliceParam>& records)
    {
        node.setParamList(records);
        return chain.result();
    }

    TestChain chain{cv::Mat()};
    // Bound from the chain, so the chain has to be declared before it.
    CAlgorithmGlobalSplice& node = chain.append<CAlgorithmGlobalSplice>("AlgorithmSplice");
};

} // namespace

TEST_F(SpliceNode, PaintsCellsCroppedTurnedAndFirstOnTop)
{
    spliceParam turned = cell({20, 40, 60, 20}, Qt::red, Qt::blue);
    turned.rotation = 90;
    spliceParam cropped = cell({0, 60, 100, 30}, Qt::yellow, Qt::green);
    cropped.cropRect = {1, 0, 1, 1};
    cropped.cropValid = true;

    // Turned by 90 degrees about its centre (50, 50), the first cell covers x 40 to 60 and y 20 to
    // 80, with its left half on top. (50, 75) lies in both cells and shows blue, so the earlier
    // record wins; (25, 50) lies in the unturned area and must be bare canvas.
    const cv::Mat result = render({canvas(100, 100), turned, cropped});
    EXPECT_EQ(rgbAt(result, 50, 25), cv::Vec3i(255, 0, 0));
    EXPECT_EQ(rgbAt(result, 50, 75), cv::Vec3i(0, 0, 255));
    EXPECT_EQ(rgbAt(result, 5, 75), cv::Vec3i(0, 255, 0));
    EXPECT_EQ(rgbAt(result, 25, 50), cv::Vec3i::all(255));
}

TEST_F(SpliceNode, OnlyPhotoCellsGetABorder)
{
    spliceParam photo = cell({0, 0, 80, 60}, Qt::red, Qt::red);
    const cv::Mat plain = flatPicture({80, 60}, 255, 0, 0);
    EXPECT_EQ(maxDifference(render({canvas(80, 60), photo}), plain), 0);

    photo.drop = true;
    const cv::Mat bordered = render({canvas(80, 60), photo});
    for (const cv::Point edge : {cv::Point(4, 30), {75, 30}, {40, 4}, {40, 55}, {75, 55}})
        EXPECT_NE(rgbAt(bordered, edge.x, edge.y), cv::Vec3i(255, 0, 0)) << edge;
    // The border may reach 17 pixels inward from each side (17 + 46 = 63 of 80, 17 + 26 = 43 of
    // 60); beyond that the photo must be exact.
    const cv::Rect interior(17, 17, 46, 26);
    EXPECT_EQ(maxDifference(bordered(interior), plain(interior)), 0);
}

TEST_F(SpliceNode, FillsAllOfTheCanvasOrLeavesItBlack)
{
    spliceParam large = canvas(2100, 1600);
    EXPECT_EQ(maxDifference(render({large, {}}), flatPicture({2100, 1600}, 255, 255, 255)), 0);
    // With -1 no background is painted, even though the record still holds white.
    large.backgroundFill = -1;
    EXPECT_EQ(maxDifference(render({large, {}}), flatPicture({2100, 1600}, 0, 0, 0)), 0);
}

TEST_F(SpliceNode, UnusableListsKeepOrEmptyTheTarget)
{
    const cv::Mat before = render({canvas(30, 20), {}});
    // Equal addresses prove that the target was kept and not painted again alike: before holds on
    // to its buffer, so a new one cannot have the same address.
    EXPECT_EQ(render({{}, {}}).data, before.data);
    node.setParamList({canvas(0, 0), {}});
    EXPECT_LT(chain.run(), 0);
    render({canvas(30, 20)});
    EXPECT_TRUE(chain.target.getImage().empty());
}
