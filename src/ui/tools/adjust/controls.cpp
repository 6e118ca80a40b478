#include "ui/tools/adjust/controls.h"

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
