#pragma once

#include "ui/window/document_state.h"
#include "ui/window/extensions.h"
#include "ui/window/merge_sources.h"
#include "ui/window/widgets/window_form.h"

#include <memory>

class CAdjustmentWidget;
class CMainWindow;
enum class Note;

namespace ui {

class Commands;
class FilmStrip;
class ImageOpener;
class Navigator;
class PageSwitcher;
class Popups;
class ResultRouter;
class SaveFlow;
class SelectionMarks;
class ShareEntry;
class ViewTools;
class Workspace;

/// The parts behind CMainWindow, through which they reach each other. Each is built from the ones above it.
struct Editor {
    Editor(CMainWindow& window, IPE::CIPClient& client, Extensions extensions);
    ~Editor();

    /// Builds the tools, which may call the window from then on, and enters the no-image state.
    void start();

    /// Takes the tools down while every widget still stands.
    void stop();

    /// Brings the bars, the panels and the title into line with `state`.
    void refresh();

    /// Runs `action` from the event loop: for a dialog that must not open inside a signal of the engine client.
    void later(std::function<void()> action);

    /// Shows a note modally; true when it was accepted.
    bool tell(Note note, const QString& text);

    PageContext context();

    CMainWindow& window;
    IPE::CIPClient& client;
    const Extensions extensions;
    DocumentState state;

    const WindowForm form;
    CRenderViewWidget& canvas;
    MergeSources sources{canvas};
    CAdjustmentWidget& host;

    const std::unique_ptr<FilmStrip> strip;
    const std::unique_ptr<SelectionMarks> marks;
    const std::unique_ptr<Popups> popups;
    const std::unique_ptr<Workspace> workspace;
    const std::unique_ptr<ViewTools> view;
    const std::unique_ptr<SaveFlow> saving;
    const std::unique_ptr<ShareEntry> share;
    const std::unique_ptr<ResultRouter> results;
    const std::unique_ptr<Navigator> navigator;
    const std::unique_ptr<ImageOpener> opener;
    const std::unique_ptr<PageSwitcher> switcher;
    const std::unique_ptr<Commands> commands;

private:
    bool m_running = false;
};

} // namespace ui
