/*
 * Runs a share from the choice of a site to its end. A click on a site button picks the site and
 * its dialog; a stored token opens that dialog at once, while a missing one starts a login. For
 * that, the address of the sign-in page is fetched in the background, the registered opener shows
 * it, and a timer polls settings::closeView until that window has closed. Albums are fetched and
 * created in background tasks that answer to the current dialog or by signal. m_site ties these
 * steps together, and endShare() is the common way out that enables the main window again.
 */
#include "ui/share/share_dlg.h"

#include "platform/settings.h"
#include "services/net/json_reply.h"
#include "services/share/token_store.h"
#include "ui/kit/information_dialog.h"
#include "ui/kit/skin.h"
#include "ui/share/preview_windows.h"
#include "ui/share/site_faces.h"
#include "ui/share/site_share_dialog.h"

#include <QBoxLayout>
#include <QPushButton>

using services::HttpReply;
using services::SiteIndex;

namespace {

constexpr int kLoginWaitInterval = 200;

ui::LoginOpener loginOpener;

} // namespace

void ui::setLoginOpener(LoginOpener opener)
{
    loginOpener = std::move(opener);
}

bool ui::openLogin(const QUrl& address, SiteIndex site)
{
    if (!loginOpener)
        return false;
    loginOpener(address, site);
    return true;
}

