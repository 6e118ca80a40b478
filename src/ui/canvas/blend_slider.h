#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

namespace ui {

/// The strength of the chosen effect, in per cent; it floats at the foot of the canvas while the pointer is over it.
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

    /// Whether the slider may show; asked whenever the pointer moves over the canvas.
    void setCondition(std::function<bool()> condition);
    /// The pointer has moved over the picture.
    void pointerMoved();
    /// Shows the slider until the pointer has been off the canvas for a while, or hides it at once.
    void offer(bool show);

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
    std::function<bool()> m_condition;
    QTimer m_hideTimer;
};

} // namespace ui
