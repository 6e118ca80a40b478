#pragma once

#include "platform/adjustments.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>

/// The controls that the adjustment panels have in common, and what their fields show.
namespace ui::adjust {

using Group = IPE::SliderGroup;
using Range = IPE::SliderRange;

/// The groups of every panel, from top to bottom.
inline constexpr Group kCommonGroups[] = {Group::Basic,   Group::Tone,       Group::Colour,
                                          Group::Sharpen, Group::Aberration, Group::Lens};

/// A control's place in `Settings::values`. The controls are, group by group, the sliders of the adjustments' rows
/// and then the panel's own.
enum Control : int {};

/// The sliders that no adjustment has: the channels, which reach the engine as temperature and tint, and the
/// tone-mapping sliders, in the order of the tone-mapping vector.
enum class OwnSlider {
    Red,
    Green,
    Blue,
    BalancerStrength,
    BalancerLighting,
    EnhancerStrength,
    EnhancerFillLight,
    CompressorStrength
};

struct OwnSliderRow {
    OwnSlider own;
    IPE::Slider slider;
};

/// A channel slider, whose caption is also its picture.
constexpr IPE::Slider channelSlider(const char* name, const char* caption)
{
    return {.group = Group::Colour, .name = name, .caption = caption, .picture = caption};
}

/// A tone-mapping slider in percent, whose caption is also its picture.
constexpr IPE::Slider toneSlider(const char* name, const char* caption, int initial = 0)
{
    return {.group = Group::ToneMapping,
            .name = name,
            .caption = caption,
            .picture = caption,
            .range = IPE::kPercent,
            .shown = IPE::kPercent,
            .initial = initial};
}

inline constexpr OwnSliderRow kOwnSliders[] = {
    {OwnSlider::Red, channelSlider("red", QT_TRANSLATE_NOOP("AlgorithmWidget", "Red"))},
    {OwnSlider::Green, channelSlider("green", QT_TRANSLATE_NOOP("AlgorithmWidget", "Green"))},
    {OwnSlider::Blue, channelSlider("blue", QT_TRANSLATE_NOOP("AlgorithmWidget", "Blue"))},
    {OwnSlider::BalancerStrength, toneSlider("ltbStrenth", QT_TRANSLATE_NOOP("AlgorithmWidget", "Strength"), 58)},
    {OwnSlider::BalancerLighting, toneSlider("ltbLight", QT_TRANSLATE_NOOP("AlgorithmWidget", "Local Lighting"), 45)},
    {OwnSlider::EnhancerStrength, toneSlider("lteStrenth", QT_TRANSLATE_NOOP("AlgorithmWidget", "Strength"), 42)},
    {OwnSlider::EnhancerFillLight, toneSlider("lteLight", QT_TRANSLATE_NOOP("AlgorithmWidget", "Fill Light"))},
    {OwnSlider::CompressorStrength, toneSlider("ltcStrenth", QT_TRANSLATE_NOOP("AlgorithmWidget", "Strength"), 58)},
};

struct ControlRow : IPE::Slider {
    Control control;
    /// What the control sends; none for the panel's own sliders.
    std::optional<IPE::Adjustment> adjustment;
    std::optional<OwnSlider> own;
};

inline constexpr std::size_t kControlCount =
    std::ranges::count_if(IPE::kAdjustmentRows, [](const IPE::AdjustmentRow& row) { return bool(row.slider); }) +
    std::size(kOwnSliders);

namespace detail {

constexpr std::array<ControlRow, kControlCount> makeControlRows()
{
    std::array<ControlRow, kControlCount> rows{};
    int next = 0;
    const auto place = [&](const IPE::Slider& slider, std::optional<IPE::Adjustment> adjustment,
                           std::optional<OwnSlider> own) {
        rows[next] = {slider, Control(next), adjustment, own};
        ++next;
    };
    for (int group = 0; group <= int(Group::ToneMapping); ++group) {
        for (const IPE::AdjustmentRow& row : IPE::kAdjustmentRows) {
            if (row.slider && row.slider->group == Group(group))
                place(*row.slider, row.adjustment, std::nullopt);
        }
        for (const auto& [own, slider] : kOwnSliders) {
            if (slider.group == Group(group))
                place(slider, std::nullopt, own);
        }
    }
    return rows;
}

} // namespace detail

inline constexpr std::array<ControlRow, kControlCount> kControlRows = detail::makeControlRows();

constexpr const std::array<ControlRow, kControlCount>& controlRows()
{
    return kControlRows;
}

/// The control of an adjustment's slider, or of one of the panel's own; an adjustment without a slider does not
/// compile.
template <typename Key>
constexpr Control controlOf(Key key)
{
    constexpr auto keyOf = [](const ControlRow& row) {
        if constexpr (std::is_same_v<Key, OwnSlider>)
            return row.own;
        else
            return row.adjustment;
    };
    const auto* found = std::ranges::find(kControlRows, std::optional(key), keyOf);
    if (found == kControlRows.end())
        throw "no slider";
    return found->control;
}

// The controls that the panels and their tests name; a new slider needs none.
inline constexpr Control Brightness = controlOf(IPE::Adjustment::Brightness);
inline constexpr Control Exposure = controlOf(IPE::Adjustment::Exposure);
inline constexpr Control White = controlOf(IPE::Adjustment::WhitePoint);
inline constexpr Control Temperature = controlOf(IPE::Adjustment::Temperature);
inline constexpr Control Tint = controlOf(IPE::Adjustment::Tint);
inline constexpr Control SharpenAmount = controlOf(IPE::Adjustment::SharpenAmount);
inline constexpr Control SharpenRadius = controlOf(IPE::Adjustment::SharpenRadius);
inline constexpr Control LensMidpoint = controlOf(IPE::Adjustment::VignetteMidpoint);
inline constexpr Control Red = controlOf(OwnSlider::Red);
inline constexpr Control Green = controlOf(OwnSlider::Green);
inline constexpr Control Blue = controlOf(OwnSlider::Blue);
inline constexpr Control BalancerStrength = controlOf(OwnSlider::BalancerStrength);
inline constexpr Control BalancerLighting = controlOf(OwnSlider::BalancerLighting);
inline constexpr Control EnhancerStrength = controlOf(OwnSlider::EnhancerStrength);
inline constexpr Control EnhancerFillLight = controlOf(OwnSlider::EnhancerFillLight);
inline constexpr Control CompressorStrength = controlOf(OwnSlider::CompressorStrength);

// The settings take the channels after temperature and tint as one run, and the tone-mapping sliders at the end as
// the tone-mapping vector.
static_assert(Tint == Temperature + 1 && Red == Tint + 1 && Green == Red + 1 && Blue == Green + 1);
static_assert(BalancerLighting == BalancerStrength + 1 && EnhancerStrength == BalancerLighting + 1 &&
              EnhancerFillLight == EnhancerStrength + 1 && CompressorStrength == EnhancerFillLight + 1 &&
              CompressorStrength + 1 == int(kControlCount));

/// The field's text for a slider position; `tenths` rounds decimals to one place.
QString shownText(const ControlRow& row, int position, bool tenths = false);

/// The slider position for a field's text, in which anything but a number counts as 0. None when out of range.
std::optional<int> typedPosition(const ControlRow& row, const QString& text);

/// The regular expression of everything that the field accepts.
QString inputPattern(const ControlRow& row, int decimals);

} // namespace ui::adjust
