#include "ui/tools/adjust/controls.h"

#include "ui/kit/typed_numbers.h"

#include <cmath>

namespace ui::adjust {
namespace {

int span(Range range)
{
    return range.maximum - range.minimum;
}

} // namespace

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
    // An empty field, or a sign alone, is on its way to a number and stands for 0 meanwhile.
    std::optional<double> typed = 0.0;
    if (!text.isEmpty() && text != "-")
        typed = row.stepsPerUnit > 0 ? readNumber(text) : std::optional<double>(readWholeNumber(text));
    if (!typed)
        return std::nullopt;
    const float value = float(*typed);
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
