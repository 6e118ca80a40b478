#pragma once

#include "ui/kit/question_dialogs.h"
#include "ui/window/editor.h"

#include <QCoreApplication>

class CInformationDlg;

namespace ui {

/// Keeps work from being lost: exporting, the save question with the operation waiting behind it, and closing.
class SaveFlow
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    using Operation = std::function<void()>;

    explicit SaveFlow(Editor& editor);

    /// Runs an operation that gives up the document. With unsaved work it asks first, and runs it after No or after a
    /// successful save. The work stays marked as unsaved until the operation really replaces it.
    void saveTips(SaveQuestion question, Operation operation);

    /// Export. `then` runs once the file has been written.
    void onsaveFileAs(Operation then = {});

    /// Refreshes the tile of the file last saved, if it has one.
    void coverImageFile();

    /// Whether the window may close now. If it is not yet, it will be closed again when it may.
    bool requestClose();

    void tellBusy();

private:
    bool hasUnsavedWork() const;
    void saveEnded(bool saved);
    QString startFolder() const;
    void writeSettings();

    Editor& m_editor;
    QString m_savePath;
    Operation m_waiting;
    CInformationDlg* m_shutdownNotice;
    bool m_closeApproved = false;
    bool m_askingToClose = false;
};

} // namespace ui
