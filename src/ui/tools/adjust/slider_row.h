#pragma once

#include "ui/tools/adjust/controls.h"

#include <QWidget>

class CCommonEdit;
class QLineEdit;
class QSlider;

namespace ui::adjust {

/// One control of a panel: its caption, its slider and its numeric field, kept in step.
class SliderRow : public QWidget
{
    Q_OBJECT

public:
    struct Options {
        bool plain = false;    ///< a written caption, a bare field and a picture at each end of the slider
        bool onCommit = false; ///< typed text waits for Return or the loss of focus, and there are no step buttons
        int decimals = 2;
        /// Of a pictured row: the caption's width, and the empty room before the slider.
        int captionWidth = 235;
        int indent = 0;
    };

    SliderRow(const ControlRow& row, const Options& options, QWidget* parent);

    /// Emits nothing. The text stays as it was typed while it stands for this position.
    void setPosition(int position);
    /// Shows the position again in place of a number typed and not yet confirmed, which is then never taken.
    void dropTypedText();

    /// Turns the slider and its field on or off, with the field's step buttons unless `steps` is false; the caption
    /// keeps its look.
    void setControlsEnabled(bool enabled, bool steps = true);

    Group group() const { return m_row.group; }
    const QLineEdit* field() const { return m_field; }

signals:
    /// The user has moved the control, and may go on; `typed` when by the text of the field.
    void moved(int position, bool typed);
    /// The user has typed the value that the control has already.
    void retyped();
    /// The button was let go, `dragged` when from the handle, or a key, a step or typed text has had its effect.
    void finished(bool dragged);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPictured(const QString& caption);
    void buildPlain(const QString& caption);
    bool filterSliderEvent(QEvent* event);
    /// The position under a point of the slider.
    int clickedPosition(int x) const;
    void onSliderChanged(int position);
    void takeText();
    void showText();

    const ControlRow& m_row;
    Options m_options;
    QSlider* m_slider;
    QLineEdit* m_field = nullptr;
    CCommonEdit* m_edit = nullptr; ///< of a pictured row
    bool m_writing = false;        ///< the row itself is changing slider or field
    bool m_pressed = false;        ///< by the left button
    bool m_textWaits = false;
    bool m_refocus = false; ///< the field takes the focus again once its text is confirmed
};

} // namespace ui::adjust
