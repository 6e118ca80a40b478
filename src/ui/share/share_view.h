#pragma once

#include "services/net/background_task.h"
#include "services/share/upload_thread.h"

#include <QDialog>
#include <QTimer>

class QTabWidget;

namespace ui {
class MicroblogTab;
}

/// The tabbed share window, with one page for each site, on which the three microblogs have panels of their own. It
/// logs in to the site of the current page, and has the picture saved and posted with the fields of that page's panel.
class CShareView : public QDialog
{
    Q_OBJECT

public:
    explicit CShareView(QWidget* parent = nullptr);
    ~CShareView() override;

    /// Shows the preview on every panel.
    void setPicView(const QPixmap& preview);

    /// Whether the picture is already at services::sharedPicturePath(); otherwise it is saved at each upload.
    void setSaveParam(bool written) { m_written = written; }

    /// Logs in to the site of the current tab; ends with authSuccess() or authActiveFailed().
    void load();

    /// Saves and posts the picture with the current panel's fields; ends with uploadSuccess().
    void uploadImage(const QString& token);

    /// Posts the saved picture.
    void upload();

public slots:
    /// Enables or disables every tab but that of `site`.
    void setShareTabEnabled(services::SiteIndex site, bool enabled);

    /// The picture that saveRequested() asked for has been written, or not.
    void onPictureSaved(bool success);

signals:
    void authSuccess(services::SiteIndex site);
    void authActiveFailed(services::SiteIndex site);
    void uploadSuccess(services::UploadResult result, services::SiteIndex site);

    /// Asks for the current picture at full size. Whoever writes it calls onPictureSaved().
    void saveRequested(const QString& path);

private:
    services::SiteIndex currentSite() const;
    ui::MicroblogTab* panelOf(services::SiteIndex site) const;
    void onLoginPage(const services::HttpReply& reply);
    void waitForLogin();
    void onAuthActiveQuit(services::SiteIndex site);
    void onPosted(services::UploadResult result);

    QTabWidget* m_tabs;
    QList<ui::MicroblogTab*> m_panels;
    services::SiteIndex m_loginSite{};
    services::SiteIndex m_postingSite{};
    QString m_token;
    bool m_written = false;
    bool m_uploadRequested = false;

    QTimer m_loginWait;
    services::BackgroundTask m_loginRequest;
    CUploadThread m_uploadThread;
};
