#include "engine/nodes/adjust/curve.h"

#include "engine/nodes/picture_node.h"
#include "imaging/pixeltrans/colour_map.h"

namespace IPE {

NodeClass CAlgorithmCurve::describe()
{
    return describeNode<CAlgorithmCurve>("AlgorithmGlobal_Curve");
}

imaging::ToneCurve CAlgorithmCurve::ptDrawCurve(const QPolygonF& points)
{
    std::vector<cv::Point2d> knots;
    for (const QPointF& point : points)
        knots.emplace_back(point.x(), point.y());
    return imaging::ptDrawCurve(knots);
}

void CAlgorithmCurve::compose(imaging::ColorMap& map) const
{
    if (m_vCurvePoints.size() < 3)
        return;
    const QPointF box = m_vCurvePoints.last();
    if (box.x() <= 0 || box.y() <= 0)
        return;

    QPolygonF points;
    for (const QPoint& point : m_vCurvePoints.first(m_vCurvePoints.size() - 1))
        points << QPointF(point.x() / box.x(), 1 - point.y() / box.y());
    imaging::ptApplyCurveSP(map, ptDrawCurve(points));
}

} // namespace IPE
