/*
 * Shows the release notes of the newer versions and turns the user's answer into a result, a
 * stored setting and perhaps an opened web page. At start-up the static entry checks two settings,
 * fills a dialog with the list and runs it. A caller that creates the dialog itself must fill it
 * through getListInfo before showing it.
 */
#include "ui/info/update_dlg.h"

#include "platform/settings.h"
#include "ui/info/web_links.h"
#include "ui/kit/placement.h"
#include "ui/kit/skin.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using ui::place;

namespace {

// An empty path or a file that can't be opened gives an empty string, so that version still gets
// its heading in the list. The bytes are read in the local 8-bit encoding.
QString readTextFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug("Open file failure!");
        return {};
    }
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace

CUpdateDlg::CUpdateDlg(QWidget* parent)
    : SkinnedDialog("/GrayTheme/upgrade/update_back", parent),
      m_picture(place<QLabel>(this, "ImagesWidget", {13, 34, 590, 100})),
      m_notes(place<QPlainTextEdit>(this, "updateTextEdit", {43, 153, 527, 161}, tr("Release notes"))),
      m_versionLine(place<QLabel>(this, "plainTextEdit", {50, 340, 320, 23}))
{
    setObjectName("UpdateDlg");
    setWindowTitle(tr("Dialog"));
    // The picture is the area's background: it starts at its top-left corner and is cut off where the area ends.
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_notes->setReadOnly(true);
    m_notes->setContextMenuPolicy(Qt::NoContextMenu);
    m_versionLine->setTextFormat(Qt::PlainText);

    const auto addButton = [this](const char* objectName, const QRect& area, const QString& caption, auto slot) {
        auto* button = place<QPushButton>(this, objectName, area, caption);
        // Qt makes the push buttons of a dialog auto-default, and a focused one would then become
        // the default. Only the update button gets this back below.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    // Closing this way leaves m_result at None, which tells it apart from the Later button.
    addButton("pushButton", {560, 10, 27, 19}, tr("Close"), &QWidget::close);
    QPushButton* update = addButton("updateButton", {370, 340, 93, 25}, tr("Update"), &CUpdateDlg::doUpdate);
    update->setAutoDefault(true);
    update->setDefault(true);
    addButton("cancelButton", {480, 340, 93, 25}, tr("Later"), &CUpdateDlg::doNothing);

    auto* silence = place<QCheckBox>(this, "checkBox", {10, 380, 160, 17});
    silence->setText(tr("do not show again"));
    silence->hide();
    connect(silence, &QCheckBox::stateChanged, this, &CUpdateDlg::onCheckState);
}

void CUpdateDlg::offerPendingUpdate()
{
    if (!settings::needUpdate.get() || !settings::updateDlgShowAgain.get())
        return;
    if (const std::vector<_EXPLAIN_FILE> versions = services::getExplainList(); !versions.empty()) {
        CUpdateDlg dialog;
        dialog.getListInfo(versions);
        dialog.exec();
    }
}

void CUpdateDlg::getListInfo(const std::vector<_EXPLAIN_FILE>& versions)
{
    // Each version adds three entries to the two heading ones, so two versions give eight, joined
    // by line breaks.
    QStringList notes{tr("update: please press enter!"), QString(58, '-')};
    for (const _EXPLAIN_FILE& entry : versions)
        notes << tr("version") + entry.version + ':' << readTextFile(entry.notesPath) << QString(28, '-');
    m_notes->setPlainText(notes.join('\n'));

    // An empty list falls back to a blank entry, because back() on an empty vector is undefined.
    // The default picture is then shown.
    const _EXPLAIN_FILE newest = versions.empty() ? _EXPLAIN_FILE() : versions.back();
    m_picture->setPixmap(newest.picturePath.isEmpty() ? ui::skinPixmap("/GrayTheme/upgrade/default")
                                                      : QPixmap(newest.picturePath, "PNG"));
    m_versionLine->setText(tr("new version V") + newest.version + tr("update to the latest version?"));
}

void CUpdateDlg::keyPressEvent(QKeyEvent* event)
{
    // A focused button gets the key first, so Enter on Later doesn't start the update. Otherwise
    // Enter updates, wherever the focus is.
    if (pressFocusedButton(event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        doUpdate();
    else
        SkinnedDialog::keyPressEvent(event);
}

void CUpdateDlg::doUpdate()
{
    m_result = Choice::Update;
    // The dialog is closed before the link is opened, so a message about a failure stands over the
    // parent and not over this dialog.
    accept();
    settings::needUpdate.set(false);
    ui::openLink(ui::WebLink::Download, parentWidget());
}

void CUpdateDlg::doNothing()
{
    m_result = Choice::Later;
    reject();
}

void CUpdateDlg::onCheckState(int state)
{
    // The setting holds the opposite of the box: a checked box stores false, and
    // offerPendingUpdate then returns early.
    settings::updateDlgShowAgain.set(state != Qt::Checked);
}
