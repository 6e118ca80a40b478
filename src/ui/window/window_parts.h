#pragma once

// The window's parts and what they are built on, declared for the headers that pass them about.

#include "ui/window/document_state.h"

#include <functional>

class CAdjustmentWidget;
class CMainWindow;
class CRenderViewWidget;
class IEditorHub;
class QMainWindow;
class QString;
enum class Note;

namespace IPE {
class CIPClient;
}

namespace ui {

class Commands;
class FilmStrip;
class ImageOpener;
class MergeSources;
class Navigator;
class PageSwitcher;
class Popups;
class ResultRouter;
class SaveFlow;
class SelectionMarks;
class ShareEntry;
class ViewTools;
class Workspace;
struct Extensions;
struct WindowForm;

/// What any part may ask of the editor as a whole, which implements it.
class EditorCalls
{
public:
    /// Runs `action` from the event loop: for a dialog that must not open inside a signal of the engine client.
    virtual void later(std::function<void()> action) = 0;

    /// Shows a note modally; true when it was accepted.
    virtual bool tell(Note note, const QString& text) = 0;

protected:
    ~EditorCalls() = default;
};

/// What every part works on, and watches: the document's state, the engine client, the window with its widgets, among
/// them the canvas and the tool panels, the merge source picker that the HDR page embeds in the canvas, the installed
/// extensions, and what the editor as a whole answers. The window is the parent of the parts' dialogs, the receiver of
/// the engine's signals on their behalf, and the hub that the tools call too. The other parts that a part works with
/// are handed to it in its own `Parts`.
struct Ground {
    DocumentState& state;
    IPE::CIPClient& client;
    QMainWindow& window;
    IEditorHub& hub;
    const WindowForm& form;
    const Extensions& extensions;
    CRenderViewWidget& canvas;
    CAdjustmentWidget& host;
    MergeSources& sources;
    EditorCalls& calls;
};

} // namespace ui
