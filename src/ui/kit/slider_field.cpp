#include "ui/kit/slider_field.h"

#include "ui/kit/common_edit.h"
#include "ui/kit/typed_numbers.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSlider>

#include <cmath>

namespace ui {

SliderField::SliderField(const QString& caption, const Range& range, QWidget* parent)
    : QWidget(parent), m_shownPerStep(range.shownPerStep), m_label(new QLabel(caption, this)),
      m_edit(new CCommonEdit(this)), m_slider(new QSlider(Qt::Horizontal, this))
{
    QLineEdit* text = m_edit->getLineEdit();
    text->setAccessibleName(caption);
    m_slider->setAccessibleName(caption);
    m_slider->setRange(range.minimum, range.maximum);
    m_edit->setFixedWidth(m_edit->minimumWidth());
    m_edit->setMinMax(range.minimum * m_shownPerStep, range.maximum * m_shownPerStep, 0.0, m_shownPerStep);
    setValue(range.initial);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    grid->setColumnStretch(0, 1);
    grid->addWidget(m_label, 0, 0);
    grid->addWidget(m_edit, 0, 1);
    grid->addWidget(m_slider, 1, 0, 1, 2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_slider, &QSlider::valueChanged, this, &SliderField::onSliderChanged);
    connect(text, &QLineEdit::editingFinished, this, [this] { takeText(); });
    connect(text, &QLineEdit::returnPressed, this, [this] {
        if (takeText() && std::exchange(m_textEdited, false))
            emit committed(value());
    });
    // Typing marks the text as modified and waits for editingFinished; a step button does not.
    connect(text, &QLineEdit::textChanged, this, [this, text] {
        if (m_quiet)
            return;
        m_textEdited = true;
        if (!text->isModified())
            takeText();
    });
}

int SliderField::value() const
{
    return m_slider->value();
}

void SliderField::setValue(int value)
{
    const QScopedValueRollback quiet(m_quiet, true);
    m_slider->setValue(value);
    showValue();
}

void SliderField::onSliderChanged()
{
    showValue();
    if (m_quiet)
        return;
    emit moved(value());
    // A key is a finished change by itself; the mouse and the edit confirm theirs when they are done.
    if (!m_takingText && !m_slider->isSliderDown() && QApplication::mouseButtons() == Qt::NoButton)
        emit committed(value());
}

bool SliderField::takeText()
{
    const std::optional<double> typed = readNumber(m_edit->getLineEdit()->text());
    const double position = typed.value_or(0) / m_shownPerStep;
    const bool taken = typed && std::isfinite(position);
    const QScopedValueRollback takingText(m_takingText, true);
    if (taken)
        m_slider->setValue(qRound(std::clamp<double>(position, m_slider->minimum(), m_slider->maximum())));
    showValue();
    return taken;
}

void SliderField::showValue()
{
    // Written only when it differs, and quietly, since writing comes back here through takeText().
    const QString shown = QString::number(value() * m_shownPerStep, 'g', 6);
    if (m_edit->getLineEdit()->text() != shown) {
        const QScopedValueRollback quiet(m_quiet, true);
        m_edit->getLineEdit()->setText(shown);
    }
}

} // namespace ui
