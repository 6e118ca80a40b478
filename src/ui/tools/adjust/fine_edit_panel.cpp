#include "ui/tools/adjust/fine_edit_panel.h"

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

void CAlgorithmWidget::setAlgorithmWidgetEnable(bool enable)
{
    for (Section* each : findChildren<Section*>())
        each->setEnabled(enable);
}
