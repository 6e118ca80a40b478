#pragma once

#include <vector>

namespace ui {

/// A panel's unbounded undo history, as the settings it has gone through. A step leads from one of them to the next, so
/// undoing and redoing give back exactly what was there.
template <typename State>
class History
{
public:
    explicit History(State start = {}) { clear(std::move(start)); }

    /// Forgets every step; undoing will lead back to `start`.
    void clear(State start)
    {
        m_states = {std::move(start)};
        m_position = 0;
    }

    const State& current() const { return m_states[m_position]; }
    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position + 1 < m_states.size(); }

    /// Adds a step in place of those that could be redone. Answers false, and changes nothing, for the current state.
    bool record(State state)
    {
        if (state == current())
            return false;
        m_states.resize(++m_position);
        m_states.push_back(std::move(state));
        return true;
    }

    /// Puts `state` in place of the current one and forgets the steps that could be redone. A step that comes to
    /// nothing by it goes too.
    void amend(State state)
    {
        m_states.resize(m_position + 1);
        m_states.back() = std::move(state);
        if (canUndo() && m_states[m_position - 1] == current()) {
            m_states.pop_back();
            --m_position;
        }
    }

    /// Go one step, if there is one, and answer the state reached.
    const State& undo() { return m_states[canUndo() ? --m_position : m_position]; }
    const State& redo() { return m_states[canRedo() ? ++m_position : m_position]; }

    /// Go one step, if there is one, and hand the state reached to `reach`. Answers whether no step is left that way,
    /// which is what a panel's undo and redo report.
    template <typename Reach>
    bool undoInto(Reach&& reach)
    {
        if (canUndo())
            reach(undo());
        return !canUndo();
    }

    template <typename Reach>
    bool redoInto(Reach&& reach)
    {
        if (canRedo())
            reach(redo());
        return !canRedo();
    }

private:
    std::vector<State> m_states;
    std::size_t m_position = 0;
};

} // namespace ui
