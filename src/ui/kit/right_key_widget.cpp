#include "ui/kit/right_key_widget.h"

#include "ui/kit/skin.h"

#include <QBitmap>
#include <QFocusEvent>
#include <QPushButton>

CRightKeyWidget::CRightKeyWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_pCopyButton(new QPushButton(this))
{
    const auto face = [](const char* state) { return QString("ToolBar/rightkey_") + state; };
    m_pCopyButton->setObjectName("button");
    ui::setFaces(m_pCopyButton, {.normal = face("default"), .hover = face("hover"), .pressed = face("pressed")},
                 tr("Copy image"));
    m_pCopyButton->move(0, 0);

    setFixedSize(m_pCopyButton->size());
    setAttribute(Qt::WA_TranslucentBackground);
    ui::followSkin(this, [this, outline = face("default")] {
        setMask(QBitmap::fromImage(ui::skinImage(outline).createAlphaMask()));
    });

    connect(m_pCopyButton, &QPushButton::released, this, [this] {
        // Hiding a button that is held reports another release.
        if (isHidden())
            return;
        hide();
        emit signalCopyImage();
    });
}

void CRightKeyWidget::show(const QPoint& position)
{
    move(position);
    QDialog::show();
    raise();
    activateWindow();
    // The pop-up itself holds the focus, so that losing it closes the pop-up; Return still copies, through the
    // dialog's default button.
    setFocus(Qt::OtherFocusReason);
}

void CRightKeyWidget::mousePressEvent(QMouseEvent*) {}

void CRightKeyWidget::focusOutEvent(QFocusEvent* event)
{
    // A press on the button takes the focus from the pop-up to the button; that must not close it.
    if (!m_pCopyButton->hasFocus() && isVisible())
        accept();
    QDialog::focusOutEvent(event);
}

void CRightKeyWidget::changeEvent(QEvent* event)
{
    // When the keyboard has moved the focus onto the button, the window losing the focus closes it all the same.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        accept();
    QDialog::changeEvent(event);
}
