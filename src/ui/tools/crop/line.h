#pragma once

#include <QPointF>

#include <optional>

/// The straight line a·x + b·y + c = 0. A line through two points is oriented: for an outline whose corners run
/// clockwise on screen, its edges give negative values inside and positive ones outside. A vertical line is always
/// stored as x + c = 0, positive to its right, whichever way it was drawn.
class CLine
{
public:
    /// The line from `p` to `q`; all zero when they are one point.
    CLine(QPointF p, QPointF q);
    CLine(double a, double b, double c);

    /// 1 on the positive side, -1 on the negative one, 0 on the line, and -2 when a vertical line cannot tell.
    int getPointLocation(QPointF point) const;

    /// None for parallel lines. Unlike the slope form, this holds for vertical lines too.
    std::optional<QPointF> getIntersection(const CLine& other) const;

    /// The parallel at `distance` on the negative (`side` -1) or positive (`side` 1) side; all zero for another side.
    CLine getMaxBoderLine(double distance, int side) const;

    double a() const { return m_a; }
    double b() const { return m_b; }
    double c() const { return m_c; }
    double slope() const { return m_slope; }
    double intercept() const { return m_intercept; }

private:
    double m_a = 0;
    double m_b = 0;
    double m_c = 0;
    double m_slope = 0;     ///< -a/b, or 0 for a vertical line through two points
    double m_intercept = 0; ///< -c/b, or 0 for a vertical line through two points
};
