#pragma once

#include "ui/window/window_parts.h"

#include <QCoreApplication>
#include <QObject>

namespace ui {

/// The ticks on film-strip tiles, which stand for the sources of an HDR merge or the photos of a joint or free collage.
class SelectionMarks
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        FilmStrip& strip;
        Workspace& workspace;
        SaveFlow& saving;
    };

    /// Drops the marks when the document is given up or the page changes.
    SelectionMarks(const Ground& ground, Parts parts);

    /// In the order in which they were marked.
    const QStringList& paths() const { return m_paths; }

    void unmark(const QString& path);
    void clear();

    /// Adds a photo to the merge sources, or takes it out again.
    void addImageForHDR(const QString& path);

    /// The tile is about to be closed.
    void forget(const QString& path);

    /// Starts a new choice of sources, with `first` if it is given. Asks about unsaved work before.
    void onMergeToHDR(const QString& first = {});
    void onClearHDR();

    /// Adds a photo to the joint or free collage, or takes it out again.
    void toggleInCollage(const QString& path);

    /// Hands those of the photos that are in the strip to the current collage layout.
    void setSpliceChooseLabel(QStringList paths);
    void onNewSplice();

private:
    void mark(const QString& path);

    const Ground m_ground;
    const Parts m_parts;
    QStringList m_paths;
    QObject m_watch; ///< what the state's signals are taken to, which ends them with this object
};

} // namespace ui
