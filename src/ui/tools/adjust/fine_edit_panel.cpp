/*
 * Runs the shared adjustment panel as the fine-edit page, which starts disabled, is enabled and
 * restarted when a photo opens, and returns to its defaults on a reset if something was changed.
 */
#include "ui/tools/adjust/fine_edit_panel.h"

#include "ui/kit/editor_hub.h"

using namespace ui::adjust;

CAlgorithmWidget::CAlgorithmWidget(const PanelContext& context, QWidget* parent)
    : AdjustmentPanel(IPE::E_TOOL_PAGE::FineEdit, context, parent)
{
    restart({});
    setAlgorithmWidgetEnable(false);
    keepRadiusOnOnceMoved();
}

void CAlgorithmWidget::openLDRWorkflow()
{
    setAlgorithmWidgetEnable(true);
    restart({});
    section(Group::Basic)->setOpen(true);
    showHistogram(true);
}

void CAlgorithmWidget::resetAllDeal()
{
    dropTypedText();
    // Asking also clears the flag, so a second reset with no change in between takes the other
    // branch and leaves the settings alone.
    if (takeChanges()) {
        resetTo({});
        m_hub.showWaitMsg();
    } else {
        clearHistory();
        resetCursor();
    }
}

void CAlgorithmWidget::setAlgorithmWidgetEnable(bool enable)
{
    for (Section* each : findChildren<Section*>())
        each->setEnabled(enable);
}
