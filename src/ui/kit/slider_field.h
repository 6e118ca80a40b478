#pragma once

#include <QWidget>

class CCommonEdit;
class QLabel;
class QSlider;

namespace ui {

/// A caption and a numeric edit over a slider, kept in step. Values are slider positions.
class SliderField : public QWidget
{
    Q_OBJECT

public:
    struct Range {
        int minimum = 0;
        int maximum = 100;
        int initial = 0;
        double shownPerStep = 1; ///< the edit shows the position times this
    };

    SliderField(const QString& caption, const Range& range, QWidget* parent = nullptr);

    int value() const;

    /// Emits nothing.
    void setValue(int value);

    /// For a caption picture, see setPicture().
    QLabel* label() const { return m_label; }
    CCommonEdit* edit() const { return m_edit; }
    QSlider* slider() const { return m_slider; }

signals:
    /// The user has changed the value, by the slider, by typing or with a step button.
    void moved(int value);

    /// Return was pressed in the edit after its number had changed, or a key moved the slider. Leaving the edit keeps
    /// the number but confirms nothing, and neither does a step button, until the next Return.
    void committed(int value);

private:
    void onSliderChanged();
    /// Answers whether the text was a number.
    bool takeText();
    void showValue();

    double m_shownPerStep;
    bool m_quiet = false;
    bool m_textEdited = false; ///< since the last Return
    bool m_takingText = false;
    QLabel* m_label;
    CCommonEdit* m_edit;
    QSlider* m_slider;
};

} // namespace ui
