#pragma once

#include <QPushButton>

namespace ui {

/// A button of a notice or question. The style sheet gives it its face by `objectName`.
inline QPushButton* makeAnswerButton(QWidget* dialog, const char* objectName, const QString& accessibleName)
{
    auto* button = new QPushButton(dialog);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setFixedSize(82, 25);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace ui
