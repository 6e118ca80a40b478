/*
 * Builds the page from which a picture is posted to one microblog, the same form for three sites
 * whose differences sit in Traits. Beside the picture, the page shows either the login button or,
 * once a token is stored, the panel with the description and the share and switch buttons. Logins
 * and uploads run in the CShareView, whose signals reach all three pages, so each handler first
 * drops those of another site. The controls are disabled when such work starts and come back with
 * the signal that reports its outcome.
 */
#include "ui/share/microblog_tabs.h"

#include "services/share/token_store.h"
#include "ui/kit/placement.h"
#include "ui/share/limited_text_edit.h"
#include "ui/share/message_line.h"
#include "ui/share/share_view.h"

#include <QPushButton>

using services::SiteIndex;

namespace ui {

MicroblogTab::MicroblogTab(const Traits& traits, QWidget* parent, CShareView* view)
    : QDialog(parent), m_traits(traits), m_pShareView(view)
{
    // The form comes first: takeToken() shows and hides its widgets, and the connections below
    // need the buttons to exist.
    buildForm();
    if (!takeToken())
        m_sharePanel->hide();

    connect(m_share, &QPushButton::clicked, this, &MicroblogTab::sharePhoto);
    connect(m_login, &QPushButton::clicked, this, [this] { onLogin(true); });
    // Tencent's page passes false here, so a switch of user starts its login without the notice
    // that the login button gives.
    connect(m_switchUser, &QPushButton::clicked, this, [this] { onLogin(m_traits.announcesSwitchOfUser); });
    connect(view, &CShareView::authSuccess, this, &MicroblogTab::onAuthSuccess);
    connect(view, &CShareView::authActiveFailed, this, &MicroblogTab::onAuthActiveQuit);
    connect(view, &CShareView::uploadSuccess, this, &MicroblogTab::onUploadFinished);
    connect(this, &MicroblogTab::setOtherTabEnabled, view, &CShareView::setShareTabEnabled);
}

void MicroblogTab::buildForm()
{
    setWindowTitle(tr(m_traits.title));
    setFixedSize(815, 491);
    m_picture = place<QLabel>(this, "imageLabel", {20, 10, 514, 461});
    m_picture->setAlignment(Qt::AlignCenter);

    m_sharePanel = place<QWidget>(this, "shareWidget", {547, 10, 230, 260});
    place<QLabel>(m_sharePanel, "label", {0, 0, 220, 22})->setText(windowTitle());
    place<QLabel>(m_sharePanel, "label_3", {0, 28, 220, 20})->setText(tr("Description"));
    m_description = place<LimitedTextEdit>(m_sharePanel, "descriptionStr", {0, 50, 220, 126}, tr("Description"));
    m_description->setLimit(m_traits.descriptionLimit);
    m_description->reset(tr("share photo"));
    m_share = place<QPushButton>(m_sharePanel, "shareBut", {0, 186, 86, 28});
    m_share->setText(tr("Share"));
    m_share->setDefault(true);
    m_switchUser = place<QPushButton>(m_sharePanel, "cancelButton", {134, 186, 86, 28});
    m_switchUser->setText(tr("Switch user"));
    m_message = place<MessageLine>(m_sharePanel, "messageLabel", {10, 222, 200, 32});
    m_message->setAlignment(Qt::AlignCenter);

    // The login button lies on the page itself, not on the share panel, and covers the same place:
    // it spans rows 214 to 267, the panel 10 to 270. So only one of the two may be visible at a
    // time, which the constructor and takeToken() see to.
    m_login = place<QPushButton>(this, "loginBtn", {552, 214, 220, 53});
    m_login->setText(tr("Log in"));
}

void MicroblogTab::setPicView(const QPixmap& picture)
{
    m_picture->setPixmap(picture);
}

services::PostFields MicroblogTab::getShareParam() const
{
    return {.description = m_description->toPlainText(),
            .albumId = "",
            .albumName = "",
            .title = "",
            .tags = "",
            .isPublic = "",
            .isFamily = "",
            .isFriend = ""};
}

void MicroblogTab::setBtnEnable(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_login, m_share, m_switchUser, m_description})
        control->setEnabled(enabled);
}

