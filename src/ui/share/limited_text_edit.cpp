#include "ui/share/limited_text_edit.h"

namespace ui {

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QTextEdit::textChanged, this, &LimitedTextEdit::textChangedDealing);
}

void LimitedTextEdit::reset(const QString& hint)
{
    clear();
    setPlaceholderText(hint);
}

void LimitedTextEdit::mouseReleaseEvent(QMouseEvent* event)
{
    setPlaceholderText({});
    QTextEdit::mouseReleaseEvent(event);
}

void LimitedTextEdit::textChangedDealing()
{
    QString text = toPlainText();
    const int excess = int(text.size()) - m_limit;
    if (excess <= 0)
        return;

    // A text that was set, not typed, leaves the cursor at its start.
    const int end = textCursor().position() >= excess ? textCursor().position() : int(text.size());
    int start = end - excess;
    if (start > 0 && text[start].isLowSurrogate())
        --start;
    setPlainText(text.remove(start, end - start));
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    setTextCursor(cursor);
}

} // namespace ui
