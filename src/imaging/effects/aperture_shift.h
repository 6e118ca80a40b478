#pragma once

#include <opencv2/core.hpp>

/// A tilt-shift whose blur has the shape of a lens aperture. Pictures are 8-bit BGR; a target is given the source's
/// size. A stack is only read once it is built.
namespace imaging::effects {

/// One picture, sharp and blurred by a quarter, a half and the whole of the strength.
struct ApertureStack {
    cv::Mat sharp, quarter, half, full;
};

/// The green channel of `aperture` is the shape; `strength` is the radius of the full blur as a fraction of the
/// picture's shorter side.
ApertureStack shift_ap_start(const cv::Mat& source, const cv::Mat& aperture, float strength);

/// Sharp within `inner` of the line through two points, fully blurred from `outer` on. Equal points blur nothing.
void shift_ap_line(const ApertureStack& stack, cv::Mat& target, cv::Point from, cv::Point to, int inner, int outer);

/// The same about a centre.
void shift_ap_round(const ApertureStack& stack, cv::Mat& target, cv::Point centre, int inner, int outer);

/// Blurs each pixel by the green or only channel of an 8-bit map of the picture's size: 0 is sharp, 255 the full blur.
void shift_ap_alpha(const ApertureStack& stack, cv::Mat& target, const cv::Mat& map);

void shift_ap_blur(const ApertureStack& stack, cv::Mat& target);

/// Frees the stack before its time.
void shift_ap_end(ApertureStack& stack);

/// Convolves a 16-bit picture with the aperture at that radius, and answers the kernel's size. A closed aperture
/// copies.
int lb(const cv::Mat& source, cv::Mat& target, const cv::Mat& aperture, float fraction);

} // namespace imaging::effects
