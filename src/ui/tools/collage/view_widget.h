#pragma once

#include "ui/tools/collage/collage_canvas.h"

class CRightKeyWidget;
class CSpliceFreeView;
class CSpliceJointView;
class CSpliceView;

/// Stands in the host for a strip that the engine would render. It is never shown and never holds anything to save.
class CImageConjunction : public QWidget
{
public:
    explicit CImageConjunction(QWidget* parent) : QWidget(parent) { hide(); }

    bool getIsSave() const { return false; }
};

/// The middle of the collage page. It holds the canvases of the three layouts, and shows one of them centred.
class CSpliceViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSpliceViewWidget(IEditorHub& hub, QWidget* parent = nullptr);

    CSpliceView* templateView() const { return m_templateView; }
    CSpliceJointView* jointView() const { return m_jointView; }
    CSpliceFreeView* freeView() const { return m_freeView; }

    ui::SpliceMode mode() const { return m_mode; }
    void setMode(ui::SpliceMode mode);
    ui::CollageCanvas& current() const { return *m_canvases[int(m_mode)]; }

    /// Takes the photos out of all layouts.
    void clearData();
    void hideToolDialogs();

    bool getIsSaveJoint() const { return m_conjunction->getIsSave(); }

public slots:
    void onCopyImage();

signals:
    /// Whether the current layout holds photos.
    void photosChanged(bool hasPhotos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreCanvases();
    /// The picture of the hint that the current layout shows while it is empty, or none.
    const char* shownHint() const;

    CSpliceView* m_templateView;
    CSpliceJointView* m_jointView;
    CSpliceFreeView* m_freeView;
    CImageConjunction* m_conjunction;
    CRightKeyWidget* m_copyPopup;
    QList<ui::CollageCanvas*> m_canvases; ///< by ui::SpliceMode
    QWidget* m_hint;                      ///< over the canvases, so that they do not cut the hint off
    ui::SpliceMode m_mode = ui::SpliceMode::Template;
};
