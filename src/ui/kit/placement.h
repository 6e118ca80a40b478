#pragma once

#include <QWidget>

namespace ui {

/// Makes a named child at a fixed place of a dialog whose picture dictates the layout. The style sheet gives it its
/// face by `objectName`.
template <typename Widget>
Widget* place(QWidget* parent, const char* objectName, const QRect& area, const QString& accessibleName = {})
{
    auto* widget = new Widget(parent);
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    widget->setGeometry(area);
    return widget;
}

} // namespace ui
