#pragma once

#include "ui/tools/adjust/adjustment_panel.h"

/// The fine-edit panel of an ordinary photo: the common groups and nothing else. It is off until a photo is opened.
class CAlgorithmWidget : public ui::adjust::AdjustmentPanel
{
    Q_OBJECT

public:
    explicit CAlgorithmWidget(const ui::adjust::PanelContext& context, QWidget* parent = nullptr);

    /// Starts afresh on a photo.
    void openLDRWorkflow();
    /// Forgets the history and any number typed but not confirmed, and ends picking; if anything was changed, the
    /// controls go back to their defaults too, with nothing sent, and the window is told to wait.
    void resetAllDeal();
    void setAlgorithmWidgetEnable(bool enable);
};
