#pragma once

#include "platform/tool_page.h"

#include <QStringList>

/// What several tools need of the main window. What only one needs belongs in that tool's own signals.
class IEditorHub
{
public:
    virtual ~IEditorHub() = default;

    virtual IPE::E_TOOL_PAGE getToolPage() const = 0;

    /// The source path of the picture being edited: empty for none, several joined by ";" for a merged one.
    virtual QString getCurrentFile() const = 0;

    /// The saving quality of the preferences: 0 high, 1 middle, 2 low.
    virtual int getIquality() const = 0;

    /// Whether the page holds changes to apply or discard before it is left.
    virtual void setToApply(bool toApply) = 0;

    /// Whether there is unsaved work. True alone is a change that leaving the page keeps, as a turn.
    virtual void setMainWindowModified(bool modified) = 0;

    virtual void enabledUndo(bool enabled) = 0;
    virtual void enabledRedo(bool enabled) = 0;

    /// A page's change: the work is unsaved, and the page holds something to apply or discard.
    virtual void markEdited()
    {
        setMainWindowModified(true);
        setToApply(true);
    }

    void showHistory(bool canUndo, bool canRedo)
    {
        enabledUndo(canUndo);
        enabledRedo(canRedo);
    }

    /// Enables exporting and the bar buttons that go with it.
    virtual void enabledActSaveAs(bool enabled) = 0;

    /// Enters the busy state, which the window leaves by itself when the engine's result arrives.
    virtual void showWaitMsg() = 0;

    /// While true, the page buttons are ignored.
    virtual void setSwitchingToolBar(bool switching) = 0;

    /// Shows a zoom factor (1 is 100 %) on the slider without zooming.
    virtual void setZoomSliderValue(double scale) = 0;

    /// Hides the image-information and skin pop-ups.
    virtual void hideImageInfo() = 0;

    /// Hides the collage tool pop-ups.
    virtual void hideDialog() = 0;

    /// Activates the window and gives it the keyboard focus.
    virtual void resetActiveWindow() = 0;

    /// Fits the mask that covers the tool panels to their geometry.
    virtual void resetAdjustMask() = 0;

    /// Copies the current page's picture to the clipboard.
    virtual void setCopy() = 0;

    /// Called after a save: refreshes the film-strip tile of the file that was written, if it has one.
    virtual void coverImageFile() = 0;

    /// Adds dropped files to the film strip, or says that the window is busy.
    virtual void onDropUpdate(const QStringList& paths) = 0;
};
