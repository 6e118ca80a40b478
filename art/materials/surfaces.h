#pragma once

#include "painting.h"

/// Materials and kinds of wear that many pictures share. `amount` 1 is plainly visible at full opacity.
namespace art {

Pattern cracks(float cells, float width);
/// Upright scratches, as a projector leaves them.
Pattern tramlines(int count);
Pattern dust(int count);
/// Ragged blotches that cover about `share` of the sheet.
Pattern blotches(float cells, float share);
/// 1 along the edges of the sheet, fraying out over about `width`.
Pattern wornEdges(float width);

Layers filmGrain(float amount);
Layers paper(float amount);
Layers creases(float amount);
Layers canvasWeave(float amount);
Layers concrete(float amount);
/// Cracked plaster, part of which has flaked off and shows the colour `beneath`.
Layers plaster(QRgb beneath, float amount);
/// Light that got into the camera at a place: `fringe` around a hot core.
Layers lightLeak(float x, float y, float width, float height, QRgb fringe);
/// Lights out of focus.
Layers bokeh(int count, float radius, QRgb colour, float amount, float margin = 0);

} // namespace art
