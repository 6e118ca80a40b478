#pragma once

#include "ui/window/tool_page.h"

#include <QObject>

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

/// What the collage's views report.
struct CollageState {
    CollageLayout layout = CollageLayout::Template;
    bool canStartNew = false;
    bool canZoom = false;
    bool canFit = false;
    bool canShowOriginal = false;

    bool operator==(const CollageState&) const = default;
};

/// What keeps the window from taking commands besides the busy state.
enum class Lock {
    Comparing = 1,
    Sharing = 2, ///< a sign-in is under way
    Merging = 4, ///< the source picker is at work
};

/// The state of the document and of the work on it. Each change that the window shows is told by a signal, once it
/// has been made and only when it changes something; the bars and panels follow those signals.
class DocumentState : public QObject
{
    Q_OBJECT

public:
    Page page() const { return m_page; }
    void setPage(Page page);

    Activity activity() const { return m_activity; }
    /// Every call is told, a repeated one too: each begins or ends a wait that the window shows.
    void setActivity(Activity activity);
    bool isBusy() const { return m_activity != Activity::Idle; }
    bool isLocked() const { return isBusy() || m_locks != 0; }
    bool isLocked(Lock lock) const { return (m_locks & int(lock)) != 0; }
    void setLocked(Lock lock, bool locked);

    /// Of the picture's source file.
    const QString& path() const { return m_path; }
    void setPath(const QString& path) { m_path = path; }

    /// The engine holds this document's picture.
    bool loaded() const { return m_loaded; }
    void setLoaded(bool loaded);

    bool modified() const { return m_modified; }
    void setModified(bool modified);

    /// The page holds edits that are not part of the working picture yet.
    bool toApply() const { return m_toApply; }
    void setToApply(bool toApply) { m_toApply = toApply; }

    /// The mark as it stood before those edits, which discarding them brings back.
    bool modifiedBeforeEdits() const { return m_modifiedBeforeEdits; }
    void setModifiedBeforeEdits(bool modified) { m_modifiedBeforeEdits = modified; }

    bool canUndo() const { return m_history.canUndo; }
    bool canRedo() const { return m_history.canRedo; }
    void setCanUndo(bool can) { setHistory(can, m_history.canRedo); }
    void setCanRedo(bool can) { setHistory(m_history.canUndo, can); }
    void setHistory(bool canUndo, bool canRedo);
    void forgetHistory() { setHistory(false, false); }

    /// The page buttons are ignored until the new page has shown its first picture.
    bool switching() const { return m_switching; }
    void setSwitching(bool switching) { m_switching = switching; }

    bool canClearSources() const { return m_canClearSources; }
    void setCanClearSources(bool can);

    /// Degrees by which the current page's own view has turned the picture, beyond the canvas's turn.
    int viewTurn() const { return m_viewTurn; }
    void setViewTurn(int degrees) { m_viewTurn = degrees; }

    const CollageState& collage() const { return m_collage; }
    void setCollage(const CollageState& collage);
    /// Changes some of the collage's values.
    template <typename Edit>
    void editCollage(Edit edit)
    {
        CollageState collage = m_collage;
        edit(collage);
        setCollage(collage);
    }

    /// Drops the marks and the history of the edits.
    void forgetEdits();

    /// Gives up the document: there is no picture, nor a file that it came from.
    void close();

signals:
    /// The document was given up; what showed it, or was chosen for it, goes with it.
    void closed();
    void pageChanged(ui::Page page);
    /// The busy state began, went on as another activity, or ended.
    void activityChanged(ui::Activity activity);
    void loadedChanged(bool loaded);
    void modifiedChanged(bool modified);
    void historyChanged();
    /// A lock was taken or let go.
    void locksChanged();
    /// What the current page offers changed: the clearing of the merge sources, or the collage's commands.
    void offersChanged();

private:
    template <typename Value, typename... Arguments>
    void change(Value& field, Value value, void (DocumentState::*signal)(Arguments...));

    Page m_page = Page::Browse;
    Activity m_activity = Activity::Idle;
    QString m_path;
    bool m_loaded = false;
    bool m_modified = false;
    bool m_toApply = false;
    bool m_modifiedBeforeEdits = false;
    struct History {
        bool canUndo = false;
        bool canRedo = false;
        bool operator==(const History&) const = default;
    } m_history;
    bool m_switching = false;
    int m_locks = 0;
    bool m_canClearSources = false;
    int m_viewTurn = 0;
    CollageState m_collage;
};

} // namespace ui
