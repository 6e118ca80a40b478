#pragma once

#include <opencv2/core.hpp>

namespace imaging::hdr {

/// An 8- or 16-bit BGR picture at 8 bits. With a usable `preview`, the camera's own 8-bit rendering of the same shot in
/// either orientation, one smooth rising curve gives the picture its brightness and contrast; otherwise the tones stay.
cv::Mat matchTones(const cv::Mat& picture, const cv::Mat& preview);

} // namespace imaging::hdr
