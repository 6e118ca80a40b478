#include "imaging/hdr/response.h"

#include "imaging/core/parallel.h"
#include "imaging/hdr/curves.h"
#include "imaging/hdr/sampling.h"

#include <optional>

namespace imaging::hdr {

namespace {

constexpr int kKnots = 33;
constexpr int kTableSteps = 4096;
constexpr float kLostInNoise = 0.03f;

float nominalLight(Encoding encoding, float level)
{
    return encoding == Encoding::Camera ? decodeSrgb(level) : std::pow(level, 6.f);
}

/// A linear least-squares problem whose unknowns are the bend of the curve (its distance in EV from the nominal one)
/// at each knot, followed by the EV from each picture to the next.
class Fit
{
public:
    struct Term {
        int unknown;
        double factor;
    };

    explicit Fit(int steps) : m_normal(kKnots + steps, kKnots + steps, 0.), m_measured(kKnots + steps, 1, 0.) {}

    /// Asks that the terms add up to `value`.
    void require(std::initializer_list<Term> terms, double value, double weight)
    {
        for (const Term& row : terms) {
            m_measured(row.unknown) += weight * row.factor * value;
            for (const Term& column : terms)
                m_normal(row.unknown, column.unknown) += weight * row.factor * column.factor;
        }
    }

    std::vector<double> solve() const
    {
        cv::Mat solution;
        cv::solve(m_normal, m_measured, solution, cv::DECOMP_LU);
        return solution;
    }

private:
    cv::Mat_<double> m_normal;
    cv::Mat_<double> m_measured;
};

/// The knot below a level, and how far the level is on the way to the next.
std::pair<int, double> knotOf(float level)
{
    const double position = level * (kKnots - 1);
    const int knot = std::min(int(position), kKnots - 2);
    return {knot, position - knot};
}

/// Levels of the same rank in two exposures saw the same light (Grossberg and Nayar).
void compareRanks(Fit& fit, int step, const Distribution& darker, const Distribution& brighter, Encoding encoding)
{
    constexpr int kRanks = 400;
    for (int rank = 0; rank < kRanks; ++rank) {
        const double share = (rank + 0.5) / kRanks;
        const float low = darker.at(share);
        const float high = brighter.at(share);
        if (std::min(low, high) < kLostInNoise || std::max(low, high) > Response::kClipped)
            continue;
        const auto [lowKnot, lowPart] = knotOf(low);
        const auto [highKnot, highPart] = knotOf(high);
        // One level is many EV in the shadows, so they say less.
        fit.require({{kKnots + step, 1},
                     {lowKnot, 1 - lowPart},
                     {lowKnot + 1, lowPart},
                     {highKnot, highPart - 1},
                     {highKnot + 1, -highPart}},
                    std::log2(nominalLight(encoding, high) / nominalLight(encoding, low)), std::min(low, 0.3f));
    }
}

void addExpectations(Fit& fit, int steps, Encoding encoding)
{
    constexpr double kStiffness = 30;
    constexpr double kFirm = 1e6;
    constexpr double kFaint = 1e-4;
    constexpr int kShadowAnchor = 6;
    constexpr int kHighlightAnchor = 30;
    constexpr double kUsualStep = 2;

    for (int knot = 0; knot < kKnots; ++knot) {
        // Pictures cannot tell a curve from any power of it, so it is pinned to the nominal one at two levels.
        const bool pinned = encoding != Encoding::Camera || knot == kShadowAnchor || knot == kHighlightAnchor;
        fit.require({{knot, 1}}, 0, pinned ? kFirm : kFaint);
        if (knot >= 2)
            fit.require({{knot - 2, 1}, {knot - 1, -2}, {knot, 1}}, 0, kStiffness);
    }
    // This decides only between pictures that have no usable level in common.
    for (int step = 0; step < steps; ++step)
        fit.require({{kKnots + step, 1}}, kUsualStep, kFaint);
}

/// Most brackets are shot in whole stops. Answers the power of the curve that makes the steps so, if one near 1 does.
double powerForWholeStops(std::span<const double> steps)
{
    constexpr double kLargestCorrection = 0.2;
    constexpr double kTolerance = 0.15;
    double measured = 0;
    double whole = 0;
    for (const double step : steps) {
        measured += step;
        whole += std::round(step);
    }
    if (whole < 1)
        return 1;
    const double power = whole / measured;
    const bool fits = std::ranges::all_of(
        steps, [power](double step) { return std::abs(step * power - std::round(step)) < kTolerance; });
    return fits && std::abs(power - 1) < kLargestCorrection ? power : 1;
}

} // namespace

Response::Response(std::span<const cv::Mat> pictures, const cv::Mat& mask, Encoding encoding)
{
    // One curve serves all three channels: separate ones would tint the greys wherever they erred.
    std::vector<std::optional<Distribution>> spreads(pictures.size() * 3);
    forEachRow(int(spreads.size()), [&](int i) {
        cv::Mat channel;
        cv::extractChannel(pictures[i / 3], channel, i % 3);
        spreads[i].emplace(channel, mask);
    });

    const int steps = int(pictures.size()) - 1;
    Fit fit(steps);
    for (int i = 0; i < steps * 3; ++i)
        compareRanks(fit, i / 3, *spreads[i], *spreads[i + 3], encoding);
    addExpectations(fit, steps, encoding);
    const std::vector<double> solution = fit.solve();
    const std::span stepSizes = std::span(solution).subspan(kKnots);
    const double power = encoding == Encoding::Camera ? powerForWholeStops(stepSizes) : 1;

    m_exposures = {0};
    for (const double step : stepSizes)
        m_exposures.push_back(m_exposures.back() + float(std::max(step, 0.) * power));

    m_light = {0};
    for (int i = 1; i <= kTableSteps; ++i) {
        const float level = float(i) / kTableSteps;
        const auto [knot, part] = knotOf(level);
        const double bend = std::lerp(solution[knot], solution[knot + 1], part) - solution[kKnots - 1];
        const double light = std::pow(nominalLight(encoding, level) * std::exp2(bend), power);
        m_light.push_back(std::max(m_light.back(), float(light)));
    }
}

float Response::light(float level) const
{
    const float position = std::clamp(level, 0.f, 1.f) * kTableSteps;
    const int index = std::min(int(position), kTableSteps - 1);
    return m_light[index] + (m_light[index + 1] - m_light[index]) * (position - float(index));
}

} // namespace imaging::hdr
