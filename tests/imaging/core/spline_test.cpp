/*
 * Evaluates a spline at, between and beyond its points.
 */
#include "imaging/core/spline.h"

#include <gtest/gtest.h>

TEST(Spline, BendsThroughItsPointsIsFlatOutsideAndDropsRepeatedPositions)
{
    const cv::Point2d points[] = {{0, 0}, {2, 3}, {2, 1}, {4, 4}};
    const imaging::Spline<double> spline(points);
    // At 1 the chord gives 1.5 and the bend adds 0.1875; at 2 the first of the repeated points
    // wins.
    for (const auto& [x, y] : {std::pair(-1.0, 0.0), {1, 1.6875}, {2, 3}, {3, 3.6875}, {4, 4}, {9, 4}})
        EXPECT_DOUBLE_EQ(spline(x), y) << x;
}
