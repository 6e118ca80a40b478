#pragma once

#include "ui/tools/splash/brush.h"

#include <QWidget>

class CCommonEdit;
class QVBoxLayout;
class QButtonGroup;
class QLabel;
class QPushButton;
class QSlider;

/// The colour-splash panel: chooses the brush, its size and what the canvas shows. It only sends signals. The
/// brush's softness and opacity have rows of their own, which stay hidden and hold the brush at its defaults.
class CColorSplesh : public QWidget
{
    Q_OBJECT

public:
    explicit CColorSplesh(QWidget* parent = nullptr);

    /// Back to the colour brush at its default size, and to the result view.
    void init();

    /// The diameter edit is left as it is: typing in it brushes nothing until it is done.
    void enabled() { setToolsEnabled(true); }
    void disabled() { setToolsEnabled(false); }

    /// Ends typing in the diameter edit, which then shows the size in use, and hands that size to the canvas.
    void clearSursor();

signals:
    void sigSelectPaintObject(int object);
    void signalBeforOrNext(ColorVer ver);
    void signalClearBtnClicked();
    void signalEllipseParaChange(int diameter, int softness, int opacity);

    /// Asks for a preview of the brush: a brief one for `bValueChange`, else until sigStopBrushWidget.
    void sigUpdateBrushWidget(const QPixmap& brush, bool bValueChange);
    void sigStopBrushWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* makeViewPair();
    QLayout* makeTools();
    QLayout* makeDiameterRow();
    QSlider* addHiddenRow(QVBoxLayout* column, const char* titleName, const char* valueName, const char* sliderName,
                          int maximum, QLabel*& value);
    void setToolsEnabled(bool enabled);
    void enableViews();
    void onViewChosen(int id);
    void onChangeDiameter();
    void takeTypedDiameter();
    void onChangeSoftness(int softness);
    void onChangeOpacity(int opacity);
    void sendBrush();
    void showDiameter();
    ui::Brush brush() const;

    QWidget* m_controls;
    QButtonGroup* m_views;
    QButtonGroup* m_paintObjects;
    QPushButton* m_clearButton = nullptr;
    QSlider* m_diameterSlider;
    CCommonEdit* m_diameterEdit;
    QSlider* m_softnessSlider = nullptr;
    QLabel* m_softnessValue = nullptr;
    QSlider* m_opacitySlider = nullptr;
    QLabel* m_opacityValue = nullptr;
    bool m_followingText = false;
    bool m_toolsEnabled = true;
};
