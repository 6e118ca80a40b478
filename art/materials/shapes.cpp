/*
 * Builds closed outlines that other code fills, in a space where y runs down. fan() turns copies
 * of one part about the origin and line() widens an open stroke into an outline; the petalled,
 * branched and wavy shapes come from those two. The fill rule matters: ring() needs the path's
 * default odd-even rule, while fan() sets the winding rule.
 */
#include "shapes.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace art::shapes {

namespace {

/// `count` copies of a shape, turned about the origin by `step` degrees each.
QPainterPath fan(const QPainterPath& shape, int count, double first, double step)
{
    QPainterPath path;
    // Under the default odd-even rule, the places where two copies overlap would become holes.
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < count; ++i)
        path.addPath(QTransform().rotate(first + i * step).map(shape));
    return path;
}

} // namespace

QPainterPath disc()
{
    QPainterPath path;
    path.addEllipse(QPointF(), 1, 1);
    return path;
}

QPainterPath ring()
{
    QPainterPath path = disc();
    // Odd-even filling makes this second ellipse a hole. It sits off centre, so the band is 0.2
    // wide on the left and 0.12 on the right.
    path.addEllipse(QPointF(0.04, 0.05), 0.84, 0.84);
    return path;
}

QPainterPath box(double width, double height, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(-width, -height, 2 * width, 2 * height), radius, radius);
    return path;
}

QPainterPath star(int points, double waist)
{
    QPainterPath path({0, -1});
    // Five points give ten steps of 36 degrees, with tips on the even ones; the last step lands on
    // the start and closes the outline.
    for (int i = 1; i <= 2 * points; ++i)
        path.lineTo(QTransform().rotate(180. * i / points).map(QPointF(0, i % 2 ? -waist : -1)));
    return path;
}

QPainterPath heart()
{
    QPainterPath path({0, 0.95});
    path.cubicTo(-0.4, 0.55, -1, 0.2, -1, -0.35);
    path.cubicTo(-1, -0.95, -0.2, -1.05, 0, -0.45);
    path.cubicTo(0.2, -1.05, 1, -0.95, 1, -0.35);
    path.cubicTo(1, 0.2, 0.4, 0.55, 0, 0.95);
    return path;
}

QPainterPath leaf()
{
    QPainterPath path({0, 0});
    path.cubicTo(0.2, -0.3, 0.65, -0.26, 1, 0);
    path.cubicTo(0.65, 0.22, 0.2, 0.3, 0, 0);
    return path;
}

QPainterPath flower(int petals)
{
    QPainterPath petal;
    petal.addEllipse(QPointF(0.58, 0), 0.42, 1.45 / petals);
    return fan(petal, petals, -90, 360. / petals);
}

QPainterPath snowflake()
{
    QPainterPath arm = line({{0, 0}, {1, 0}}, 0.08);
    arm.addPath(line({{0.72, -0.24}, {0.48, 0}, {0.72, 0.24}}, 0.07));
    return fan(arm, 6, 0, 60);
}

QPainterPath wave(double height, double thickness)
{
    constexpr int kSteps = 16;
    QList<QPointF> points;
    for (int i = -kSteps; i <= kSteps; ++i)
        points.append({double(i) / kSteps, height * std::cos(std::numbers::pi * i / kSteps)});
    return line(points, thickness);
}

QPainterPath lotus()
{
    const QPainterPath petal = QTransform().scale(1.3, 0.75).map(leaf()).translated(0.12, 0);
    // The petals point to 30, 60, 90, 120 and 150 degrees, which is downwards as y grows down.
    return fan(petal, 5, 30, 30).translated(0, -0.7);
}

QPainterPath line(const QList<QPointF>& points, double thickness)
{
    QPainterPath path;
    path.addPolygon(points);
    QPainterPathStroker stroker;
    stroker.setWidth(thickness);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

} // namespace art::shapes
