/*
 * Holds resizeByArea to cv::resize with INTER_AREA as the reference, demanding equal pixels and
 * not merely close ones. One test walks a table of sizes and pixel types over random pictures; the
 * other writes into a view of a larger picture and then over the source itself.
 */
#include "imaging/core/area_resize.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

using namespace imaging;

TEST(ResizeByArea, MatchesTheLibraryToTheBitForEveryDepthAndScale)
{
    struct Case {
        cv::Size from, to;
        int type;
    };
    const Case cases[] = {
        {{750, 500}, {64, 42}, CV_8UC3},      // a photo to a small twin
        {{1500, 1000}, {1000, 667}, CV_8UC3}, // a decoded thumbnail to its box
        {{997, 613}, {83, 1}, CV_8UC1},       // one result row
        {{640, 480}, {213, 480}, CV_8UC4},    // narrower only
        {{301, 207}, {100, 69}, CV_16UC3},
        {{301, 207}, {100, 69}, CV_16SC2},
        {{301, 207}, {37, 23}, CV_32FC3},
        {{301, 207}, {37, 23}, CV_64FC1},
        {{300, 200}, {100, 50}, CV_8UC3}, // whole cells, which the library does
                                          // its own way
        {{120, 90}, {240, 45}, CV_8UC3},  // wider, as is
        {{120, 90}, {120, 90}, CV_8UC3},  // the same size
    };
    for (const Case& each : cases) {
        cv::Mat source(each.from, each.type);
        // The upper bound is exclusive: integer depths get 0 to 255, while the float depths also
        // get fractions, so their sums must round alike.
        cv::randu(source, 0, 256);
        cv::Mat expected, result;
        cv::resize(source, expected, each.to, 0, 0, cv::INTER_AREA);
        resizeByArea(source, result, each.to);
        // A wrong size ends the test here, since cv::norm throws on pictures of different sizes.
        ASSERT_EQ(result.size(), each.to) << each.from << " " << each.type;
        EXPECT_EQ(cv::norm(result, expected, cv::NORM_INF), 0) << each.from << " to " << each.to << " " << each.type;
    }
}

TEST(ResizeByArea, WritesOverItsSourceOrIntoAWindowOfAnotherPicture)
{
    cv::Mat picture = fixtures::testPhoto({90, 60});
    cv::Mat expected;
    cv::resize(picture, expected, {31, 17}, 0, 0, cv::INTER_AREA);

    cv::Mat whole(40, 50, CV_8UC3, cv::Scalar::all(7));
    // The view is a temporary header, so whole shows the result only if the pixels are written in
    // place; a fresh allocation would be lost with the header.
    resizeByArea(picture, whole(cv::Rect(5, 6, 31, 17)), {31, 17});
    EXPECT_EQ(fixtures::maxDifference(whole(cv::Rect(5, 6, 31, 17)), expected), 0);
    EXPECT_EQ(whole.at<cv::Vec3b>(0, 0), cv::Vec3b::all(7));

    resizeByArea(picture, picture, {31, 17});
    EXPECT_EQ(fixtures::maxDifference(picture, expected), 0);
}
