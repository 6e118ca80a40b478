#include "ui/kit/right_key_widget.h"

#include "ui/kit/skin.h"

#include <QBitmap>
#include <QPushButton>

CRightKeyWidget::CRightKeyWidget(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    // Whole paths: the pop-up keeps the skin it was made in.
    const auto face = [](const char* state) { return ui::picturePath(QString("ToolBar/rightkey_") + state); };
    auto* button = new QPushButton(this);
    button->setObjectName("button");
    ui::setFaces(button, {.normal = face("default"), .hover = face("hover"), .pressed = face("pressed")},
                 tr("Copy image"));

    setFixedSize(button->size());
    setAttribute(Qt::WA_TranslucentBackground);
    setMask(QBitmap::fromImage(ui::skinImage(face("default")).createAlphaMask()));

    connect(button, &QPushButton::released, this, [this] {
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
    setFocus();
}
