/*
 * Checks quarter turns against cv::rotate, and crop records against rectangles and points worked
 * out by hand. Crops run on a QImage made from the test picture.
 */
#include "imaging/core/crop_record.h"
#include "imaging/core/qimage.h"
#include "imaging/core/turn.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace imaging;
using namespace fixtures;

TEST(Turn, AgreesWithAWholePictureRotationAcrossStrips)
{
    const cv::Mat photo = testPhoto({37, 150});
    cv::Mat expected = photo;
    for (int turns = 0; turns < 4; ++turns) {
        EXPECT_EQ(maxDifference(turnedClockwise(photo, turns), expected), 0) << turns;
        // View angles run the other way: one clockwise turn equals a view of 270, and the
        // remainder keeps zero turns at 0 instead of 360.
        EXPECT_EQ(maxDifference(turnedForView(photo, (360 - 90 * turns) % 360), expected), 0) << turns;
        cv::Mat next;
        cv::rotate(expected, next, cv::ROTATE_90_CLOCKWISE);
        expected = next;
    }
}

TEST(CropRecord, ViewRotationIsExactAndEachRecordCutsTheResultOfTheOneBefore)
{
    const cv::Mat photo = testPhoto({41, 30});
    for (const int view : {0, 90, 180, 270}) {
        // The second cut counts from the corner of the first: 2 + 4.6 = 6.6 lands on column 7, 3 +
        // 1 on row 4, and the height 8.5 becomes 9.
        const CutList list = {{2, 3, 20, 25, 0, double(view)}, {4.6, 1, 10, 8.5, 0, 0}};
        const cv::Mat expected = turnedForView(photo, view)(cv::Rect(7, 4, 10, 9));
        EXPECT_EQ(maxDifference(toBgr(applyCutList(toQImage(photo), list)), expected), 0) << view;
    }
}

TEST(CropRecord, PositiveAngleTurnsClockwiseAboutTheOriginAndLeavesTheOutsideBlack)
{
    cv::Mat picture = flatPicture({200, 200}, 255, 255, 255);
    picture(cv::Rect(136, 96, 9, 9)) = cv::Scalar(0, 0, 255); // 40 pixels to the right of the origin
    const cv::Mat cut = toBgr(applyCrop(toQImage(picture), {100, 100, 150, 150, 30, 0}));
    ASSERT_EQ(cut.size(), cv::Size(150, 150));
    // Turned by 30 degrees, the mark moves to 40 cos 30 = 34.6 across and 40 sin 30 = 20 down.
    EXPECT_EQ(rgbAt(cut, 35, 20), cv::Vec3i(255, 0, 0));
    EXPECT_EQ(rgbAt(cut, 40, 2), cv::Vec3i(255, 255, 255));
    // This point maps back to about 164 right and 44 down of the origin, where the picture has
    // only 100 pixels to the right.
    EXPECT_EQ(rgbAt(cut, 120, 120), cv::Vec3i(0, 0, 0));
}

TEST(CropRecord, ATinyRectangleIsOnePixelNotTheWholePicture)
{
    EXPECT_EQ(applyCrop(toQImage(testPhoto({20, 20})), {0, 0, 0.2, 0.2, 0, 0}).size(), QSize(1, 1));
}
