/*
 * Applies tone curves to strips through tables that are computed once, when the pipe is built.
 * `make_table` samples a spline at 1024 inputs, `withSlopes` packs each value with the rise to the
 * next, and `lookUp` interpolates between them. Level curves take a shorter path: 512 entries,
 * read without interpolation.
 */
#include "imaging/effects/pipeline/curves.h"

#include "imaging/core/spline.h"
#include "imaging/core/vectorised.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace imaging::pr {

namespace {

constexpr int kLastEntry = std::tuple_size_v<CurveTable> - 1;

/// A table laid out for interpolation: the value at an entry in the low half of a word, the signed rise to the next
/// entry in the high half. The last entry carries on the slope before it.
using SlopeTable = std::array<int, kLastEntry + 1>;

SlopeTable withSlopes(const CurveTable& table)
{
    SlopeTable slopes;
    for (int i = 0; i <= kLastEntry; ++i) {
        const int segment = std::min(i, kLastEntry - 1);
        // A step from 130 down to 100 is stored as -30 * 65536 + 130; the mask gives back 130 and
        // the arithmetic shift -30. This relies on table values of 0..32767, which also keep the
        // word within an int.
        slopes[i] = (table[segment + 1] - table[segment]) * 65536 + table[i];
    }
    return slopes;
}

VELMORA_VECTORISED void lookUp(int* __restrict values, int size, const int* __restrict slopes)
{
    for (int i = 0; i < size; ++i) {
        // The clamp keeps the index within 0..1023. A value of 1000 reads entry 31 and adds 8 / 32
        // of its rise.
        const int value = std::min(std::max(values[i], 0), kOne - 1);
        const int entry = slopes[value >> 5];
        values[i] = (entry & 0xffff) + (((entry >> 16) * (value & 31)) >> 5);
    }
}

} // namespace

CurveTable make_table(const PRCurve& curve, CurveScale scale)
{
    constexpr int kFine = static_cast<int>(CurveScale::Fine);
    const auto toUnit = [scale](int value) {
        // Integer division rounds down to ten-thousandths: byte 128 becomes 0.5019, and 255
        // exactly 1.
        return static_cast<float>(value * kFine / static_cast<int>(scale)) / kFine;
    };
    std::vector<cv::Point2f> points;
    for (const PRPoint& point : curve.points())
        points.emplace_back(toUnit(point.x), toUnit(point.y));
    const Spline<float> spline(points);

    CurveTable table;
    for (int i = 0; i <= kLastEntry; ++i) {
        // The spline can overshoot between its points, hence the clamp.
        const float output = std::clamp(spline(static_cast<float>(i) / kLastEntry), 0.0f, 1.0f);
        table[i] = static_cast<int>(output * (kOne - 1) + 0.5f);
    }
    return table;
}

Pipe ColorLookup(const PRCLTCurve& curves, CurveScale scale)
{
    // The pipe's function holds a shared pointer, so copying it does not copy the three tables.
    const auto tables = std::make_shared<const std::array<SlopeTable, 3>>(
        std::array{withSlopes(make_table(curves.red, scale)), withSlopes(make_table(curves.green, scale)),
                   withSlopes(make_table(curves.blue, scale))});
    return Pipe([tables](Strip& strip, const PREP&) {
        for (std::size_t channel = 0; channel < tables->size(); ++channel)
            lookUp(strip.colour[channel].data(), strip.size, (*tables)[channel].data());
    });
}

Pipe ColorLookupMono(const PRCurve& curve)
{
    return ColorLookup({curve, curve, curve});
}

LevelTable make_table_Level_Adobe(const PRAdobeLevelCurve& levels)
{
    // Doubling brings byte levels to the table's 512 steps. `white` must lie above `black`, as
    // their difference is a divisor below.
    const int low = 2 * levels.black;
    const int high = 2 * levels.white;
    LevelTable table;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const float level = static_cast<float>(std::clamp(i, low, high) - low) / static_cast<float>(high - low);
        table[i] = static_cast<int>(std::pow(level, 1 / levels.gamma) * 512);
    }
    return table;
}

Pipe ColorLookupConst(const LevelTable& table)
{
    return Pipe([table](Strip& strip, const PREP&) {
        for (Strip::Plane& plane : strip.colour) {
            for (int i = 0, size = strip.size; i < size; ++i)
                plane[i] = table[std::clamp(plane[i], 0, kOne - 1) >> 6] << 6;
        }
    });
}

} // namespace imaging::pr
