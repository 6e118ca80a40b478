#include "ui/login/webview.h"

#include "platform/settings.h"
#include "services/net/json_reply.h"
#include "services/share/token_store.h"
#include "services/share/web_api.h"
#include "ui/kit/screen_fit.h"
#include "ui/kit/skin.h"

#include <QApplication>
#include <QLabel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <unistd.h>

#include <utility>

namespace {

constexpr QSize kWindowSize(840, 640);

/// Set for root, whose web engine starts without its sandbox; said once, when the engine starts.
bool startsWithoutSandbox = false;

int portOf(const QUrl& address)
{
    return address.port(address.scheme() == "https" ? 443 : 80);
}

/// Whether `address` has the scheme, host and port of `start`, and a path that begins with its path.
bool beginsWith(const QUrl& address, const QUrl& start)
{
    return services::isWebAddress(start) && address.scheme() == start.scheme() && address.host() == start.host() &&
           portOf(address) == portOf(start) && address.path().startsWith(start.path());
}

} // namespace

CWebview::CWebview(const QUrl& address, services::SiteIndex site)
    : m_site(services::siteAt(site)), m_profile(std::make_unique<QWebEngineProfile>()),
      m_view(std::make_unique<QWebEngineView>(m_profile.get()))
{
    if (std::exchange(startsWithoutSandbox, false))
        qInfo("Running as root: the web engine of the sign-in window starts without its sandbox");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("velmora"));
    setWindowIcon(ui::skinIcon("Other/windowIcon"));
    // Centred on the screen, and cut to it where it is the smaller, as at large scales.
    ui::centreFixedOnScreen(*this, kWindowSize);

    auto* waiting = new QLabel;
    waiting->setAlignment(Qt::AlignCenter);
    ui::setPicture(waiting, "/GrayTheme/Share/loadview", tr("Loading the sign-in page"));
    addWidget(waiting);
    addWidget(m_view.get());

    // Emitted for the main frame only.
    connect(m_view.get(), &QWebEngineView::loadFinished, this, [this](bool loaded) {
        if (!loaded)
            qInfo("The page %s did not load", qPrintable(m_view->url().toDisplayString()));
        onLoadFinished();
    });
    connect(m_view->page(), &QWebEnginePage::renderProcessTerminated, this,
            [](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                qWarning("The web engine's page process ended (%s, exit code %d)",
                         status == QWebEnginePage::CrashedTerminationStatus  ? "crashed"
                         : status == QWebEnginePage::KilledTerminationStatus ? "killed"
                                                                             : "ended abnormally",
                         exitCode);
            });
    m_view->load(address);
    qInfo("fdnfjhgfigjgi");
}

CWebview::~CWebview()
{
    m_bClose = true;
}

bool CWebview::isLoadFinish(const QUrl& address) const
{
    const QString signInPage = services::configured("SignIn", m_site.word);
    return signInPage.isEmpty() || beginsWith(address, signInPage);
}

void CWebview::onLoadFinished()
{
    if (m_bClose)
        return;
    if (beginsWith(m_view->url(), services::callbackPage(m_site))) {
        setCurrentIndex(0); // the page shows the token
        m_view->page()->toPlainText([this](const QString& page) { takeToken(page); });
    } else if (isLoadFinish(m_view->url())) {
        setCurrentWidget(m_view.get());
        m_view->setFocus();
    }
}

void CWebview::takeToken(const QString& page)
{
    // A page that is being destroyed still calls back.
    if (m_bClose)
        return;
    const QJsonObject answer = services::objectOf(page.toUtf8());
    // The keyring may wait in an event loop, which must not run inside the web engine's call.
    QMetaObject::invokeMethod(
        this,
        [this, answer] {
            hide();
            if (answer["result"].toString() == "1" && answer.contains("token"))
                CShareTokenStore::writeToken(m_site.tokenKey, services::textOf(answer["token"]));
            close();
        },
        Qt::QueuedConnection);
}

void CWebview::closeEvent(QCloseEvent* event)
{
    m_bClose = true;
    settings::closeView.set(true);
    qInfo("the view will close");
    QStackedWidget::closeEvent(event);
}

void ui::prepareWebEngine()
{
    if (geteuid() != 0)
        return;
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    startsWithoutSandbox = true;
}

void tencentView(const QUrl& address, services::SiteIndex site)
{
    auto* window = new CWebview(address, site);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    window->show();
    window->activateWindow();
}
