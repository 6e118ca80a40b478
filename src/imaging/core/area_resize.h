#pragma once

#include <opencv2/core.hpp>

namespace imaging {

/// `cv::resize` with `cv::INTER_AREA`, to the bit, but on all cores also where the result has few rows: the
/// library cuts its work by the size of the result, so a 24-megapixel photo shrunk to a thumbnail ran on three.
void resizeByArea(const cv::Mat& source, cv::OutputArray result, cv::Size size);

} // namespace imaging
