#pragma once

#include "imaging/effects/position.h"

#include <span>

namespace imaging::effects {

/// Automatic levels, then two to five textures stacked by one of five recipes. False, with the target untouched, for
/// another recipe or when one of its textures is missing.
bool muti_texture(const cv::Mat& source, cv::Mat& target, std::span<const cv::Mat> textures, int recipe,
                  const _Position* position);

} // namespace imaging::effects
