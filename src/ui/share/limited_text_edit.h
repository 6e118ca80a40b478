#pragma once

#include <QTextEdit>

namespace ui {

/// A plain-text box without scroll bars that holds a limited number of UTF-16 units. What goes beyond the limit is
/// taken from just before the cursor, so a paste keeps its beginning; a surrogate pair is never split.
class LimitedTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit LimitedTextEdit(QWidget* parent);

    void setLimit(int limit) { m_limit = limit; }

    /// Empties the box, which then shows `hint` until it is clicked or typed into.
    void reset(const QString& hint = {});

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void textChangedDealing();

    int m_limit = std::numeric_limits<int>::max();
};

} // namespace ui
