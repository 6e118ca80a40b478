#pragma once

#include "imaging/effects/pipeline/pipe.h"

namespace imaging::pr {

/// A lens's fall-off of light from the centre of the whole picture.
struct VignetteShape {
    int amount; ///< Per cent, -100 to 100; negative darkens, positive brightens.
    int radius; ///< The reference radius is the longer side times 2 ^ (radius / 100).
};

/// How finely the factor is rounded.
enum class FactorBits { Twelve = 12, Fifteen = 15 };

/// Makes the vignette factor the strip's alpha.
Pipe ColorVignetting(VignetteShape shape, const PRROI& whole, FactorBits bits = FactorBits::Fifteen);

/// Fades the incoming colour into `ground` as the vignette factor falls.
Pipe fadeCorners(VignetteShape shape, const PRROI& whole, FactorBits bits, PRColor ground = {0, 0, 0});

} // namespace imaging::pr
