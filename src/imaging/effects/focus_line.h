#pragma once

#include <opencv2/core/types.hpp>

#include <cmath>
#include <cstdint>

namespace imaging::effects {

/// The line through two different points, about which a tilt-shift blur keeps a band sharp.
class FocusLine
{
public:
    FocusLine(cv::Point_<std::int64_t> from, cv::Point_<std::int64_t> to)
        : m_steep(std::abs(to.y - from.y) > std::abs(to.x - from.x))
    {
        if (m_steep) {
            std::swap(from.x, from.y);
            std::swap(to.x, to.y);
        }
        m_slope = (to.y - from.y) * 32768 / (to.x - from.x);
        m_intercept = from.y - ((from.x * m_slope) >> 15);
        const float run = static_cast<float>(to.x - from.x);
        const float rise = static_cast<float>(to.y - from.y);
        m_cosine = std::sqrt(run * run / (run * run + rise * rise));
    }

    /// How far a pixel is from the line along its row or its column, whichever is nearer to the perpendicular.
    std::int64_t axisDistance(int x, int y) const
    {
        return std::abs((m_steep ? x : y) - m_intercept - (((m_steep ? y : x) * m_slope) >> 15));
    }

    /// Turns an axis distance into the true one.
    float cosine() const { return m_cosine; }

private:
    bool m_steep;
    std::int64_t m_slope; ///< With 15 fraction bits.
    std::int64_t m_intercept;
    float m_cosine;
};

/// The distance of a pixel from the centre of a round focus area.
inline float focusDistance(int x, int y, cv::Point centre)
{
    const double dx = static_cast<double>(x) - centre.x;
    const double dy = static_cast<double>(y) - centre.y;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

} // namespace imaging::effects
