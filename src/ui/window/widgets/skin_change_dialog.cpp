/*
 * Places two picture buttons one above the other in a pop-up and emits the choice on a click,
 * without switching the skin itself.
 */
#include "ui/window/widgets/skin_change_dialog.h"

#include "ui/kit/skin.h"
#include "ui/window/widgets/picture_button.h"

CSkinChangeDlg::CSkinChangeDlg(QWidget* parent) : SkinnedDialog("ToolBar/skinBackground", parent, Qt::Popup)
{
    setObjectName("CSkinChangeDlg");
    addChoice("grayButton", tr("Gray"), 2, true);
    addChoice("blackButton", tr("Black"), 35, false);
}

void CSkinChangeDlg::addChoice(const char* objectName, const QString& name, int top, bool gray)
{
    QPushButton* button = ui::makePictureButton(this, objectName, {130, 35});
    button->setAccessibleName(name);
    button->move(2, top);
    // While bGaryTheme is true, the gray button is disabled and the black one enabled.
    ui::followSkin(button, [button, gray] { button->setEnabled(bGaryTheme != gray); });
    connect(button, &QPushButton::clicked, this, [this, gray] {
        // Hidden first, so that receivers run with the pop-up closed.
        hide();
        emit skinChosen(gray);
    });
}
