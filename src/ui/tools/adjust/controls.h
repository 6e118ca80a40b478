#pragma once

#include "platform/adjustments.h"

#include <QString>

#include <array>
#include <optional>

/// The controls that the adjustment panels have in common, and what their fields show.
namespace ui::adjust {

enum Control {
    Brightness,
    Contrast,
    Saturation,
    Exposure,
    Shadows,
    Highlights,
    White,
    Black,
    Temperature,
    Tint,
    Red,
    Green,
    Blue,
    SharpenAmount,
    SharpenRadius,
    RedCyan,
    BlueYellow,
    LensAmount,
    LensMidpoint,
    // In the order of the tone-mapping vector.
    BalancerStrength,
    BalancerLighting,
    EnhancerStrength,
    EnhancerFillLight,
    CompressorStrength,
    ControlCount
};

enum class Group { Basic, Tone, Colour, Sharpen, Aberration, Lens, ToneMapping };

/// The groups of every panel, from top to bottom.
inline constexpr Group kCommonGroups[] = {Group::Basic,   Group::Tone,       Group::Colour,
                                          Group::Sharpen, Group::Aberration, Group::Lens};

struct Range {
    int minimum = -100;
    int maximum = 100;
};

struct ControlRow {
    Control control;
    Group group;
    const char* name;    ///< the slider is `name` + "Slider", the field `name` + "LineEdit"
    const char* caption; ///< to be translated
    const char* picture; ///< the caption as a picture
    const char* lowEnd = nullptr;
    const char* highEnd = nullptr;
    Range range{};
    Range shown{};
    int initial = 0;
    int pageStep = 10;
    int stepsPerUnit = 0;               ///< above 0 the field shows decimals
    double fieldStep = 1;               ///< of the field's step buttons
    std::optional<Control> master = {}; ///< this control is off while that one is at 0
    /// What the control sends; none for the channels, which reach the engine as temperature and tint, and for tone
    /// mapping.
    std::optional<IPE::Adjustment> adjustment = {};
};

const std::array<ControlRow, ControlCount>& controlRows();

/// The field's text for a slider position; `tenths` rounds decimals to one place.
QString shownText(const ControlRow& row, int position, bool tenths = false);

/// The slider position for a field's text, in which anything but a number counts as 0. None when out of range.
std::optional<int> typedPosition(const ControlRow& row, const QString& text);

/// The regular expression of everything that the field accepts.
QString inputPattern(const ControlRow& row, int decimals);

} // namespace ui::adjust
