#include "ui/kit/common_button.h"

#include "ui/kit/panel_metrics.h"
#include "ui/kit/skin.h"

CCommonButton::CCommonButton(QWidget* parent) : QPushButton(parent), m_pResetBtn(new QPushButton(parent))
{
    setFixedSize(ui::kPanelTitleSize);
    ui::setFaces(m_pResetBtn, ui::resetFaces(), tr("Reset"));
    m_pResetBtn->move(187, 1);
    m_pResetBtn->show();
}

ui::Faces ui::resetFaces()
{
    return {.normal = "FastAdjustTab/reset_enabled",
            .hover = "FastAdjustTab/reset_hover",
            .pressed = "FastAdjustTab/reset_pressed"};
}
