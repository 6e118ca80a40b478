#pragma once

#include "imaging/effects/position.h"

namespace imaging::effects {

/// Five looks of automatic levels, one range of hues brought forward and a tint. Any other kind gives the fifth.
void color(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position);

/// Thirteen colour grades and grey conversions. Any other kind gives the tenth, a plain grey.
void color2(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position);

} // namespace imaging::effects
