/*
 * Lays a texture over a photo by composing one pipe and running it once from source to target.
 * `texture` takes a fixed recipe by number and puts automatic levels before it; `texture2` does a
 * single blend whose mode, strength and fit the caller chooses. Both derive the region from the
 * position first, because the texture's mapping and the run must agree on it. Both turn down
 * unusable arguments before that, so the target is not touched.
 */
#include "imaging/effects/looks/texture.h"

#include "imaging/effects/looks/family.h"
#include "imaging/effects/pipeline/falloff.h"
#include "imaging/effects/pipeline/levels.h"
#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/operators.h"
#include "imaging/effects/pipeline/sampler.h"

#include <algorithm>

namespace imaging::effects {

using namespace pr;

namespace {

using enum BlendMode;

// One look of `texture`. `highClip` goes to the automatic levels, whose low clip is 0.01 for all
// recipes; the other members say how the texture is placed, read and blended.
struct Recipe {
    float highClip;
    Mapping mapping;
    Sampled sampled;
    /// What follows the automatic levels.
    Pipe (*compose)(const Pipe& layer, const PRROI& whole);
};

// The opacity is in 32768ths: 16711 is 51 percent and 20971 is 64. As template arguments, mode and
// opacity leave a plain function that fits `Recipe::compose`.
template <BlendMode mode, int opacity>
Pipe blendOnce(const Pipe& layer, const PRROI&)
{
    return ColorMerge(layer, mode, opacity);
}

// Unlike the other recipes, this one uses `whole`, which places the darkening of the corners.
Pipe brownCorners(const Pipe& layer, const PRROI& whole)
{
    return ColorMerge(layer, LinearDodge, 11141) | ColorMerge(layer, Difference, 21954) |
           fadeCorners({-32, -100}, whole, FactorBits::Fifteen, {21716, 15934, 128});
}

Pipe screenAndBurn(const Pipe& layer, const PRROI&)
{
    return ColorMerge(layer, Screen, 17039) | ColorMerge(layer | ColorMat(kHalfSaturationMatrix), ColorBurn, 17367);
}

Pipe brownVeil(const Pipe& layer, const PRROI&)
{
    return ColorMerge({}, Screen) | ColorMerge(layer, Opacity, 16711) |
           ColorMerge(PRConstColor({14006, 7710, 2698}), Color, 11141);
}

Pipe harshGrey(const Pipe& layer, const PRROI&)
{
    // Equal thirds; the 10922 makes each row add up to exactly 32768, so grey levels keep their
    // value.
    const Pipe grey = layer | ColorMat({10923, 10923, 10922, 10923, 10923, 10922, 10923, 10923, 10922});
    return ColorMerge(layer, Exclude, 28508) | ColorMerge(grey, LinearDodge, 21299) | ColorMerge(grey, HardMix, 5242);
}

Pipe deepenedOverlay(const Pipe& layer, const PRROI&)
{
    return ColorMerge({}, Multiply) | ColorMerge(layer, Overlay);
}

Pipe oliveDifference(const Pipe& layer, const PRROI&)
{
    return ColorMerge(layer, Difference, 26214) | ColorMerge(PRConstColor({15420, 16062, 4240}), PinLight);
}

// The kind picks the recipe by its place, so reordering the rows changes what existing kinds look
// like.
constexpr Recipe kRecipes[] = {
    {0.1f, uniformMapping, Sampled::Colour, brownCorners},
    {0.1f, uniformMapping, Sampled::Colour, blendOnce<Exclude, 16711>},
    {0.1f, uniformMapping, Sampled::Colour, blendOnce<ColorDodge, 20971>},
    {0.1f, uniformMapping, Sampled::Colour, blendOnce<Exclude, kOne>},
    {0.1f, uniformMapping, Sampled::Colour, screenAndBurn},
    {0.01f, uniformMapping, Sampled::ColourAndAlpha, brownVeil},
    {0.01f, uniformMapping, Sampled::Colour, harshGrey},
    {0.1f, stretchMapping, Sampled::ColourAndAlpha, deepenedOverlay},
    {0.01f, stretchMapping, Sampled::ColourAndAlpha, oliveDifference},
    {0.01f, stretchMapping, Sampled::ColourAndAlpha, blendOnce<Luminosity, kOne>},
    {0.01f, stretchMapping, Sampled::ColourAndAlpha, blendOnce<Opacity, kOne>},
};

struct NamedMode {
    std::string_view name;
    BlendMode mode;
};

// Names are compared exactly, capitals included; one that is not listed makes `texture2` answer
// false.
constexpr NamedMode kNamedModes[] = {
    {"opacity", Opacity},
    {"darken", Darken},
    {"lighten", Lighten},
    {"multiply", Multiply},
    {"screen", Screen},
    {"color_dodge", ColorDodge},
    {"color_burn", ColorBurn},
    {"linear_dodge", LinearDodge},
    {"linear_burn", LinearBurn},
    {"overlay", Overlay},
    {"hard_light", HardLight},
    {"soft_light", SoftLight},
    {"vivid_light", VividLight},
    {"linear_light", LinearLight},
    {"pin_light", PinLight},
    {"hard_mix", HardMix},
    {"difference", Difference},
    {"exclude", Exclude},
    {"color", Color},
    {"luminosity", Luminosity},
};

Mapping mappingFor(TextureFit fit)
{
    return fit == TextureFit::Stretch ? stretchMapping : fit == TextureFit::FromCorner ? uniformMapping : coverMapping;
}

} // namespace

bool texture(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, int kind, const _Position* position)
{
    if (picture.empty() || kind < 1 || kind > 13)
        return false;
    // Kinds 12 and 13 pass the check above but have no row, and so fall back to recipe 11.
    const Recipe& recipe = memberOr(kRecipes, kind, 11);
    const PRROI whole = regionOf(source, position);
    const Pipe layer = BilinearSampler(picture, recipe.mapping(picture.size(), whole), recipe.sampled);
    PRExecuter::run(levelled(source, position, {0.01f, recipe.highClip}) | recipe.compose(layer, whole), source, target,
                    whole);
    return true;
}

bool texture2(const cv::Mat& source, cv::Mat& target, const cv::Mat& picture, int percent, std::string_view mode,
              TextureFit fit, const _Position* position)
{
    const auto named = std::ranges::find(kNamedModes, mode, &NamedMode::name);
    if (picture.empty() || named == std::end(kNamedModes))
        return false;
    const PRROI whole = regionOf(source, position);
    const Pipe layer = BilinearSampler(picture, mappingFor(fit)(picture.size(), whole));
    // Clamping comes before the multiplication, so 150 counts as 100 and gives 32768, while 50
    // gives 16384.
    PRExecuter::run(ColorMerge(layer, named->mode, std::clamp(percent, 0, 100) * kOne / 100), source, target, whole);
    return true;
}

} // namespace imaging::effects