// Reads the site's stored token and, if there is one, turns the page to its logged-in state. An
// empty token changes nothing, so a page that was already logged in keeps its panel and the token
// it had.
bool MicroblogTab::takeToken()
{
    const QString token = CShareTokenStore::readToken(services::siteAt(m_traits.site).tokenKey);
    if (token.isEmpty())
        return false;
    m_sToken = token;
    m_sharePanel->show();
    m_login->hide();
    return true;
}

void MicroblogTab::onLogin(bool announce)
{
    if (m_traits.requiresDescription)
        m_message->setWarning(false);
    if (announce)
        m_message->showLoggingIn();
    setBtnEnable(false);
    m_pShareView->load();
}

void MicroblogTab::onAuthSuccess(SiteIndex site)
{
    if (site != m_traits.site)
        return;
    if (takeToken())
        setBtnEnable(true);
    else
        m_login->setEnabled(true);
    m_message->setText(m_traits.messageAfterLogin);
}

void MicroblogTab::onAuthActiveQuit(SiteIndex site)
{
    if (site != m_traits.site)
        return;
    m_message->clear();
    setBtnEnable(true);
}

void MicroblogTab::sharePhoto()
{
    if (m_traits.requiresDescription) {
        // Only an empty text is refused here; a single space passes. The upload has not started at
        // this point, so the controls were never disabled and nothing has to be undone but the
        // lock on the other tabs.
        if (m_description->toPlainText().isEmpty()) {
            m_message->showMissingDescription();
            emit setOtherTabEnabled(m_traits.site, true);
            return;
        }
        m_message->setWarning(false);
    }
    m_message->setText(tr(m_traits.progressText));
    setBtnEnable(false);
    // The other tabs are locked before the upload starts, because the view takes the site to post
    // to from its current tab, and takes it again once the picture is saved.
    emit setOtherTabEnabled(m_traits.site, false);
    m_pShareView->uploadImage(m_sToken);
}

void MicroblogTab::onUploadFinished(services::UploadResult result, SiteIndex site)
{
    if (site != m_traits.site)
        return;
    // A repeated post is shown as a plain failure where the site's traits say so: for Twitter,
    // Repeated becomes Failed, while the Sina and Tencent pages show Repeated as it is.
    const bool plainFailure = result == services::UploadResult::Repeated && !m_traits.reportsRepeats;
    m_message->showResult(plainFailure ? services::UploadResult::Failed : result);
    setBtnEnable(true);
    emit setOtherTabEnabled(site, true);
}

} // namespace ui

CSinaMBDlg::CSinaMBDlg(QWidget* parent, CShareView* view)
    : MicroblogTab({.site = SiteIndex::Sina,
                    .title = QT_TRANSLATE_NOOP("ui::MicroblogTab", "分享到新浪微博"),
                    .progressText = QT_TRANSLATE_NOOP("ui::MicroblogTab", "Uploading..."),
                    .requiresDescription = true},
                   parent, view)
{
}

CTencentDlg::CTencentDlg(QWidget* parent, CShareView* view)
    : MicroblogTab({.site = SiteIndex::Tencent,
                    .title = QT_TRANSLATE_NOOP("ui::MicroblogTab", "分享到腾讯微博"),
                    .progressText = QT_TRANSLATE_NOOP("ui::MicroblogTab", "Upload..."),
                    .announcesSwitchOfUser = false},
                   parent, view)
{
}

CTwitter::CTwitter(QWidget* parent, CShareView* view)
    : MicroblogTab({.site = SiteIndex::Twitter,
                    .title = QT_TRANSLATE_NOOP("ui::MicroblogTab", "分享到Twitter"),
                    .progressText = QT_TRANSLATE_NOOP("ui::MicroblogTab", "Upload..."),
                    .descriptionLimit = 110,
                    .reportsRepeats = false,
                    .messageAfterLogin = " "},
                   parent, view)
{
}
