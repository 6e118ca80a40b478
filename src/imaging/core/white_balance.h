#pragma once

namespace imaging {

/// A light as colour temperature and tint. The defaults are the neutral setting, which corrects nothing.
struct WhiteBalance {
    double temperature = 6504; ///< kelvin
    double tint = 1.001;       ///< divides the green component: above 1 the light is magenta

    bool operator==(const WhiteBalance&) const = default;
};

/// A light as linear channel multipliers.
struct LightColour {
    double red = 1;
    double green = 1;
    double blue = 1;
};

/// The colour of daylight of that temperature (1200 to 12000 K) and tint (0.02 to 5), its largest channel being 1.
LightColour temp2mul(double temperature, double tint);

/// The inverse of `temp2mul`, to within 1 K; only the ratios of the channels count. Without red there are no ratios
/// and the answer is neutral.
WhiteBalance mul2temp(double red, double green, double blue);

// The slider scales are two straight pieces that meet at the neutral setting, and go on beyond the sliders' ends:
// 0, 4500 and 9000 stand for 3000, 6504 and 12000 K; 0, 550 and 1100 for the tints 0.5, 1.001 and 1.6.
constexpr int kNeutralTemperatureSlider = 4500;
constexpr int kNeutralTintSlider = 550;

double sliderToKelvin(double slider);
double kelvinToSlider(double kelvin);
double sliderToTint(double slider);
double tintToSlider(double tint);

} // namespace imaging
