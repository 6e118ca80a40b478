/*
 * Edits a colour map one adjustment at a time: the functions change its gains, matrix, shares or
 * channel curves and, the curves aside, raise the flag of the stage concerned. Gains and matrix
 * build on what earlier calls left, while the two-strip shares are replaced. No pixel is touched
 * here.
 */
#include "imaging/pixeltrans/effects_map.h"

#include "imaging/pixeltrans/fixed_point.h"

#include <cmath>

namespace imaging {

ColorMapDatass ptNewColorMaps()
{
    return {};
}

ColorMapDatass ptNewColorMapWithHistographys(const ChannelHistograms& histogram)
{
    ColorMapDatass map;
    map.histogram = histogram;
    return map;
}

void ptWhiteBalanceSPs(ColorMapDatass& map, double temperature, double tint)
{
    // Without a correction neither the gains nor the flag change.
    if (const auto correction = whiteBalanceCorrection(temperature, tint)) {
        for (int channel = 0; channel < 3; ++channel)
            map.gains[channel] =
                truncateToInt(map.gains[channel] * correction->inverse[channel] / correction->luminance);
        map.pixelFlags |= kGainStage;
    }
}

void ptRealExposures(ColorMapDatass& map, int amount)
{
    if (amount == 0)
        return;
    // An amount of 100 doubles a gain of 8192 to 16384, and -100 halves it to 4096.
    const float factor = std::pow(2.0f, amount * 0.01f);
    for (int& gain : map.gains)
        gain = truncateToInt(gain * factor);
    map.pixelFlags |= kGainStage;
}

void ptAdjustColorGlobalss(ColorMapDatass& map, int hue, int saturation)
{
    if (hue == 0 && saturation == 0)
        return;
    saturateMatrix(map.matrix, saturation);
    map.colorFlags |= kSaturationMatrix;
}

void ptTechnicolors(ColorMapDatass& map, const std::array<float, 6>& shares)
{
    std::ranges::transform(shares, map.technicolor.begin(), [](float share) { return truncateToInt(share * 32768); });
    map.pixelFlags |= kTwoStripStage;
}

void ptColorMats(ColorMapDatass& map, const cv::Matx33f& mix)
{
    // Each new entry mixes three old rows, so the old values must outlive the overwriting.
    const ColorMat old = map.matrix;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += mix(row, k) * old[k][column];
            map.matrix[row][column] = truncateToInt(sum);
        }
    }
    map.pixelFlags |= kMatrixStage;
}

void ptApplyCurves(ColorMapDatass& map, const ToneCurve& curve, int channel)
{
    // The first curve brings in all three as identities, so the other two change nothing.
    if (!map.channelCurves)
        map.channelCurves.emplace().fill(identityTable());
    composeCurve((*map.channelCurves)[channel == 0 || channel == 1 ? channel : 2], curve);
}

} // namespace imaging
