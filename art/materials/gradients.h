#pragma once

#include "pattern.h"

namespace art {

// Places are given as shares of the sheet's width and height.

/// 0 at the top edge, 1 at the bottom. On the strip of a frame: 0 outside, 1 towards the photo.
Pattern depth();

/// The distance from a place; 1 is the sheet's width across and its height down.
Pattern distanceFrom(float x, float y);

/// A soft elliptical light, 1 at its centre.
Pattern glow(float x, float y, float width, float height);

/// 0 in the middle, rising towards the corners.
Pattern corners();

/// How far a pixel lies inside a rounded rectangle with these margins; negative outside it.
Pattern inside(float sideMargin, float topMargin, float radius = 0);

/// Ridges from -1 to 1, `count` of them to the height, running at `degrees` to the horizontal.
Pattern ridges(float count, float degrees);

/// Uneven rays around a place, from -1 to 1.
Pattern rays(float x, float y, int count);

} // namespace art
