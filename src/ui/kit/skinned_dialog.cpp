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

void SkinnedDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter, {}, m_background);
}

void SkinnedDialog::mousePressEvent(QMouseEvent* event)
{
    if (windowType() == Qt::Popup)
        return QDialog::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    if (!windowHandle() || !windowHandle()->startSystemMove())
        m_dragOffset = event->position().toPoint();
}

void SkinnedDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragOffset)
        move(event->globalPosition().toPoint() - *m_dragOffset);
}

void SkinnedDialog::mouseReleaseEvent(QMouseEvent*)
{
    m_dragOffset.reset();
}

} // namespace ui
