#pragma once

#include "imaging/effects/position.h"

#include <span>

namespace imaging::effects {

// Four families of film looks; the members of each share their first stages. Layers are stretched over the whole
// picture. All answer false, with the target untouched, when a layer that the member uses is missing.

/// Faded and pink. Kinds outside 1 to 5 give the second, the plainest.
bool beattle_filter(const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target, int kind,
                    const _Position* position);

/// Bright and hazy. False for kinds outside 1 to 4.
bool glimmer_filter(const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target, int kind,
                    const _Position* position);

/// Warm and muted. Kinds outside 1 to 5 give the first, the plainest.
bool kailani_filter(const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target, int kind,
                    const _Position* position);

/// Contrasty and yellow-green. False for kinds outside 1 to 3.
bool johnny_filter(const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target, int kind,
                   const _Position* position);

} // namespace imaging::effects
