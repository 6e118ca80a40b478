#pragma once

#include "ui/canvas/screen_view.h"

#include <QImage>

class QPushButton;

/// One picture on black, filling the screen. A click, Escape or the quit button closes it.
class CFullScreenWidget : public ui::ScreenView
{
    Q_OBJECT

public:
    explicit CFullScreenWidget(QWidget* parent);

    /// Also shows the view.
    void setFullScreenImage(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage m_image;
    QImage m_scaled;
    QPushButton* m_quit;
};
