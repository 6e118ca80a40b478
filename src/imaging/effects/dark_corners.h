#pragma once

#include "imaging/effects/position.h"

namespace imaging::effects {

/// Darkens an 8-bit BGR picture outside a circle about the centre of the whole. The strength, 1 to 100, shrinks the
/// circle; the darkest shade is always the same. Above 100 nothing is written.
void darkcornor1(const cv::Mat& source, cv::Mat& target, unsigned strength, const _Position* position);

} // namespace imaging::effects
