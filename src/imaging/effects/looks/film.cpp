/*
 * Composes four families of looks, each from a shared base pipe followed by the stages of one
 * member. A public function picks a row of its family's table and hands it to `develop`, which
 * checks the layers, asks the row's function for a pipe and runs it. Stages joined by `|` feed one
 * another, while the branches inside a merge all start from the pixel that enters the merge.
 * Layers are addressed by their position in the caller's span, so their order is part of the
 * contract.
 */
#include "imaging/effects/looks/film.h"

#include "imaging/effects/looks/family.h"
#include "imaging/effects/looks/film_curves.h"
#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/operators.h"
#include "imaging/effects/pipeline/sampler.h"

namespace imaging::effects {

using namespace pr;

namespace {

using namespace film;
using enum BlendMode;

constexpr int kHalf = kOne / 2;

/// The identity less the luminance matrix.
constexpr PRColorMat kChromaMatrix{22970, -19234, -3736, -9798, 13534, -3736, -9798, -19234, 29032};

// Borrows the caller's pictures. The accessors do not check the index; `develop` has done so
// through `layerCount` before any of them is called.
struct Layers {
    std::span<const cv::Mat> pictures;
    PRROI whole;

    Pipe colour(int index) const { return stretched(pictures[index], whole); }
    Pipe translucent(int index) const { return stretched(pictures[index], whole, Sampled::ColourAndAlpha); }
    Pipe mask(int index) const { return stretched(pictures[index], whole, Sampled::Alpha); }
    Pipe halfMask(int index) const { return mask(index) | alphaPercent(51); }
};

/// Takes the colour that `curves` give the incoming pixel and lays it on `grey`.
Pipe tintOn(const Pipe& grey, const PRCLTCurve& curves)
{
    // Each row of the chroma matrix adds up to zero, so a neutral colour adds nothing and the
    // luminance of `grey` is kept. If the curves give (0.6, 0.5, 0.4), of luminance 0.52, a grey
    // of 0.5 becomes about (0.58, 0.48, 0.38).
    return ColorMerge(ColorLookup(curves) | ColorMat(kChromaMatrix), grey, Add);
}

Pipe monochromeGrey()
{
    // The weights add up to 1 and -1966 is -0.06 of `kOne`, so a neutral 0.5 drops to 0.44. Two
    // weights are negative: pure blue comes to -0.15.
    return ColorMatK(RGB_mix(-0.04f, 1.13f, -0.09f), -1966);
}

Pipe monochromeTint()
{
    // The empty pipe stands for the incoming pixel, which must therefore be grey already.
    return tintOn({}, kMonochromeTint);
}

Pipe beattleBase(const Layers& layers)
{
    return ColorLookup(kBeattleBase) | ColorMerge(layers.colour(0), Screen);
}

Pipe beattle_blaky(const Layers& layers)
{
    // The mix weighs blue by -0.66, so yellow comes to about 1.61 and blue to -0.71. Both are cut
    // back into range before the overlay.
    return beattleBase(layers) | ColorMerge(ColorLookup(kBeattleGlow) | layers.halfMask(1), Difference) |
           ColorMatK(RGB_mix(0.98f, 0.68f, -0.66f), -1638) | ColorLowUpLimit(0, kOne) |
           ColorMerge(layers.colour(2), Overlay, kHalf);
}

Pipe beattle_blank(const Layers& layers)
{
    return beattleBase(layers) | ColorMerge(layers.translucent(1), Lighten);
}

Pipe beattle_gina(const Layers& layers)
{
    return beattleBase(layers) | ColorMerge(TransparentSampler() | ColorLookup(kBeattleGlow) | layers.mask(1), Lighten);
}

Pipe beattle_floaty(const Layers& layers)
{
    const Pipe faded = PRSaturateAdobe(kHalf) | tintOn(ColorMat(kLuminanceMatrix), kBeattleFloaty);
    // The glow is made from the base picture and not from the faded one, as both are branches of
    // one merge.
    return beattleBase(layers) | ColorMerge(faded, ColorLookup(kBeattleGlow) | layers.halfMask(1), SoftLight);
}

Pipe beattle_monochrome(const Layers& layers)
{
    return beattleBase(layers) | ColorMerge(ColorLookup(kBeattleDodge) | layers.halfMask(1), ColorDodgeAdditive) |
           monochromeGrey() | monochromeTint() | ColorMerge(layers.colour(2), Overlay, kHalf);
}

Pipe glimmerBase(const Layers& layers)
{
    // The overlay is faint, at 3276 / 32768 or a tenth, and sits between the two sets of curves,
    // so the second set acts on it too.
    return ColorMerge(layers.translucent(0), Opacity) | ColorLookup(kGlimmerFirst) |
           ColorMerge(layers.colour(1), Overlay, 3276) | ColorLookup(kGlimmerSecond);
}

Pipe glimmer_gina(const Layers& layers)
{
    return glimmerBase(layers) | ColorMerge(layers.colour(2), LinearBurn, 8192);
}

Pipe glimmer_slide(const Layers& layers)
{
    return glimmerBase(layers) | ColorMerge(layers.translucent(2), SoftLight, kHalf);
}

Pipe glimmer_freddie(const Layers& layers)
{
    return glimmerBase(layers) | ColorMerge(PRConstColor({26112, 6528, 0}), Screen, kHalf) |
           ColorMerge(layers.translucent(2), Overlay) | ColorLookup(kGlimmerFreddie);
}

Pipe glimmer_kodat(const Layers& layers)
{
    return glimmerBase(layers) | ColorLookup(kGlimmerKodat);
}

Pipe kailaniBase(const Layers& layers)
{
    // Merging with the empty pipe overlays the picture on itself, which adds contrast: 0.25 falls
    // to 0.125 and 0.75 rises to 0.875.
    return ColorLookup(kKailaniBase) | ColorMerge({}, Overlay) | ColorMerge(layers.translucent(0), SoftLight) |
           PRSaturateAdobe(22938);
}

Pipe kailani_blank(const Layers& layers)
{
    return kailaniBase(layers) | ColorLookup(kKailaniBlank);
}

Pipe kailani_kodak(const Layers& layers)
{
    return kailaniBase(layers) | ColorLookup(kKailaniContrast) | ColorLookup(kKailaniFinish);
}

Pipe kailani_slide(const Layers& layers)
{
    return kailaniBase(layers) | ColorLookup(kKailaniContrast) | ColorLookup(kKailaniSlide) |
           ColorMerge(layers.translucent(1), LinearDodge, 13107);
}

Pipe kailani_monochrome(const Layers& layers)
{
    // The grey can leave the range at both ends, so it is limited before the tint curves look it
    // up.
    return kailaniBase(layers) | monochromeGrey() | ColorLowUpLimit(0, kOne) | monochromeTint() |
           ColorMerge(layers.colour(1), Overlay, kHalf);
}

Pipe kailani_floaty(const Layers& layers)
{
    // The levels come last and so act on the tint as well: an input of 20 or less turns black, and
    // the gamma above 1 lifts the middle tones.
    return kailaniBase(layers) | tintOn(ColorMat(kLuminanceMatrix), kKailaniFloaty) |
           ColorLookupConst(make_table_Level_Adobe({.black = 20, .gamma = 1.3f, .white = 255}));
}

Pipe johnnyBase(const Layers& layers)
{
    return ColorMerge(layers.colour(0), SoftLight) | PRBright() | ColorMerge(TransparentSampler(), Multiply, kHalf) |
           ColorMerge(TransparentSampler(), SoftLight) | ColorLookup(kJohnnyFirst) |
           ColorMerge(layers.colour(1), SoftLight) | ColorLookup(kJohnnySecond);
}

Pipe johnny_blacky(const Layers& layers)
{
    // At 24576 / 32768 the grey covers three quarters, which leaves a quarter of the base's
    // colour.
    return johnnyBase(layers) |
           ColorMerge(ColorMat(RGB_mix(0.81f, 0.07f, 0.12f)) | ColorLowUpLimit(0, kOne), Opacity, 24576);
}

Pipe johnny_blank(const Layers& layers)
{
    return johnnyBase(layers) | ColorMerge(PRConstColor({32640, 32640, 26112}), SoftLight, 22937);
}

Pipe johnny_monochrome(const Layers& layers)
{
    return johnnyBase(layers) | monochromeGrey() | monochromeTint() | ColorMerge(layers.translucent(2), Overlay, kHalf);
}

// `layerCount` must be one more than the highest layer index that `compose` or its base uses. A
// member that uses layers 0 and 2 needs 3.
struct Member {
    Pipe (*compose)(const Layers&);
    std::size_t layerCount;
};

constexpr Member kBeattle[] = {
    {beattle_blaky, 3}, {beattle_blank, 2}, {beattle_gina, 2}, {beattle_floaty, 2}, {beattle_monochrome, 3}};
constexpr Member kGlimmer[] = {{glimmer_gina, 3}, {glimmer_slide, 3}, {glimmer_freddie, 3}, {glimmer_kodat, 2}};
constexpr Member kKailani[] = {
    {kailani_blank, 1}, {kailani_kodak, 1}, {kailani_slide, 2}, {kailani_monochrome, 2}, {kailani_floaty, 1}};
constexpr Member kJohnny[] = {{johnny_blacky, 2}, {johnny_blank, 2}, {johnny_monochrome, 3}};

/// False for no member.
bool develop(const Member* member, const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target,
             const _Position* position)
{
    // Has to come before `compose`, which indexes the layers unchecked.
    if (!member || !holdsPictures(layers, member->layerCount))
        return false;
    const PRROI whole = regionOf(source, position);
    // The temporary `Layers` lives until the end of this statement, and so through the whole run.
    PRExecuter::run(member->compose({layers, whole}), source, target, whole);
    return true;
}

} // namespace

bool beattle_filter(const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target, int kind,
                    const _Position* position)
{
    // The address is never null, so an unknown kind falls back to the second member and only
    // missing layers can fail.
    return develop(&memberOr(kBeattle, kind, 2), source, layers, target, position);
}

bool glimmer_filter(const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target, int kind,
                    const _Position* position)
{
    // Unlike `memberOr`, this gives null for an unknown kind, which `develop` answers with false.
    return develop(memberAt(kGlimmer, kind), source, layers, target, position);
}

bool kailani_filter(const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target, int kind,
                    const _Position* position)
{
    return develop(&memberOr(kKailani, kind, 1), source, layers, target, position);
}

bool johnny_filter(const cv::Mat& source, std::span<const cv::Mat> layers, cv::Mat& target, int kind,
                   const _Position* position)
{
    return develop(memberAt(kJohnny, kind), source, layers, target, position);
}

} // namespace imaging::effects
