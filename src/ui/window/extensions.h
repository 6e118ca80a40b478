#pragma once

#include "ui/window/tool_page.h"

#include <functional>
#include <map>
#include <memory>

class CRenderViewWidget;
class IEditorHub;
class QWidget;

namespace IPE {
class CIPClient;
}

namespace ui {

class PageHost;

/// What an adapter builds its tool on; all of it outlives the adapter.
struct PageContext {
    IEditorHub& hub;
    PageHost& host;
    QWidget& window; ///< the parent of the adapters' dialogs, and the receiver of their connections
    CRenderViewWidget& canvas;
    IPE::CIPClient& client;
};

/// What the share hub is opened with.
struct ShareRequest {
    QPoint position; ///< of the hub's top-left corner, on the screen
    QImage preview;
    int orientation = 0; ///< 1 landscape, -1 portrait, 0 small enough as it is
    QString path;        ///< of the file to upload
    Page page = Page::Browse;
    bool written = false; ///< false: the hub has the engine save the page to `path` first
};

/// The tools and services that the window shows. Whatever is left out has its button disabled.
struct Extensions {
    using PageMaker = std::function<std::unique_ptr<ToolPage>(const PageContext&)>;
    using WidgetMaker = std::function<QWidget*(const PageContext&)>;
    using ShareOpener = std::function<void(const ShareRequest&)>;

    /// Colour splash must be a SplashPage, the collage a CollagePage and text a ViewPage. The HDR page hands its source
    /// picker to the canvas.
    std::map<Page, PageMaker> pages{};

    /// Runs the crop dialog, whose confirmation calls PageHost::applyCut.
    std::function<void(const PageContext&, const QImage& picture)> cropDialog{};

    /// Builds the share hub as a child of the window and answers the function that opens it.
    std::function<ShareOpener(const PageContext&)> shareHub{};

    /// The drop-down of the page bar's last button; the window places, focuses, shows and hides it.
    WidgetMaker infoMenu{};

    /// The message ticker in the bottom row.
    WidgetMaker ticker{};
};

/// Everything that this program comes with.
Extensions installedExtensions();

/// Has what the client reports counted in the usage record.
void countUsageOf(IPE::CIPClient& client);

} // namespace ui
