#pragma once

#include "ui/tools/adjust/adjustment_panel.h"

namespace ui::adjust {
class ResizeForm;
}

/// The quick-edit panel: one-click enhancement above the common groups, and resizing below them.
class CFastAdjustWidget : public ui::adjust::AdjustmentPanel
{
    Q_OBJECT

public:
    explicit CFastAdjustWidget(const ui::adjust::PanelContext& context, QWidget* parent = nullptr);

    /// Starts afresh on the canvas's picture.
    void initFastAdjustWidget();

    /// Hides the crop frame and brings the histogram back.
    void setCutFrameBack();
    void displayCutBox(bool show);

    /// Whether the working picture has been resized since the panel started afresh.
    bool hasResized() const { return m_baseSize.isValid(); }

    /// The engine could not enhance this picture: no level stays checked.
    void enhancementRefused();

protected:
    void showSettings() override;
    void sendChanges(const ui::adjust::Settings& from, const ui::adjust::Settings& to,
                     const ui::adjust::Replay& replay) override;

private:
    void addEnhancement();
    void addResize();
    void setEnhancement(int level);
    void setSize(QSize size, bool locked, bool marks = true);

    ui::adjust::Section* m_enhancement = nullptr;
    QMap<int, QPushButton*> m_levelButtons;
    ui::adjust::Section* m_resize = nullptr;
    ui::adjust::ResizeForm* m_resizeForm = nullptr;
    QSize m_baseSize; ///< before the first resize
};
