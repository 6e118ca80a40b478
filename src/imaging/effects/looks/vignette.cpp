/*
 * Levels a photo and then darkens it, either by multiplying with a mask picture or by a computed
 * fade of the corners. Both ways share `adjusted` for the first step and use one region for the
 * shading and the run, so the two stay aligned.
 */
#include "imaging/effects/looks/vignette.h"

#include "imaging/effects/pipeline/falloff.h"
#include "imaging/effects/pipeline/levels.h"
#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/sampler.h"

#include <algorithm>

namespace imaging::effects {

using namespace pr;

namespace {

Pipe adjusted(const cv::Mat& source, const _Position* position, const VignetteLevels& levels)
{
    // Shares beyond the whole picture, or a saturation that no colour survives, come only from a mistyped script.
    constexpr float kMostSaturation = 10;
    const ClipFractions clips{std::clamp(levels.lowClip, 0.0f, 1.0f), std::clamp(levels.highClip, 0.0f, 1.0f)};
    return stretchLevels(get_scale(source, position, clips),
                         std::clamp(levels.saturation, -kMostSaturation, kMostSaturation));
}

// Clears the low seven bits, leaving multiples of 128, the step between 8-bit levels on the 15-bit
// scale: 20000 becomes 19968.
Pipe inWholeLevels()
{
    return Pipe([](Strip& strip, const PREP&) {
        for (Strip::Plane& plane : strip.colour) {
            for (int& value : plane)
                value = value >> 7 << 7;
        }
    });
}

} // namespace

void vignetting(const cv::Mat& source, cv::Mat& target, const cv::Mat& mask, const _Position* position,
                const VignetteLevels& levels)
{
    // The caller's levels and position still apply; only the shading is replaced.
    if (mask.empty())
        return vignetting2(source, target, -100, 0, position, levels);
    const PRROI whole = regionOf(source, position);
    // The rounding is part of the mask's own pipe, so the photo keeps its finer levels.
    const Pipe shading = ColorMerge(stretched(mask, whole) | inWholeLevels(), BlendMode::Multiply);
    PRExecuter::run(adjusted(source, position, levels) | shading, source, target, whole);
}

void vignetting2(const cv::Mat& source, cv::Mat& target, int amount, int radius, const _Position* position,
                 const VignetteLevels& levels)
{
    const PRROI whole = regionOf(source, position);
    const Pipe shading = fadeCorners({amount, radius}, whole, FactorBits::Twelve);
    PRExecuter::run(adjusted(source, position, levels) | shading, source, target, whole);
}

} // namespace imaging::effects
