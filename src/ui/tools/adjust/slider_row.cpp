#include "ui/tools/adjust/slider_row.h"

#include "ui/kit/common_edit.h"
#include "ui/kit/skin.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSlider>

namespace ui::adjust {

SliderRow::SliderRow(const ControlRow& row, const Options& options, QWidget* parent)
    : QWidget(parent), m_row(row), m_options(options), m_slider(new QSlider(Qt::Horizontal, this))
{
    const QString caption = QCoreApplication::translate("AlgorithmWidget", row.caption);
    if (options.plain)
        buildPlain(caption);
    else
        buildPictured(caption);

    m_slider->setObjectName(row.name + QString("Slider"));
    m_slider->setAccessibleName(caption);
    m_slider->setRange(row.range.minimum, row.range.maximum);
    m_slider->setPageStep(row.pageStep);
    m_slider->setValue(row.initial);
    m_slider->installEventFilter(this);

    m_field->setAccessibleName(caption);
    m_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(inputPattern(row, options.decimals)), this));
    m_field->installEventFilter(this);
    setObjectName(row.name + QString("Row"));
    showText();
    // The plain exposure field starts with its tenth written out, until the slider first moves.
    if (options.plain && row.control == Exposure)
        m_field->setText(QString::number(shownText(row, row.initial, true).toDouble(), 'f', 1));

    connect(m_slider, &QSlider::valueChanged, this, &SliderRow::onSliderChanged);
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        m_textWaits = !m_writing;
        if (!m_options.onCommit)
            takeText();
    });
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        takeText();
        m_field->clearFocus();
    });
}

void SliderRow::buildPictured(const QString& caption)
{
    // A slider without a picture of its caption shows the caption itself.
    auto* label = new QLabel(m_row.picture ? QString() : caption, this);
    if (m_row.picture)
        setPicture(label, "Algorightm/" + QString(m_row.picture), caption);

    auto* edit = new CCommonEdit(this);
    edit->setFixedWidth(edit->minimumWidth());
    if (m_row.stepsPerUnit > 0)
        edit->setMinMax(double(m_row.shown.minimum), double(m_row.shown.maximum), 0.0, m_row.fieldStep);
    else
        edit->setMinMax(m_row.shown.minimum, m_row.shown.maximum, 0, 1);
    if (m_options.onCommit)
        edit->setWidgetDisable();
    m_field = edit->getLineEdit();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(m_slider, 1, 0);
    grid->addWidget(edit, 1, 1);
}

void SliderRow::buildPlain(const QString& caption)
{
    m_field = new QLineEdit(this);
    m_field->setObjectName(m_row.name + QString("LineEdit"));
    m_field->setFixedSize(38, 19);
    m_field->setMaxLength(4);
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* track = new QHBoxLayout;
    const auto addEnd = [&](const char* picture) {
        if (!picture)
            return;
        auto* end = new QLabel(this);
        setPicture(end, "Algorightm/" + QString(picture));
        track->addWidget(end);
    };
    addEnd(m_row.lowEnd);
    track->addWidget(m_slider, 1);
    addEnd(m_row.highEnd);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(new QLabel(caption, this), 0, 0);
    grid->addWidget(m_field, 0, 1);
    grid->addLayout(track, 1, 0, 1, 2);
}

void SliderRow::setPosition(int position)
{
    const QScopedValueRollback writing(m_writing, true);
    const int before = m_slider->value();
    m_slider->setValue(position);
    if (m_slider->value() != before)
        showText();
}

void SliderRow::dropTypedText()
{
    if (std::exchange(m_textWaits, false))
        showText();
}

bool SliderRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_slider)
        return filterSliderEvent(event);
    // A plain field keeps a number that is still being written, such as "2.", and gives back only an emptied one.
    if (event->type() == QEvent::FocusOut &&
        (m_options.plain ? m_field->text().isEmpty() : !m_field->hasAcceptableInput()))
        showText();
    return false;
}

bool SliderRow::filterSliderEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        // Left unaccepted, it goes on to scroll the panel.
        event->ignore();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!isEnabled())
            return false;
        m_pressed = true;
        const auto* press = static_cast<QMouseEvent*>(event);
        const auto [minimum, maximum] = m_row.range;
        const int clicked = int(minimum + (maximum - minimum) * double(press->pos().x()) / m_slider->width());
        if (press->button() != Qt::LeftButton || std::abs(clicked - m_slider->value()) <= m_row.pageStep)
            return false;
        m_slider->setValue(clicked);
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Before the slider hears of it, which lets go of the handle.
        if (std::exchange(m_pressed, false))
            emit finished(m_slider->isSliderDown());
        return false;
    default: return false;
    }
}

void SliderRow::onSliderChanged(int position)
{
    if (m_writing)
        return;
    showText();
    if (m_options.plain && m_field->isVisible())
        m_field->setFocus(Qt::OtherFocusReason);
    emit moved(position, false);
    if (!m_pressed)
        emit finished(false);
}

void SliderRow::takeText()
{
    if (!std::exchange(m_textWaits, false))
        return;
    const std::optional<int> position = typedPosition(m_row, m_field->text());
    if (!position)
        return showText();
    if (*position == m_slider->value())
        return emit retyped();
    {
        const QScopedValueRollback writing(m_writing, true);
        m_slider->setValue(*position);
    }
    emit moved(*position, true);
    emit finished(false);
}

void SliderRow::showText()
{
    const QScopedValueRollback writing(m_writing, true);
    m_field->setText(shownText(m_row, m_slider->value(), m_options.plain && m_row.control == Exposure));
}

} // namespace ui::adjust
