#include "ui/kit/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace ui {
namespace {

bool isReturn(const QKeyEvent& event)
{
    // Enter of the keypad carries the keypad modifier.
    const Qt::KeyboardModifiers others = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && others == Qt::NoModifier;
}

/// Gives a group's buttons their Tab stops back before a key moves the focus on from one of them, and once the focus
/// has left them.
class GroupTabStops : public QObject
{
public:
    explicit GroupTabStops(QButtonGroup& group) : QObject(&group), m_group(group) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut) {
            for (QAbstractButton* button : m_group.buttons())
                button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus));
        }
        return false;
    }

private:
    QButtonGroup& m_group;
};

/// Does what a tile does when it is pressed, for the keys and the button that press it.
class Presses : public QObject
{
public:
    Presses(QObject* tile, std::function<void()> press, bool anyModifiers)
        : QObject(tile), m_press(std::move(press)), m_anyModifiers(anyModifiers)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::KeyPress && isPressKey(*static_cast<QKeyEvent*>(event))) {
            m_press();
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto& click = *static_cast<QMouseEvent*>(event);
        if (click.button() == Qt::LeftButton && (m_anyModifiers || click.modifiers() == Qt::NoModifier))
            m_press();
        return true;
    }

private:
    std::function<void()> m_press;
    bool m_anyModifiers;
};

} // namespace

void takePresses(QWidget& tile, std::function<void()> press, bool anyModifiers)
{
    tile.setFocusPolicy(Qt::TabFocus);
    tile.installEventFilter(new Presses(&tile, std::move(press), anyModifiers));
}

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

void keepInTabOrder(QButtonGroup& group)
{
    auto* stops = new GroupTabStops(group);
    for (QAbstractButton* button : group.buttons())
        button->installEventFilter(stops);
}

} // namespace ui
