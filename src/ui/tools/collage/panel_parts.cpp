/*
 * Builds small parts of the collage panels, above all a slider and a number field that show one
 * value. The slider holds the value: typed text goes through takeText() to the slider, whose
 * valueChanged writes the text back through showValue() and emits changed(). The loop ends because
 * a slider set to the value it already has emits nothing. setValue() takes the same path with the
 * widget's own signal blocked.
 */
#include "ui/tools/collage/panel_parts.h"

#include "ui/kit/common_edit.h"
#include "ui/kit/panel_metrics.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"
#include "ui/kit/typed_numbers.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>

namespace ui {

QLabel* pictureLabel(const char* objectName, const QString& picture, const QString& accessibleName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setFixedSize(skinPixmap(picture).deviceIndependentSize().toSize());
    setPicture(label, picture, accessibleName);
    return label;
}

QScrollArea* tileArea(const char* objectName)
{
    QScrollArea* area = verticalScrollArea(new QWidget);
    area->setObjectName(objectName);
    area->setFocusPolicy(Qt::NoFocus);
    area->widget()->setObjectName("tiles");
    return area;
}

FrameSlider::FrameSlider(const Form& form)
    : m_slider(new QSlider(Qt::Horizontal)), m_edit(new CCommonEdit), m_keepsEmptied(form.keepsEmptied)
{
    m_slider->setObjectName(form.sliderName);
    m_slider->setAccessibleName(form.caption);
    m_slider->setRange(form.minimum, form.maximum);
    m_edit->setObjectName(form.editName);
    m_edit->setFixedWidth(m_edit->minimumWidth());
    m_edit->setMinMax(form.minimum, form.maximum, form.minimum, 1);
    QLineEdit* text = m_edit->getLineEdit();
    text->setAccessibleName(form.caption);
    text->setValidator(new ui::NumberValidator(form.digits, text));

    // In a column, so that a caption wider than the panel's room leaves the row of the slider as it is.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(form.captionGap);
    QLabel* caption = pictureLabel("caption", form.captionPicture, form.caption);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (!form.captionSize.isEmpty())
        caption->setFixedSize(form.captionSize);
    if (!form.sliderSize.isEmpty()) {
        // Below the height that the style sheets give every slider.
        m_slider->setStyleSheet(QString("QSlider:horizontal { min-height: %1px; }").arg(form.sliderSize.height()));
        m_slider->setFixedSize(form.sliderSize);
    }
    if (!form.editSize.isEmpty())
        m_edit->setFixedSize(form.editSize);
    column->addWidget(caption);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_slider);
    row->addWidget(m_edit);
    row->addStretch();
    column->addLayout(row);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Connected after setRange(), which can itself move the slider and would then emit changed()
    // during construction.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        showValue();
        emit changed(value);
    });
    connect(text, &QLineEdit::textChanged, this, &FrameSlider::takeText);
    connect(text, &QLineEdit::editingFinished, this, [this, text] {
        // A number too small is put back to the smallest, which counts as chosen even where the slider stood already.
        const int minimum = m_slider->minimum();
        // With a minimum of 5, a typed 3 has not reached the slider. From 20 the slider moves to 5
        // and reports it; at 5 already it would stay silent, so changed() is emitted by hand.
        if (const int number = readWholeNumber(text->text()).value_or(0); number >= minimum)
            m_slider->setValue(number);
        else if (m_slider->value() != minimum)
            m_slider->setValue(minimum);
        else
            emit changed(minimum);
        // Replaces text that the slider did not take over, such as that 3.
        showValue();
    });
    connect(CSignalPool::getSingleton(), &CSignalPool::signalClearFocus, text, &QWidget::clearFocus);
}

int FrameSlider::value() const
{
    return m_slider->value();
}

void FrameSlider::setValue(int value)
{
    // Blocks changed() only; the slider's own signals still run. showValue() is called as well
    // because the slider is silent when its value stays the same.
    const QSignalBlocker quiet(this);
    m_slider->setValue(value);
    showValue();
}

void FrameSlider::takeText(const QString& text)
{
    // A number below the minimum may be the first digit of a larger one.
    const int number = readWholeNumber(text).value_or(0);
    if (number >= m_slider->minimum())
        m_slider->setValue(number);
    // The slider cuts the number down to its maximum, but emits nothing if it stands there
    // already, so a 150 over a maximum of 100 has to be put back here.
    if (number > m_slider->maximum())
        showValue();
}

void FrameSlider::showValue()
{
    QLineEdit* text = m_edit->getLineEdit();
    // An empty field counts as 0, so with m_keepsEmptied it matches a slider at 0 and is not
    // rewritten; otherwise the text must match exactly.
    const bool kept = m_keepsEmptied ? readWholeNumber(text->text()).value_or(0) == value()
                                     : text->text() == QString::number(value());
    if (!kept)
        text->setText(QString::number(value()));
}

} // namespace ui
