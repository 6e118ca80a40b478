/*
 * Holds a line as three coefficients and answers on which side a point lies, where two lines meet
 * and where a parallel runs. The coefficients are not normalised, so getPointLocation uses the
 * sign of its value and not its size.
 */
#include "ui/tools/crop/line.h"

#include <cmath>

CLine::CLine(QPointF p, QPointF q)
{
    if (p.x() != q.x()) {
        m_a = q.y() - p.y();
        m_b = p.x() - q.x();
        m_c = (q.x() - p.x()) * p.y() + (p.y() - q.y()) * p.x();
        m_slope = (q.y() - p.y()) / (q.x() - p.x());
        m_intercept = p.y() - m_slope * p.x();
    } else if (p.y() != q.y()) {
        m_a = 1;
        m_c = -p.x();
    }
}

// A vertical line has neither slope nor intercept; it keeps zeros, as one through two points does.
CLine::CLine(double a, double b, double c)
    : m_a(a), m_b(b), m_c(c), m_slope(b == 0 ? 0 : -a / b), m_intercept(b == 0 ? 0 : -c / b)
{
}

int CLine::getPointLocation(QPointF point) const
{
    const double value = m_b == 0 ? point.x() + m_c : m_a * point.x() + m_b * point.y() + m_c;
    if (value > 0)
        return 1;
    if (value < 0)
        return -1;
    // What is left here is 0 or NaN: NaN gives -2 on a vertical line and 0 on others.
    return value == 0 || m_b != 0 ? 0 : -2;
}

std::optional<QPointF> CLine::getIntersection(const CLine& other) const
{
    // Cramer's rule; an all-zero line also gives 0 here and meets nothing.
    const double determinant = m_a * other.m_b - other.m_a * m_b;
    if (determinant == 0)
        return std::nullopt;
    return QPointF(m_b * other.m_c - other.m_b * m_c, other.m_a * m_c - m_a * other.m_c) / determinant;
}

CLine CLine::getMaxBoderLine(double distance, int side) const
{
    if (side != -1 && side != 1)
        return CLine(QPointF(), QPointF());
    // The length of (a, b) converts the distance into a change of c: with 3 and 4, a distance of 2
    // changes c by 10.
    return CLine(m_a, m_b, m_c + side * distance * std::hypot(m_a, m_b));
}
