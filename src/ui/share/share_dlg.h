#pragma once

#include "platform/tool_page.h"
#include "services/net/background_task.h"
#include "services/share/upload_thread.h"
#include "ui/kit/skinned_dialog.h"

#include <QPointer>
#include <QTimer>

namespace ui {

class SiteShareDialog;

/// Opens a window in which the user signs in at `address`. That window stores the token, and sets settings::closeView
/// when it closes.
using LoginOpener = std::function<void(const QUrl& address, services::SiteIndex site)>;

/// The web engine is heavy, so only the executable links the login window, and names it here.
void setLoginOpener(LoginOpener opener);

/// Opens the login window of the program; false when it has none.
bool openLogin(const QUrl& address, services::SiteIndex site);

} // namespace ui

/// The share hub: the pop-up of seven site buttons. It finds the chosen site's token or logs the user in, fetches and
/// creates albums, and opens the site's dialog.
class CShareDlg : public ui::SkinnedDialog
{
    Q_OBJECT

public:
    /// The share dialogs become children of `window` too.
    explicit CShareDlg(QWidget* window);
    ~CShareDlg() override;

    /// Keeps the preview: 46 pixels high for mode -1, 71 wide for mode 1, otherwise as it is.
    void setSaveImage(const QImage& preview, int mode);
    const QImage& thumbnail() const { return m_thumbnail; }

    /// The page whose picture is shared, and whether that is already at services::sharedPicturePath().
    void setSaveParam(IPE::E_TOOL_PAGE page, bool written);

    /// Starts a login for the current site.
    void load();

    /// Forgets the current site's token, says why, and starts a login.
    void renewExpiredToken();

    void getShareAlbum(const QString& token);
    bool getAlbumUpdated() const { return m_albumsUpdated; }

    /// The outcome is newAlbumSuccess().
    void creatShareAlbums(const QString& token, const QString& name, const QString& description);

    void savePicture(IPE::E_TOOL_PAGE page) { emit saveRequested(page, services::sharedPicturePath()); }

    /// Drops whatever is still awaited and gives the main window back to the user.
    void endShare();

signals:
    /// The main window's pages and tool bars are disabled from the choice of a site to the end of the share.
    void setMainWindowShareEnabled(bool enabled);

    /// Asks for the page's picture at full size. Whoever saves it emits pictureSaved().
    void saveRequested(IPE::E_TOOL_PAGE page, const QString& path);
    void pictureSaved(bool success);

    /// Only ever with UploadResult::TlsError.
    void uploadSuccess(services::UploadResult result);
    void newAlbumSuccess(bool created, const QString& albumId);
    void authSuccess(services::SiteIndex site);
    void authActiveQuit(services::SiteIndex site);

private:
    ui::SiteShareDialog& currentDialog() const;
    void initSingleItem(services::SiteIndex site);
    void onLoginPage(const services::HttpReply& reply);
    void loadUrl(const QUrl& address);
    void tencentMBProcess();
    void onGetTokenFinished(bool success, QString token, services::SiteIndex site);
    void onAuthActiveQuit(services::SiteIndex site);
    void setShareAlbums(const services::HttpReply& reply);

    const services::Site* m_site = &services::kSites.front();
    IPE::E_TOOL_PAGE m_toolPage{};
    bool m_written = false;
    QImage m_thumbnail;
    bool m_albumsUpdated = false;

    QPointer<ui::SiteShareDialog> m_qzone;
    QPointer<ui::SiteShareDialog> m_flickr;
    QPointer<ui::SiteShareDialog> m_facebookRenRen;
    QPointer<ui::SiteShareDialog> m_other;

    QTimer m_loginWait;
    services::BackgroundTask m_loginRequest;
    services::BackgroundTask m_tokenExchange;
    services::BackgroundTask m_albumRequest;
    services::BackgroundTask m_albumCreation;
};
