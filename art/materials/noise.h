#pragma once

#include "pattern.h"

namespace art {

// Noise lies around 0 with a standard deviation of 1 and repeats from edge to edge. `cells` is the number of bumps to
// the height of the sheet; `stretch` makes them so many times wider than high.

/// Bumps of one size.
Pattern grain(float cells, float stretch = 1);

/// Bumps with ever smaller ones on top, each `roughness` times as high as the last.
Pattern clouds(float cells, float roughness = 0.6f, float stretch = 1);

/// The distance to the nearest wall of an irregular honeycomb, in cells: cracks, nets, the light on a seabed.
Pattern honeycomb(float cells);

} // namespace art
