/*
 * Composes adjustments into a colour map without touching pixels. Tone builders give composeTone a
 * formula over the 10-bit levels; it samples and clamps the formula into a curve, which
 * ptApplyCurveSP chains onto the map's tone curve, so the order of these calls matters. The other
 * builders store converted values that replace those of earlier calls. Flag bits tell the pass
 * which stages to run, so a builder whose stage has a bit must set it along with its values.
 */
#include "imaging/pixeltrans/colour_map.h"

#include "imaging/pixeltrans/fixed_point.h"

#include <cmath>
#include <numeric>

namespace imaging {
namespace {

/// Composes the curve that `levelAt` gives, as an integer or a real number, for every input level.
template <typename Function>
void composeTone(ColorMapBase& map, const Function& levelAt)
{
    // Levels are 64-bit so that the builders' integer products have room. Results are clamped only
    // here, so formulas may overshoot: exposure by 100 takes level 800 to 1072, which is stored as
    // 1023.
    ToneCurve curve;
    for (std::int64_t level = 0; level <= kMaxToneLevel; ++level)
        curve[level] = truncateInto(static_cast<double>(levelAt(level)), 0, kMaxToneLevel);
    ptApplyCurveSP(map, curve);
}

int percentOf(int percent, int whole)
{
    return static_cast<int>(std::int64_t{percent} * whole / 100);
}

} // namespace

ColorMap ptNewColorMap()
{
    return {};
}

ColorMap ptNewColorMapWithHistography(const Histography& histogram)
{
    ColorMap map;
    map.histogram = histogram;
    return map;
}

ColorMap ptCloneColorMap(const ColorMap& map)
{
    return map;
}

void ptExposureSP(ColorMapBase& map, int amount)
{
    if (amount != 0)
        composeTone(map, [=](std::int64_t i) { return i + i * amount * (1023 - i) / 65536; });
}

void ptRealExposure(ColorMapBase& map, int amount)
{
    if (amount != 0)
        composeTone(map, [=](std::int64_t i) { return (i * amount + i * 100) / 100; });
}

void ptContrastSP(ColorMapBase& map, int amount)
{
    // Only the strength is limited; the neutral test looks at the amount as given. At 50, level
    // 256 falls by 149 to 107, while 511 stays where it is.
    const int strength = std::max(amount, -33);
    if (amount != 0)
        composeTone(map, [=](std::int64_t i) { return i + i * (i - 511) * (1024 - i) / 128 * strength / 131072; });
}

void ptBrightnessSP(ColorMapBase& map, int amount)
{
    if (amount == 0)
        return;
    // The smaller the amount, the larger this is and the flatter the parabola; zero has to return
    // first, as it would divide by zero. Up to 100 either way, black and white stay fixed. At 100,
    // an x of 0.25 gives 0.75.
    const double bow = 141.421356237 / amount;
    composeTone(map, [=](int level) {
        const double x = toneFraction(level);
        // At an amount of 100 the parabola touches a corner, where rounding can take this just below zero.
        const double square = std::max(2.82842712474 * bow * x + (1 - 1.41421356237 * bow) + 0.5 * bow * bow, 0.0);
        return (1 - x + -0.707106781188095 * bow + std::copysign(std::sqrt(square), bow)) * 1023;
    });
}

void ptGammaSP(ColorMapBase& map, double gamma)
{
    if (gamma != 1.0)
        composeTone(map, [=](int level) { return 1024 * std::pow(level / 1024.0, 1 / gamma); });
}

void ptLightDarkSP(ColorMapBase& map, int light, int dark)
{
    if (light == 0 && dark == 0)
        return;
    // Two cubics that meet at mid-grey with slope 1. A steeper end is eased, since the tangent grows so fast.
    const auto endSlope = [](int steepness) {
        // The factor is pi/400, so a steepness of 0 gives tan 45 degrees, a slope of 1, and -100
        // gives 0. Uneased, 100 would reach 90 degrees, where the tangent has no bound; eased to
        // 68 it gives about 3.9.
        return std::tan((100.0 + (steepness > 0 ? percentOf(steepness, 68) : steepness)) * 0.00785398163397425);
    };
    const double atWhite = endSlope(-light);
    const double atBlack = endSlope(dark);
    composeTone(map, [=](int level) {
        const double x = toneFraction(level);
        const double square = x * x;
        const double cube = square * x;
        if (level < 512)
            return (atBlack * x + 4 * (1 - atBlack) * square + 4 * (atBlack - 1) * cube) * 1023;
        return (4 * (atWhite - 1) * cube + 8 * (1 - atWhite) * square + (5 * atWhite - 4) * x + 1 - atWhite) * 1023;
    });
}

void ptFillLightSP(ColorMap& map, int amount)
{
    std::array<double, 1024> darker;
    // Each entry counts the pixels strictly below its level, so the last one, used as the total,
    // leaves out the top bin. It is zero for an empty histogram, which must return before the
    // division.
    std::exclusive_scan(map.histogram.luminance.begin(), map.histogram.luminance.end(), darker.begin(), 0.0);
    const double total = darker.back();
    if (amount == 0 || total == 0)
        return;
    composeTone(map, [&](int level) {
        // With a quarter of the pixels below level 256, the target is 511.5; an amount of 50 goes
        // half of the way, to 383.
        return level + std::trunc((std::sqrt(darker[level] / total) * 1023 - level) * amount / 100);
    });
}

void ptWhiteBlackPoint(ColorMapBase& map, int white, int black)
{
    if ((white == 255 && black == 0) || white < black)
        return;
    const std::int64_t low = std::int64_t{black} * 1023 / 255;
    const std::int64_t high = std::int64_t{white} * 1023 / 255;
    // Equal points make a threshold: each level is caught by one of the first two cases, so the
    // division by zero is never reached.
    composeTone(map, [=](std::int64_t i) { return i <= low ? 0 : i >= high ? 1023 : (i - low) * 1023 / (high - low); });
}

void ptLevelSP(ColorMapBase& map, int black, int mid, int white)
{
    if (black != 0 || mid != -1 || white != 255)
        ptApplyCurveSP(map, ptDrawCurve(init_level(black, mid, white)));
}

void ptApplyCurveSP(ColorMapBase& map, const ToneCurve& curve)
{
    composeCurve(map.toneCurve, curve);
    map.colorFlags |= kLuminanceStage;
}

void ptAdjustColorGlobalSP(ColorMapBase& map, int hue, int saturation)
{
    if (hue == 0 && saturation == 0)
        return;
    // The second remainder brings negative angles into range: -30 becomes 330 and is stored as
    // 3300.
    map.hue = (hue % 360 + 360) % 360 * 10;
    map.saturation = 256 + percentOf(saturation, 256);
    map.colorFlags |= kLuminanceStage;
}

void ptAdjustColor(ColorMapBase& map, const SectorTable& hue, const SectorTable& saturation,
                   const SectorTable& lightness)
{
    for (std::size_t sector = 0; sector < hue.size(); ++sector) {
        map.sectorHue[sector] = hue[sector] * 4;
        map.sectorSaturation[sector] = 256 + percentOf(saturation[sector], 256);
        // 100 percent becomes 16384, half of the chroma range.
        map.sectorLightness[sector] = percentOf(lightness[sector], 16384);
    }
    map.colorFlags |= kSectorStage;
}

void ptBlend(ColorMapBase& map, int percent)
{
    // Zero does not undo an earlier blend; its percentage and flag both stay.
    if (percent == 0)
        return;
    map.blend = percent;
    map.colorFlags |= kBlendStage;
}

void ptFade(ColorMapBase& map, int percent)
{
    map.fade = percentOf(percent, 256);
}

void ptLensCorrection(ColorMapBase& map, int amount, int radius)
{
    map.lensAmount = amount;
    map.lensRadius = radius;
}

void ptAberration(ColorMapBase& map, int red, int blue)
{
    map.aberrationRed = red;
    map.aberrationBlue = blue;
}

void ptColorDevide(ColorMapBase&, int, int, int, int, int) {}

void ptWhiteBalanceSP(ColorMap& map, double temperature, double tint)
{
    if (const auto correction = whiteBalanceCorrection(temperature, tint)) {
        // Dividing by the luminance keeps grey as bright as it was. A light of 1, 1, 0.5 has
        // inverses 1, 1, 2 and luminance 1.114, which gives gains of 7353, 7353 and 14707.
        std::ranges::transform(correction->inverse, map.gains.begin(),
                               [&](double inverse) { return truncateToInt(inverse / correction->luminance * 8192); });
        map.pixelFlags |= kGainStage;
    }
}

std::optional<LightCorrection> whiteBalanceCorrection(double temperature, double tint)
{
    if (WhiteBalance{temperature, tint} == WhiteBalance())
        return std::nullopt;
    const auto [red, green, blue] = temp2mul(temperature, tint);
    const std::array inverse = {1 / red, 1 / green, 1 / blue};
    return LightCorrection{inverse, 0.299 / red + 0.587 / green + 0.114 / blue};
}

} // namespace imaging