CShareDlg::CShareDlg(QWidget* window)
    : SkinnedDialog("Share/shareBack", window, Qt::Popup), m_qzone(new CQzoneShareDlg(window, this)),
      m_flickr(new CFlickrShareDlg(window, this)), m_facebookRenRen(new CFacebookRenRenShareDlg(window, this)),
      m_other(new COtherShareDlg(window, this))
{
    setObjectName("CShareDlg");
    setWindowTitle(tr("Form"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 15, 10, 22);
    column->setSpacing(0);
    for (const ui::SiteFace& face : ui::kSiteFaces) {
        auto* button = new QPushButton(this);
        button->setObjectName(face.button);
        button->setFocusPolicy(Qt::TabFocus);
        ui::setFaces(button, {.normal = QString("Share/") + face.logo, .hover = QString("Share/") + face.hover},
                     tr(face.name));
        // The site is copied into the handler, because the loop variable is gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, site = face.site] { initSingleItem(site); });
        column->addWidget(button, 0, Qt::AlignHCenter);
    }

    new CShareDialog(this);
    auto* widgetLogin = new CShearWebDlg(this);
    connect(widgetLogin, &CShearWebDlg::getTokenFinished, this, &CShareDlg::onGetTokenFinished);
    // Queued, so the handler runs from the event loop, after the login window has finished
    // handling its close.
    connect(widgetLogin, &CShearWebDlg::activeQuit, this, &CShareDlg::onAuthActiveQuit, Qt::QueuedConnection);
    connect(&m_loginWait, &QTimer::timeout, this, &CShareDlg::tencentMBProcess);
}

CShareDlg::~CShareDlg()
{
    // The dialogs are children of the window, which may have deleted them already. The QPointers
    // are then null, and deleting null does nothing.
    for (const auto& dialog : {m_qzone, m_flickr, m_facebookRenRen, m_other})
        delete dialog;
}

void CShareDlg::setSaveImage(const QImage& preview, int mode)
{
    // Scaling to one side keeps the proportions: a preview of 920 x 460 becomes 92 x 46 in mode
    // -1.
    m_thumbnail = mode == -1  ? preview.scaledToHeight(46, Qt::SmoothTransformation)
                  : mode == 1 ? preview.scaledToWidth(71, Qt::SmoothTransformation)
                              : preview;
}

void CShareDlg::setSaveParam(IPE::E_TOOL_PAGE page, bool written)
{
    m_toolPage = page;
    m_written = written;
}

// The dialog follows from m_site alone, so it changes with the next choice of a site. RenRen and
// Facebook share one dialog, and each type without a case of its own gets m_other.
ui::SiteShareDialog& CShareDlg::currentDialog() const
{
    switch (m_site->type) {
    case E_SERVER_TYPE::Qzone: return *m_qzone;
    case E_SERVER_TYPE::Flickr: return *m_flickr;
    case E_SERVER_TYPE::RenRen:
    case E_SERVER_TYPE::Facebook: return *m_facebookRenRen;
    default: return *m_other;
    }
}

void CShareDlg::initSingleItem(SiteIndex site)
{
    hide();
    m_site = &services::siteAt(site);
    // This return comes before the main window is disabled, so it needs no endShare().
    if (!services::isConfigured(*m_site))
        return CInformationDlg::tell(parentWidget(), tr("No sharing service is set up, so nothing was sent."));

    emit setMainWindowShareEnabled(false);
    if (site == SiteIndex::Qzone || site == SiteIndex::Flickr)
        m_albumsUpdated = false;
    currentDialog().setPage(m_site->type);
    currentDialog().setToolPage(m_toolPage, m_written);

    const QString token = CShareTokenStore::readToken(m_site->tokenKey);
    // Without a valid token the dialog stays closed for now; onGetTokenFinished() shows it once
    // the login has brought one.
    if (!services::isValidToken(token))
        return load();
    if (m_site->hasAlbums)
        getShareAlbum(token);
    currentDialog().show();
}

void CShareDlg::endShare()
{
    m_loginWait.stop();
    for (services::BackgroundTask* task : {&m_loginRequest, &m_albumRequest, &m_albumCreation})
        task->cancel();
    emit setMainWindowShareEnabled(true);
}

void CShareDlg::load()
{
    // A running wait means that a login window is already open, so a second one is not started.
    if (m_loginWait.isActive())
        return;
    if (!loginOpener) { // nothing here shows web pages
        onAuthActiveQuit(m_site->index);
        return CInformationDlg::tell(parentWidget(), tr("The sign-in window cannot be opened."));
    }
    // The task gets its own copy of the pointer, so the worker does not read m_site while another
    // site may be chosen.
    m_loginRequest.start([site = m_site](std::stop_token stop) { return services::requestLoginPage(*site, stop); },
                         [this](const HttpReply& reply) { onLoginPage(reply); });
}

void CShareDlg::renewExpiredToken()
{
    // The token stays: a login window closed without signing in goes on with it.
    CInformationDlg::ask(&currentDialog(), Note::AuthorisationExpired, tr("The token is expired!"));
    load();
}

void CShareDlg::onLoginPage(const HttpReply& reply)
{
    // The body of the reply is itself the address to open, as plain text; trimming takes off a
    // trailing line break.
    const QUrl address(QString::fromUtf8(reply.body).trimmed());
    if (reply.arrived() && services::isWebAddress(address) && loginOpener)
        return loadUrl(address);
    onAuthActiveQuit(m_site->index);
    CInformationDlg::tell(parentWidget(), reply.error == services::HttpError::Tls
                                              ? tr("No secure connection to the sharing service could be made.")
                                              : tr("The sign-in page could not be loaded. Please try again later."));
}

void CShareDlg::loadUrl(const QUrl& address)
{
    // Cleared before the window opens: a value of true left from an earlier login would end the
    // wait at the first tick.
    settings::closeView.set(false);
    settings::urlPool.set(address.toString());
    m_tokenExchange.start(
        [](std::stop_token stop) {
            return services::requestInstaToken(services::configured("Instagram", "Code"), stop);
        },
        [](const services::PostReply&) {});
    loginOpener(address, m_site->index);
    m_loginWait.start(kLoginWaitInterval);
}

// Serves the login of whichever site is current, not just Tencent's. The login window stores the
// token itself, so once it has closed, the store tells whether the user signed in.
void CShareDlg::tencentMBProcess()
{
    if (!settings::closeView.get())
        return;
    m_loginWait.stop();
    if (const QString token = CShareTokenStore::readToken(m_site->tokenKey); services::isValidToken(token))
        onGetTokenFinished(true, token, m_site->index);
    else
        onAuthActiveQuit(m_site->index);
}

void CShareDlg::onGetTokenFinished(bool success, QString token, SiteIndex site)
{
    if (!success)
        return;
    // A token may arrive as JSON text: "abc" with its quotes is stored as abc. Tencent's is stored
    // with its quotes.
    if (site != SiteIndex::Tencent)
        token.remove('"');
    CShareTokenStore::writeToken(services::siteAt(site).tokenKey, token);
    if (!services::isValidToken(token))
        return onAuthActiveQuit(site);

    if (m_site->hasAlbums)
        getShareAlbum(token);
    emit authSuccess(site);
    currentDialog().initInterface();
    currentDialog().show();
}

void CShareDlg::onAuthActiveQuit(SiteIndex site)
{
    emit authActiveQuit(site);
    endShare();
}

void CShareDlg::getShareAlbum(const QString& token)
{
    m_albumRequest.start(
        [site = m_site, token](std::stop_token stop) { return services::requestAlbums(*site, token, stop); },
        [this](const HttpReply& reply) { setShareAlbums(reply); });
}

void CShareDlg::setShareAlbums(const HttpReply& reply)
{
    // The list is replaced on failure too, before the outcome is looked at. Of the replies without
    // a TLS error, "-1" starts a new login, and one that yields no JSON object is shown as missing
    // albums; other answers pass without a message, even if they list no album.
    currentDialog().setAlbum(services::albumsOf(reply.body));
    m_albumsUpdated = true;

    const QJsonObject answer = services::objectOf(reply.body);
    if (reply.error == services::HttpError::Tls)
        emit uploadSuccess(services::UploadResult::TlsError);
    else if (answer["result"].toString() == "-1")
        renewExpiredToken();
    else if (answer.isEmpty())
        currentDialog().showAlbumsMissing();
}

void CShareDlg::creatShareAlbums(const QString& token, const QString& name, const QString& description)
{
    const auto create = [=, type = m_site->type](std::stop_token stop) {
        return services::creatAlbum(type, token, name, description, stop);
    };
    m_albumCreation.start(create, [this](const services::PostReply& reply) {
        const QJsonObject answer = services::objectOf(reply.text);
        // An answer without "result" counts as "1", so {"album_id": "7"} reports a created album
        // 7. A failed transfer may leave no answer at all and would count as "1" as well, which is
        // why `transferred` is tested too.
        const QString result = answer.contains("result") ? services::textOf(answer["result"]) : "1";
        // An expired token is told, and a new login started, before the failure.
        if (result == "-1")
            renewExpiredToken();
        emit newAlbumSuccess(reply.transferred && result == "1", services::textOf(answer["album_id"]));
    });
}
