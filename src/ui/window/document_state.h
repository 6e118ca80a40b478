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

    /// The work holds what no file does. It stays so until a save succeeds, or the document is given up.
    bool modified() const { return m_marks.modified; }
    /// The page holds edits that are not part of the working picture yet.
    bool toApply() const { return m_marks.toApply; }

    // Only these change the two marks, so that the marks follow the picture whatever the order of the calls.
    /// A page changed the picture by an edit that leaving the page applies or discards.
    void edited();
    /// An edit that cuts the working picture itself, which discarding takes back only where it brings back the uncut
    /// one.
    void cropped();
    /// A change that no discarding takes back, as a turn or a merge.
    void changed();
    /// The page's edits became the working picture.
    void applied();
    /// The page's edits were dropped: the mark is again what the picture without them has, unless `cropsKept`, where
    /// the pictures that crops cut stay as they are.
    void discarded(bool cropsKept = false);
    /// Nothing is left unsaved: the work is in its file, or there is none.
    void saved();
    /// As `saved`, where the save replaced a file, which may have been the one holding the picture without the page's
    /// edits: discarding them then leaves a picture that no file holds.
    void savedOverAFile();
    /// Runs what tells the pages of a change of the window's own, which is no edit, and keeps the marks as they stood.
    template <typename Action>
    void keepingMarks(Action action)
    {
        const Marks kept = m_marks;
        action();
        setMarks(kept);
    }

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
    struct Marks {
        bool modified = false;
        bool toApply = false;
        bool modifiedWithoutEdits = false; ///< the mark that discarding the page's edits leaves
        bool cropped = false;              ///< among the page's edits
    };

    template <typename Value, typename... Arguments>
    void change(Value& field, Value value, void (DocumentState::*signal)(Arguments...));
    void setMarks(const Marks& marks);

    Page m_page = Page::Browse;
    Activity m_activity = Activity::Idle;
    QString m_path;
    bool m_loaded = false;
    Marks m_marks;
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
