#include "imaging/pixeltrans/pass/vignette.h"

#include "imaging/pixeltrans/fixed_point.h"

#include <cmath>

namespace imaging::pass {
namespace {

/// Holds the corners of a picture at the smallest radius that the lens sliders give.
constexpr int kTabulatedReach = 6 * 4096;
constexpr double kLargestReach = 1 << 20;

/// Beyond this radius 2^30 / radius² has too few digits as a whole number to keep the centre unchanged.
constexpr double kLargestShortRadius = 1024;

} // namespace

Vignette::Vignette(const ColorMapBase& map, const ResempleData& geometry)
    : m_geometry(geometry), m_amount(narrow(map.lensAmount))
{
    // The radius, like the centre, is the whole frame's, so that a window shows the vignette that the frame has there.
    const int longerSide = std::max(geometry.frame.width, geometry.frame.height);
    const double radius = truncateInto(longerSide * std::pow(2.0, map.lensRadius / 100.0), 0, INT32_MAX);
    if (m_amount == 0 || radius == 0)
        return;

    m_squaredRadius = radius * radius;
    const bool isShort = radius <= kLargestShortRadius;
    m_reachNumerator = isShort ? std::trunc((1 << 30) / m_squaredRadius) : 4096;
    m_reachDenominator = isShort ? 1 << 18 : m_squaredRadius;
    m_factors.resize(kTabulatedReach);
    for (int reach = 0; reach < kTabulatedReach; ++reach)
        m_factors[reach] = factorAt(reach);
}

int Vignette::factorAt(std::int64_t reach) const
{
    std::int64_t falloff = reach * reach >> 9;
    if (m_amount < 0 && falloff != 0)
        falloff = (1 << 30) / falloff;
    const std::int64_t strength = std::abs(std::int64_t{m_amount}) * 256 / 100;
    return narrow(((falloff - 32768) * strength + (32768 << 8)) >> 8);
}

void Vignette::apply(int y, WideRow row) const
{
    if (m_factors.empty())
        return;
    const ResempleData geometry = m_geometry;
    for (int x = 0; x < std::ssize(row); ++x) {
        const cv::Point2l position = geometry.resamples ? geometry.position(geometry.green, x, y)
                                                        : cv::Point2l(std::int64_t{x} << 15, std::int64_t{y} << 15);
        const std::int64_t dx = (position.x - geometry.centre.x) >> 15;
        const std::int64_t dy = (position.y - geometry.centre.y) >> 15;

        // Doubles hold these whole numbers exactly and divide faster than 64-bit integers.
        const double quotient = (dx * dx + dy * dy + m_squaredRadius) * m_reachNumerator / m_reachDenominator;
        const int reach = static_cast<int>(std::min(quotient, kLargestReach));
        const std::int64_t factor = reach < kTabulatedReach ? m_factors[reach] : factorAt(reach);
        WidePixel& pixel = row[x];
        pixel = {narrow(pixel.r * factor >> 15), narrow(pixel.g * factor >> 15), narrow(pixel.b * factor >> 15)};
    }
}

} // namespace imaging::pass
