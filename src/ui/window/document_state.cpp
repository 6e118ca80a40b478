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

void DocumentState::setMarks(const Marks& marks)
{
    const bool modified = m_marks.modified;
    m_marks = marks;
    if (modified != marks.modified)
        emit modifiedChanged(marks.modified);
}

void DocumentState::edited()
{
    // The first of the page's edits tells what the picture is without them.
    Marks marks = m_marks.toApply ? m_marks : Marks{.modifiedWithoutEdits = m_marks.modified};
    marks.modified = marks.toApply = true;
    setMarks(marks);
}

void DocumentState::cropped()
{
    edited();
    m_marks.cropped = true;
}

void DocumentState::changed()
{
    Marks marks = m_marks;
    marks.modified = marks.modifiedWithoutEdits = true;
    setMarks(marks);
}

void DocumentState::applied()
{
    setMarks({.modified = m_marks.modified});
}

void DocumentState::discarded(bool cropsKept)
{
    if (!m_marks.toApply)
        return;
    const bool modified = m_marks.modifiedWithoutEdits || (cropsKept && m_marks.cropped);
    setMarks({.modified = modified});
}

void DocumentState::saved()
{
    // Discarding edits that were saved brings back what was there before them, as unsaved as it was.
    Marks marks = m_marks;
    marks.modified = false;
    setMarks(marks);
}

void DocumentState::savedOverAFile()
{
    saved();
    if (m_marks.toApply)
        m_marks.modifiedWithoutEdits = true;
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
    setMarks({});
    forgetHistory();
}

} // namespace ui
