#include "ui/tools/adjust/settings_sender.h"

namespace ui::adjust {

using IPE::Adjustment;

int SettingsSender::idOf(Adjustment adjustment) const
{
    return IPE::algorithmFor(m_traits.page, adjustment).id;
}

std::optional<int> SettingsSender::idOf(Control control) const
{
    const std::optional<Adjustment> adjustment = controlRows()[control].adjustment;
    return adjustment ? std::optional(idOf(*adjustment)) : std::nullopt;
}

PanelEngine::Request SettingsSender::request(int id, bool droppable) const
{
    return {.page = m_traits.page, .id = id, .commandId = IPE::CommandId::Slider, .droppable = droppable};
}

void SettingsSender::sendControl(const Settings& settings, Control control, bool droppable) const
{
    if (const std::optional<int> id = idOf(control))
        m_engine.setValue(request(*id, droppable), settings.values[control]);
    else if (controlRows()[control].group == Group::Colour)
        sendWhiteBalance(settings, droppable);
}

void SettingsSender::sendWhiteBalance(const Settings& settings, bool droppable) const
{
    m_engine.setValues({m_traits.page, idOf(Adjustment::WhiteBalance), m_traits.colourCommand, droppable},
                       {settings.values[Temperature], settings.values[Tint]});
}

void SettingsSender::sendCurve(const Settings& settings, bool droppable) const
{
    m_engine.setPoints(request(idOf(Adjustment::Curve), droppable), settings.curve.toPolygon());
}

void SettingsSender::requestAutoWhiteBalance() const
{
    m_engine.setValue(request(idOf(Adjustment::AutoWhiteBalance)), 0);
}

void SettingsSender::sendGroup(const Settings& settings, Group group) const
{
    QMap<int, int> values;
    for (const ControlRow& row : controlRows()) {
        if (const std::optional<int> id = idOf(row.control); id && row.group == group)
            values.insert(*id, settings.values[row.control]);
    }
    if (group == Group::Sharpen)
        values.insert(idOf(Adjustment::SharpenThreshold), 0);
    QList<int> ids = values.keys();
    if (group == Group::Tone)
        ids << idOf(Adjustment::Curve);

    for (const int id : ids)
        m_engine.enable(m_traits.page, id, false);
    for (const auto [id, value] : values.asKeyValueRange())
        m_engine.setValue(request(id), value);
    if (group == Group::Tone)
        sendCurve(settings, false);
    for (const int id : ids)
        m_engine.enable(m_traits.page, id, true);
    m_engine.setValue(request(idOf(Adjustment::Rerender)), 0);
}

void SettingsSender::sendChanges(const Settings& from, const Settings& to) const
{
    for (const Group group : kCommonGroups) {
        QList<Control> changed;
        for (const ControlRow& row : controlRows()) {
            if (row.group == group && from.values[row.control] != to.values[row.control])
                changed << row.control;
        }
        const bool curveChanged = group == Group::Tone && from.curve != to.curve;

        if (group == Group::Colour && !changed.isEmpty())
            sendWhiteBalance(to, false);
        else if (changed.size() + curveChanged > 1)
            sendGroup(to, group);
        else if (curveChanged)
            sendCurve(to, false);
        else if (!changed.isEmpty())
            sendControl(to, changed.first(), false);
    }
}

} // namespace ui::adjust
