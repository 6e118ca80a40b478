#pragma once

#include <QKeyEvent>
#include <QWidget>

namespace ui {

/// A frameless window of its own, shown over the whole screen, which a click or Escape closes.
class ScreenView : public QWidget
{
public:
    explicit ScreenView(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

protected:
    void mousePressEvent(QMouseEvent*) override { close(); }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            close();
    }
};

} // namespace ui
