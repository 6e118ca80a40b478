#pragma once

#include "imaging/effects/position.h"

namespace imaging::effects {

/// The luminance with automatic levels of a strength chosen by `kind`; the first also darkens the corners.
void bw_color(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position);

/// The levelled luminance under a texture. False, with the target untouched, without one or for a kind but 1 and 2.
bool bw_texture(const cv::Mat& source, cv::Mat& target, const cv::Mat& texture, int kind, const _Position* position);

/// A grey tinted by curves. False, with the target untouched, for a kind but 1 and 2.
bool baw(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position);

} // namespace imaging::effects
