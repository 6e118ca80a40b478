/*
 * Measures how much of the tonal range a picture uses and builds a pipe that stretches it to the
 * full range. The histogram yields two clip levels, which become an offset and a gain, and these
 * drive a chain of matrix, scale and limit.
 */
#include "imaging/effects/pipeline/levels.h"

#include "imaging/core/parallel.h"
#include "imaging/effects/pipeline/operators.h"

#include <mutex>

namespace imaging::pr {

PRHistogram::PRHistogram(const cv::Mat& picture) : pixels(static_cast<int>(picture.total()))
{
    CV_Assert(picture.empty() || picture.type() == CV_8UC3);
    std::mutex mutex;
    forEachBand(picture.rows, [&](int begin, int end) {
        // Each band counts into its own bins and takes the lock once, to add them to the shared
        // ones.
        decltype(bins) counts{};
        for (int y = begin; y < end; ++y) {
            for (const Bgr pixel : rowOf(picture, y)) {
                ++counts[0][pixel.b];
                ++counts[1][pixel.g];
                ++counts[2][pixel.r];
            }
        }
        const std::scoped_lock lock(mutex);
        for (std::size_t channel = 0; channel < bins.size(); ++channel)
            std::ranges::transform(bins[channel], counts[channel], bins[channel].begin(), std::plus());
    });
}

std::pair<float, float> PRHistogram::clip(ClipFractions fractions) const
{
    const auto levelBeyond = [this](float fraction, int first, int step) {
        // Each pixel brings three samples. With 4 pixels and a fraction of 0.25 the threshold is
        // 3, so the level holding the fourth sample is returned.
        const auto threshold = static_cast<std::int64_t>(fraction * static_cast<float>(pixels) * 3);
        std::int64_t samples = 0;
        for (int level = first; level >= 0 && level <= 255; level += step) {
            samples += std::int64_t{bins[0][level]} + bins[1][level] + bins[2][level];
            if (samples > threshold)
                return static_cast<float>(level) / 255;
        }
        return 0.0f;
    };
    return {levelBeyond(fractions.low, 0, 1), levelBeyond(fractions.high, 255, -1)};
}

AutoLevels get_scale(const cv::Mat& picture, const effects::_Position* position, ClipFractions fractions)
{
    const auto [low, high] =
        PRHistogram(position && !position->image.empty() ? position->image : picture).clip(fractions);
    const float range = high - low;
    // A single-coloured or empty picture ends here, before the division by the range.
    if (range <= 0)
        return {.scale = {1024, 0}, .range = 1};
    // Clip levels 0.2 and 0.8 give a range of 0.6, a gain of 1706 and an offset of -6553.
    return {.scale = {static_cast<int>(1024 / range), -static_cast<int>(low * kOne)}, .range = range};
}

Pipe stretchLevels(const AutoLevels& levels, float saturation)
{
    // The stretch multiplies channel differences by 1 / range, so the matrix shrinks them by
    // `range` first.
    return ColorMat(saturate(levels.range * saturation)) | ColorScale(levels.scale) | ColorLowLimit(0);
}

Pipe levelled(const cv::Mat& picture, const effects::_Position* position, ClipFractions fractions)
{
    return stretchLevels(get_scale(picture, position, fractions)) | ColorLowUpLimit(0, kOne);
}

} // namespace imaging::pr
