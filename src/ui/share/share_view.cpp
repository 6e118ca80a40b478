/*
 * Shows one tab for each site and carries out the logins and uploads for the microblog pages in
 * them. A page calls load() or uploadImage(), and the outcome goes back as a signal that names the
 * site. An upload first asks for the picture to be saved unless that is already done, then posts
 * the file together with the fields of the page. An expired token found while posting is cleared
 * and leads to a new login.
 */
#include "ui/share/share_view.h"

#include "platform/settings.h"
#include "services/share/token_store.h"
#include "ui/kit/information_dialog.h"
#include "ui/share/microblog_tabs.h"
#include "ui/share/share_dlg.h"
#include "ui/share/site_faces.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFile>
#include <QTabWidget>

using services::SiteIndex;
using services::UploadResult;

namespace {

constexpr int kLoginWaitInterval = 200;

} // namespace

CShareView::CShareView(QWidget* parent) : QDialog(parent), m_tabs(new QTabWidget(this))
{
    setObjectName("CShareView");
    setWindowTitle(tr("Share"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    for (const services::Site& site : services::kSites) {
        ui::MicroblogTab* panel = nullptr;
        if (site.index == SiteIndex::Sina)
            panel = new CSinaMBDlg(this, this);
        else if (site.index == SiteIndex::Tencent)
            panel = new CTencentDlg(this, this);
        else if (site.index == SiteIndex::Twitter)
            panel = new CTwitter(this, this);
        if (panel)
            m_panels << panel;
        // Sites without a microblog page get an empty one, so that the tab number stays equal to
        // the SiteIndex. currentSite(), panelOf() and setShareTabEnabled() convert between the two
        // by a plain cast, which relies on kSites being in the order of the index.
        m_tabs->addTab(panel ? static_cast<QWidget*>(panel) : new QWidget,
                       QCoreApplication::translate("CShareDlg", ui::faceOf(site.index).name));
    }

    connect(&m_loginWait, &QTimer::timeout, this, &CShareView::waitForLogin);
    connect(&m_uploadThread, &CUploadThread::uploadFinished, this, &CShareView::onPosted);
}

CShareView::~CShareView()
{
    m_uploadThread.cancel();
}

void CShareView::setPicView(const QPixmap& preview)
{
    for (ui::MicroblogTab* panel : m_panels)
        panel->setPicView(preview);
}

SiteIndex CShareView::currentSite() const
{
    return SiteIndex(m_tabs->currentIndex());
}

// Null for the tabs that hold only an empty page.
ui::MicroblogTab* CShareView::panelOf(SiteIndex site) const
{
    return qobject_cast<ui::MicroblogTab*>(m_tabs->widget(int(site)));
}

void CShareView::load()
{
    if (m_loginWait.isActive())
        return;
    // Kept for the whole login, so that its result goes to the site it was started for, even if
    // the user changes tabs meanwhile.
    m_loginSite = currentSite();
    m_loginRequest.start([site = &services::siteAt(m_loginSite)](
                             std::stop_token stop) { return services::requestLoginPage(*site, stop); },
                         [this](const services::HttpReply& reply) { onLoginPage(reply); });
}

void CShareView::onLoginPage(const services::HttpReply& reply)
{
    const QUrl address(QString::fromUtf8(reply.body).trimmed());
    if (!reply.arrived() || !services::isWebAddress(address)) {
        // The order matters: the page clears its message line on the first signal, so the TLS
        // error has to follow it to stay visible.
        onAuthActiveQuit(m_loginSite);
        if (reply.error == services::HttpError::Tls)
            emit uploadSuccess(UploadResult::TlsError, m_loginSite);
        return;
    }
    // Must come before the window opens, or a flag left from an earlier login would end the wait
    // at once.
    settings::closeView.set(false);
    if (!ui::openLogin(address, m_loginSite))
        return onAuthActiveQuit(m_loginSite);
    m_loginWait.start(kLoginWaitInterval);
}

void CShareView::waitForLogin()
{
    if (!settings::closeView.get())
        return;
    m_loginWait.stop();
    const char* key = services::siteAt(m_loginSite).tokenKey;
    QString token = CShareTokenStore::readToken(key);
    if (m_loginSite != SiteIndex::Tencent)
        token.remove('"');
    if (token.isEmpty())
        return onAuthActiveQuit(m_loginSite);
    CShareTokenStore::writeToken(key, token);
    emit authSuccess(m_loginSite);
}

void CShareView::onAuthActiveQuit(SiteIndex site)
{
    emit authActiveFailed(site);
}

void CShareView::uploadImage(const QString& token)
{
    m_token = token;
    if (m_written)
        return upload();
    // The request is noted before the signal, since a directly connected receiver may save the
    // picture and report back before emit returns.
    m_uploadRequested = true;
    m_postingSite = currentSite();
    // Whatever becomes of the save, an earlier picture must not be what is published.
    QFile::remove(services::sharedPicturePath());
    emit saveRequested(services::sharedPicturePath());
}

void CShareView::onPictureSaved(bool success)
{
    // Reports of saves that this view did not ask for are ignored. The flag is cleared in the same
    // step, so one request leads to one post at most.
    if (!std::exchange(m_uploadRequested, false))
        return;
    if (!success)
        return emit uploadSuccess(UploadResult::Failed, m_postingSite);
    upload();
}

void CShareView::upload()
{
    m_postingSite = currentSite();
    const ui::MicroblogTab* panel = panelOf(m_postingSite);
    const services::Site& site = services::siteAt(m_postingSite);
    m_uploadThread.setShareParam(services::sharedPicturePath(), site.type, m_token,
                                 panel ? panel->getShareParam() : services::PostFields{});
    m_uploadThread.start();
}

void CShareView::onPosted(UploadResult result)
{
    if (!m_uploadThread.tokenExpired())
        return emit uploadSuccess(result, m_postingSite);
    // The stored token is emptied before the new login, so if that login is given up, the expired
    // one is not found in the store again. No upload result is emitted in this case; the page
    // hears of the login's outcome instead.
    CShareTokenStore::writeToken(services::siteAt(m_postingSite).tokenKey, {});
    CInformationDlg::ask(this, Note::AuthorisationExpired, tr("The token is expired!"));
    load();
}

void CShareView::setShareTabEnabled(SiteIndex site, bool enabled)
{
    // The tab of the site itself is left alone, so the page that is posting stays in reach.
    for (int page = 0; page < m_tabs->count(); ++page) {
        if (page != int(site))
            m_tabs->setTabEnabled(page, enabled);
    }
}
