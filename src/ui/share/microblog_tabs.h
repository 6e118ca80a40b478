#pragma once

#include "services/share/upload_thread.h"

#include <QDialog>

class QLabel;
class QPushButton;

class CShareView;

namespace ui {

class LimitedTextEdit;
class MessageLine;

/// A microblog's page of a CShareView: the picture, and a login button or, once logged in, the description.
class MicroblogTab : public QDialog
{
    Q_OBJECT

public:
    void setPicView(const QPixmap& picture);
    services::PostFields getShareParam() const;
    void setBtnEnable(bool enabled);

signals:
    void setOtherTabEnabled(services::SiteIndex site, bool enabled);

protected:
    /// What tells the three panels apart.
    struct Traits {
        services::SiteIndex site;
        const char* title;
        const char* progressText;
        int descriptionLimit = 120;
        bool requiresDescription = false; ///< also, takes the red off the message line before each attempt
        bool announcesSwitchOfUser = true;
        bool reportsRepeats = true;
        const char* messageAfterLogin = "";
    };

    MicroblogTab(const Traits& traits, QWidget* parent, CShareView* view);

private:
    void buildForm();
    void onLogin(bool announce);
    void onAuthSuccess(services::SiteIndex site);
    void onAuthActiveQuit(services::SiteIndex site);
    void sharePhoto();
    void onUploadFinished(services::UploadResult result, services::SiteIndex site);
    bool takeToken();

    Traits m_traits;
    CShareView* m_pShareView;
    QString m_sToken;
    QLabel* m_picture = nullptr;
    QWidget* m_sharePanel = nullptr;
    LimitedTextEdit* m_description = nullptr;
    MessageLine* m_message = nullptr;
    QPushButton* m_share = nullptr;
    QPushButton* m_switchUser = nullptr;
    QPushButton* m_login = nullptr;
};

} // namespace ui

class CSinaMBDlg : public ui::MicroblogTab
{
public:
    CSinaMBDlg(QWidget* parent, CShareView* view);
};

class CTencentDlg : public ui::MicroblogTab
{
public:
    CTencentDlg(QWidget* parent, CShareView* view);
};

class CTwitter : public ui::MicroblogTab
{
public:
    CTwitter(QWidget* parent, CShareView* view);
};
