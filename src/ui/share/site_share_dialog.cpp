/*
 * Takes one share from an empty form to its outcome. The constructor lays out the fields that the
 * ShareForm asks for, and the hub supplies the preview, the saved picture, the login and new
 * albums, answering by signals. Sharing moves m_stage from Idle through Saving to Posting, or
 * straight to Posting when the picture is already written, and stopWaiting() brings it back to
 * Idle. A save or post answer that arrives in another stage is dropped, so the stage has to be set
 * before the work is requested.
 */
#include "ui/share/site_share_dialog.h"

#include "services/share/share_log.h"
#include "services/share/token_store.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"
#include "ui/share/limited_text_edit.h"
#include "ui/share/message_line.h"
#include "ui/share/new_album_dialog.h"
#include "ui/share/share_dlg.h"
#include "ui/share/site_faces.h"

#include <QComboBox>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using services::UploadResult;

namespace ui {
namespace {

// The fields end at 78 + 287 = 365, the same right edge as the Share button's 293 + 72.
constexpr int kFieldLeft = 78;
constexpr int kFieldWidth = 287;
constexpr int kShortTextLimit = 40;
constexpr int kDescriptionLimit = 120;
// Eight frames of 120 ms make one turn of the waiting picture last 960 ms.
constexpr int kWaitFrames = 8;
constexpr int kWaitInterval = 120;

} // namespace

// `form` is kept by reference and must outlive the dialog. initInterface() comes last because it
// writes to the message line and the texts, which the two build methods create.
SiteShareDialog::SiteShareDialog(const ShareForm& form, QWidget* parent, CShareDlg* hub)
    : SkinnedDialog(form.background, parent), m_form(form), m_hub(hub)
{
    setObjectName(form.objectName);
    setWindowTitle(tr("分享到Flickr"));
    setWindowModality(Qt::WindowModal);
    buildFields();
    buildButtons();

    connect(&m_uploadThread, &CUploadThread::uploadFinished, this, &SiteShareDialog::onPosted);
    connect(&m_waitTimer, &QTimer::timeout, this, &SiteShareDialog::onChangeWaitIcon);
    // The hub's signals stay connected while the dialog lives, so onIPClientSaveFile() checks the
    // stage and addNewAlbumItem() the pending name before they act.
    connect(hub, &CShareDlg::authSuccess, this, &SiteShareDialog::onAuthSuccess);
    connect(hub, &CShareDlg::authActiveQuit, this, &SiteShareDialog::onAuthActiveQuit);
    connect(hub, &CShareDlg::uploadSuccess, this, &SiteShareDialog::onUploadFinished);
    connect(hub, &CShareDlg::newAlbumSuccess, this, &SiteShareDialog::addNewAlbumItem);
    connect(hub, &CShareDlg::pictureSaved, this, &SiteShareDialog::onIPClientSaveFile);
    initInterface();
}

void SiteShareDialog::buildFields()
{
    m_logo = place<QLabel>(this, "titlellabel", {m_form.logoLeft, m_form.logoRow, 147, 30});
    setPicture(place<QLabel>(this, "widget", {293, m_form.thumbnailRow, 77, 53}), "/GrayTheme/Share/frame");
    m_thumbnail = place<QLabel>(this, "imageLabel", {299, m_form.thumbnailRow + 5, 65, 40});
    m_thumbnail->setAlignment(Qt::AlignCenter);
    // The badge sits on the frame's corner, beside the picture rather than on it.
    setPicture(place<QLabel>(this, "pushButton", {365, m_form.thumbnailRow - 6, 17, 17}),
               "/GrayTheme/Share/thmnailBtn");

    // A row of 0 means that the form lacks the field. Its pointer then stays null, and the methods
    // that read it have to allow for that.
    if (m_form.albumRow) {
        m_albums = place<QComboBox>(this, "albumComboBox", {kFieldLeft, m_form.albumRow, 132, 24}, tr("Album"));
        m_controls << m_albums;
    }
    // The button is placed by the album row, and addNewAlbumItem() uses m_albums without a test,
    // so a form that creates albums needs an album list too.
    if (m_form.createsAlbums) {
        auto* newAlbum = place<QPushButton>(this, "newpushButton", {216, m_form.albumRow - 1, 68, 24}, tr("New album"));
        // Push buttons in a QDialog are auto-default, which would let Enter press one of them.
        newAlbum->setAutoDefault(false);
        connect(newAlbum, &QPushButton::clicked, this, &SiteShareDialog::addNewAbum);
        m_controls << newAlbum;
    }
    if (m_form.privacyRow) {
        m_public = place<QRadioButton>(this, "publicRadioButton", {84, m_form.privacyRow, 60, 14}, tr("Public"));
        auto* hidden = place<QRadioButton>(this, "privateRadioButton", {150, m_form.privacyRow, 60, 16}, tr("Private"));
        hidden->setChecked(true);
        m_controls << m_public << hidden;
    }
    if (m_form.shortText != ShortText::None) {
        m_shortText = place<LimitedTextEdit>(this, "labelStr", {kFieldLeft, m_form.shortTextRow, kFieldWidth, 22},
                                             m_form.shortText == ShortText::Title ? tr("Title") : tr("Tags"));
        m_shortText->setLimit(kShortTextLimit);
        m_shortText->setLineWrapMode(QTextEdit::NoWrap);
        m_shortText->document()->setDocumentMargin(3);
        m_controls << m_shortText;
    }
    m_description = place<LimitedTextEdit>(this, "descriptionStr", {kFieldLeft, m_form.descriptionRow, kFieldWidth, 66},
                                           tr("Description"));
    m_description->setLimit(kDescriptionLimit);
    m_description->setFocus();
    m_controls << m_description;
}

// Each button joins m_controls, Close included, so setBtnEnable(false) locks them together with
// the fields.
void SiteShareDialog::buildButtons()
{
    const auto addButton = [this](const char* name, const QRect& area, const QString& caption, auto slot) {
        auto* button = place<QPushButton>(this, name, area, caption);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        m_controls << button;
    };
    m_message = place<MessageLine>(this, "messageLabel", {95, m_form.buttonRow, 95, 24});
    addButton("switchUserButton", {m_form.switchUserLeft, m_form.buttonRow, 82, 26}, tr("Switch user"),
              &SiteShareDialog::onLogin);
    addButton("shareBut", {293, m_form.buttonRow, 72, 26}, tr("Share"), &SiteShareDialog::sharePhoto);
    addButton("closeShareBut", {17, 18, 24, 18}, tr("Close"), &SiteShareDialog::reject);
}

// A type that siteOf() does not know leaves the previous site in place. The closing
// initInterface() also cancels an upload that is still running.
void SiteShareDialog::setPage(E_SERVER_TYPE type)
{
    if (const services::Site* site = services::siteOf(type))
        m_site = site;
    // The hub has made the preview as small as it is to be shown; it stands centred in its frame.
    m_thumbnail->setPixmap(QPixmap::fromImage(m_hub->thumbnail()));
    const SiteFace& face = faceOf(m_site->index);
    setPicture(m_logo, QString("Share/") + face.logo, CShareDlg::tr(face.name));
    initInterface();
}

void SiteShareDialog::setToolPage(IPE::E_TOOL_PAGE page, bool preSaved)
{
    m_toolPage = page;
    m_bPreSaved = preSaved;
}

void SiteShareDialog::initInterface()
{
    stopWaiting();
    // With the name gone, a late answer to an album request is ignored by addNewAlbumItem().
    m_pendingAlbumName.clear();
    m_message->clear();
    m_message->setWarning(false);
    m_description->reset(tr("share photo"));
    if (m_shortText)
        m_shortText->reset();
    setAlbum({});
}

// The id travels as item data behind the visible name; getShareParam() and addNewAlbumItem() find
// it there.
void SiteShareDialog::setAlbum(const services::AlbumMap& albums)
{
    if (!m_albums)
        return;
    m_albums->clear();
    for (const auto& [id, name] : albums.asKeyValueRange())
        m_albums->addItem(name, id);
}

// A message already on show wins. The single space that onAuthSuccess() leaves counts as no
// message, hence trimmed().
void SiteShareDialog::showAlbumsMissing()
{
    if (m_message->text().trimmed().isEmpty())
        m_message->setText(tr("The albums could not be loaded."));
}

// Fields that the form lacks go out empty, and privacy as "0". The one short text fills either
// title or tags: with ShortText::Tags, shortTextAs(Title) gives an empty string without touching
// m_shortText, which may be null.
services::PostFields SiteShareDialog::getShareParam() const
{
    const auto shortTextAs = [this](ShortText role) {
        return m_form.shortText == role ? m_shortText->toPlainText() : QString();
    };
    return {.description = m_description->toPlainText(),
            .albumId = m_albums ? m_albums->currentData().toString() : QString(),
            .albumName = m_albums ? m_albums->currentText() : QString(),
            .title = shortTextAs(ShortText::Title),
            .tags = shortTextAs(ShortText::Tags),
            .isPublic = m_public && m_public->isChecked() ? "1" : "0",
            .isFamily = "",
            .isFriend = ""};
}

void SiteShareDialog::setBtnEnable(bool enabled)
{
    for (QWidget* control : std::as_const(m_controls))
        control->setEnabled(enabled);
}

QString SiteShareDialog::token() const
{
    return CShareTokenStore::readToken(m_site->tokenKey);
}

// The check for a missing text comes before anything is started, so a refusal leaves the stage
// Idle and the controls usable.
void SiteShareDialog::sharePhoto()
{
    if (m_site->type == E_SERVER_TYPE::Sina && m_description->toPlainText().isEmpty())
        return m_message->showMissingDescription();
    m_message->setWarning(false);
    m_message->setText(tr("Uploading..."));
    // Timer and controls are set before uploadImage(), so that an answer arriving within that call
    // can undo them through stopWaiting().
    m_waitTimer.start(kWaitInterval);
    setBtnEnable(false);
    uploadImage();
}

void SiteShareDialog::uploadImage()
{
    if (m_bPreSaved)
        return upload();
    // Whatever becomes of the save, an earlier picture must not be what is published.
    QFile::remove(services::sharedPicturePath());
    // Set before the request: onIPClientSaveFile() would ignore an answer that came while the
    // stage was still Idle.
    m_stage = Stage::Saving;
    m_hub->savePicture(m_toolPage);
}

void SiteShareDialog::onIPClientSaveFile(bool success)
{
    if (m_stage != Stage::Saving)
        return;
    if (!success)
        return onUploadFinished(UploadResult::Failed);
    if (m_form.logsSave)
        m_log.logMessage(QString("platform: %1").arg(m_site->tokenKey), "local save start" + QString(38, '.'));
    upload();
}

// The token is read from the store at this point, not when Share was pressed, so a login completed
// during the save is taken into account.
void SiteShareDialog::upload()
{
    if (!m_bPreSaved && m_form.logsPostedType)
        qDebug("post...... %d", int(m_site->type));
    else if (!m_bPreSaved)
        qDebug("post......");
    m_stage = Stage::Posting;
    m_uploadThread.setShareParam(services::sharedPicturePath(), m_site->type, token(), getShareParam());
    m_uploadThread.start();
}

// A result that comes after stopWaiting() has set the stage to Idle belongs to a cancelled upload
// and is ignored.
void SiteShareDialog::onPosted(UploadResult result)
{
    if (m_stage != Stage::Posting)
        return;
    // The token is replaced in the logged reply only if there is one, since replacing an empty
    // string would put dots between all the characters.
    if (const auto& reply = m_uploadThread.reply(); reply && !m_bPreSaved) {
        if (m_form.logsSave)
            m_log.logMessage("save", "savesucces!!!");
        // A service may quote the request in its answer.
        if (const QString secret = token(); m_form.logsReply)
            m_log.logMessage("result", secret.isEmpty() ? QString(*reply) : QString(*reply).replace(secret, "..."));
    }
    // A post that follows our own save tells of an expired token, and starts a new login, before the failed upload. A
    // picture that the window wrote is posted by the thread alone, which reports an expired token as a plain failure.
    if (m_uploadThread.tokenExpired() && !m_bPreSaved)
        m_hub->renewExpiredToken();
    onUploadFinished(result);
}

// Our own post, a failed save and the hub's uploadSuccess() all end here.
void SiteShareDialog::onUploadFinished(UploadResult result)
{
    stopWaiting();
    m_message->showResult(result);
}

// Also runs when nothing is under way, as from the constructor. The repaint wipes the waiting
// picture, which paintEvent() draws only while the timer is active.
void SiteShareDialog::stopWaiting()
{
    m_uploadThread.cancel();
    m_stage = Stage::Idle;
    m_waitTimer.stop();
    m_waitFrame = 0;
    setBtnEnable(true);
    update();
}

// The controls are locked only once a usable name is there; the hub's answer unlocks them in
// addNewAlbumItem(). The stage stays Idle throughout.
void SiteShareDialog::addNewAbum()
{
    m_message->setWarning(false);
    m_message->setText(tr("Create Album..."));
    CNewAlbumDialog question(this);
    if (question.exec() != Accepted)
        return m_message->clear();
    if (question.getAlbumName().isEmpty())
        return m_message->setText(tr("The albumname can't be empty!"));
    m_pendingAlbumName = question.getAlbumName();
    setBtnEnable(false);
    m_hub->creatShareAlbums(token(), m_pendingAlbumName, "");
}

// Taking the name out makes each request good for one answer. A known id has its entry renamed;
// otherwise the name is compared with regard to case, so "Trip" is added beside "trip".
void SiteShareDialog::addNewAlbumItem(bool created, const QString& albumId)
{
    const QString name = std::exchange(m_pendingAlbumName, {});
    if (name.isEmpty())
        return;
    setBtnEnable(true);
    if (!created || albumId.isEmpty())
        return m_message->setText(tr("Create Album failed!"));
    // A name that the list already shows gets no second entry.
    if (const int known = m_albums->findData(albumId); known >= 0)
        m_albums->setItemText(known, name);
    else if (m_albums->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_albums->addItem(name, albumId);
    m_message->setText(tr("Create Album success!"));
}

// The controls stay locked until onAuthSuccess() or onAuthActiveQuit() hears from the hub.
void SiteShareDialog::onLogin()
{
    m_message->setWarning(false);
    m_message->showLoggingIn();
    setBtnEnable(false);
    m_hub->load();
}

void SiteShareDialog::onAuthSuccess()
{
    m_message->setText(" ");
    setBtnEnable(true);
}

// Only hides the window: unlike onCancel(), it does not call the hub's endShare().
void SiteShareDialog::onAuthActiveQuit()
{
    stopWaiting();
    hide();
    m_message->setText(" ");
}

// QDialog calls this for Escape and for the title bar's close button as well, which locking the
// Close button would not stop.
void SiteShareDialog::reject()
{
    if (m_stage == Stage::Idle)
        onCancel();
}

// Unlocks the controls because a login may have left them locked while the stage was Idle. The
// base method is named outright, as a plain reject() would lead back here without end.
void SiteShareDialog::onCancel()
{
    setBtnEnable(true);
    m_hub->endShare();
    SkinnedDialog::reject();
}

void SiteShareDialog::onChangeWaitIcon()
{
    m_waitFrame = (m_waitFrame + 1) % kWaitFrames;
    update();
}

// Drawn after the base class so that it lies on top. Frames 0 to 7 use pictures 1 to 8.
void SiteShareDialog::paintEvent(QPaintEvent* event)
{
    SkinnedDialog::paintEvent(event);
    if (m_waitTimer.isActive()) {
        QPainter painter(this);
        drawPicture(painter, QPointF(65, m_form.buttonRow), QString("Share/Circle/%1").arg(m_waitFrame + 1));
    }
}

} // namespace ui
