#pragma once

#include <opencv2/core.hpp>

#include <optional>

namespace imaging::hdr {

/// The homography that takes pixel positions in `fixed` to the same spots of the scene in `moved`. Both are 8- or
/// 16-bit BGR pictures of one size, and may differ in exposure. None when too few features match.
std::optional<cv::Matx33d> findMotion(const cv::Mat& fixed, const cv::Mat& moved);

} // namespace imaging::hdr
