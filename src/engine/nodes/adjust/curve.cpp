#include "engine/nodes/adjust/curve.h"

#include "engine/nodes/picture_node.h"
#include "imaging/pixeltrans/colour_map.h"
#include "platform/adjustments.h"

#include <algorithm>
#include <cstdint>

namespace IPE {

NodeClass CAlgorithmCurve::describe()
{
    return describeAdjustment<CAlgorithmCurve>(rowOf(Adjustment::Curve).node);
}

imaging::ToneCurve CAlgorithmCurve::ptDrawCurve(const QPolygonF& points)
{
    std::vector<cv::Point2d> knots;
    for (const QPointF& point : points)
        knots.emplace_back(point.x(), point.y());
    return imaging::ptDrawCurve(knots);
}

namespace {

/// Whether the control points run along the box's rising diagonal from corner to corner, so the curve is straight.
bool isDiagonal(const QVector<QPoint>& controls, const QPoint& box)
{
    const auto onDiagonal = [&](const QPoint& point) {
        return std::int64_t{point.x()} * box.y() == std::int64_t{box.y() - point.y()} * box.x();
    };
    return controls.first() == QPoint(0, box.y()) && controls.last() == QPoint(box.x(), 0) &&
           std::ranges::all_of(controls, onDiagonal);
}

} // namespace

void CAlgorithmCurve::compose(imaging::ColorMap& map) const
{
    if (m_vCurvePoints.size() < 3)
        return;
    const QPoint box = m_vCurvePoints.last();
    if (box.x() <= 0 || box.y() <= 0)
        return;
    // Sampling the straight curve comes out one level short in a few places, and composing any curve switches on the
    // luminance stage, which narrows chroma near black and white: an untouched photo would change.
    if (isDiagonal(m_vCurvePoints.first(m_vCurvePoints.size() - 1), box))
        return;

    QPolygonF points;
    for (const QPoint& point : m_vCurvePoints.first(m_vCurvePoints.size() - 1))
        points << QPointF(point.x() / double(box.x()), 1 - point.y() / double(box.y()));
    imaging::ptApplyCurveSP(map, ptDrawCurve(points));
}

} // namespace IPE
