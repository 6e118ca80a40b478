/*
 * Applies effects in two phases. Whatever can be expressed as a colour map is gathered into one by
 * `mapFor` and applied to the picture in a single pass. Effects that work on the finished pixels
 * then follow in place, in `ApplyEffectEx`. `ColorEffect` only looks up a ready set of parameters
 * and hands it to `colorEffectalg`, which runs both phases.
 */
#include "imaging/effects/looks/presets.h"

#include "imaging/effects/looks/stylise.h"
#include "imaging/pixeltrans/apply_map.h"

namespace imaging::effects {

namespace {

// Counted from 1 by the caller. Fields that a row leaves out keep the defaults of `EffectParams`.
constexpr EffectParams kPresets[] = {
    {.useSepia = true},
    {.lensAmount = -100, .lensMidpoint = -100, .saturation = -100},
    {.useTechnicolor3 = true},
    {.useEmboss = true, .embossShade = true},
    {.useEmboss = true, .embossShade = false},
    {.useGradientBy = true},
    {.lensAmount = -100, .lensMidpoint = -100, .useTechnicolor1 = true},
    {.useHalftoneColor = true},
    {.lensAmount = -100, .lensMidpoint = -100, .useLomo = true},
    {.tint = 1.3f, .temperature = 12000, .lensAmount = -100, .lensMidpoint = -100},
    {.tint = 0.5f},
    {.useGradientGr = true},
    {.tint = 0.767f, .temperature = 4568.6f},
    {.tint = 1.5f, .temperature = 4568, .lensAmount = -100, .lensMidpoint = -100},
    {.useHalftoneBW = true},
};

/// The curves are those of blue, green and red; there may be fewer.
void applyCurves(ColorMapDatass& map, std::initializer_list<std::initializer_list<cv::Point2d>> curves)
{
    int channel = 0;
    // The position in the list is the channel, so a curve for red alone would still need two
    // before it.
    for (const auto& points : curves)
        ptApplyCurves(map, ptDrawCurves(points), channel++);
}

void ptMemo(ColorMapDatass& map)
{
    // One curve, so only blue changes: black rises to 0.15 and white falls to 0.95, which turns
    // shadows bluish and highlights yellowish.
    applyCurves(map, {{{0, 0.15}, {1, 0.95}}});
}

void ptLomo(ColorMapDatass& map)
{
    applyCurves(map, {{{0, 0.09}, {1, 0.85}},
                      {{0, 0}, {0.25, 0.25}, {0.725, 0.83}, {1, 1}},
                      {{0, 0}, {0.35, 0.17}, {0.7, 0.74}, {0.87, 1}}});
}

void ptVintage(ColorMapDatass& map)
{
    // At an input of 0.25 blue gives 0.09, green 0.16 and red 0.39, so the shadows turn warm.
    applyCurves(map, {{{0, 0}, {0.25, 0.09}, {0.75, 0.5}, {1, 0.88}},
                      {{0, 0}, {0.25, 0.16}, {0.75, 0.83}, {1, 1}},
                      {{0, 0.063}, {0.25, 0.39}, {0.75, 0.66}, {1, 0.92}}});
}

ColorMapDatass mapFor(const EffectParams& params)
{
    const auto whole = [](float value) { return static_cast<int>(value); };
    // Every call below changes this same map, so their order is part of the result.
    ColorMapDatass map = ptNewColorMaps();
    ptBrightnessSPs(map, whole(params.brightness));
    ptContrastSPs(map, whole(params.contrast));
    ptLightDarkSPs(map, whole(params.light), whole(params.dark));
    ptWhiteBlackPoints(map, whole(params.whitePoint), whole(params.blackPoint));
    ptWhiteBalanceSPs(map, whole(params.temperature), whole(params.tint));
    ptAdjustColorGlobalSsP(map, 0, whole(params.saturation));
    ptLensCorrections(map, whole(params.lensAmount), whole(params.lensMidpoint));
    // Comes last, so the named looks build on the adjustments above.
    ApplyColorEx(map, params);
    return map;
}

} // namespace

void ColorEffect(const cv::Mat& source, cv::Mat& target, int preset, const _Position* position)
{
    // An unknown preset runs with default parameters instead of failing.
    colorEffectalg(source, target,
                   preset >= 1 && preset <= std::ssize(kPresets) ? kPresets[preset - 1] : EffectParams(), position);
}

void colorEffectalg(const cv::Mat& source, cv::Mat& target, const EffectParams& params, const _Position* position)
{
    // Stays empty without a position, and the map is then applied with a null window. It is
    // declared out here because its address is used after the block.
    std::optional<PTransform> window;
    if (position) {
        window = ptNewTransforms(position->x, position->y, position->width, position->height);
        ptTransformShifts(*window, static_cast<float>(-position->x), static_cast<float>(-position->y));
    }

    // The map cannot be applied in place.
    target.create(source.size(), CV_8UC4);
    // `create` keeps a buffer that already has the right size and type, so target and source can
    // still share one here. The comparison has to follow it, and the copy is made only in that
    // case.
    const cv::Mat input = source.data == target.data ? source.clone() : source;
    const bool applied = ptApplyMaps(input, {}, target, mapFor(params), window ? &*window : nullptr);
    // A failure throws `cv::Exception`, so the effects below never run on a target that was not
    // filled.
    CV_Assert(applied);
    ApplyEffectEx(target, params);
}

void ApplyColorEx(ColorMapDatass& map, const EffectParams& params)
{
    // The flags are independent. When several are set, their changes add up in the order written
    // here.
    if (params.useMemo)
        ptMemo(map);
    if (params.useVintage)
        ptVintage(map);
    if (params.useLomo)
        ptLomo(map);
    if (params.useExcludeRedCyan)
        exclude(map, {255, 0, 0}, {0, 255, 255});
    if (params.useExcludeBlueYellow)
        exclude(map, {0, 0, 255}, {255, 255, 0});
    if (params.useTechnicolor1)
        ptTechnicolors(map, {0.992f, 0.137f, 0.314f, 0.204f, 0.98f, 0.725f});
    if (params.useTechnicolor2)
        ptTechnicolors(map, {0.984f, 0.302f, 0.442f, 0.569f, 0.835f, 0.882f});
    if (params.useTechnicolor3)
        ptTechnicolors(map, {1.0f, 0.835f, 0.835f, 0.0f, 0.588f, 1.0f});
}

void ApplyEffectEx(cv::Mat& picture, const EffectParams& params)
{
    // Each effect reads and overwrites the same picture, so a later one works on the result of
    // those before it.
    if (params.useEmboss)
        emboss(picture, picture, 8, params.embossShade);
    if (params.useSepia)
        iphone_sepia_engine(picture);
    if (params.useScanLines)
        _scanline(picture, picture, false, true);
    if (params.useScanDots)
        _scanline(picture, picture, true, false);
    if (params.useGradientGr)
        colorGradient_gr(picture, picture);
    if (params.useGradientBy)
        colorGradient_by(picture, picture);
    if (params.useHalftoneColor)
        halftone_color(picture, picture, {255, 255, 0}, {80, 40, 160});
    if (params.useHalftoneBW)
        halftone_color(picture, picture, {255, 255, 255}, {0, 0, 0});
}

void exclude(ColorMapDatass& map, const cv::Vec3f& first, const cv::Vec3f& second)
{
    const cv::Vec3f luminanceAxis(0.4472331f, 0.87801284f, 0.17051697f);
    const cv::Vec3f normal = first.cross(second);
    // The axis has unit length, so this removes the part of the normal that lies along it. Taking
    // away any amount of `dropped` then leaves a colour's luminance along that axis unchanged.
    const cv::Vec3f dropped = normal - normal.dot(luminanceAxis) * luminanceAxis;

    cv::Matx33f basis;
    // Starts as all zeros, and its third column stays so: that is what discards the `dropped`
    // part.
    cv::Matx33f kept;
    for (int row = 0; row < 3; ++row) {
        basis(row, 0) = kept(row, 0) = first[row];
        basis(row, 1) = kept(row, 1) = second[row];
        basis(row, 2) = dropped[row];
    }
    // Splits a colour into `first`, `second` and `dropped`, then rebuilds it without the last. For
    // red and cyan every result has equal green and blue: (0, 1, 0) becomes about (0.21, 0.75,
    // 0.75). The SVD gives a pseudo-inverse even if the two colours are parallel and the basis is
    // singular.
    ptColorMats(map, kept * basis.inv(cv::DECOMP_SVD));
}

} // namespace imaging::effects
