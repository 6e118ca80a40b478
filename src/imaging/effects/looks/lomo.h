#pragma once

#include "imaging/effects/position.h"

namespace imaging::effects {

/// Five looks of stretched levels, dark corners and tone curves. Kinds outside 1 to 4 take the curves of the fifth.
void lomo(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position);

/// Twenty looks of tone curves alone. Any other kind gives the seventeenth.
void lomo2(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position);

} // namespace imaging::effects
