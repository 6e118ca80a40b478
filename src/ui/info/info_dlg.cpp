#include "ui/info/info_dlg.h"

#include "platform/settings.h"
#include "ui/info/about_dialogs.h"
#include "ui/info/suggestion_dlg.h"
#include "ui/info/update_dlg.h"
#include "ui/info/web_links.h"
#include "ui/kit/information_dialog.h"

#include <QBoxLayout>
#include <QGuiApplication>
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
        if (entry.objectName == std::string_view("updateCheckBtn"))
            m_checkEntry = button;
    }
}

CInfoDlg::~CInfoDlg()
{
    showChecking(false);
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
    showChecking(true);
    m_check.start([](std::stop_token stop) { return services::BeginUpdateDetected(services::kProductWord, stop); },
                  [this](UpdateCheck result) { onChecked(result); });
}

void CInfoDlg::onChecked(UpdateCheck result)
{
    QWidget* window = parentWidget();
    showChecking(false);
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

void CInfoDlg::showChecking(bool checking)
{
    if (std::exchange(m_checking, checking) == checking)
        return;
    // The whole program's pointer, since the widgets under it, as the canvas, set pointers of their own; a server that
    // does not answer takes until the network's timeout to fail.
    if (checking)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    m_checkEntry->setEnabled(!checking);
    m_checkEntry->setAccessibleName(checking ? tr("Checking for updates...") : tr("Check for updates"));
    m_checkEntry->setToolTip(checking ? m_checkEntry->accessibleName() : QString());
}
