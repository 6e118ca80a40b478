#include "ui/tools/effects/vignette_field.h"

#include "ui/kit/common_edit.h"
#include "ui/kit/typed_numbers.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>

#include <algorithm>

namespace ui {

VignetteField::VignetteField(const QString& caption, QWidget* parent) : SliderField(caption, {}, parent)
{
    slider()->setObjectName("vignetEffectSlider");
    slider()->installEventFilter(this);
    edit()->setObjectName("vignetEditWidget");

    QLineEdit* text = edit()->getLineEdit();
    text->setValidator(new NumberValidator("100|[1-9]?[0-9]", text));
    connect(text, &QLineEdit::textEdited, this, &VignetteField::takeTyped);
    connect(text, &QLineEdit::returnPressed, text, &QWidget::clearFocus);
}

void VignetteField::takeTyped(const QString& text)
{
    setValue(readWholeNumber(text).value_or(0));
    emit moved(value());
}

bool VignetteField::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    if (!slider()->isEnabled() ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;

    const int pointed = std::clamp(slider()->maximum() * mouse->pos().x() / slider()->width(), 0, slider()->maximum());
    if (event->type() == QEvent::MouseButtonRelease) {
        // The slider still gets the release, which ends its drag and its page steps: held back, a click beside the
        // handle would go on stepping the strength to an end of the scale.
        emit released(pointed);
    } else if (std::abs(pointed - value()) > slider()->pageStep()) {
        // The handle jumps to the pointer and stays there until the release; no drag starts.
        setValue(pointed);
        emit moved(value());
        return true;
    }
    return false;
}

} // namespace ui
