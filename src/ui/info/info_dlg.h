#pragma once

#include "services/info/update_check.h"
#include "services/net/background_task.h"
#include "ui/kit/skinned_dialog.h"

class CAboutDlg;
class CSuggestionDlg;
class QPushButton;

/// The drop-down info menu: preferences, the maker's pages, feedback, the update check and the about panel.
class CInfoDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    /// The dialogs that the menu opens become children of `window` too.
    explicit CInfoDlg(QWidget* window);
    ~CInfoDlg() override;

signals:
    void settingsRequested();

private:
    void showAbout();
    void showFeedback();
    void checkForUpdates();
    void onChecked(services::UpdateCheck result);
    /// Shows over the whole program, and in the menu's entry, whether a check is running.
    void showChecking(bool checking);

    CAboutDlg* m_about;
    CSuggestionDlg* m_feedback;
    QPushButton* m_checkEntry = nullptr;
    bool m_checking = false;
    services::BackgroundTask m_check;
};
