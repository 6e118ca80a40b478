#pragma once

#include "services/info/update_check.h"
#include "services/net/background_task.h"
#include "ui/kit/skinned_dialog.h"

class CAboutDlg;
class CSuggestionDlg;

/// The drop-down info menu: preferences, the maker's pages, feedback, the update check and the about panel.
class CInfoDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    /// The dialogs that the menu opens become children of `window` too.
    explicit CInfoDlg(QWidget* window);

signals:
    void settingsRequested();

private:
    void showAbout();
    void showFeedback();
    void checkForUpdates();
    void onChecked(services::UpdateCheck result);

    CAboutDlg* m_about;
    CSuggestionDlg* m_feedback;
    services::BackgroundTask m_check;
};
