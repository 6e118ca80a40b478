#pragma once

#include "ui/window/tool_page.h"

namespace ui {

/// What the window is waiting for. Anything but Idle is the busy state, which only the matching result ends.
enum class Activity {
    Idle,
    Importing,
    Rendering,
    Applying,
    Saving,
    Fetching, ///< the full-size picture, for full screen or the crop dialog
};

enum class CollageLayout { Template = 0, Joint = 1, Free = 2 };

/// The state of the document and of the work on it. The bars and panels are derived from it by Editor::refresh().
struct DocumentState {
    Page page = Page::Browse;
    Activity activity = Activity::Idle;

    QString path;        ///< of the picture's source file
    bool loaded = false; ///< the engine holds this document's picture
    bool modified = false;
    bool toApply = false;             ///< the page holds edits that are not part of the working picture yet
    bool modifiedBeforeEdits = false; ///< the mark as it stood before those edits, which discarding them brings back
    bool canUndo = false;
    bool canRedo = false;

    bool switching = false; ///< the page buttons are ignored until the new page has shown its first picture
    bool comparing = false;
    bool sharing = false; ///< a sign-in is under way
    bool merging = false; ///< the source picker is at work
    bool canClearSources = false;
    int viewTurn = 0; ///< degrees by which the current page's own view has turned the picture, beyond the canvas's turn

    /// What the collage's views report.
    struct {
        CollageLayout layout = CollageLayout::Template;
        bool canStartNew = false;
        bool canZoom = false;
        bool canFit = false;
        bool canShowOriginal = false;
    } collage;

    bool isBusy() const { return activity != Activity::Idle; }
    bool isLocked() const { return isBusy() || comparing || sharing || merging; }

    void forgetHistory() { canUndo = canRedo = false; }

    void forgetEdits()
    {
        modified = toApply = false;
        forgetHistory();
    }
};

} // namespace ui
