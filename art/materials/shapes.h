#pragma once

#include <QPainterPath>

/// Outlines of about radius 1 around the origin.
namespace art::shapes {

QPainterPath disc();
QPainterPath ring();
QPainterPath box(double width, double height, double radius = 0);
QPainterPath star(int points, double waist);
QPainterPath heart();
/// Its stalk is at the origin and its tip to the right.
QPainterPath leaf();
QPainterPath flower(int petals);
QPainterPath snowflake();
/// One period of a wavy line, from -1 to 1.
QPainterPath wave(double height, double thickness);
/// A fan of lotus petals that opens downwards.
QPainterPath lotus();
/// The outline of lines through `points`.
QPainterPath line(const QList<QPointF>& points, double thickness);

} // namespace art::shapes
