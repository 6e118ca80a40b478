#include "ui/window/document_state.h"

namespace ui {

template <typename Value, typename... Arguments>
void DocumentState::change(Value& field, Value value, void (DocumentState::*signal)(Arguments...))
{
    if (field == value)
        return;
    field = value;
    if constexpr (sizeof...(Arguments) == 0)
        emit(this->*signal)();
    else
        emit(this->*signal)(value);
}

void DocumentState::setPage(Page page)
{
    change(m_page, page, &DocumentState::pageChanged);
}

void DocumentState::setActivity(Activity activity)
{
    m_activity = activity;
    emit activityChanged(activity);
}

void DocumentState::setLoaded(bool loaded)
{
    change(m_loaded, loaded, &DocumentState::loadedChanged);
}

void DocumentState::setModified(bool modified)
{
    change(m_modified, modified, &DocumentState::modifiedChanged);
}

void DocumentState::setHistory(bool canUndo, bool canRedo)
{
    change(m_history, {canUndo, canRedo}, &DocumentState::historyChanged);
}

void DocumentState::setLocked(Lock lock, bool locked)
{
    change(m_locks, locked ? m_locks | int(lock) : m_locks & ~int(lock), &DocumentState::locksChanged);
}

void DocumentState::setCanClearSources(bool can)
{
    change(m_canClearSources, can, &DocumentState::offersChanged);
}

void DocumentState::setCollage(const CollageState& collage)
{
    change(m_collage, collage, &DocumentState::offersChanged);
}

void DocumentState::close()
{
    setLoaded(false);
    m_path.clear();
    emit closed();
}

void DocumentState::forgetEdits()
{
    m_toApply = false;
    setModified(false);
    forgetHistory();
}

} // namespace ui
