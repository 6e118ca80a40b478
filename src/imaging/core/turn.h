#pragma once

#include <opencv2/core.hpp>

namespace imaging {

/// A copy of a picture turned clockwise by a number of quarter turns; a negative number turns the other way.
cv::Mat turnedClockwise(const cv::Mat& image, int quarterTurns);

/// A copy of a picture as the canvas shows it at a view rotation: 0, 90, 180 or 270 degrees counter-clockwise.
cv::Mat turnedForView(const cv::Mat& image, int viewRotation);

} // namespace imaging
