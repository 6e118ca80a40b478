/*
 * Translates the sliders of the chosen operator into a `ToneRecipe` and leaves all the pixel work
 * to `render`. Each operator has its own function, which reads only its own sliders, and
 * `recipeFor` picks among them. Fields that a function leaves out keep the defaults of
 * `ToneRecipe`.
 */
#include "imaging/hdr/tone_mapping.h"

#include "imaging/hdr/tone_recipe.h"

#include <algorithm>
#include <cmath>

namespace imaging::hdr {

namespace {

// Out-of-range sliders are clamped, not rejected. With a `minimum` of -100 the result runs from -1
// to 1.
float share(int slider, int minimum = 0)
{
    return float(std::clamp(slider, minimum, 100)) / 100;
}

ToneRecipe balancer(const ToneSettings& settings)
{
    // At strength 0 both compressions vanish and the lighting keeps its full range, though the
    // detail factors still apply.
    const float strength = share(settings.balancerStrength);
    const float lighting = share(settings.balancerLocalLighting);
    return {.highlightCompression = 1.6f * strength,
            .shadowCompression = 1.2f * strength,
            .edge = 1,
            .fineDetail = 0.7f + 0.6f * lighting,
            .middleDetail = 0.6f + 0.9f * lighting,
            .broadDetail = 0.6f + 0.6f * lighting,
            .contrast = 1.2f};
}

ToneRecipe enhancer(const ToneSettings& settings)
{
    const float strength = share(settings.enhancerStrength);
    // Even at strength 0 this compresses and raises fine and middle detail, so no slider position
    // leaves the scene neutral.
    return {.highlightCompression = 1.2f + 3 * strength,
            .shadowCompression = 1 + 3 * strength,
            .fillLight = 2.5f * share(settings.enhancerFillLight),
            .edge = 0.8f,
            .fineDetail = 1.2f + 1.1f * strength,
            .middleDetail = 1.3f + 1.8f * strength,
            .broadDetail = 0.8f + 0.4f * strength,
            .exposure = 0.15f,
            .contrast = 1.15f,
            .saturation = 1.1f + 0.3f * strength};
}

ToneRecipe compressor(const ToneSettings& settings)
{
    const float strength = share(settings.compressorStrength);
    return {.highlightCompression = 0.75f * strength,
            .shadowCompression = 0.45f * strength,
            .exposure = 0.6f * strength - 0.4f,
            .contrast = 1.35f};
}

ToneRecipe general(const ToneSettings& settings)
{
    // Doubling makes the middle position, 50, count as 1, so the compression and detail sliders
    // take effect at face value there and up to twice that at 100.
    const float strength = 2 * share(settings.generalStrength);
    const float compression = strength * share(settings.generalCompress);
    const float detail = strength * share(settings.generalDetails);
    const float thickness = share(settings.generalThickness);
    const float smooth = share(settings.generalSmooth);
    return {.highlightCompression = 1.2f * compression,
            .shadowCompression = compression,
            .edge = 1,
            .fineDetail = (1 + 1.2f * detail * (1 - thickness)) * (1 - 0.7f * smooth),
            .middleDetail = (1 + 0.7f * detail) * (1 - 0.2f * smooth),
            .broadDetail = 1 + 0.8f * detail * (thickness - 0.5f),
            .exposure = 2 * share(settings.generalBright, -100),
            .contrast = std::exp2(0.8f * share(settings.generalContrast, -100)),
            .saturation = (1 + share(settings.generalSaturate, -100)) / 1.4f};
}

ToneRecipe recipeFor(const ToneSettings& settings)
{
    switch (settings.kind) {
    case ToneOperator::Enhancer: return enhancer(settings);
    case ToneOperator::Compressor: return compressor(settings);
    case ToneOperator::General: return general(settings);
    // `None` and values outside the enumeration end up here too.
    default: return balancer(settings);
    }
}

} // namespace

cv::Mat toneMap(const RadianceMap& radiance, const ToneSettings& settings, const Progress& progress)
{
    return render(radiance, recipeFor(settings), progress);
}

} // namespace imaging::hdr
