#pragma once

#include <QWidget>

class QLabel;
class QSlider;

namespace ui {

/// The strength of the chosen effect, in per cent; it floats at the foot of the canvas.
class BlendSlider : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFullStrength = 100;

    explicit BlendSlider(QWidget* canvas);

    /// Back to full strength, without changed().
    void reset();
    bool isHeld() const;
    void place();

signals:
    void changed(int strength);

protected:
    void paintEvent(QPaintEvent* event) override;
    /// A press beside the handle must not start a pan.
    void mousePressEvent(QMouseEvent*) override {}

private:
    void showValue();

    QSlider* m_slider;
    QLabel* m_value;
};

} // namespace ui
