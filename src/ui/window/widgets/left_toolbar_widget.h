#pragma once

#include <QWidget>

/// The column of big buttons at the window's left edge. It lays out and paints; ui::Commands wires the buttons.
class CLeftToolbarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CLeftToolbarWidget(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
