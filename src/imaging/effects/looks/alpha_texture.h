#pragma once

#include "imaging/effects/position.h"

namespace imaging::effects {

/// Grades the picture twice and shows the second grade where the green of `mask`, stretched over the whole picture, is
/// bright. Kinds outside 1 to 8 give the fifth look. False, with the target untouched, without a mask.
bool texture3(const cv::Mat& source, cv::Mat& target, const cv::Mat& mask, int kind, const _Position* position);

} // namespace imaging::effects
