#pragma once

#include <QWidget>

class CCommonEdit;
class QLabel;
class QScrollArea;
class QSlider;

namespace ui {

inline constexpr int kCollagePanelMargin = 11;

QLabel* pictureLabel(const char* objectName, const QString& picture, const QString& accessibleName = {});

/// A boxed area that scrolls up and down over a new, empty widget.
QScrollArea* tileArea(const char* objectName);

/// A caption picture over a slider and a number field. A number takes effect while it is typed.
class FrameSlider : public QWidget
{
    Q_OBJECT

public:
    struct Form {
        const char* sliderName;
        const char* editName;
        const char* captionPicture;
        QString caption;
        int minimum = 0;
        int maximum;
        /// What may be typed.
        const char* digits = "[0-9]{0,3}";
        /// An emptied field stays empty while the slider stands at 0, so that a digit typed next is not put after a
        /// 0 that the digits refuse to lead with.
        bool keepsEmptied = false;
        /// Fixed sizes, where the form gives them.
        QSize sliderSize = {};
        QSize editSize = {};
        QSize captionSize = {};
        /// Between the caption and the row of the slider.
        int captionGap = 0;
    };

    explicit FrameSlider(const Form& form);

    int value() const;

    /// Emits nothing.
    void setValue(int value);

signals:
    void changed(int value);

private:
    void takeText(const QString& text);
    void showValue();

    QSlider* m_slider;
    CCommonEdit* m_edit;
    bool m_keepsEmptied;
};

} // namespace ui
