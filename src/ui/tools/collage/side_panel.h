#pragma once

#include "ui/tools/collage/collage_canvas.h"

class CSpliceAdjustFreeWidget;
class CSpliceViewWidget;
class CTemplateTypeBtn;
class CTemplateTypeScrollArea;
class QPushButton;

namespace ui {
class JointPanel;
class TemplatePanel;
} // namespace ui

/// The side panel of the collage page: a title bar for each layout, and the controls of the current one below its bar.
/// It switches the canvases and has the photos carried from one layout to the next.
class CSpliceAdjustWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CSpliceAdjustWidget(CSpliceViewWidget& canvases, QWidget* parent = nullptr);

    /// Shows a layout, empty and with its default settings.
    void startLayout(ui::SpliceMode mode);

    void onResetSize();

protected:
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

signals:
    /// The layout holds no photos yet.
    void layoutStarted(ui::SpliceMode mode);
    /// The photos of the layout that was left are to be put into the new one.
    void photosWanted(const QStringList& paths);
    void templateRead(int statisticsId);

private:
    void addGroup(const char* barName, const QString& title, QWidget* controls);
    void onSwithButton1(ui::SpliceMode mode);
    void addThemeGroup();
    void hideThemeList();

    CSpliceViewWidget& m_canvases;
    ui::TemplatePanel* m_templatePanel;
    ui::JointPanel* m_jointPanel;
    CSpliceAdjustFreeWidget* m_freePanel;
    QList<QPushButton*> m_bars; ///< by ui::SpliceMode
    CTemplateTypeBtn* m_themeTag = nullptr;
    CTemplateTypeScrollArea* m_themeList = nullptr;
    int m_clickCount = 1; ///< of the bar of the current layout
};
