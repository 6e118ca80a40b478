#pragma once

#include "pattern.h"

#include <QPainterPath>

class QPainter;

namespace art {

/// The coverage of whatever `draw` paints. Its painter starts with a solid brush, no pen, and the sheet's height as 1.
Pattern drawing(std::function<void(QPainter&, const Sheet&)> draw);

/// Thin lines of uneven weight that fade at both ends: scratches, fibres, hairs, pencil.
struct Strokes {
    int count;
    float length;
    float width;
    float degrees = 0;  ///< their mean direction
    float spread = 180; ///< degrees either side of it
    float curl = 0.1f;  ///< how far they bend, as a share of their length
};
Pattern strokes(const Strokes& strokes);

/// Copies of a shape strewn about in uneven sizes and weights.
struct Scatter {
    QPainterPath shape;
    int count;
    float size;            ///< radius of the largest
    float smallest = 0.3f; ///< as a share of the largest
    float faintest = 0.3f;
    float tilt = 180;  ///< degrees either way
    float margin = 0;  ///< when not 0, they stay about this near to the edges
    float deepest = 1; ///< how far down the sheet they may lie
};
Pattern scatter(const Scatter& scatter);

/// Round marks strewn about: dust, pores, lights out of focus.
Pattern specks(int count, float radius);

/// Copies of a shape at even distances along a line across the sheet.
struct Row {
    QPainterPath shape;
    float y;
    float size; ///< radius
    float pitch;
    float phase = 0.5f; ///< where the first stands, as a share of the pitch
    float degrees = 0;
};
Pattern row(const Row& row);

} // namespace art
