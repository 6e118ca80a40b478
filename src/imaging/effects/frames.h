#pragma once

#include "imaging/effects/position.h"

#include <span>

namespace imaging::effects {

// Both answer false, with the target untouched, when a picture is missing.

/// Stretches a frame picture over the whole photo and lays it on by its alpha. A target that already has another size
/// than the source keeps it and gets the photo centred, on black.
bool frame(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, const _Position* position);

/// Builds a border from eight pieces, clockwise from the top-left corner; `fraction` of the shorter side is its width.
/// With `tiled` the edge pieces repeat a whole number of times, otherwise each is stretched along its side.
bool frame2(const cv::Mat& source, cv::Mat& target, std::span<const cv::Mat> pieces, bool tiled,
            const _Position* position, float fraction);

} // namespace imaging::effects
