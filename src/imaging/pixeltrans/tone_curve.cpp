/*
 * Builds and chains 1024-entry tone tables: `ptDrawCurve` samples a spline into one,
 * `composeCurve` feeds one through another, and `init_level` supplies points that a curve can be
 * drawn through.
 */
#include "imaging/pixeltrans/tone_curve.h"

#include "imaging/core/spline.h"
#include "imaging/pixeltrans/fixed_point.h"

namespace imaging {

void composeCurve(ToneCurve& curve, const ToneCurve& next)
{
    // The old entry is the index into `next`, so it must already lie from 0 to 1023; only the
    // result is clamped.
    for (int& level : curve)
        level = std::clamp(next[level], 0, kMaxToneLevel);
}

ToneCurve ptDrawCurve(std::span<const cv::Point2d> points)
{
    const Spline<double> spline(points);
    ToneCurve curve;
    for (int level = 0; level <= kMaxToneLevel; ++level)
        curve[level] = truncateInto(spline(toneFraction(level)) * kMaxToneLevel, 0, kMaxToneLevel);
    return curve;
}

std::vector<cv::Point2d> init_level(int black, int mid, int white)
{
    std::vector<cv::Point2d> points = {{black == -1 ? 0 : black / 255.0, 0}};
    if (mid != -1)
        points.emplace_back(mid / 255.0, 0.5);
    points.emplace_back(white == -1 ? 1 : white / 255.0, 1);
    return points;
}

} // namespace imaging
