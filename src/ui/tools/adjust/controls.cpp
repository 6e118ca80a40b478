#include "ui/tools/adjust/controls.h"

#include <cmath>

namespace ui::adjust {
namespace {

constexpr Range kPercent{0, 100};

constexpr std::array<ControlRow, ControlCount> kRows{{
    {.control = Brightness,
     .group = Group::Basic,
     .name = "brightness",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Brightness"),
     .picture = "Brightness",
     .lowEnd = "light_low",
     .highEnd = "light_high",
     .adjustment = IPE::Adjustment::Brightness},
    {.control = Contrast,
     .group = Group::Basic,
     .name = "contrast",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Contrast"),
     .picture = "Contrast",
     .lowEnd = "contrast_low",
     .highEnd = "contrast_high",
     .adjustment = IPE::Adjustment::Contrast},
    {.control = Saturation,
     .group = Group::Basic,
     .name = "saturation",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Saturation"),
     .picture = "Saturation",
     .lowEnd = "saturation_low",
     .highEnd = "saturation_high",
     .adjustment = IPE::Adjustment::Saturation},
    {.control = Exposure,
     .group = Group::Tone,
     .name = "exposure",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Exposure"),
     .picture = "Exposure",
     .lowEnd = "exposure_low",
     .highEnd = "exposure_high",
     .shown = {-4, 4},
     .stepsPerUnit = 25,
     .fieldStep = 0.08,
     .adjustment = IPE::Adjustment::Exposure},
    {.control = Shadows,
     .group = Group::Tone,
     .name = "shadows",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Shadows"),
     .picture = "Shadows",
     .lowEnd = "shadow_low",
     .highEnd = "shadow_high",
     .adjustment = IPE::Adjustment::Shadows},
    {.control = Highlights,
     .group = Group::Tone,
     .name = "hightlights",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Highlights"),
     .picture = "Highlights",
     .lowEnd = "highlight_low",
     .highEnd = "highlight_high",
     .adjustment = IPE::Adjustment::Highlights},
    {.control = White,
     .group = Group::Tone,
     .name = "white",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "White"),
     .picture = "White",
     .lowEnd = "whitepoint_low",
     .highEnd = "whitepoint_high",
     .range = {0, 127},
     .shown = kPercent,
     .adjustment = IPE::Adjustment::WhitePoint},
    {.control = Black,
     .group = Group::Tone,
     .name = "black",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Black"),
     .picture = "black",
     .lowEnd = "blackpoint_low",
     .highEnd = "blackpoint_high",
     .range = {0, 127},
     .shown = kPercent,
     .adjustment = IPE::Adjustment::BlackPoint},
    {.control = Temperature,
     .group = Group::Colour,
     .name = "temp",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Temp"),
     .picture = "Temp",
     .range = {0, 9000},
     .initial = 4500,
     .pageStep = 900,
     .adjustment = IPE::Adjustment::Temperature},
    {.control = Tint,
     .group = Group::Colour,
     .name = "tint",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Tint"),
     .picture = "Tint",
     .range = {0, 1100},
     .initial = 550,
     .pageStep = 110,
     .adjustment = IPE::Adjustment::Tint},
    {.control = Red,
     .group = Group::Colour,
     .name = "red",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Red"),
     .picture = "Red"},
    {.control = Green,
     .group = Group::Colour,
     .name = "green",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Green"),
     .picture = "Green"},
    {.control = Blue,
     .group = Group::Colour,
     .name = "blue",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Blue"),
     .picture = "Blue"},
    {.control = SharpenAmount,
     .group = Group::Sharpen,
     .name = "smoothAmount",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Amount"),
     .picture = "Amount",
     .lowEnd = "ruihua",
     .highEnd = "mohu",
     .adjustment = IPE::Adjustment::SharpenAmount},
    {.control = SharpenRadius,
     .group = Group::Sharpen,
     .name = "radius",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Radius"),
     .picture = "Radius",
     .lowEnd = "fanweimin",
     .highEnd = "fanweimax",
     .range = {0, 1000},
     .shown = {0, 10},
     .initial = 150,
     .pageStep = 100,
     .stepsPerUnit = 100,
     .fieldStep = 0.1,
     .master = SharpenAmount,
     .adjustment = IPE::Adjustment::SharpenRadius},
    {.control = RedCyan,
     .group = Group::Aberration,
     .name = "RC",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "R/C"),
     .picture = "RC",
     .lowEnd = "R",
     .highEnd = "C",
     .adjustment = IPE::Adjustment::AberrationRed},
    {.control = BlueYellow,
     .group = Group::Aberration,
     .name = "BY",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "B/Y"),
     .picture = "BY",
     .lowEnd = "B",
     .highEnd = "Y",
     .adjustment = IPE::Adjustment::AberrationBlue},
    {.control = LensAmount,
     .group = Group::Lens,
     .name = "lensAmount",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Amount "),
     .picture = "lensAmount",
     .lowEnd = "xiaoguo_low",
     .highEnd = "xiaoguo_high",
     .adjustment = IPE::Adjustment::VignetteAmount},
    {.control = LensMidpoint,
     .group = Group::Lens,
     .name = "lensMidpoint",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Midpoint"),
     .picture = "Midpoint",
     .lowEnd = "xiaoguo_low",
     .highEnd = "xiaoguo_high",
     .range = {-150, 150},
     .shown = kPercent,
     .pageStep = 30,
     .master = LensAmount,
     .adjustment = IPE::Adjustment::VignetteMidpoint},
    {.control = BalancerStrength,
     .group = Group::ToneMapping,
     .name = "ltbStrenth",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Strength"),
     .picture = "Strength",
     .range = kPercent,
     .shown = kPercent,
     .initial = 58},
    {.control = BalancerLighting,
     .group = Group::ToneMapping,
     .name = "ltbLight",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Local Lighting"),
     .picture = "Local Lighting",
     .range = kPercent,
     .shown = kPercent,
     .initial = 45},
    {.control = EnhancerStrength,
     .group = Group::ToneMapping,
     .name = "lteStrenth",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Strength"),
     .picture = "Strength",
     .range = kPercent,
     .shown = kPercent,
     .initial = 42},
    {.control = EnhancerFillLight,
     .group = Group::ToneMapping,
     .name = "lteLight",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Fill Light"),
     .picture = "Fill Light",
     .range = kPercent,
     .shown = kPercent},
    {.control = CompressorStrength,
     .group = Group::ToneMapping,
     .name = "ltcStrenth",
     .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Strength"),
     .picture = "Strength",
     .range = kPercent,
     .shown = kPercent,
     .initial = 58},
}};

