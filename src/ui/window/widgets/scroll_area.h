#pragma once

#include <QScrollArea>

/// The frame of the film strip, which any turn of the wheel scrolls sideways.
class CScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit CScrollArea(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void paintFrame();
};
