/*
 * Holds a panel's values and keeps the two views of its white balance in step: moving the
 * temperature or the tint recomputes the three channels, and moving a channel recomputes the
 * temperature and the tint. Setters also mark the group they touch, and resets take the mark away
 * again.
 */
#include "ui/tools/adjust/settings.h"

#include "imaging/core/white_balance.h"

namespace ui::adjust {
namespace {

/// A channel slider at s stands for the multiplier 200 - s.
constexpr int kMeanMultiplier = 200;
constexpr double kLargestMultiplier = 300;

int withinRange(Control control, int position)
{
    const Range range = controlRows()[control].range;
    return std::clamp(position, range.minimum, range.maximum);
}

// The neutral pair gives exact zeros without any calculation. Otherwise the multipliers are scaled
// to a mean of 200: 4, 1 and 1 become 400, 100 and 100. The cap of 300 then scales them all to
// 300, 75 and 75, which are the positions -100, 125 and 125.
std::array<int, 3> channelsOf(int temperature, int tint)
{
    if (temperature == imaging::kNeutralTemperatureSlider && tint == imaging::kNeutralTintSlider)
        return {};
    const auto [red, green, blue] =
        imaging::temp2mul(imaging::sliderToKelvin(temperature), imaging::sliderToTint(tint));
    std::array multipliers{red, green, blue};
    for (double& multiplier : multipliers)
        multiplier = multiplier * kMeanMultiplier / ((red + green + blue) / 3);
    for (double& capped : multipliers) {
        // The excess is a copy, because the inner loop scales this multiplier too and would
        // otherwise change its own divisor midway.
        if (const double excess = capped; excess > kLargestMultiplier) {
            for (double& multiplier : multipliers)
                multiplier *= kLargestMultiplier / excess;
            capped = kLargestMultiplier;
        }
    }
    return {kMeanMultiplier - int(multipliers[0]), kMeanMultiplier - int(multipliers[1]),
            kMeanMultiplier - int(multipliers[2])};
}

/// The temperature and tint positions of a light.
std::pair<int, int> positionsOf(double red, double green, double blue)
{
    // Keeps the ratios finite for a colour without red, and makes black neutral.
    constexpr double kTrace = 1e-20f;
    const imaging::WhiteBalance light = imaging::mul2temp(red + kTrace, green + kTrace, blue + kTrace);
    return {withinRange(Temperature, int(imaging::kelvinToSlider(light.temperature))),
            withinRange(Tint, int(imaging::tintToSlider(light.tint)))};
}

} // namespace

Settings::Settings()
{
    // Relies on the rows standing in the order of Control, as does every lookup by control.
    std::ranges::transform(controlRows(), values.begin(), &ControlRow::initial);
}

void Settings::set(Control control, int position)
{
    values[control] = position;
    touched.insert(controlRows()[control].group);
    if (control == Temperature || control == Tint) {
        // Both positions are brought within range here, unlike a direct call of setWhiteBalance(),
        // which stores what it is given.
        setWhiteBalance(withinRange(Temperature, values[Temperature]), withinRange(Tint, values[Tint]));
    } else if (controlRows()[control].group == Group::Colour) {
        const auto multiplier = [this](Control channel) {
            return kMeanMultiplier - withinRange(channel, values[channel]);
        };
        // The channels themselves stay as set; recomputing them from the rounded temperature and
        // tint could shift the slider being moved.
        std::tie(values[Temperature], values[Tint]) = positionsOf(multiplier(Red), multiplier(Green), multiplier(Blue));
    }
}

void Settings::setWhiteBalance(int temperature, int tint)
{
    values[Temperature] = temperature;
    values[Tint] = tint;
    // Red, Green and Blue must follow one another in Control, as the three results are copied in a
    // run. They come from the clamped pair even where the stored one lies beyond the sliders.
    std::ranges::copy(channelsOf(withinRange(Temperature, temperature), withinRange(Tint, tint)), values.begin() + Red);
    touched.insert(Group::Colour);
}

void Settings::setLight(QRgb colour)
{
    const auto [temperature, tint] = positionsOf(qRed(colour), qGreen(colour), qBlue(colour));
    setWhiteBalance(temperature, tint);
}

void Settings::setCurve(const QPolygonF& points)
{
    curve = points;
    curveTouched = true;
    touched.insert(Group::Tone);
}

void Settings::resetCurve()
{
    curve = straightCurve();
    curveTouched = false;
    const auto moved = [this](const ControlRow& row) {
        return row.group == Group::Tone && values[row.control] != row.initial;
    };
    // The group stays marked while any of its sliders is off its initial value, since there is
    // still something to reset.
    if (std::ranges::none_of(controlRows(), moved))
        touched.erase(Group::Tone);
}

void Settings::reset(Group group)
{
    for (const ControlRow& row : controlRows()) {
        if (row.group == group) {
            values[row.control] = row.initial;
            stepped.erase(row.control);
        }
    }
    // Comes after the loop, so that the check for moved sliders sees the initial values.
    if (group == Group::Tone)
        resetCurve();
    touched.erase(group);
}

ToneVector Settings::toneVector() const
{
    ToneVector vector{int(kind), 0, 0, 0, 0, 0, 50, 100, 50, 0, 0, 0, 50, 50};
    // The five tone-mapping sliders must be the last controls, in the vector's order: they fill
    // places 1 to 5 after the kind, and the eight fixed values from place 6 on remain.
    std::copy(values.begin() + BalancerStrength, values.end(), vector.begin() + 1);
    return vector;
}

QPolygonF Settings::straightCurve()
{
    return {QPointF(0, 1), QPointF(1, 0), QPointF(1, 1)};
}

} // namespace ui::adjust
