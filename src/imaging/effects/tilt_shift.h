#pragma once

#include "imaging/effects/position.h"

#include <vector>

/// Tilt-shift: a focus area stays sharp and the blur grows with the distance from it. Pictures are 8-bit BGR, and
/// coordinates are pixels of the source. `strength`, about 0.0001 to 0.01, sets the strongest blur.
///
/// Without a placement the target is given the source's size. With one it must exist, and shows that window of a
/// scaled view. Without `keep` or a placement, a rendering also replaces the sharp picture of the stack.
namespace imaging::effects {

/// The blur stack of one picture, in 16-bit linear light. Each level is half as wide as the one before and has been
/// brought back to the full height, so that rendering interpolates along rows only.
struct ShiftData {
    std::vector<cv::Mat> levels;
};

ShiftData shift_start(const cv::Mat& source);

/// Sharp within `inner` of the line through two points, most blurred from `outer` on. Equal points blur nothing.
void shift_line(ShiftData& data, cv::Mat& target, cv::Point from, cv::Point to, float strength, int inner, int outer,
                const _Position* placement, bool keep);

/// The same about a centre.
void shift_round(ShiftData& data, cv::Mat& target, cv::Point centre, int inner, int outer, float strength,
                 const _Position* placement, bool keep);

/// The strongest blur all over.
void shift_blur(ShiftData& data, cv::Mat& target, const _Position* placement, float strength);

/// Frees the stack before its time.
void shift_end(ShiftData& data);

/// How much of a stack a strength uses.
struct BlurRange {
    int depth;       ///< Levels up to `depth` + 1 take part.
    int shorterSide; ///< Of the last of them.
    int strongest;   ///< The greatest blur amount; 32768 would be that last level alone.
};

/// The stack must have two levels or more.
BlurRange blurRangeOf(const ShiftData& data, float strength);

} // namespace imaging::effects
