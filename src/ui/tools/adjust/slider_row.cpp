/*
 * Keeps a slider and a numeric field on one value and reports what the user does to either. Slider
 * changes arrive in onSliderChanged and typed text in takeText; both can emit moved, with finished
 * following once the step is over. The flag m_writing is up while the row itself changes a widget,
 * so that the signals this causes are not taken for the user's. The mark m_textWaits stands for
 * typed text not yet taken.
 */
#include "ui/tools/adjust/slider_row.h"

#include "ui/kit/common_edit.h"
#include "ui/kit/skin.h"
#include "ui/kit/typed_numbers.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVBoxLayout>

namespace ui::adjust {
namespace {

constexpr int kCaptionHeight = 20;
constexpr QSize kSliderSize{114, 15};

} // namespace

// The build functions create m_field, so they run before anything here touches it. Range, value
// and first text are set before the signals are connected, so building a row emits nothing and
// leaves no text waiting.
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
    // As high as its handle, where the window's sliders are a pixel higher.
    m_slider->setStyleSheet("QSlider:horizontal { min-height: 15px; }");

    m_field->setAccessibleName(caption);
    m_field->setValidator(new NumberValidator(inputPattern(row, options.decimals), m_field));
    m_field->installEventFilter(this);
    setObjectName(row.name + QString("Row"));
    showText();
    // The plain exposure field starts with its tenth written out, until the slider first moves.
    if (options.plain && row.control == Exposure)
        m_field->setText(QString::number(shownText(row, row.initial, true).toDouble(), 'f', 1));

    connect(m_slider, &QSlider::valueChanged, this, &SliderRow::onSliderChanged);
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        // Text written by the row takes the mark away, so rewriting the field discards what was
        // typed before. Without onCommit each keystroke is then taken at once; with it, the text
        // waits for editingFinished.
        m_textWaits = !m_writing;
        if (!m_options.onCommit)
            takeText();
    });
    // When the keystrokes were taken one by one, takeText finds nothing waiting and returns. The
    // wish to refocus, raised in takeText, is used up here after the focus was cleared, so it
    // holds for one confirmation.
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        takeText();
        m_field->clearFocus();
        if (std::exchange(m_refocus, false))
            m_field->setFocus(Qt::OtherFocusReason);
    });
}

void SliderRow::buildPictured(const QString& caption)
{
    // A slider without a picture of its caption shows the caption itself.
    auto* label = new QLabel(m_row.picture ? QString() : caption, this);
    if (m_row.picture)
        setPicture(label, "Algorightm/" + QString(m_row.picture), caption);
    label->setFixedHeight(kCaptionHeight);
    label->setMaximumWidth(m_options.captionWidth);

    auto* edit = new CCommonEdit(this);
    edit->setFixedSize(edit->minimumSize());
    if (m_row.stepsPerUnit > 0)
        edit->setMinMax(double(m_row.shown.minimum), double(m_row.shown.maximum), 0.0, m_row.fieldStep);
    else
        edit->setMinMax(m_row.shown.minimum, m_row.shown.maximum, 0, 1);
    if (m_options.onCommit)
        edit->setWidgetDisable();
    // Stays null in a plain row, which is how setControlsEnabled tells the two kinds apart.
    m_edit = edit;
    m_field = edit->getLineEdit();
    m_slider->setFixedSize(kSliderSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* captionLine = new QHBoxLayout;
    captionLine->setContentsMargins(4, 0, 2, 0);
    captionLine->setSpacing(0);
    captionLine->addWidget(label);
    captionLine->addStretch();
    auto* controlLine = new QHBoxLayout;
    controlLine->setContentsMargins(0, 0, 0, 0);
    controlLine->setSpacing(0);
    if (m_options.indent > 0)
        controlLine->addSpacing(m_options.indent);
    controlLine->addWidget(m_slider);
    controlLine->addWidget(edit);
    controlLine->addStretch();
    column->addLayout(captionLine);
    column->addLayout(controlLine);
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
        end->setFixedSize(28, 20);
        track->addWidget(end);
    };
    addEnd(m_row.lowEnd);
    // The brightness slider sets how far the others may stretch.
    if (m_row.control == Brightness) {
        m_slider->setMinimumSize(121, 15);
        m_slider->setMaximumSize(126, 15);
        m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        m_slider->setMaximumSize(145, 15);
    }
    track->addWidget(m_slider, 1);
    addEnd(m_row.highEnd);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(new QLabel(caption, this), 0, 0);
    grid->addWidget(m_field, 0, 1);
    grid->addLayout(track, 1, 0, 1, 2);
}

// Compares what the slider took, not what was asked for: standing at a maximum of 100, a call with
// 150 changes nothing and leaves the typed text alone. A real change rewrites the field, and text
// that was waiting is dropped.
void SliderRow::setPosition(int position)
{
    const QScopedValueRollback writing(m_writing, true);
    const int before = m_slider->value();
    m_slider->setValue(position);
    if (m_slider->value() != before)
        showText();
}

