/*
 * Floats a percentage slider at the foot of its parent and takes it away after the pointer has
 * left. pointerMoved() asks the condition and calls offer(), which starts the timer; a change of
 * the slider updates the label and goes out as changed().
 */
#include "ui/canvas/blend_slider.h"

#include "ui/kit/skin.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>

namespace ui {

using namespace std::chrono_literals;

BlendSlider::BlendSlider(QWidget* canvas)
    : QWidget(canvas), m_slider(new QSlider(Qt::Horizontal, this)), m_value(new QLabel(this))
{
    setObjectName("FXBlendWidget");
    setFixedSize(300, 36);
    setCursor(Qt::ArrowCursor);

    m_slider->setObjectName("FXBlendSlider");
    m_slider->setAccessibleName(tr("Strength"));
    m_slider->setRange(0, kFullStrength);
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_value->setObjectName("FXBlendValue");
    m_value->setFixedWidth(36);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(8);
    row->addWidget(new QLabel(tr("Strength"), this));
    row->addWidget(m_slider, 1);
    row->addWidget(m_value);

    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        showValue();
        emit changed(value);
    });
    // The timer repeats, so when a timeout finds the pointer on the canvas or the handle held, the
    // question is simply asked again two seconds later.
    m_hideTimer.setInterval(2s);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        if (!parentWidget()->underMouse() && !isHeld())
            offer(false);
    });
    reset();
    hide();
}

void BlendSlider::reset()
{
    // The blocker also silences the constructor's own handler, so the label has to be refreshed by
    // hand below.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(kFullStrength);
    showValue();
}

bool BlendSlider::isHeld() const
{
    return m_slider->isSliderDown();
}

void BlendSlider::setCondition(std::function<bool()> condition)
{
    m_condition = std::move(condition);
}

void BlendSlider::pointerMoved()
{
    // Until a condition is set, moving the pointer never brings the slider up.
    if (m_condition && m_condition())
        offer(true);
}

void BlendSlider::offer(bool show)
{
    // Starting a running timer begins its two seconds anew, so each accepted move puts off the
    // hiding.
    if (show)
        m_hideTimer.start();
    else
        m_hideTimer.stop();
    place();
    setVisible(show);
}

void BlendSlider::place()
{
    constexpr int kBottomMargin = 24;
    // On a canvas of 1000 x 600 the slider, 300 x 36, goes to (350, 540).
    move((parentWidget()->width() - width()) / 2, parentWidget()->height() - height() - kBottomMargin);
}

void BlendSlider::showValue()
{
    m_value->setText(QString("%1%").arg(m_slider->value()));
}

void BlendSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter, {}, "Canvas/blendBack");
}

} // namespace ui
