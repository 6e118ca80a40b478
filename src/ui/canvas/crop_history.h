#pragma once

#include <QList>
#include <QRect>

namespace ui {

/// The crops made so far on one photo, as steps that can be undone and redone. Each is in pixels of the working
/// picture; a null one stands for the whole picture.
class CropHistory
{
public:
    /// The crop in force: that of the last step done, or null.
    QRect current() const { return m_done > 0 ? m_steps[m_done - 1] : QRect(); }

    /// Adds a step after the current one, which drops the steps undone before it.
    void record(const QRect& crop)
    {
        m_steps.resize(m_done++);
        m_steps.append(crop);
    }

    /// False when no step is done.
    bool undo()
    {
        if (m_done == 0)
            return false;
        --m_done;
        return true;
    }

    /// False when no step is undone.
    bool redo()
    {
        if (m_done == m_steps.size())
            return false;
        ++m_done;
        return true;
    }

private:
    QList<QRect> m_steps;
    qsizetype m_done = 0;
};

} // namespace ui
