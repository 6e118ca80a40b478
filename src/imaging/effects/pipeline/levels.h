#pragma once

#include "imaging/effects/pipeline/pipe.h"

namespace imaging::pr {

/// The shares of all samples that automatic levels give up at the dark and the bright end.
struct ClipFractions {
    float low, high;
};

struct PRHistogram {
    /// Counts an 8-bit BGR picture.
    explicit PRHistogram(const cv::Mat& picture);

    /// The levels, 0..1, beyond which the two shares of the samples lie.
    std::pair<float, float> clip(ClipFractions fractions) const;

    std::array<std::array<int, 256>, 3> bins{}; ///< Blue, green, red.
    int pixels = 0;
};

struct AutoLevels {
    PRPoint scale; ///< For `ColorScale`.
    float range;   ///< The share of the tonal range that is stretched to the whole of it.
};

/// Measures the position's reduced picture, or `picture` when there is none. A picture without any range between its
/// clip levels is left as it is.
AutoLevels get_scale(const cv::Mat& picture, const effects::_Position* position, ClipFractions fractions);

/// Stretches the levels, taking back first the saturation that the stretch adds; `saturation` scales what is left.
/// Highlights are not limited.
Pipe stretchLevels(const AutoLevels& levels, float saturation = 1);

/// The photo with automatic levels, limited to 0..kOne: what most looks start from.
Pipe levelled(const cv::Mat& picture, const effects::_Position* position, ClipFractions fractions);

} // namespace imaging::pr
