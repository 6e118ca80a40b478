#pragma once

#include <opencv2/core/types.hpp>

#include <algorithm>
#include <span>
#include <vector>

namespace imaging {

/// The natural cubic spline through a row of points, flat before the first and after the last.
/// All arithmetic is done in `Real`.
template <typename Real = double>
class Spline
{
public:
    using Point = cv::Point_<Real>;

    /// A point that does not lie to the right of the one before it is dropped.
    explicit Spline(std::span<const Point> points)
    {
        for (const Point& point : points) {
            if (m_points.empty() || point.x > m_points.back().x)
                m_points.push_back(point);
        }
        solveSecondDerivatives();
    }

    /// The height at `x`; 0 when there are no points.
    Real operator()(Real x) const
    {
        if (m_points.empty())
            return 0;
        const std::size_t index = std::ranges::lower_bound(m_points, x, {}, &Point::x) - m_points.begin();
        if (index == 0)
            return m_points.front().y;
        if (index == m_points.size())
            return m_points.back().y;

        const Point& left = m_points[index - 1];
        const Point& right = m_points[index];
        const Real width = right.x - left.x;
        const Real a = (right.x - x) / width;
        const Real b = (x - left.x) / width;
        const Real bend = (a * a * a - a) * m_second[index - 1] + (b * b * b - b) * m_second[index];
        return a * left.y + b * right.y + width * width * bend / 6;
    }

private:
    void solveSecondDerivatives()
    {
        const int count = static_cast<int>(m_points.size());
        m_second.assign(count, 0);
        std::vector<Real> rest(count, 0);
        for (int k = 1; k < count - 1; ++k) {
            const Point before = m_points[k] - m_points[k - 1];
            const Point after = m_points[k + 1] - m_points[k];
            const Real span = m_points[k + 1].x - m_points[k - 1].x;
            const Real share = before.x / span;
            const Real pivot = share * m_second[k - 1] + 2;
            m_second[k] = (share - 1) / pivot;
            rest[k] = (6 * (after.y / after.x - before.y / before.x) / span - share * rest[k - 1]) / pivot;
        }
        for (int k = count - 2; k >= 0; --k)
            m_second[k] = m_second[k] * m_second[k + 1] + rest[k];
    }

    std::vector<Point> m_points;
    std::vector<Real> m_second; ///< the second derivative at each point
};

} // namespace imaging
