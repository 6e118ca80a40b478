/*
 * Asks about unsaved work, saves the picture and decides whether the window may close. saveTips()
 * takes the operation that the user wanted and runs it at once, after a successful save, or not at
 * all. onsaveFileAs() saves through the page's own view or through the engine client; both ways
 * end in saveEnded(), which clears the state kept for the save and starts the waiting operation.
 * requestClose() uses the same question, and m_closeApproved carries its answer over to a later
 * close while thumbnails are still loading.
 */
#include "ui/window/save_flow.h"

#include "client/ip_client.h"
#include "platform/paths.h"
#include "platform/picture_formats.h"
#include "platform/settings.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/singleton.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/film_strip.h"
#include "ui/window/popups.h"
#include "ui/window/workspace.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QScopedValueRollback>

namespace ui {

SaveFlow::SaveFlow(const Ground& ground, Parts parts)
    : m_ground(ground), m_parts(parts),
      m_shutdownNotice(new CInformationDlg(&ground.window, tr("Shutting down, please wait ...")))
{
    m_shutdownNotice->setNoteImage(Note::Processing);
    QObject::connect(&ground.client, &IPE::CIPClient::saveOK, &ground.window, [this](Page, Page, int id, bool saved) {
        // A save for sharing must not reach saveEnded(): it would use up the waiting operation and
        // the flags of an ordinary save. The signal also comes for a failed save, with saved
        // false.
        if (id != IPE::CommandId::SaveForSharing)
            saveEnded(saved, saved ? QString() : m_ground.client.lastError());
        m_ground.canvas.setFitScale();
    });
    QObject::connect(&ground.client, &IPE::CIPClient::updateIcon, &ground.window, [this] {
        // Runs at each thumbnail, and closes the window once an approved close has no more of them
        // to wait for.
        if (m_closeApproved && !m_ground.client.isLoadingIcon())
            m_ground.calls.later([this] { m_ground.window.close(); });
    });
}

// A collage can have unsaved work of its own while the document counts as unmodified, so both are
// asked.
bool SaveFlow::hasUnsavedWork() const
{
    const auto* collage = m_ground.host.currentAs<CollagePage>();
    return m_parts.workspace.hasPicture() && (m_ground.state.modified() || (collage && collage->hasUnsavedWork()));
}

// Yes hands the operation to the save, which runs it if the file was written; No runs it at once,
// with m_givenUp set for just that time. If the dialog is dismissed, the operation is dropped.
void SaveFlow::saveTips(SaveQuestion question, Operation operation, Asker asker)
{
    if (!hasUnsavedWork())
        return operation();

    // Dismissed is 0, the result of a rejected QDialog, so closing the dialog by Escape counts as
    // neither Yes nor No, which are 1 and 2.
    enum Answer { Dismissed = QDialog::Rejected, Yes, No };
    CIsSave dialog(&m_ground.window);
    dialog.setQuestion(question);
    QObject::connect(dialog.btn_Yes, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(Yes); });
    QObject::connect(dialog.btn_No, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(No); });
    const int answer = dialog.exec();
    // The colour-splash and text pages' own question starts where the last export went, and remembers nothing.
    const bool ownQuestion =
        asker == Asker::Page && (m_ground.state.page() == Page::ColourSplash || m_ground.state.page() == Page::Text);
    if (answer == Yes) {
        onsaveFileAs(std::move(operation), ownQuestion ? StartIn::LastSaved : StartIn::PhotoFolder);
    } else if (answer == No) {
        m_givenUp = true;
        operation();
        m_givenUp = false;
    }
}

// A document at /photos/trip/a.jpg gives /photos/trip. Without a path, or for LastSaved, it is the
// folder of the last save, and the documents folder if there has been none.
QString SaveFlow::startFolder(StartIn start) const
{
    if (start == StartIn::PhotoFolder && !m_ground.state.path().isEmpty())
        return QFileInfo(m_ground.state.path()).absolutePath();
    if (settings::lastSavePath.exists())
        return settings::lastSavePath.get();
    return platform::documentsDir();
}

void SaveFlow::onsaveFileAs(Operation then, StartIn start)
{
    auto* withView = m_ground.host.currentAs<ViewPage>();
    // The list is translated whole, as one text.
    const QStringList filters = tr(platform::saveChoices(withView).join(";;").toUtf8().constData()).split(";;");

    const auto setPaused = [this](bool paused) {
        m_parts.strip.setPaused(paused);
        m_ground.host.current().setPaused(paused);
    };
    m_parts.popups.hideAll();
    setPaused(true);
    const SaveChoice choice =
        chooseSaveFile(&m_ground.window, tr("Save File"), startFolder(start) + "/untitled", filters);
    // Stands before the test for an empty path, or a cancelled dialog would leave the strip and
    // the page paused.
    setPaused(false);
    if (choice.path.isEmpty())
        return;

    // Kept in members because the client answers later, through saveOK. Whether the file exists
    // has to be asked before the save writes it, and m_askingToClose is false again by the time
    // that answer comes.
    m_savePath = choice.path;
    m_replacing = QFileInfo::exists(m_savePath);
    m_forClosing = m_askingToClose;
    m_waiting = std::move(then);
    if (start == StartIn::PhotoFolder)
        settings::lastSavePath.set(QFileInfo(m_savePath).path());
    m_ground.canvas.initMouseStyle();
    if (withView) {
        // Only a page's own question starts where the last export went.
        QString error;
        const bool saved = start == StartIn::LastSaved ? withView->saveAnswering(m_savePath, &error)
                                                       : withView->save(m_savePath, &error);
        // A collage asks for the tile of the file again whatever came of the save, as that may have touched the file.
        if (!saved && m_ground.host.currentAs<CollagePage>())
            coverImageFile();
        // The view has already saved, so the end is handled here without the Saving activity.
        return saveEnded(saved, error);
    }

    const Page page = m_ground.state.page();
    // Keeps the window busy until saveEnded() ends the activity.
    m_parts.workspace.beginActivity(Activity::Saving);
    m_ground.client.save({.page = page,
                          .nextPage = page,
                          .path = m_savePath,
                          .colourSpace = settings::colorSpace.get(),
                          .quality = settings::quality.get(),
                          .sixteenBit = filters.indexOf(choice.filter) == platform::kSixteenBitChoice});
}

