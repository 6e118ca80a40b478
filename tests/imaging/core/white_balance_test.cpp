/*
 * Checks that light multipliers convert to temperature and tint and back, and that the slider
 * scales invert.
 */
#include "imaging/core/white_balance.h"

#include <gtest/gtest.h>

using namespace imaging;

TEST(WhiteBalance, TemperatureAndTintSurviveTheRoundTripAndSettleAtTheEnds)
{
    // The last pair lies past the scale: 20000 comes back as 12000, while the tint is still
    // recovered.
    for (const auto& [kelvin, expected] : {std::pair(3000, 3000), {5000, 5000}, {9000, 9000}, {20000, 12000}}) {
        const LightColour light = temp2mul(kelvin, 1.2);
        const WhiteBalance found = mul2temp(light.red, light.green, light.blue);
        EXPECT_NEAR(found.temperature, expected, 1);
        EXPECT_NEAR(found.tint, 1.2, 0.001);
    }
    // Multipliers of zero carry no ratio to work from and give the default balance.
    EXPECT_EQ(mul2temp(0, 0, 0), WhiteBalance());
}

TEST(WhiteBalance, SliderMiddlesAreExactlyNeutralAndTheScalesInvert)
{
    EXPECT_EQ((WhiteBalance{sliderToKelvin(kNeutralTemperatureSlider), sliderToTint(kNeutralTintSlider)}),
              WhiteBalance());
    // The scale is not straight: a quarter of the way, a line from 3000 to 12000 would give 5250,
    // not 4752.
    for (const auto& [slider, kelvin] : {std::pair(0, 3000), {2250, 4752}, {9000, 12000}}) {
        EXPECT_DOUBLE_EQ(sliderToKelvin(slider), kelvin);
        EXPECT_DOUBLE_EQ(kelvinToSlider(kelvin), slider);
    }
    for (const auto& [slider, tint] : {std::pair(0, 0.5), {275, 0.7505}, {1100, 1.6}}) {
        EXPECT_NEAR(sliderToTint(slider), tint, 1e-12);
        EXPECT_NEAR(tintToSlider(tint), slider, 1e-9);
    }
}
