/*
 * Checks with tables of worked cases how adjustment values convert between typed text, slider
 * positions and shown text, and how a change to the white balance carries over to the values tied
 * to it. The white balance cases each start from fresh settings, so none builds on the one before.
 */
#include "support/fixtures.h"
#include "ui/tools/adjust/settings.h"

#include <gtest/gtest.h>

namespace ui::adjust {
namespace {

TEST(AdjustmentField, MapsBetweenTextAndSlider)
{
    // An empty optional stands for text that is refused. Exposure has 25 positions to the unit, so
    // 1.5 gives 37.5, cut to 37. LensMidpoint has 3 to the unit around a middle of 50, so 0 gives
    // (0 - 50) * 3 = -150.
    const std::tuple<Control, const char*, std::optional<int>> typed[] = {
        {Exposure, "1.5", 37}, {Exposure, "5.0", {}},   {Temperature, "50", 6750}, {SharpenRadius, "2.1", 209},
        {Brightness, "-", 0},  {Brightness, "101", {}}, {LensMidpoint, "0", -150}, {Exposure, "nan", {}},
    };
    for (const auto& [control, text, position] : typed)
        EXPECT_EQ(typedPosition(controlRows()[control], text), position) << text;

    const std::tuple<Control, int, const char*> shown[] = {
        {White, 64, "50"},           {LensMidpoint, 0, "50"}, {Exposure, 1, "0.04"},
        {SharpenRadius, 150, "1.5"}, {Tint, 0, "-100"},
    };
    for (const auto& [control, position, text] : shown)
        EXPECT_EQ(shownText(controlRows()[control], position), text);
}

TEST(AdjustmentSettings, KeepBothViewsOfTheWhiteBalanceInStep)
{
    const std::tuple<Control, int, std::array<int, 5>> moves[] = {
        {Temperature, 0, {0, 550, -100, 57, 156}},
        {Temperature, 9000, {9000, 550, 60, 18, -77}},
        {Tint, 0, {4500, 0, 51, -100, 51}},
        {Red, -50, {3482, 685, -50, 0, 0}},
    };
    for (const auto& [control, position, expected] : moves) {
        Settings settings;
        settings.set(control, position);
        // The five expected numbers are compared with consecutive entries from Temperature on, so
        // these controls must stay adjacent and in this order.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), settings.values.begin() + Temperature))
            << testing::PrintToString(settings.values);
    }

    const std::tuple<QRgb, int, int> picks[] = {{qRgb(90, 90, 90), 4500, 549},
                                                {qRgb(0, 0, 0), 4500, 549},
                                                {qRgb(0, 0, 255), 9000, 826},
                                                {qRgb(255, 0, 0), 0, 1100}};
    for (const auto& [colour, temperature, tint] : picks) {
        Settings settings;
        settings.setLight(colour);
        EXPECT_EQ(std::pair(settings.values[Temperature], settings.values[Tint]), std::pair(temperature, tint));
    }
}

} // namespace
} // namespace ui::adjust
