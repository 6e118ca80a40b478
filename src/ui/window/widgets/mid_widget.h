#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QSlider;

/// The window's middle: the line about the current file, the row of picture views, and the view buttons below them.
class CMidWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CMidWidget(QWidget* parent);

    QLabel* const directoryLabel;
    QHBoxLayout* const m_horizontalLayout; ///< receives the canvas and the pages' own views
    QSlider* const m_pZoomSlider;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeButtonRow();
};
