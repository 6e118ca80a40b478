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
    /// The handle is being dragged.
    void moved(int value);

    /// A change is finished: a drag was let go, or a step was made or a number entered.
    void committed(int value);

private:
    void onSliderChanged();
    void takeText();
    void showValue();

    double m_shownPerStep;
    bool m_quiet = false;
    bool m_dragged = false;
    QLabel* m_label;
    CCommonEdit* m_edit;
    QSlider* m_slider;
};

} // namespace ui
