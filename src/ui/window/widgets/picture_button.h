#pragma once

#include <QPushButton>

namespace ui {

/// A button whose pictures the style sheet gives it by its object name. Tab reaches it, but a click leaves the keyboard
/// focus where it is.
inline QPushButton* makePictureButton(QWidget* parent, const char* objectName, QSize size)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace ui
