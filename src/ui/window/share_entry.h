#pragma once

#include "ui/window/extensions.h"
#include "ui/window/window_parts.h"

#include <QImage>

namespace ui {

/// Prepares the current picture for uploading and opens the share hub.
class ShareEntry
{
public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        PageContext context; ///< of the window, the canvas and the client, for the hub
        Popups& popups;
    };

    ShareEntry(const Ground& ground, Parts parts);

    void onShare();

private:
    const Ground m_ground;
    const Parts m_parts;
    Extensions::ShareOpener m_openHub; ///< the hub is built when it is first needed
    QImage m_smallPreview;
};

/// The size at which the hub is shown a picture of the engine, before it is turned.
QSize sharePreviewSize(QSize picture);

} // namespace ui

/// Writes a picture of any format as a JPEG file of the best quality, making its folder if need be.
[[nodiscard]] bool g_saveShareImage(const QString& path, const QImage& picture);
