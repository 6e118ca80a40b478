#pragma once

#include "imaging/effects/position.h"

namespace imaging::effects {

/// What the vignette looks do to the photo before they darken it.
struct VignetteLevels {
    float lowClip = 0.1f;
    float highClip = 0.2f;
    float saturation = 1.3f; ///< 0 gives grey.
};

/// Multiplies the levelled photo by `mask`, stretched over the whole picture; without one, by a computed vignette.
void vignetting(const cv::Mat& source, cv::Mat& target, const cv::Mat& mask, const _Position* position,
                const VignetteLevels& levels = {});

/// A computed vignette; see `pr::VignetteShape` for `amount` and `radius`.
void vignetting2(const cv::Mat& source, cv::Mat& target, int amount, int radius, const _Position* position,
                 const VignetteLevels& levels = {});

} // namespace imaging::effects
