#pragma once

#include "imaging/effects/pipeline/pipe.h"

#include <initializer_list>
#include <span>

namespace imaging::pr {

/// A tone curve through up to ten points (input, output), in order of input.
class PRCurve
{
public:
    constexpr PRCurve() = default;

    constexpr PRCurve(std::initializer_list<PRPoint> points)
    {
        for (const PRPoint& point : points)
            m_points[m_count++] = point;
    }

    constexpr std::span<const PRPoint> points() const { return {m_points.data(), m_count}; }

private:
    std::array<PRPoint, 10> m_points{};
    std::size_t m_count = 0;
};

/// What stands for white in the points of a curve.
enum class CurveScale { Byte = 255, Fine = 10000 };

/// One curve for each channel.
struct PRCLTCurve {
    PRCurve red, green, blue;
};

/// A curve's output, 0..32767, at the inputs i / 1023.
using CurveTable = std::array<int, 1024>;

/// Samples the natural cubic spline through the points, which is flat beyond the first and the last.
CurveTable make_table(const PRCurve& curve, CurveScale scale = CurveScale::Byte);

Pipe ColorLookup(const PRCLTCurve& curves, CurveScale scale = CurveScale::Byte);
Pipe ColorLookupMono(const PRCurve& curve);

/// Input levels, 0..255, with a gamma between them.
struct PRAdobeLevelCurve {
    int black;
    float gamma;
    int white;
};

/// Outputs of 0..512 for the inputs i / 512.
using LevelTable = std::array<int, 512>;

LevelTable make_table_Level_Adobe(const PRAdobeLevelCurve& levels);

/// Looks every channel up in a coarse table, without interpolation.
Pipe ColorLookupConst(const LevelTable& table);

} // namespace imaging::pr
