#include "ui/kit/right_key_widget.h"

#include "ui/kit/skin.h"

#include <QBitmap>
#include <QPushButton>

CRightKeyWidget::CRightKeyWidget(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    const auto face = [](const char* state) { return QString("ToolBar/rightkey_") + state; };
    auto* button = new QPushButton(this);
    button->setObjectName("button");
    ui::setFaces(button, {.normal = face("default"), .hover = face("hover"), .pressed = face("pressed")},
                 tr("Copy image"));

    setFixedSize(button->size());
    setAttribute(Qt::WA_TranslucentBackground);
    ui::followSkin(this, [this, outline = face("default")] {
        setMask(QBitmap::fromImage(ui::skinImage(outline).createAlphaMask()));
    });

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
    // Return copies.
    findChild<QPushButton*>("button")->setFocus();
}
