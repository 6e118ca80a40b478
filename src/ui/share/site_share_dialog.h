#pragma once

#include "platform/tool_page.h"
#include "services/share/share_log.h"
#include "services/share/upload_thread.h"
#include "ui/kit/skinned_dialog.h"
#include "ui/share/share_forms.h"

#include <QTimer>

class CShareDlg;
class QComboBox;
class QLabel;
class QRadioButton;

namespace ui {

class LimitedTextEdit;
class MessageLine;

/// The window in which a share is finished: it takes the fields that the site wants, has the picture written, uploads
/// it and shows the outcome.
class SiteShareDialog : public SkinnedDialog
{
    Q_OBJECT

public:
    /// Sets the dialog up for one of its sites.
    void setPage(E_SERVER_TYPE type);

    /// `preSaved` when the page's picture is already at the share path; otherwise it is saved at each upload.
    void setToolPage(IPE::E_TOOL_PAGE page, bool preSaved);

    /// Empties the texts and the album list. The choice of privacy stays.
    void initInterface();

    void setAlbum(const services::AlbumMap& albums);
    void showAlbumsMissing();
    services::PostFields getShareParam() const;

    /// Every way of closing ends here, and none works during an upload.
    void reject() override;

protected:
    SiteShareDialog(const ShareForm& form, QWidget* parent, CShareDlg* hub);

    void paintEvent(QPaintEvent* event) override;

private:
    enum class Stage { Idle, Saving, Posting };

    void buildFields();
    void buildButtons();
    void setBtnEnable(bool enabled);
    QString token() const;

    void sharePhoto();
    void uploadImage();
    void onIPClientSaveFile(bool success);
    void upload();
    void onPosted(services::UploadResult result);
    void onUploadFinished(services::UploadResult result);
    void stopWaiting();

    void addNewAbum();
    void addNewAlbumItem(bool created, const QString& albumId);

    void onLogin();
    void onAuthSuccess();
    void onAuthActiveQuit();
    void onCancel();
    void onChangeWaitIcon();

    const ShareForm& m_form;
    CShareDlg* m_hub;
    const services::Site* m_site = &services::kSites.front();
    IPE::E_TOOL_PAGE m_toolPage{};
    bool m_bPreSaved = false;
    Stage m_stage = Stage::Idle;
    QString m_pendingAlbumName;

    QLabel* m_logo = nullptr;
    QLabel* m_thumbnail = nullptr;
    QComboBox* m_albums = nullptr;
    QRadioButton* m_public = nullptr;
    LimitedTextEdit* m_shortText = nullptr;
    LimitedTextEdit* m_description = nullptr;
    MessageLine* m_message = nullptr;
    QList<QWidget*> m_controls;

    QTimer m_waitTimer;
    int m_waitFrame = 0;
    CUploadThread m_uploadThread;
    CShareLog m_log;
};

/// The dialog of one form. Each named dialog below is one of these.
template <const ShareForm& kForm>
class FormShareDialog : public SiteShareDialog
{
public:
    FormShareDialog(QWidget* parent, CShareDlg* hub) : SiteShareDialog(kForm, parent, hub) {}
};

} // namespace ui

using CQzoneShareDlg = ui::FormShareDialog<ui::kQzoneForm>;
using CFlickrShareDlg = ui::FormShareDialog<ui::kFlickrForm>;
using CFacebookRenRenShareDlg = ui::FormShareDialog<ui::kFacebookRenRenForm>;
/// For the three microblogs.
using COtherShareDlg = ui::FormShareDialog<ui::kOtherForm>;
