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

PanelEngine::Request SettingsSender::request(int id, bool droppable, int commandId) const
{
    return {.page = m_traits.page, .id = id, .commandId = commandId, .droppable = droppable};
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

void SettingsSender::sendCurveAs(int id, const Settings& settings) const
{
    m_engine.setPoints(request(id), settings.curve.toPolygon());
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
    // The tone group's re-render carries the straightened curve, as its curve command does.
    if (group == Group::Tone)
        sendCurveAs(idOf(Adjustment::Rerender), settings);
    else
        m_engine.setValue(request(idOf(Adjustment::Rerender)), 0);
}

void SettingsSender::restoreGroup(const Settings& from, const Settings& to, Group group) const
{
    QList<std::pair<int, int>> values;
    for (const ControlRow& row : controlRows()) {
        if (const std::optional<int> id = idOf(row.control); id && row.group == group)
            values.append({*id, to.values[row.control]});
    }
    QList<int> ids;
    for (const auto& [id, value] : values)
        ids << id;
    // The threshold has no control; it is switched with its group, and put back only where it is a member.
    if (group == Group::Sharpen) {
        ids << idOf(Adjustment::SharpenThreshold);
        if (m_traits.restoresThreshold)
            values.append({idOf(Adjustment::SharpenThreshold), 0});
    }
    // A curve that the reset straightened is put back as well; one that was straight already is left alone.
    const bool curve = group == Group::Tone && (to.curveTouched || to.curve != from.curve);
    if (group == Group::Tone)
        ids << idOf(Adjustment::Curve);

    for (const int id : ids)
        m_engine.enable(m_traits.page, id, false);
    for (const auto& [id, value] : values)
        m_engine.setValue(request(id, m_traits.restoredValuesDroppable), value);
    if (curve)
        sendCurve(to, false);
    for (const int id : ids)
        m_engine.enable(m_traits.page, id, true);
    const int last = m_traits.restoreRendersLastValue && !values.isEmpty() ? values.last().second : 0;
    const int command = group == Group::Basic ? IPE::CommandId::Slider : m_traits.restoredRenderCommand;
    m_engine.setValue(request(idOf(Adjustment::Rerender), false, command), last);
}

void SettingsSender::sendChanges(const Settings& from, const Settings& to, const Replay& replay) const
{
    for (const Group group : kCommonGroups) {
        // Colour resets are colour steps, replayed as any change of the white balance, except where they are not.
        if (replay.reset == group && (group != Group::Colour || m_traits.colourResetIsGroupStep)) {
            if (replay.undoing)
                restoreGroup(from, to, group);
            else
                sendGroup(to, group);
            continue;
        }
        QList<Control> changed;
        for (const ControlRow& row : controlRows()) {
            if (row.group == group && from.values[row.control] != to.values[row.control])
                changed << row.control;
        }
        const bool curveChanged = group == Group::Tone && from.curve != to.curve;

        const auto moved = [&](Control control) { return changed.contains(control); };
        if (group == Group::Colour && !changed.isEmpty()) {
            // Where the white balance is sent as its own two sliders, a step of one of them is replayed as that one.
            if (m_traits.replayedBalanceDroppable && moved(Temperature) != moved(Tint))
                sendControl(to, moved(Temperature) ? Temperature : Tint, false);
            else
                sendWhiteBalance(to, m_traits.replayedBalanceDroppable);
        } else if (changed.size() + curveChanged > 1) {
            sendGroup(to, group);
        } else if (curveChanged) {
            sendCurve(to, false);
        } else if (!changed.isEmpty()) {
            // An undone basic step goes as the slider's own move does, where the page says so.
            sendControl(to, changed.first(), replay.undoing && group == Group::Basic && m_traits.undoneBasicDroppable);
        }
    }
}

} // namespace ui::adjust
