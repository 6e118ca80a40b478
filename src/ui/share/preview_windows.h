#pragma once

#include "services/share/sites.h"

#include <QDialog>

class QLabel;

/// A window that holds one preview picture. The hub keeps it hidden.
class CShareDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CShareDialog(QWidget* parent);
};

/// A login window without a page view: it shows the waiting picture and reads the callback page that it is handed.
/// The hub keeps it hidden.
class CShearWebDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CShearWebDlg(QWidget* parent);

    void setIndex(services::SiteIndex site) { m_iSiteIndex = site; }

    /// Notes the site; nothing is loaded.
    void loadUrl(const QString& address, services::SiteIndex site);

public slots:
    void loadStart();
    void downLoadProcess(int percent);

    /// A page without a "result" leaves the window open.
    void loadFinished(const QByteArray& page = {});

signals:
    /// The token is its JSON text, so a string keeps its quotes.
    void getTokenFinished(bool success, const QString& token, services::SiteIndex site);
    void activeQuit(services::SiteIndex site);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    services::SiteIndex m_iSiteIndex{};
    bool m_bResultClosed = false;
    QLabel* m_pLoadingLabel;
};
