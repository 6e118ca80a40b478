#pragma once

#include "ui/kit/question_dialogs.h"
#include "ui/window/window_parts.h"

#include <QCoreApplication>

class CInformationDlg;

namespace ui {

/// Keeps work from being lost: exporting, the save question with the operation waiting behind it, and closing.
class SaveFlow
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    using Operation = std::function<void()>;

    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        FilmStrip& strip;
        Popups& popups;
        Workspace& workspace;
    };

    SaveFlow(const Ground& ground, Parts parts);

    /// Why a save failed, in words for the user, from the reason that the save or the system gave.
    static QString failureInWords(const QString& error);

    /// Who asks whether to save.
    enum class Asker {
        Window, ///< the window's own question, whose Yes is an Export
        Page,   ///< on the colour-splash and text pages, their own question before they change the photo or the page
    };

    /// Runs an operation that gives up the document. With unsaved work it asks first, and runs it after No or after a
    /// successful save. The work stays marked as unsaved until the operation really replaces it.
    void saveTips(SaveQuestion question, Operation operation, Asker asker = Asker::Window);
    /// While an operation runs after a question: whether the work was given up (No) rather than saved.
    bool givenUp() const { return m_givenUp; }

    /// Where the save dialog starts.
    enum class StartIn {
        PhotoFolder, ///< the photo's own folder; the folder chosen is remembered
        LastSaved,   ///< the folder last remembered, else the documents, remembering nothing
    };

    /// Export. `then` runs once the file has been written.
    void onsaveFileAs(Operation then = {}, StartIn start = StartIn::PhotoFolder);

    /// Refreshes the tile of the file last saved, if it has one.
    void coverImageFile();

    /// Whether the window may close now. If it is not yet, it will be closed again when it may.
    bool requestClose();

    void tellBusy();

private:
    bool hasUnsavedWork() const;
    /// `error` is the reason that the save or the system gave for a failure.
    void saveEnded(bool saved, const QString& error = {});
    QString startFolder(StartIn start) const;
    void writeSettings();

    const Ground m_ground;
    const Parts m_parts;
    QString m_savePath;
    bool m_replacing = false; ///< the save goes over a file that exists
    bool m_givenUp = false;
    bool m_forClosing = false; ///< the save under way was asked for by closing the window
    Operation m_waiting;
    CInformationDlg* m_shutdownNotice;
    bool m_closeApproved = false;
    bool m_askingToClose = false;
};

} // namespace ui
