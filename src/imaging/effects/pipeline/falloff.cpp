/*
 * Computes a radial light factor for each pixel and stores it as the strip's alpha, about kOne at
 * the centre of the whole picture. The shape is turned into constants once, when the pipe is
 * built. Strips then need only their position in the whole, so neighbouring strips continue one
 * curve. To fade corners, the merge weighs the incoming colour against the ground by that alpha.
 */
#include "imaging/effects/pipeline/falloff.h"

#include "imaging/core/vectorised.h"
#include "imaging/effects/pipeline/merge.h"

#include <algorithm>
#include <cmath>

namespace imaging::pr {

namespace {

struct Falloff {
    cv::Point centre;
    double radiusSquared;
    /// Squared distances are multiplied by this fraction, which makes the squared radius 4096.
    double numerator, denominator;
    int strength; ///< 256 is full.
    bool brightens;
    int droppedBits;
};

Falloff falloffFor(VignetteShape shape, const PRROI& whole, FactorBits bits)
{
    // For a 3000 x 2000 whole, radius 0 gives 3000 and radius -100 gives 1500. The lower bound of
    // 1 keeps the divisions by the squared radius from meeting zero.
    const double radius =
        std::clamp(std::trunc(std::max(whole.width, whole.height) * std::pow(2.0, shape.radius / 100.0)), 1.0, 1e9);
    const double squared = radius * radius;
    // A whole-number reciprocal is too coarse for a large photo, which would come out brighter than its preview.
    const bool large = radius > 1024;
    return {.centre = {whole.width >> 1, whole.height >> 1},
            .radiusSquared = squared,
            .numerator = large ? 4096 : std::trunc((1 << 30) / squared),
            .denominator = large ? squared : 1 << 18,
            .strength = std::abs(std::clamp(shape.amount, -100, 100)) * 256 / 100,
            .brightens = shape.amount > 0,
            .droppedBits = 15 - static_cast<int>(bits)};
}

// The divisions are made in double precision, which is exact at these sizes and vectorises.
VELMORA_VECTORISED void computeFactors(Falloff falloff, int x, int y, int* factors, int size)
{
    constexpr int kFarthest = (1 << 19) - 1;
    const double dy = y - falloff.centre.y;
    const double rowPart = dy * dy + falloff.radiusSquared;
    // Caps `ratio` at about 2^19, so that its square shifted right by 9 stays near 2^29 and fits
    // an int.
    const double farthest = std::ceil(kFarthest * falloff.denominator / falloff.numerator);
    const int one = kOne >> falloff.droppedBits;
    for (int i = 0; i < size; ++i) {
        const double dx = x + i - falloff.centre.x;
        const double distance = std::min(dx * dx + rowPart, farthest);
        const int ratio = static_cast<int>(distance * falloff.numerator / falloff.denominator);
        // The centre has ratio 4096 and gives 32768. One large radius away the ratio is 8192, so
        // `rising` is 131072 and `falling` 8192, four times and a quarter. Amount -50 goes half
        // the way down, to 20480.
        const int rising = static_cast<int>((std::int64_t{ratio} * ratio) >> 9);
        const int falling = static_cast<int>(double{1 << 30} / rising);
        const int full = (falloff.brightens ? rising : falling) >> falloff.droppedBits;
        const int factor = one + static_cast<int>((std::int64_t{full - one} * falloff.strength) >> 8);
        factors[i] = factor << falloff.droppedBits;
    }
}

} // namespace

Pipe ColorVignetting(VignetteShape shape, const PRROI& whole, FactorBits bits)
{
    return Pipe([falloff = falloffFor(shape, whole, bits)](Strip& strip, const PREP& place) {
        computeFactors(falloff, place.x, place.y, strip.alpha.data(), strip.size);
        strip.hasAlpha = true;
    });
}

Pipe fadeCorners(VignetteShape shape, const PRROI& whole, FactorBits bits, PRColor ground)
{
    return ColorMerge(PRConstColor(ground), ColorVignetting(shape, whole, bits), BlendMode::Opacity);
}

} // namespace imaging::pr
