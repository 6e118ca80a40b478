#include "ui/window/save_flow.h"

#include "client/ip_client.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/singleton.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/film_strip.h"
#include "ui/window/main_window.h"
#include "ui/window/popups.h"
#include "ui/window/workspace.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScopedValueRollback>

namespace ui {
namespace {

constexpr int kSixteenBitFilter = 4;

} // namespace

SaveFlow::SaveFlow(Editor& editor)
    : m_editor(editor), m_shutdownNotice(new CInformationDlg(&editor.window, tr("Shutting down, please wait ...")))
{
    m_shutdownNotice->setNoteImage(Note::Processing);
    QObject::connect(&editor.client, &IPE::CIPClient::saveOK, &editor.window, [this](Page, Page, int id, bool saved) {
        if (id != IPE::CommandId::SaveForSharing)
            saveEnded(saved);
        m_editor.canvas.getPreviewAfterSave();
    });
    QObject::connect(&editor.client, &IPE::CIPClient::updateIcon, &editor.window, [this] {
        if (m_closeApproved && !m_editor.client.isLoadingIcon())
            m_editor.later([this] { m_editor.window.close(); });
    });
}

bool SaveFlow::hasUnsavedWork() const
{
    const auto* collage = m_editor.host.currentAs<CollagePage>();
    return m_editor.workspace->hasPicture() && (m_editor.state.modified || (collage && collage->hasUnsavedWork()));
}

void SaveFlow::saveTips(SaveQuestion question, Operation operation)
{
    if (!hasUnsavedWork())
        return operation();

    enum Answer { Dismissed = QDialog::Rejected, Yes, No };
    CIsSave dialog(&m_editor.window);
    dialog.setQuestion(question);
    QObject::connect(dialog.btn_Yes, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(Yes); });
    QObject::connect(dialog.btn_No, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(No); });
    const int answer = dialog.exec();
    if (answer == Yes)
        onsaveFileAs(std::move(operation));
    else if (answer == No)
        operation();
}

QString SaveFlow::startFolder() const
{
    if (!m_editor.state.path.isEmpty())
        return QFileInfo(m_editor.state.path).absolutePath();
    if (settings::lastSavePath.exists())
        return settings::lastSavePath.get();
    return platform::documentsDir();
}

void SaveFlow::onsaveFileAs(Operation then)
{
    auto* withView = m_editor.host.currentAs<ViewPage>();
    const QStringList filters =
        (withView ? tr("JPEG File (*.jpg);;Windows Bitmap File (*.bmp);;Portable Network Graphics File (*.png);;"
                       "Tagged Image File Format (*.tif)")
                  : tr("JPEG File (*.jpg);;Windows Bitmap File (*.bmp);;Portable Network Graphics File (*.png);;"
                       "Tagged Image File Format (*.tif);;Tiff File 16-bit (*.tif);;HDR File (*.hdr)"))
            .split(";;");

    const auto setPaused = [this](bool paused) {
        m_editor.strip->setPaused(paused);
        m_editor.host.current().setPaused(paused);
    };
    m_editor.popups->hideAll();
    setPaused(true);
    const SaveChoice choice = chooseSaveFile(&m_editor.window, tr("Save File"), startFolder() + "/untitled", filters);
    setPaused(false);
    if (choice.path.isEmpty())
        return;

    m_savePath = choice.path;
    m_waiting = std::move(then);
    m_editor.canvas.initMouseStyle();
    settings::lastSavePath.set(QFileInfo(m_savePath).path());
    if (withView)
        return saveEnded(withView->save(m_savePath));

    const Page page = m_editor.state.page;
    m_editor.workspace->beginActivity(Activity::Saving);
    m_editor.client.save({.page = page,
                          .nextPage = page,
                          .path = m_savePath,
                          .colourSpace = settings::colorSpace.get(),
                          .quality = settings::quality.get(),
                          .sixteenBit = filters.indexOf(choice.filter) == kSixteenBitFilter});
}

void SaveFlow::saveEnded(bool saved)
{
    const Operation waiting = std::exchange(m_waiting, {});
    if (saved) {
        m_editor.state.modified = false;
        coverImageFile();
    }
    m_editor.workspace->endActivity();
    CSingleton::getSingleton()->setInformationDlgShow(saved ? Note::Saved : Note::SaveFailed);
    if (saved && waiting)
        m_editor.later(waiting);
}

void SaveFlow::coverImageFile()
{
    m_editor.strip->refreshThumbnail(m_savePath);
}

void SaveFlow::tellBusy()
{
    m_editor.tell(Note::Processing, tr("Image is being processed, please wait ..."));
}

bool SaveFlow::requestClose()
{
    m_editor.popups->hideAll();
    if (m_editor.state.isBusy()) {
        m_closeApproved = false;
        m_shutdownNotice->hide();
        m_editor.strip->setPaused(false);
        tellBusy();
        return false;
    }
    if (!m_closeApproved) {
        const QScopedValueRollback asking(m_askingToClose, true);
        saveTips(SaveQuestion::Save, [this] {
            m_closeApproved = true;
            if (!m_askingToClose)
                m_editor.window.close();
        });
        if (!m_closeApproved)
            return false;
    }

    m_editor.strip->setPaused(true);
    if (m_editor.client.isLoadingIcon()) {
        m_shutdownNotice->show();
        return false;
    }
    m_closeApproved = false;
    m_shutdownNotice->hide();
    m_editor.client.stopImport();
    writeSettings();
    return true;
}

void SaveFlow::writeSettings()
{
    const CMainWindow& window = m_editor.window;
    settings::mainWindowGeometry.set(window.geometry());
    settings::layout.set(window.saveState());
    settings::mainWindowMaximized.set(window.isMaximized());
}

} // namespace ui
