#include "ui/kit/common_button.h"

#include "ui/kit/panel_metrics.h"
#include "ui/kit/skin.h"

CCommonButton::CCommonButton(QWidget* parent) : QPushButton(parent), m_pResetBtn(new QPushButton(parent))
{
    setFixedSize(ui::kPanelTitleSize);
    m_pResetBtn->setAccessibleName(tr("Reset"));
    m_pResetBtn->setGeometry(187, 1, 28, 27);
    m_pResetBtn->setFixedSize(28, 27);
    // The hover rule comes last, so a press under the pointer keeps the hover picture; the pressed one shows only
    // when the pointer has left the held button.
    ui::followSkin(m_pResetBtn, [this] {
        // No colour of the palette shows through the picture, in whichever state.
        const QString rule("%1\n{\n\tborder:0px;\n\tbackground-color: transparent;\n\t%2: url(%3);\n}");
        const ui::Faces faces = ui::resetFaces();
        m_pResetBtn->setStyleSheet(rule.arg("QPushButton", "background-image", ui::picturePath(faces.normal)) + '\n' +
                                   rule.arg("QPushButton:pressed", "border-image", ui::picturePath(faces.pressed)) +
                                   '\n' + rule.arg("QPushButton:hover", "border-image", ui::picturePath(faces.hover)));
    });
    m_pResetBtn->show();
}

ui::Faces ui::resetFaces()
{
    return {.normal = "FastAdjustTab/reset_enabled",
            .hover = "FastAdjustTab/reset_hover",
            .pressed = "FastAdjustTab/reset_pressed"};
}