// Known system messages become a translated sentence, with or without the closing bracket. From an
// unknown one the last bracket is kept: "Cannot write a (1).tif (Input/output error)" gives
// "Input/output error". A message that does not end in a bracket is returned whole.
QString SaveFlow::failureInWords(const QString& error)
{
    // What the system says, at the end of the engine's message in brackets after the path.
    static constexpr struct {
        const char* system;
        const char* words;
    } kReasons[] = {
        {"No space left on device", QT_TR_NOOP("There is no space left on the disk.")},
        {"Disk quota exceeded", QT_TR_NOOP("There is no space left on the disk.")},
        {"File too large", QT_TR_NOOP("The file is too large for the disk.")},
        {"Permission denied", QT_TR_NOOP("There is no permission to write the file there.")},
        {"Operation not permitted", QT_TR_NOOP("There is no permission to write the file there.")},
        {"Read-only file system", QT_TR_NOOP("The disk can only be read.")},
        {"File name too long", QT_TR_NOOP("The file name is too long.")},
    };
    for (const auto& [system, words] : kReasons)
        if (error.endsWith(QLatin1String(system)) || error.endsWith(QLatin1String(system) + ')'))
            return tr(words);
    const qsizetype bracket = error.lastIndexOf(" (");
    return bracket >= 0 && error.endsWith(')') ? error.mid(bracket + 2).chopped(1) : error;
}

void SaveFlow::saveEnded(bool saved, const QString& error)
{
    // Both are cleared before the outcome is looked at, so a failed save leaves no operation
    // behind for the next one to run.
    const Operation waiting = std::exchange(m_waiting, {});
    const bool replaced = std::exchange(m_replacing, false);
    if (saved) {
        if (replaced)
            m_ground.state.savedOverAFile();
        else
            m_ground.state.saved();
        coverImageFile();
    }
    m_parts.workspace.endActivity();
    // A window that closes needs no word of its save; one that stays open says why.
    if (!std::exchange(m_forClosing, false) || !saved)
        CSingleton::getSingleton()->setInformationDlgShow(saved ? Note::Saved : Note::SaveFailed,
                                                          saved ? QString() : failureInWords(error));
    // Comes after the activity has ended, as an operation such as closing would be refused while
    // the window is busy.
    if (saved && waiting)
        m_ground.calls.later(waiting);
}

void SaveFlow::coverImageFile()
{
    m_parts.strip.refreshThumbnail(m_savePath);
}

void SaveFlow::tellBusy()
{
    m_ground.calls.tell(Note::Processing, tr("Image is being processed, please wait ..."));
}

// Returns true if the window may close now. False can also mean that the close is put off, until
// the thumbnails are loaded or a save has finished.
bool SaveFlow::requestClose()
{
    m_parts.popups.hideAll();
    // An import gives way to a close, which stops it; anything else that keeps the window busy refuses the close.
    const bool importing = m_ground.state.activity() == Activity::Importing;
    if (m_ground.state.isBusy() && !importing) {
        m_closeApproved = false;
        m_shutdownNotice->hide();
        m_parts.strip.setPaused(false);
        tellBusy();
        return false;
    }
    if (!m_closeApproved) {
        // Tells the two ways of approval apart. If nothing is unsaved or the answer is No, the
        // operation runs inside saveTips(), and this call simply goes on. After Yes it runs later,
        // when the flag is back to false, and has to close the window itself.
        const QScopedValueRollback asking(m_askingToClose, true);
        saveTips(SaveQuestion::Save, [this] {
            m_closeApproved = true;
            if (!m_askingToClose)
                m_ground.window.close();
        });
        if (!m_closeApproved)
            return false;
    }

    m_parts.strip.setPaused(true);
    // The approval stays set here, so that the updateIcon handler can close the window and the
    // question is not asked again.
    if (m_ground.client.isLoadingIcon()) {
        m_shutdownNotice->show();
        return false;
    }
    // The window stays, and the next close closes it; the work done until then is asked about as ever.
    if (importing || m_ground.client.isImportWorking()) {
        m_closeApproved = false;
        m_ground.client.stopImport();
        m_parts.strip.setPaused(false);
        return false;
    }
    // Reset for a window that is opened again, which then has to be asked anew.
    m_closeApproved = false;
    m_shutdownNotice->hide();
    writeSettings();
    return true;
}

void SaveFlow::writeSettings()
{
    const QMainWindow& window = m_ground.window;
    settings::mainWindowGeometry.set(window.geometry());
    settings::layout.set(window.saveState());
    settings::mainWindowMaximized.set(window.isMaximized());
}

} // namespace ui
