#pragma once

#include "imaging/effects/position.h"

#include <string_view>

namespace imaging::effects {

// Both answer false, with the target untouched, without a texture or for a kind or mode they do not know.

/// Automatic levels, then one of eleven recipes over the texture; kinds 12 and 13 give the eleventh.
bool texture(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, int kind, const _Position* position);

enum class TextureFit { Cover, FromCorner, Stretch };

/// Blends the texture over the picture in a mode given by name: "overlay", "color_burn" and so on.
bool texture2(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, int percent, std::string_view mode,
              TextureFit fit, const _Position* position);

} // namespace imaging::effects
