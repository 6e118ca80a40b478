/*
 * Builds colour looks from rows of data, each run over the source in one pass. `color` puts every
 * row through the same stages: levels measured from the source, a saturation change by hue, then a
 * tint. `color2` measures nothing; the shape in its row decides which stages are used and in what
 * order, and `graded` turns row and shape into a pipe. Both pick the row through `memberOr`, so an
 * unknown kind still gives a picture.
 */
#include "imaging/effects/looks/color.h"

#include "imaging/effects/looks/family.h"
#include "imaging/effects/pipeline/curves.h"
#include "imaging/effects/pipeline/falloff.h"
#include "imaging/effects/pipeline/hsv.h"
#include "imaging/effects/pipeline/levels.h"
#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/operators.h"

namespace imaging::effects {

using namespace pr;

namespace {

struct TintRow {
    HSVAdjParam saturation;
    std::optional<PRColor> tint; ///< Overlaid. Without one the picture is mixed with itself turned to `kPink`.
    int opacity;
};

constexpr int kPink = 21572;

// Saturation changes and opacities are fractions of `kOne`: -22938 takes away 70 per cent, 16384
// adds 50, and an opacity of 8192 is a quarter.
constexpr TintRow kTints[] = {
    {{3277, -22938, -22938, -22938, -22938, 3277}, std::nullopt, 10158},
    {{-22938, -22938, -22938, 16384, 16384, -22938}, PRColor{7967, 2313, 19403}, 8192},
    {{-22938, -22938, 16384, 16384, -22938, -22938}, PRColor{2313, 19789, 18761}, 8192},
    {{-22938, 0, 16384, 0, -22938, -22938}, PRColor{9637, 18118, 2184}, 8192},
    {{-26214, 16384, 0, -26214, -26214, -26214}, PRColor{25571, 23258, 2955}, 9175},
};

Pipe tinted(const TintRow& row)
{
    const Pipe adjusted = SaturationAdj(row.saturation);
    // The optional may be read only inside this branch; the first row has no tint.
    if (row.tint)
        return adjusted | ColorMerge(PRConstColor(*row.tint), BlendMode::Overlay, row.opacity);
    // Both branches take the incoming pixel, so the saturation change is not made twice. At 10158
    // / 32768 the turned copy counts for about 31 per cent.
    return ColorMerge(adjusted, SaturationAdj(row.saturation, kPink), BlendMode::Opacity, row.opacity);
}

enum class Shape {
    GradientLight,
    SaturationThenCurves,
    CurvesThenSaturation,
    GradedCentre,
    GreyByValue,
    TonedGrey,
    Sepia
};

// Fields left out stay empty, so a row states just what its shape reads.
struct GradeRow {
    Shape shape;
    HSVAdjParam saturation = {};
    PRCLTCurve curves = {}; ///< A toned grey has only the first.
};

// The tenth row doubles as the fallback of `color2`, which finds it by position; a row inserted
// before it would shift both.
constexpr GradeRow kGrades[] = {
    {Shape::GradientLight},
    {Shape::SaturationThenCurves,
     HSVAdjParam{-13107, -28835, -20971, -28835, -32768, -13107},
     {{{0, 0}, {119, 160}, {255, 255}}, {{0, 0}, {83, 65}, {163, 170}, {255, 255}}, {{0, 0}, {147, 131}, {255, 255}}}},
    {Shape::SaturationThenCurves,
     atEveryHue(-16384),
     {{{0, 0}, {129, 148}, {255, 255}}, {{0, 0}, {92, 77}, {175, 189}, {255, 255}}, {{0, 0}, {163, 144}, {255, 255}}}},
    {Shape::SaturationThenCurves,
     HSVAdjParam{9830, 11468, -16384, -6553, -9830, 0},
     {{{0, 0}, {111, 163}, {255, 255}},
      {{0, 0}, {72, 56}, {155, 190}, {255, 255}},
      {{0, 0}, {103, 70}, {212, 244}, {255, 255}}}},
    {Shape::CurvesThenSaturation,
     HSVAdjParam{10485, 0, 0, -13107, -16384, -6553},
     {{{40, 40}, {86, 148}, {255, 255}},
      {{0, 28}, {67, 140}, {142, 214}, {255, 255}},
      {{0, 100}, {103, 176}, {195, 174}, {255, 255}}}},
    {Shape::GradedCentre,
     HSVAdjParam{9830, 3276, 0, 0, 0, 6553},
     {{{15, 34}, {185, 247}}, {{25, 0}, {127, 142}, {255, 255}}, {{0, 45}, {74, 66}, {167, 120}, {255, 164}}}},
    {Shape::CurvesThenSaturation,
     HSVAdjParam{-16384, -22937, -26214, -16384, -16384, -16384},
     {{{5, 0}, {100, 126}, {255, 229}}, {{21, 0}, {138, 94}, {210, 221}}, {{13, 34}, {161, 131}, {255, 245}}}},
    {Shape::CurvesThenSaturation,
     atEveryHue(-11468),
     {{{29, 35}, {72, 77}, {145, 142}, {194, 188}, {243, 229}},
      {{41, 5}, {93, 63}, {175, 146}, {248, 212}},
      {{36, 14}, {103, 67}, {190, 129}, {255, 183}}}},
    {Shape::CurvesThenSaturation,
     HSVAdjParam{-6553, -6553, -6553, -6553, -14417, -6553},
     {{{4, 35}, {65, 82}, {117, 148}, {153, 208}, {206, 255}},
      {{13, 5}, {74, 78}, {109, 144}, {156, 201}, {250, 250}},
      {{6, 37}, {93, 104}, {163, 184}, {238, 222}, {255, 237}}}},
    {Shape::GreyByValue, atEveryHue(-kOne)},
    {Shape::TonedGrey, {}, {{{48, 23}, {67, 95}, {100, 184}, {164, 244}, {255, 255}}, {}, {}}},
    {Shape::TonedGrey, {}, {{{14, 0}, {127, 137}, {239, 255}}, {}, {}}},
    {Shape::Sepia},
};

// The rows add up to about 1.35, 1.20 and 0.94 of `kOne`, so white leaves the matrix above full
// scale in red and green but below it in blue, which makes the tone warm.
constexpr PRColorMat kSepiaMatrix{12877, 25198, 6193, 11436, 22478, 5505, 8912, 17498, 4292};

/// Dark corners, then blue light on the shadows and yellow light on the highlights.
Pipe gradientLight(const PRROI& whole)
{
    // The luma stage must come before the constant colour, which replaces the colour it reads. It
    // leaves the brightness as opacity, so a dark pixel keeps the blue and a bright one is covered
    // by yellow.
    const Pipe light =
        ColorMerge(PRConstColor({0, 0, 32767}), PRLuma() | PRConstColor({32767, 32767, 0}), BlendMode::Opacity);
    // The light is worked out from the pixel after the corners are darkened, so they count as
    // shadows and draw more of the blue.
    return fadeCorners({-40, -20}, whole, FactorBits::Fifteen) | ColorMerge(light, BlendMode::HardLight, kOne / 2);
}

Pipe graded(const GradeRow& row, const PRROI& whole)
{
    const Pipe saturation = SaturationAdj(row.saturation);
    switch (row.shape) {
    case Shape::GradientLight: return gradientLight(whole);
    // Order matters in this and the next case: here the curves can bring back colour that the
    // saturation stage took out, while there the saturation stage also weakens the cast of the
    // curves.
    case Shape::SaturationThenCurves: return saturation | ColorLookup(row.curves);
    case Shape::CurvesThenSaturation: return ColorLookup(row.curves) | saturation;
    case Shape::GradedCentre:
        // The graded copy is laid over the incoming pixel, with the vignetting as its last stage,
        // so the ungraded picture remains where that copy fades out.
        return ColorMerge(ColorLookup(row.curves) | saturation | ColorVignetting({-100, -80}, whole),
                          BlendMode::Opacity);
    case Shape::TonedGrey: return ColorMat(kLuminanceMatrix) | ColorLookupMono(row.curves.red);
    case Shape::Sepia: return ColorMat(kSepiaMatrix);
    // With -`kOne` at every hue the saturation stage alone makes the grey. It keeps the value, the
    // largest channel: pure red turns to 255, where the luminance matrix would give about 76.
    case Shape::GreyByValue: break;
    }
    return saturation;
}

} // namespace

void color(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position)
{
    // The levels are measured from the untouched source and applied first, so the tint is not
    // stretched with them.
    const Pipe look = levelled(source, position, {0.01f, 0.01f}) | tinted(memberOr(kTints, kind, 5));
    PRExecuter::run(look, source, target, regionOf(source, position));
}

void color2(const cv::Mat& source, cv::Mat& target, int kind, const _Position* position)
{
    const PRROI whole = regionOf(source, position);
    PRExecuter::run(graded(memberOr(kGrades, kind, 10), whole), source, target, whole);
}

} // namespace imaging::effects
