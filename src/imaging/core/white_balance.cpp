/*
 * Converts between a light's temperature and tint and its red, green and blue factors, and between
 * those settings and slider positions. The way back from factors has no formula of its own: it
 * searches with the forward conversion, so a change there carries over to both directions.
 */
#include "imaging/core/white_balance.h"

#include <algorithm>

namespace imaging {
namespace {

WhiteBalance limited(double temperature, double tint)
{
    return {std::clamp(temperature, 1200.0, 12000.0), std::clamp(tint, 0.02, 5.0)};
}

/// The chromaticity x of the daylight locus.
double daylightX(double kelvin)
{
    const double square = kelvin * kelvin;
    const double cube = square * kelvin;
    if (kelvin <= 4000)
        return 274750000 / cube - 985980 / square + 1174.44 / kelvin + 0.145986;
    if (kelvin <= 7000)
        return -4607000000 / cube + 2967800 / square + 99.11 / kelvin + 0.244063;
    return -2006400000 / cube + 1901800 / square + 247.48 / kelvin + 0.23704;
}

} // namespace

LightColour temp2mul(double temperature, double tint)
{
    const WhiteBalance light = limited(temperature, tint);
    const double x = daylightX(light.temperature);
    const double y = -3 * x * x + 2.87 * x - 0.275;

    // CIE XYZ with Y = 1 to linear sRGB.
    const double cieX = x / y;
    const double cieZ = (1 - x - y) / y;
    const double red = 3.24071 * cieX - 1.53726 - 0.498571 * cieZ;
    // Tint divides green alone, which lets `mul2temp` find the temperature from blue and red
    // without knowing the tint.
    const double green = (-0.969258 * cieX + 1.87599 + 0.0415557 * cieZ) / light.tint;
    const double blue = 0.0556352 * cieX - 0.203996 + 1.05707 * cieZ;

    // Only the ratios matter, so the largest factor becomes 1.
    const double largest = std::max({red, green, blue});
    return {red / largest, green / largest, blue / largest};
}

WhiteBalance mul2temp(double red, double green, double blue)
{
    // The ratios below divide by red.
    if (red == 0)
        return {};

    double low = 1000;
    double high = 20000;
    double temperature = (low + high) * 0.5;
    LightColour light;
    // Halves the range until it is at most 1 kelvin wide, 15 rounds from 19000, taking blue over
    // red to grow with temperature. Beyond 12000 the forward conversion clamps, and so does the
    // result.
    while (high - low > 1) {
        light = temp2mul(temperature, 1.0);
        (light.blue / light.red > blue / red ? high : low) = temperature;
        temperature = (low + high) * 0.5;
    }
    // `light` was made with tint 1, so its green ratio over the given one is the tint.
    return limited(temperature, (light.green / light.red) / (green / red));
}

// The order of these operations matters: the middle of each slider must give exactly the neutral setting.

double sliderToKelvin(double slider)
{
    // Two straight pieces meet at 4500, which gives 6504; 0 gives 3000 and 9000 gives 12000.
    return slider <= 4500 ? slider / 4500 * 3504 + 3000 : (slider - 4500) / 4500 * 5496 + 6504;
}

double kelvinToSlider(double kelvin)
{
    return kelvin <= 6504 ? (kelvin - 3000) / 3504 * 4500 : (kelvin - 6504) / 5496 * 4500 + 4500;
}

double sliderToTint(double slider)
{
    // The pieces meet at 550, which stands for 1.001; 0 gives 0.5 and 1100 gives 1.6.
    return slider <= 550 ? slider * 0.501 / 550 + 0.5 : (slider - 550) * 0.599 / 550 + 1.001;
}

double tintToSlider(double tint)
{
    return tint <= 1.001 ? (tint - 0.5) * 550 / 0.501 : (tint - 1.001) * 550 / 0.599 + 550;
}

} // namespace imaging
