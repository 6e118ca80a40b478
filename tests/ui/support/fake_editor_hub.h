/*
 * Plain data behind the IEditorHub interface, for code that would otherwise need the real main
 * window. Getters answer from members that a test fills in beforehand; setters overwrite a member,
 * so just the latest value can be seen. Operations without arguments append their name to one
 * shared list. Nothing here resets itself: a test clears a flag or the list before the step it
 * wants to observe.
 */
#pragma once

#include "ui/kit/editor_hub.h"

namespace fixtures {

/// Stands in for the main window: answers from its members and records what it is told.
struct FakeEditorHub : IEditorHub {
    IPE::E_TOOL_PAGE page = IPE::E_TOOL_PAGE::Browse;
    QString currentFile;
    int quality = 2;

    bool toApply = false;
    bool modified = false;
    bool canUndo = false;
    bool canRedo = false;
    bool canExport = false;
    bool switching = false;
    double zoom = 0;
    QStringList dropped;
    QStringList calls; ///< the names of the operations without arguments, in order

    IPE::E_TOOL_PAGE getToolPage() const override { return page; }
    QString getCurrentFile() const override { return currentFile; }
    int getIquality() const override { return quality; }
    void setToApply(bool value) override { toApply = value; }
    void setMainWindowModified(bool value) override { modified = value; }
    void enabledUndo(bool value) override { canUndo = value; }
    void enabledRedo(bool value) override { canRedo = value; }
    void enabledActSaveAs(bool value) override { canExport = value; }
    void setSwitchingToolBar(bool value) override { switching = value; }
    void setZoomSliderValue(double scale) override { zoom = scale; }
    // Paths of successive drops add up, in order, instead of replacing one another.
    void onDropUpdate(const QStringList& paths) override { dropped += paths; }
    // __func__ yields the bare name "showWaitMsg", the spelling that tests search for and count.
    void showWaitMsg() override { calls << __func__; }
    void hideImageInfo() override { calls << __func__; }
    void hideDialog() override { calls << __func__; }
    void resetActiveWindow() override { calls << __func__; }
    void resetAdjustMask() override { calls << __func__; }
    void setCopy() override { calls << __func__; }
    void coverImageFile() override { calls << __func__; }
};

} // namespace fixtures
