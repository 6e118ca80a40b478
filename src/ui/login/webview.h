#pragma once

#include "services/share/sites.h"

#include <QStackedWidget>
#include <QUrl>

class QWebEngineProfile;
class QWebEngineView;

/// The window in which the user signs in to a site. It shows a waiting picture until the site's sign-in page has
/// loaded; the callback page, to which that leads, holds the token and ends the login. Each window has its own empty
/// profile, so it starts signed out and leaves nothing on disk.
class CWebview : public QStackedWidget
{
    Q_OBJECT

public:
    CWebview(const QUrl& address, services::SiteIndex site);
    ~CWebview() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool isLoadFinish(const QUrl& address) const;
    void onLoadFinished();
    void takeToken(const QString& page);

    const services::Site& m_site;
    bool m_bClose = false;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<QWebEngineView> m_view; ///< must go before its profile
};

namespace ui {

/// As root the web engine cannot start its sandbox, and would end the program, unsaved work and all; for root it
/// therefore starts without one, which the log records when the first sign-in window starts it. Call before the web
/// engine starts.
void prepareWebEngine();

} // namespace ui

/// Opens a login window, which deletes itself when it closes. It has no parent, so it takes input beside a modal
/// dialog.
void tencentView(const QUrl& address, services::SiteIndex site);
