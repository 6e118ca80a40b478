/*
 * Turns pictures to grey and then levels, textures or tints them. Two of the looks share a
 * luminance stage whose scale is measured from the source while the pipe is being built, before
 * any pixel is written. The third uses fixed weights and needs no measuring.
 */
#include "imaging/effects/looks/black_white.h"

#include "imaging/effects/looks/family.h"
#include "imaging/effects/pipeline/curves.h"
#include "imaging/effects/pipeline/falloff.h"
#include "imaging/effects/pipeline/levels.h"
#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/operators.h"
#include "imaging/effects/pipeline/sampler.h"

namespace imaging::effects {

using namespace pr;

namespace {

constexpr ClipFractions kGentleClip{0.01f, 0.01f};
constexpr ClipFractions kClips[] = {{0.01f, 0.15f}, {0.2f, 0.2f},   {0.45f, 0.45f},
                                    {0.01f, 0.25f}, {0.25f, 0.01f}, kGentleClip};

constexpr PRCLTCurve kTints[] = {
    {{{0, 29}, {20, 48}, {83, 103}, {164, 166}, {255, 239}},
     {{0, 30}, {30, 61}, {66, 94}, {151, 160}, {255, 241}},
     {{2, 48}, {82, 93}, {166, 143}, {255, 199}}},
    {{{0, 0}, {9, 10}, {47, 38}, {87, 69}, {114, 92}, {134, 116}, {175, 167}, {218, 218}, {255, 255}},
     {{40, 0}, {45, 14}, {58, 34}, {74, 55}, {125, 118}, {192, 205}, {255, 255}},
     {{0, 0}, {15, 16}, {37, 31}, {71, 55}, {108, 88}, {159, 151}, {204, 201}, {255, 255}}},
};

Pipe levelledGrey(const cv::Mat& source, const _Position* position, ClipFractions clip)
{
    // The low limit comes after the scale, which can take dark values below zero. No upper limit
    // is set here.
    return ColorMat(kLuminanceMatrix) | ColorScale(get_scale(source, position, clip).scale) | ColorLowLimit(0);
}

} // namespace

void bw_color(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position)
{
    const PRROI whole = regionOf(source, position);
    // Tests the kind as passed in, so an unknown kind gets the sixth clip but no dark corners.
    const Pipe corners = kind == 1 ? fadeCorners({-80, -100}, whole, FactorBits::Twelve) : Pipe();
    PRExecuter::run(levelledGrey(source, position, memberOr(kClips, kind, 6)) | corners, source, target, whole);
}

bool bw_texture(const cv::Mat& source, cv::Mat& target, const cv::Mat& texture, int kind, const _Position* position)
{
    if (texture.empty() || (kind != 1 && kind != 2))
        return false;
    const PRROI whole = regionOf(source, position);
    // Both accepted kinds build this same pipe; only the texture passed in can tell them apart.
    const Pipe look =
        levelledGrey(source, position, kGentleClip) | ColorMerge(stretched(texture, whole), BlendMode::Overlay);
    PRExecuter::run(look, source, target, whole);
    return true;
}

bool baw(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position)
{
    // Guards the direct index into the two rows of tints below.
    if (kind != 1 && kind != 2)
        return false;
    // The weights add up to 1.04 and -328 is about -0.01 of `kOne`, so white comes to 1.03 and
    // black to -0.01. The limits bring both back into range before the curves look them up.
    const Pipe look =
        ColorMatK(RGB_mix(0.34f, 0.48f, 0.22f), -328) | ColorLowUpLimit(0, kOne) | ColorLookup(kTints[kind - 1]);
    PRExecuter::run(look, source, target, regionOf(source, position));
    return true;
}

} // namespace imaging::effects
