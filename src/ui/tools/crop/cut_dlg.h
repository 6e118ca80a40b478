#pragma once

#include "ui/kit/skinned_dialog.h"

class CCutMinview;
class CCutView;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

/// Crops and straightens one picture, in as many cuts as the user likes. Accepted only when something has been cut.
class CCutDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CCutDlg(QWidget* parent = nullptr);

    /// The picture must be turned as the user sees it. `exportSize`: see CCutView::initCutView.
    void initCutDlg(const QImage& picture, QSize exportSize = {});

    /// Holds the result.
    const CCutView& cutView() const { return *m_pCutView; }

    /// Width / height of a ratio button; 0 for a free frame.
    static double getConstrainScale(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addToolStrip();
    void addColumn();
    QWidget* makeCropLayout();
    QWidget* makeRotateLayout();

    void onCutSizeChanged(int id);
    void onCheckGroup(bool locked);
    void onLayoutChanged(bool rotating);
    void onInitDlg();
    void setCutSize(int width, int height);
    void onSizeEdited(QLineEdit& field);
    void onAngleEdited();
    void onRotateSliderChanged(int tenths);

    CCutView* m_pCutView;
    CCutMinview* m_pMinView;
    QButtonGroup* m_pRatioGroup;
    QPushButton* m_showCut = nullptr;
    QPushButton* m_confirm = nullptr;
    QWidget* m_zoomControls = nullptr;
    QWidget* m_cropLayout = nullptr;
    QWidget* m_cropBack = nullptr;
    QWidget* m_rotateLayout = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QCheckBox* m_lock = nullptr;
    QLineEdit* m_rotateEdit = nullptr;
    QSlider* m_rotateSlider = nullptr;

    QSize m_maxSize;
    int m_ratioId = 0;
};
