#pragma once

#include "ui/window/editor.h"

namespace ui {

/// Prepares the current picture for uploading and opens the share hub.
class ShareEntry
{
public:
    explicit ShareEntry(Editor& editor);

    void onShare();

private:
    Editor& m_editor;
    Extensions::ShareOpener m_openHub; ///< the hub is built when it is first needed
    QImage m_smallPreview;
};

/// The size at which the hub is shown a picture of the engine, before it is turned.
QSize sharePreviewSize(QSize picture);

} // namespace ui

/// Writes a picture of any format as a JPEG file of the best quality, making its folder if need be.
[[nodiscard]] bool g_saveShareImage(const QString& path, const QImage& picture);
