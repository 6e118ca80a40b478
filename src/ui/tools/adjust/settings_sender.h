#pragma once

#include "ui/tools/adjust/page_traits.h"

namespace ui::adjust {

/// How a step of the history is being replayed: the group whose reset made the step, if one did, and which way.
struct Replay {
    std::optional<Group> reset;
    bool undoing = false;
};

/// Turns the settings of the common groups into one page's engine commands.
class SettingsSender
{
public:
    SettingsSender(const PageTraits& traits, PanelEngine& engine) : m_traits(traits), m_engine(engine) {}

    void sendControl(const Settings& settings, Control control, bool droppable) const;
    void sendWhiteBalance(const Settings& settings, bool droppable) const;
    void sendCurve(const Settings& settings, bool droppable) const;
    void requestAutoWhiteBalance() const;

    /// Sends all values of a group and has them rendered once, as its reset does.
    void sendGroup(const Settings& settings, Group group) const;
    /// Sends the values that a group had before its reset and has them rendered once, as undoing the reset does.
    void restoreGroup(const Settings& from, const Settings& to, Group group) const;

    /// Sends what differs. None of it may be dropped.
    void sendChanges(const Settings& from, const Settings& to, const Replay& replay = {}) const;

private:
    int idOf(IPE::Adjustment adjustment) const;
    /// None for the channels, which reach the engine as temperature and tint, and for tone mapping.
    std::optional<int> idOf(Control control) const;
    PanelEngine::Request request(int id, bool droppable = false, int commandId = IPE::CommandId::Slider) const;
    void sendCurveAs(int id, const Settings& settings) const;

    const PageTraits& m_traits;
    PanelEngine& m_engine;
};

} // namespace ui::adjust
