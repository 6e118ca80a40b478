#pragma once

#include "ui/window/window_parts.h"

#include <QCoreApplication>

namespace ui {

/// Takes the engine's rendered pictures to the canvas and the panels, and ends the busy state that waited for them.
class ResultRouter
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        FilmStrip& strip;
        SelectionMarks& marks;
        Popups& popups;
        Workspace& workspace;
        ViewTools& view;
    };

    ResultRouter(const Ground& ground, Parts parts);

    /// Leaves the window without a picture, and says so unless the import was stopped. The tile stays current, so that
    /// its neighbours can be reached.
    void importFailed(bool stopped = false);

    /// Should the import of `path` fail before another import ends, says so and runs `restore` in place of leaving the
    /// window without a picture.
    void restoreIfUnreadable(const QString& path, std::function<void()> restore);

private:
    void onIPClientUpdateResultImg(Page page, int id, const QImage& picture);
    void imported(const QImage& picture, bool merged);
    void rendered(int id, const QImage& picture, bool region);

    const Ground m_ground;
    const Parts m_parts;
    QString m_restoredPath;
    std::function<void()> m_restore;
};

} // namespace ui
