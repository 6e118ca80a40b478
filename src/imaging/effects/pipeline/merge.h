#pragma once

#include "imaging/effects/pipeline/pipe.h"

namespace imaging::pr {

enum class BlendMode {
    Opacity,
    Multiply,
    Screen,
    Overlay,
    HardLight,
    SoftLight,
    VividLight,
    LinearLight,
    PinLight,
    HardMix,
    ColorDodge,
    ColorDodgeAdditive, ///< The same dodge, computed as a gain on top of the base.
    ColorBurn,
    LinearDodge,
    Add,
    LinearBurn,
    Lighten,
    Darken,
    Difference,
    Exclude,
    Color,
    Luminosity,
};

/// Blends a layer over the incoming colour, at `opacity` times the layer's alpha where it has one. The layer's chain
/// starts from the incoming colour too, so an empty one blends the picture with itself. Results are not clamped.
Pipe ColorMerge(Pipe layer, BlendMode mode, int opacity = kOne);

/// The same over what `base` makes of the incoming colour.
Pipe ColorMerge(Pipe base, Pipe layer, BlendMode mode, int opacity = kOne);

} // namespace imaging::pr
