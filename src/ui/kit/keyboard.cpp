#include "ui/kit/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace ui {
namespace {

bool isReturn(const QKeyEvent& event)
{
    // Enter of the keypad carries the keypad modifier.
    const Qt::KeyboardModifiers others = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && others == Qt::NoModifier;
}

} // namespace

bool isPressKey(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return false;
    return isReturn(event) || (event.key() == Qt::Key_Space && event.modifiers() == Qt::NoModifier);
}

bool pressFocusedButton(const QWidget& window, const QKeyEvent& event)
{
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!isReturn(event) || !button || button->window() != &window || !button->isVisible() || !button->isEnabled())
        return false;
    if (!event.isAutoRepeat())
        button->click();
    return true;
}

} // namespace ui
