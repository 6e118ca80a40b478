#pragma once

#include "ui/kit/skinned_dialog.h"

/// The about panel of the info menu.
class CAboutDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent);
};

/// The plain about box: icon, name, version and notice in an ordinary window.
class CAboutApplicationDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutApplicationDlg(QWidget* parent = nullptr);
};
