#include "ui/kit/skinned_dialog.h"

#include "ui/kit/skin.h"

#include <QApplication>
#include <QBitmap>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace ui {

SkinnedDialog::SkinnedDialog(const QString& background, QWidget* parent, Qt::WindowType type)
    : QDialog(parent, (type == Qt::Popup ? Qt::Dialog | Qt::WindowStaysOnTopHint : type) | Qt::FramelessWindowHint),
      m_dropDown(type == Qt::Popup)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setBackground(background);
    setFixedSize(skinPixmap(background).deviceIndependentSize().toSize());
    followSkin(this, [this] { onSwitchThemeSignal(); });
}

void SkinnedDialog::setBackground(const QString& name)
{
    m_background = name;
    // Without a compositor, transparent pixels would show black.
    if (const QImage outline = skinImage(name).createAlphaMask(); outline.isNull())
        clearMask();
    else
        setMask(QBitmap::fromImage(outline));
    update();
}

void SkinnedDialog::centreOnWindow()
{
    // Qt centres a dialog on its parent, which is nowhere while that is hidden, as a share dialog is during a sign-in.
    const QWidget* window = parentWidget();
    while (window && window->parentWidget())
        window = window->parentWidget();
    // Drop-downs and tool windows are placed by their owners.
    if (windowType() == Qt::Dialog && !m_dropDown && window && window->isVisible())
        move(window->geometry().center() - rect().center());
}

void SkinnedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_dropDown) {
        // The menu's window takes the focus, so that losing it closes the menu.
        raise();
        activateWindow();
    } else if (!focusWidget() && qobject_cast<QPushButton*>(firstToTakeFocus())) {
        // Qt would hand the focus to that button, unseen, and Return would then press an answer that nobody chose:
        // the dialog keeps the focus until Tab moves it to a button.
        setFocus(Qt::OtherFocusReason);
    }
}

QWidget* SkinnedDialog::firstToTakeFocus() const
{
    for (QWidget* widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(this) &&
            isAncestorOf(widget))
            return widget;
    }
    return nullptr;
}

void SkinnedDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter, {}, m_background);
}

bool SkinnedDialog::pressFocusedButton(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button || !button->isVisible() || !button->isEnabled() || !isAncestorOf(button))
        return false;
    button->click();
    return true;
}

void SkinnedDialog::keyPressEvent(QKeyEvent* event)
{
    if (pressFocusedButton(event))
        return;
    // A pop-up is a menu of buttons: the arrows walk them, and Return, as in any dialog, presses the focused one.
    if (m_dropDown && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
        focusNextPrevChild(event->key() == Qt::Key_Down);
    else
        QDialog::keyPressEvent(event);
}

void SkinnedDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_dropDown)
        return;
    const QPoint position = event->position().toPoint();
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier || !m_dragging.allowed ||
        (m_dragging.gripHeight > 0 && position.y() >= m_dragging.gripHeight))
        return;
    m_dragOffset = position;
}

void SkinnedDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragOffset || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint position = event->position().toPoint();
    if (std::ranges::any_of(m_dragging.stopAreas, [position](const QRect& area) { return area.contains(position); }))
        return m_dragOffset.reset();
    // Measured against the available height, not its bottom edge, so that the dialog cannot be lost below the desktop.
    if (m_dragging.bottomMargin >= 0 && screen() &&
        event->globalPosition().y() >=
            QGuiApplication::primaryScreen()->availableGeometry().height() - m_dragging.bottomMargin)
        return;
    QPoint corner = event->globalPosition().toPoint() - *m_dragOffset;
    if (m_dragging.keptOnDesktop && screen()) {
        const QRect desktop = screen()->virtualGeometry();
        corner.setX(std::clamp(corner.x(), desktop.left(), std::max(desktop.left(), desktop.right() + 1 - width())));
        corner.setY(std::clamp(corner.y(), desktop.top(), std::max(desktop.top(), desktop.bottom() + 1 - height())));
    }
    move(corner);
}

void SkinnedDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_dragOffset.reset();
}

void SkinnedDialog::focusOutEvent(QFocusEvent* event)
{
    // The arrows and Tab hand the focus to the menu's own buttons; that keeps it open.
    if (m_dropDown && !isAncestorOf(QApplication::focusWidget()))
        closeDropDown();
    QDialog::focusOutEvent(event);
}

void SkinnedDialog::changeEvent(QEvent* event)
{
    // With the focus on one of its buttons, the menu hears of a click elsewhere only as its window ceasing to be
    // active.
    if (m_dropDown && event->type() == QEvent::ActivationChange && !isActiveWindow())
        closeDropDown();
    QDialog::changeEvent(event);
}

bool SkinnedDialog::justLostFocus() const
{
    constexpr qint64 kMoment = 300;
    return m_dropDown && m_closedByFocus.isValid() && m_closedByFocus.elapsed() < kMoment;
}

void SkinnedDialog::setVisible(bool visible)
{
    // The press on its opener took the focus and closed it; the click that follows would open it again.
    if (visible && justLostFocus())
        return;
    // Placed before its window is mapped. Moved once shown, it raced the window manager's placing of the new window,
    // and the window system could report the dialog at the screen's corner while it stood centred: the lists it opens
    // then dropped from there, out of sight, and took the next click.
    if (visible && !isVisible())
        centreOnWindow();
    QDialog::setVisible(visible);
}

void SkinnedDialog::closeDropDown()
{
    if (!isVisible())
        return;
    hide();
    m_closedByFocus.start();
    // The main window takes the focus back, unless another of the program's windows has taken it.
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const QWidget* active = QApplication::activeWindow();
    if (window && window->isVisible() && (!active || active == this) && !QApplication::activeModalWidget())
        window->activateWindow();
}

} // namespace ui
