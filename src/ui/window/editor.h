#pragma once

#include "ui/window/extensions.h"
#include "ui/window/merge_sources.h"
#include "ui/window/widgets/window_form.h"

#include "ui/window/window_parts.h"

#include <memory>

namespace ui {

/// The parts behind CMainWindow. Each is built from the ones above it and handed only those it works with; what the
/// parts ask of the whole, the editor answers. The parts change the document's state, and the editor follows it.
struct Editor : EditorCalls {
    Editor(CMainWindow& window, IPE::CIPClient& client, Extensions extensions);
    ~Editor();

    /// Builds the tools, which may call the window from then on, and enters the no-image state.
    void start();

    /// Takes the tools down while every widget still stands.
    void stop();

    /// Brings the bars, the panels and the title into line with the document's state. It follows each change that
    /// the state and the film strip tell, and what a tool tells the window.
    void refresh();
    void later(std::function<void()> action) override;
    bool tell(Note note, const QString& text) override;

    PageContext context();

    CMainWindow& window;
    IPE::CIPClient& client;
    const Extensions extensions;
    DocumentState state;

    const WindowForm form;
    CRenderViewWidget& canvas;
    CAdjustmentWidget& host;
    MergeSources sources;
    const Ground ground;

    const std::unique_ptr<FilmStrip> strip;
    const std::unique_ptr<Popups> popups;
    const std::unique_ptr<Workspace> workspace;
    const std::unique_ptr<ViewTools> view;
    const std::unique_ptr<SaveFlow> saving;
    const std::unique_ptr<SelectionMarks> marks;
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