static_assert(std::ranges::all_of(kRows, [](const ControlRow& row) { return &row == &kRows[row.control]; }),
              "one row for each control, in the order of the enumeration");

int span(Range range)
{
    return range.maximum - range.minimum;
}

} // namespace

const std::array<ControlRow, ControlCount>& controlRows()
{
    return kRows;
}

QString shownText(const ControlRow& row, int position, bool tenths)
{
    const double shown = row.shown.minimum + double(position - row.range.minimum) * span(row.shown) / span(row.range);
    if (row.stepsPerUnit == 0)
        return QString::number(int(shown));
    return QString::number(tenths ? qRound(shown * 10) / 10.0 : shown);
}

std::optional<int> typedPosition(const ControlRow& row, const QString& text)
{
    // Single precision is part of the mapping: a radius of 2.1 is position 209.
    const float value = row.stepsPerUnit > 0 ? text.toFloat() : float(text.toInt());
    if (!(value >= float(row.shown.minimum) && value <= float(row.shown.maximum)))
        return std::nullopt;
    if (row.stepsPerUnit > 0)
        return int(value * float(row.stepsPerUnit));
    const float offset = float(span(row.range) * (int(value) - row.shown.minimum)) / float(span(row.shown));
    return int(row.range.minimum + double(offset));
}

QString inputPattern(const ControlRow& row, int decimals)
{
    if (row.stepsPerUnit == 0)
        return QString(row.shown.minimum < 0 ? "-?" : "") + "(100|[1-9][0-9]|[0-9])";
    const QString pattern =
        row.shown.minimum < 0 ? "-?[0-3][.][0-9]{1,%1}|-[1-4]|[0-4]" : "[0-9]|10|[0-9][.][0-9]{1,%1}";
    return pattern.arg(decimals);
}

} // namespace ui::adjust
