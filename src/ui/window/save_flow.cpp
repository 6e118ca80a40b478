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

SaveFlow::SaveFlow(Parts parts)
    : m_parts(parts), m_shutdownNotice(new CInformationDlg(&parts.window, tr("Shutting down, please wait ...")))
{
    m_shutdownNotice->setNoteImage(Note::Processing);
    QObject::connect(&parts.client, &IPE::CIPClient::saveOK, &parts.window, [this](Page, Page, int id, bool saved) {
        if (id != IPE::CommandId::SaveForSharing)
            saveEnded(saved);
        m_parts.canvas.setFitScale();
    });
    QObject::connect(&parts.client, &IPE::CIPClient::updateIcon, &parts.window, [this] {
        if (m_closeApproved && !m_parts.client.isLoadingIcon())
            m_parts.calls.later([this] { m_parts.window.close(); });
    });
}

bool SaveFlow::hasUnsavedWork() const
{
    const auto* collage = m_parts.host.currentAs<CollagePage>();
    return m_parts.workspace.hasPicture() && (m_parts.state.modified() || (collage && collage->hasUnsavedWork()));
}

void SaveFlow::saveTips(SaveQuestion question, Operation operation)
{
    if (!hasUnsavedWork())
        return operation();

    enum Answer { Dismissed = QDialog::Rejected, Yes, No };
    CIsSave dialog(&m_parts.window);
    dialog.setQuestion(question);
    QObject::connect(dialog.btn_Yes, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(Yes); });
    QObject::connect(dialog.btn_No, &QPushButton::clicked, &dialog, [&dialog] { dialog.done(No); });
    const int answer = dialog.exec();
    // The colour-splash and text pages ask on their own, and keep out of the folder remembered for exports.
    const bool ownQuestion = m_parts.state.page() == Page::ColourSplash || m_parts.state.page() == Page::Text;
    if (answer == Yes)
        onsaveFileAs(std::move(operation), ownQuestion ? StartIn::LastSaved : StartIn::PhotoFolder);
    else if (answer == No)
        operation();
}

QString SaveFlow::startFolder(StartIn start) const
{
    if (start == StartIn::PhotoFolder && !m_parts.state.path().isEmpty())
        return QFileInfo(m_parts.state.path()).absolutePath();
    if (settings::lastSavePath.exists())
        return settings::lastSavePath.get();
    return platform::documentsDir();
}

void SaveFlow::onsaveFileAs(Operation then, StartIn start)
{
    auto* withView = m_parts.host.currentAs<ViewPage>();
    // The list is translated whole, as one text.
    const QStringList filters = tr(platform::saveChoices(withView).join(";;").toUtf8().constData()).split(";;");

    const auto setPaused = [this](bool paused) {
        m_parts.strip.setPaused(paused);
        m_parts.host.current().setPaused(paused);
    };
    m_parts.popups.hideAll();
    setPaused(true);
    const SaveChoice choice =
        chooseSaveFile(&m_parts.window, tr("Save File"), startFolder(start) + "/untitled", filters);
    setPaused(false);
    if (choice.path.isEmpty())
        return;

    m_savePath = choice.path;
    m_waiting = std::move(then);
    m_remembersFolder = start == StartIn::PhotoFolder;
    m_parts.canvas.initMouseStyle();
    if (withView)
        return saveEnded(withView->save(m_savePath));

    const Page page = m_parts.state.page();
    m_parts.workspace.beginActivity(Activity::Saving);
    m_parts.client.save({.page = page,
                         .nextPage = page,
                         .path = m_savePath,
                         .colourSpace = settings::colorSpace.get(),
                         .quality = settings::quality.get(),
                         .sixteenBit = filters.indexOf(choice.filter) == platform::kSixteenBitChoice});
}

void SaveFlow::saveEnded(bool saved)
{
    const Operation waiting = std::exchange(m_waiting, {});
    const bool remembersFolder = std::exchange(m_remembersFolder, false);
    if (saved) {
        m_parts.state.setModified(false);
        if (remembersFolder)
            settings::lastSavePath.set(QFileInfo(m_savePath).path());
        coverImageFile();
    }
    m_parts.workspace.endActivity();
    CSingleton::getSingleton()->setInformationDlgShow(saved ? Note::Saved : Note::SaveFailed);
    if (saved && waiting)
        m_parts.calls.later(waiting);
}

void SaveFlow::coverImageFile()
{
    m_parts.strip.refreshThumbnail(m_savePath);
}

void SaveFlow::tellBusy()
{
    m_parts.calls.tell(Note::Processing, tr("Image is being processed, please wait ..."));
}

bool SaveFlow::requestClose()
{
    m_parts.popups.hideAll();
    if (m_parts.state.isBusy()) {
        m_closeApproved = false;
        m_shutdownNotice->hide();
        m_parts.strip.setPaused(false);
        tellBusy();
        return false;
    }
    if (!m_closeApproved) {
        const QScopedValueRollback asking(m_askingToClose, true);
        saveTips(SaveQuestion::Save, [this] {
            m_closeApproved = true;
            if (!m_askingToClose)
                m_parts.window.close();
        });
        if (!m_closeApproved)
            return false;
    }

    m_parts.strip.setPaused(true);
    if (m_parts.client.isLoadingIcon()) {
        m_shutdownNotice->show();
        return false;
    }
    m_closeApproved = false;
    m_shutdownNotice->hide();
    m_parts.client.stopImport();
    writeSettings();
    return true;
}

void SaveFlow::writeSettings()
{
    const QMainWindow& window = m_parts.window;
    settings::mainWindowGeometry.set(window.geometry());
    settings::layout.set(window.saveState());
    settings::mainWindowMaximized.set(window.isMaximized());
}

} // namespace ui
