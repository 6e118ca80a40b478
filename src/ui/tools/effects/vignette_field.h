#pragma once

#include "ui/kit/slider_field.h"

namespace ui {

/// The vignette strength. A number takes effect while it is typed, a press far from the handle makes it jump there, and
/// the wheel is left to the panel. Letting the button go offers the strength under the pointer to be confirmed, as
/// Return confirms the typed one.
class VignetteField : public SliderField
{
    Q_OBJECT

public:
    VignetteField(const QString& caption, QWidget* parent);

signals:
    /// The left button was let go over the slider at this strength.
    void released(int pointed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeTyped(const QString& text);
};

} // namespace ui
