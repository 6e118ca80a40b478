#pragma once

#include "ui/tools/collage/strip_size.h"

#include <QWidget>

class CColorPaletteTwo;
class CSpliceJointView;
class QLineEdit;
class QPushButton;

namespace ui {

class FrameSlider;

/// The side panel's controls for the joint strip: direction, frame and output size.
class JointPanel : public QWidget
{
    Q_OBJECT

public:
    explicit JointPanel(CSpliceJointView& view);

    /// Gives the size fields the size of the strip back if one of them has been left empty.
    void onResetSize();

private:
    QLayout* makeDirectionRow();
    QLayout* makeSizeRow();
    QLineEdit* makeSizeField(const char* objectName, const QString& name, Qt::Orientation side);

    void onResetColor();
    void onImageIsNull(bool empty);
    void onDoScaled();
    void take(const StripSize::Result& result);
    QSize frames() const;

    CSpliceJointView& m_view;
    QPushButton* m_vertical;
    QPushButton* m_horizontal;
    FrameSlider* m_frameWidth;
    FrameSlider* m_corners;
    CColorPaletteTwo* m_colour;
    QLineEdit* m_widthEdit;
    QLineEdit* m_heightEdit;
    StripSize m_proportions;
    QSizeF m_stripSize{0, 0};
    QSizeF m_targetSize{0, 0};
};

} // namespace ui
