#pragma once

#include <opencv2/core/types.hpp>

#include <array>
#include <span>
#include <vector>

namespace imaging {

/// Input level to output level, both from 0 to `kMaxToneLevel`.
using ToneCurve = std::array<int, 1024>;
constexpr int kMaxToneLevel = 1023;

/// The table that maps every level to itself.
template <typename Table = ToneCurve>
constexpr Table identityTable()
{
    Table table{};
    for (std::size_t level = 0; level < table.size(); ++level)
        table[level] = static_cast<typename Table::value_type>(level);
    return table;
}

/// A level as a share of full scale. It multiplies rather than divides, which the curves' last bits depend on.
constexpr double toneFraction(int level)
{
    return level * 0.0009775171065493646;
}

/// Makes `next` act after what `curve` holds.
void composeCurve(ToneCurve& curve, const ToneCurve& next);

/// Samples the natural spline through points of the unit square, given from left to right.
ToneCurve ptDrawCurve(std::span<const cv::Point2d> points);

/// The control points of a levels adjustment; each level is from 0 to 255, or -1 for not set.
std::vector<cv::Point2d> init_level(int black, int mid, int white);

} // namespace imaging
