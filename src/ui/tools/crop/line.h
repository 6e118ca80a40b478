#pragma once

#include <QPointF>

#include <optional>

/// The straight line a·x + b·y + c = 0.
class CLine
{
public:
    CLine(QPointF p, QPointF q) : m_a(q.y() - p.y()), m_b(p.x() - q.x()), m_c(-m_a * p.x() - m_b * p.y()) {}

    /// None for parallel lines.
    std::optional<QPointF> getIntersection(const CLine& other) const
    {
        const double determinant = m_a * other.m_b - other.m_a * m_b;
        if (determinant == 0)
            return std::nullopt;
        return QPointF(m_b * other.m_c - other.m_b * m_c, other.m_a * m_c - m_a * other.m_c) / determinant;
    }

private:
    double m_a;
    double m_b;
    double m_c;
};
