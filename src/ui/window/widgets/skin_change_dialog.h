#pragma once

#include "ui/kit/skinned_dialog.h"

/// The pop-up that offers the two skins; the button of the one in use is disabled.
class CSkinChangeDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CSkinChangeDlg(QWidget* parent);

signals:
    void skinChosen(bool gray);

private:
    void addChoice(const char* objectName, const QString& name, int top, bool gray);
};
