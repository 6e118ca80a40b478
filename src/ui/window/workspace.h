#pragma once

#include "ui/window/window_parts.h"

#include <QCoreApplication>
#include <QSize>

#include <optional>

namespace ui {

/// The middle of the window as a whole: which view shows, the busy state, and the resets between documents.
class Workspace
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        FilmStrip& strip;
        Popups& popups;
    };

    Workspace(const Ground& ground, Parts parts);

    /// Whether the current page has a picture to work on.
    bool hasPicture() const;

    void beginActivity(Activity activity);
    void endActivity();

    /// The no-image state. On the HDR page that is an empty source picker.
    void clear();

    /// Shows the current page's own view, or else the canvas.
    void arrangeViews();

    /// Writes the line above the canvas.
    void describeFile();

    void refresh();

    /// Answers a click on the mask over the tool panels.
    void onShowDisTip();

private:
    void holdWindowSize(bool hold);

    const Ground m_ground;
    const Parts m_parts;
    std::optional<std::pair<QSize, QSize>> m_sizeLimits; ///< the window's own, while its size is held
};

/// "a.jpg | 1200*800 | 2024-05-01 | 3.45M", with the kind of file after the name unless it is an ordinary picture.
QString fileSummary(const QString& path, QSize pictureSize);

} // namespace ui
