#include "ui/kit/skinned_dialog.h"

#include "ui/kit/skin.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace ui {

SkinnedDialog::SkinnedDialog(const QString& background, QWidget* parent, Qt::WindowType type)
    : QDialog(parent, type | Qt::FramelessWindowHint)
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

void SkinnedDialog::showEvent(QShowEvent* event)
{
    // Qt centres a dialog on its parent, which is nowhere while that is hidden, as a share dialog is during a sign-in.
    const QWidget* window = parentWidget();
    while (window && window->parentWidget())
        window = window->parentWidget();
    // Pop-ups and tool windows are placed by their owners.
    if (windowType() == Qt::Dialog && window && window->isVisible())
        move(window->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void SkinnedDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter, {}, m_background);
}

void SkinnedDialog::keyPressEvent(QKeyEvent* event)
{
    // A pop-up is a menu of buttons: the arrows walk them, and Return, as in any dialog, presses the focused one.
    if (windowType() == Qt::Popup && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
        focusNextPrevChild(event->key() == Qt::Key_Down);
    else
        QDialog::keyPressEvent(event);
}

void SkinnedDialog::mousePressEvent(QMouseEvent* event)
{
    if (windowType() == Qt::Popup)
        return QDialog::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    m_dragOffset = event->position().toPoint();
    m_moveOffered = false;
}

void SkinnedDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragOffset || !(event->buttons() & Qt::LeftButton))
        return;
    // Offered at the press, a mere click would leave some window managers moving the window until the next click.
    if (!std::exchange(m_moveOffered, true) && windowHandle() && windowHandle()->startSystemMove())
        return m_dragOffset.reset();
    move(event->globalPosition().toPoint() - *m_dragOffset);
}

void SkinnedDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_dragOffset.reset();
}

} // namespace ui
