#pragma once

#include "engine/nodes/adjust/map_steps.h"
#include "imaging/pixeltrans/tone_curve.h"

#include <QPolygonF>

namespace IPE {

/// The tone curve that the user draws.
class CAlgorithmCurve : public CMapStepNode
{
public:
    using CMapStepNode::CMapStepNode;
    static NodeClass describe();

    QVector<QPoint> getCurveValue() const { return m_vCurvePoints; }

    /// Samples the spline through points of the unit square.
    static imaging::ToneCurve ptDrawCurve(const QPolygonF& points);

    /// Control points from left to right in the editor's box, with y downwards, followed by the size of that box.
    /// A list with fewer than two points, an empty box or the straight diagonal changes nothing.
    QVector<QPoint> m_vCurvePoints = {{0, 1}, {1, 0}, {1, 1}};

private:
    void compose(imaging::ColorMap& map) const override;
};

} // namespace IPE
