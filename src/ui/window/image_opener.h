#pragma once

#include "ui/window/window_parts.h"

#include <QCoreApplication>

#include <deque>
#include <functional>

namespace ui {

/// Brings files into the film strip: opening replaces what it holds, adding and dropping append to it.
class ImageOpener
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        FilmStrip& strip;
        Popups& popups;
        Workspace& workspace;
        SaveFlow& saving;
        Navigator& navigator;
        ResultRouter& results;
    };

    ImageOpener(const Ground& ground, Parts parts) : m_ground(ground), m_parts(parts) {}
    /// Makes the writes that are still waiting.
    ~ImageOpener();

    void onOpenFile();
    void onOpenDir();
    void onAddFiles();
    void onDropUpdate(QStringList paths);
    /// As a drop on the window, but the first photo dropped into an empty strip is imported at once, unless an import
    /// is still running, which leaves the drop out.
    void onDropOnSplash(QStringList paths);

    /// Opens a folder without asking anything.
    void openDir(const QString& folder);

private:
    QStringList chooseFiles();
    /// After an open that was given up.
    void showPictureAgain();
    void rememberFiles(const QStringList& paths);
    void loadImages(const QStringList& paths);

    /// False, after a notice, when one of the files is in the strip already.
    bool append(const QStringList& paths);

    /// Writes a setting later, in order, each on a turn of the event loop of its own: every write syncs the settings
    /// file to disk, which the strip and the first photo need not wait for.
    void writeLater(std::function<void()> write);
    void writeNext();

    const Ground m_ground;
    const Parts m_parts;
    std::deque<std::function<void()>> m_writes;
    QObject m_turns; ///< what the turns are timed by, which ends them with this object
};

} // namespace ui