void SliderRow::setControlsEnabled(bool enabled, bool steps)
{
    m_slider->setEnabled(enabled);
    if (m_edit)
        m_edit->setIsEnabled(enabled, !steps);
    else
        m_field->setEnabled(enabled);
}

void SliderRow::dropTypedText()
{
    // The mark is cleared here as well as by the text signal, since writing the text that already
    // stands there emits no signal.
    if (std::exchange(m_textWaits, false))
        showText();
}

bool SliderRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_slider)
        return filterSliderEvent(event);
    if (event->type() != QEvent::FocusOut || !m_field->isEnabled())
        return false;
    // A plain field keeps a number that is still being written, such as "2.", and takes back the deletion that
    // emptied it, which is then never confirmed.
    if (m_options.plain) {
        if (m_field->text().isEmpty()) {
            const QScopedValueRollback writing(m_writing, true);
            m_field->undo();
            m_textWaits = false;
        }
    } else if (!m_field->hasAcceptableInput()) {
        // This runs before the field handles the event. The rewriting clears the mark, so an
        // editingFinished that follows finds nothing to take.
        showText();
    }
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
        // Only the left button makes a step; the others do what the slider itself makes of them.
        const auto* press = static_cast<QMouseEvent*>(event);
        if (!m_slider->isEnabled() || press->button() != Qt::LeftButton)
            return false;
        // Raised before the slider can move, so that onSliderChanged holds back finished until the
        // release.
        m_pressed = true;
        const int clicked = clickedPosition(press->pos().x());
        // Near its value the slider handles the press itself, so the handle can be grabbed. With a
        // page step of 10 and the value at 50, a press at 58 goes to the slider and one at 70
        // jumps there.
        if (std::abs(clicked - m_slider->value()) <= m_row.pageStep)
            return false;
        m_slider->setValue(clicked);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        // The button is tested first, so letting go of another button leaves m_pressed up for the
        // left one.
        if (release->button() != Qt::LeftButton || !std::exchange(m_pressed, false))
            return false;
        // A plain slider let go farther than a page from its value goes there. The slider lets go of the handle
        // first, so that it is not left held.
        if (m_options.plain) {
            const int released = clickedPosition(release->pos().x());
            if (std::abs(released - m_slider->value()) > m_row.pageStep) {
                QMouseEvent copy(release->type(), release->position(), release->scenePosition(),
                                 release->globalPosition(), release->button(), release->buttons(),
                                 release->modifiers());
                {
                    // With the filter off, the copied release does not come back to this function,
                    // and with m_writing up a value change that it causes is not reported.
                    const QScopedValueRollback writing(m_writing, true);
                    m_slider->removeEventFilter(this);
                    QCoreApplication::sendEvent(m_slider, &copy);
                    m_slider->installEventFilter(this);
                }
                // As m_pressed is down by now, onSliderChanged emits both moved and
                // finished(false), and nothing more is emitted here.
                m_slider->setValue(released);
                return true;
            }
        }
        // Before the slider hears of it, which lets go of the handle.
        emit finished(m_slider->isSliderDown());
        return false;
    }
    default: return false;
    }
}

// Maps the width linearly onto the range and drops the fraction. For -100 to 100 on a slider 114
// wide, x = 57 gives 0 and x = 86 gives 50, from 50.9. The pointer can leave the slider while
// pressed, so x = 150 is clamped to 100.
int SliderRow::clickedPosition(int x) const
{
    const auto [minimum, maximum] = m_row.range;
    return std::clamp(int(minimum + (maximum - minimum) * double(x) / m_slider->width()), minimum, maximum);
}

void SliderRow::onSliderChanged(int position)
{
    if (m_writing)
        return;
    showText();
    if (m_options.plain && m_field->isVisible())
        m_field->setFocus(Qt::OtherFocusReason);
    emit moved(position, false);
    // Without a held button the change is a whole step, as from a key.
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
        // Keeps onSliderChanged from rewriting the text while the user types; the signals follow
        // below, with `typed` set.
        const QScopedValueRollback writing(m_writing, true);
        m_slider->setValue(*position);
    }
    // The colour fields of the plain panel show what their slider took, and keep the focus, as when it moves.
    const bool rewrites = m_options.plain && m_row.group == Group::Colour;
    if (rewrites)
        showText();
    emit moved(*position, true);
    emit finished(false);
    if (rewrites && m_field->isVisible())
        m_refocus = true;
}

// The guard restores the value it found, so a call from within setPosition leaves m_writing up for
// the caller.
void SliderRow::showText()
{
    const QScopedValueRollback writing(m_writing, true);
    m_field->setText(shownText(m_row, m_slider->value(), m_options.plain && m_row.control == Exposure));
}

} // namespace ui::adjust
