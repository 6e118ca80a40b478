#include "ui/info/info_dlg.h"

#include "platform/settings.h"
#include "ui/info/about_dialogs.h"
#include "ui/info/suggestion_dlg.h"
#include "ui/info/update_dlg.h"
#include "ui/info/web_links.h"
#include "ui/kit/information_dialog.h"

#include <QBoxLayout>
#include <QPushButton>

using services::UpdateCheck;

CInfoDlg::CInfoDlg(QWidget* window)
    : SkinnedDialog("ToolBar/set/aboutMask", window, Qt::Popup), m_about(new CAboutDlg(window)),
      m_feedback(new CSuggestionDlg(window))
{
    setObjectName("CInfoDlg");
    const auto opens = [window](ui::WebLink link) { return [link, window] { ui::openLink(link, window); }; };
    const struct {
        const char* objectName;
        QString caption;
        std::function<void()> action;
    } entries[] = {
        {"settingBtn", tr("Preferences"), [this] { emit settingsRequested(); }},
        {"officalWebBtn", tr("Web site"), opens(ui::WebLink::Home)},
        {"officalMicroBlogBtn", tr("Microblog"), opens(ui::WebLink::Microblog)},
        {"helpBtn", tr("Help"), opens(ui::WebLink::Help)},
        {"suggestionBtn", tr("Feedback"), [this] { showFeedback(); }},
        {"iosBtn", tr("Phone app"), opens(ui::WebLink::Store)},
        {"updateCheckBtn", tr("Check for updates"), [this] { checkForUpdates(); }},
        {"aboutBtn", tr("About"), [this] { showAbout(); }},
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 7, 0, 7);
    column->setSpacing(0);
    for (const auto& entry : entries) {
        auto* button = new QPushButton(this);
        button->setObjectName(entry.objectName);
        button->setAccessibleName(entry.caption);
        button->setFixedSize(96, 28);
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, action = entry.action] {
            hide();
            action();
        });
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
}

void CInfoDlg::showAbout()
{
    m_about->setWindowModality(Qt::WindowModal);
    m_about->show();
}

void CInfoDlg::showFeedback()
{
    m_feedback->initInterface();
    m_feedback->setWindowModality(Qt::WindowModal);
    m_feedback->show();
}

void CInfoDlg::checkForUpdates()
{
    if (m_check.isRunning())
        return;
    parentWidget()->setCursor(Qt::BusyCursor);
    m_check.start([](std::stop_token stop) { return services::BeginUpdateDetected(services::kProductWord, stop); },
                  [this](UpdateCheck result) { onChecked(result); });
}

void CInfoDlg::onChecked(UpdateCheck result)
{
    QWidget* window = parentWidget();
    window->unsetCursor();
    const std::vector<_EXPLAIN_FILE> versions = services::getExplainList();
    if (result == UpdateCheck::NewerFound && !versions.empty()) {
        CUpdateDlg offer(window);
        offer.getListInfo(versions);
        if (offer.exec() == Accepted)
            settings::updateDlgShowAgain.set(true);
    } else if (result == UpdateCheck::UpToDate) {
        CInformationDlg::ask(window, Note::NoUpdate, tr("do not need update"));
    } else if (result == UpdateCheck::NotConfigured) {
        CInformationDlg::tell(window, tr("No update server is set up."));
    } else {
        CInformationDlg::tell(window, tr("The check for updates failed. Please try again later."));
    }
}
