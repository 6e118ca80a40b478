/*
 * Keeps an ordered list of photo paths in step with the ticks on the strip's tiles, and offers the
 * same photos to the merge sources or to the collage page. Clicks on a photo arrive as toggles: a
 * photo already in is taken out, a new one is ticked and added. Starting a new merge or collage
 * first passes through the save question, and the real work waits in a lambda. The list is emptied
 * when the document closes or the page changes.
 */
#include "ui/window/selection_marks.h"

#include "ui/canvas/action_label.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/information_dialog.h"
#include "ui/kit/question_dialogs.h"
#include "ui/kit/singleton.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/film_strip.h"
#include "ui/window/formats.h"
#include "ui/window/merge_sources.h"
#include "ui/window/save_flow.h"
#include "ui/window/workspace.h"

#include <QFileInfo>

namespace ui {

SelectionMarks::SelectionMarks(const Ground& ground, Parts parts) : m_ground(ground), m_parts(parts)
{
    // m_watch is the last member and so is destroyed first: no signal can reach clear() after
    // m_paths has gone.
    QObject::connect(&m_ground.state, &DocumentState::closed, &m_watch, [this] { clear(); });
    QObject::connect(&m_ground.state, &DocumentState::pageChanged, &m_watch, [this] { clear(); });
}

// Precondition: the path has a tile in the strip, as the pointer is used without a check. The
// current page decides which of the two ticks is set.
void SelectionMarks::mark(const QString& path)
{
    ActionLabel* tile = m_parts.strip.tile(path);
    if (m_ground.state.page() == Page::Collage)
        tile->setIsSelectedForImageJoint(true);
    else
        tile->setIsSelectedForMergeHdr(true);
    // Each path is held once, so the single removeOne() in unmark() is enough to drop it.
    if (!m_paths.contains(path))
        m_paths << path;
    CSingleton::getSingleton()->setSavePath(path);
}

void SelectionMarks::unmark(const QString& path)
{
    // Both ticks are cleared because the page may have changed since the mark was set, as when
    // clear() answers pageChanged. A path whose tile has gone still leaves the list.
    if (ActionLabel* tile = m_parts.strip.tile(path)) {
        tile->setIsSelectedForMergeHdr(false);
        tile->setIsSelectedForImageJoint(false);
    }
    m_paths.removeOne(path);
}

void SelectionMarks::clear()
{
    // The exchange empties m_paths first, so the loop walks a list of its own that the removeOne()
    // in unmark() cannot alter.
    for (const QString& path : std::exchange(m_paths, {}))
        unmark(path);
}

void SelectionMarks::addImageForHDR(const QString& path)
{
    // The photo offered is the one spoken of, also when the picker refuses it or lets it go.
    m_ground.state.setPath(path);
    if (formatKind(path) == FormatKind::HighDynamicRange)
        return void(m_ground.calls.tell(Note::HdrFileNotMergeable, tr("delete all pictrue and load the HDR Image!")));
    // Any other photo offered becomes the one a save is named after, whether it joins, leaves or is refused.
    CSingleton::getSingleton()->setSavePath(path);
    if (!QFileInfo::exists(path)) {
        // A marked tile keeps its mark, which says what the picker still holds.
        m_ground.calls.tell(Note::CannotLoad, tr("Image cannot be loaded!"));
    } else if (m_paths.contains(path)) {
        // While the sources are loading, choosing a marked photo again changes neither its tick
        // nor the sources.
        if (!m_ground.sources.isLoading())
            forget(path);
    } else {
        mark(path);
        m_ground.sources.add(path);
    }
}

void SelectionMarks::forget(const QString& path)
{
    unmark(path);
    if (m_ground.state.page() == Page::HdrMerge && !m_ground.sources.isLoading())
        m_ground.sources.remove(path);
}

void SelectionMarks::onMergeToHDR(const QString& first)
{
    // `first` is captured by value because the operation may run long after this call has
    // returned. Its tile is looked up only after the workspace has been cleared.
    m_parts.saving.saveTips(first.isEmpty() ? SaveQuestion::NewHdr : SaveQuestion::Save, [this, first] {
        m_parts.workspace.clear();
        if (m_parts.strip.tile(first))
            addImageForHDR(first);
    });
}

void SelectionMarks::onClearHDR()
{
    if (m_ground.calls.tell(Note::ClearHdrList, tr("Do you want to empty selected photos?")))
        m_ground.sources.clear();
}

void SelectionMarks::toggleInCollage(const QString& path)
{
    // The page decides whether the photo joins or leaves, and the tick follows its answer; a
    // refusal leaves the tick as it was.
    switch (m_ground.host.page<CollagePage>(Page::Collage)->togglePhoto(m_parts.strip.thumbnail(path), path)) {
    case CollagePage::Offer::Added: mark(path); break;
    case CollagePage::Offer::Removed: unmark(path); break;
    case CollagePage::Offer::Refused: break;
    }
}

void SelectionMarks::setSpliceChooseLabel(QStringList paths)
{
    // A path given twice would be toggled in and straight out again, so duplicates go first.
    paths.removeDuplicates();
    paths.removeIf([this](const QString& path) { return !m_parts.strip.tile(path); });

    const CollageLayout layout = m_ground.state.collage().layout;
    int cell = 0;
    for (const QString& path : paths) {
        // Cells count from 1, hence the increment before the call: the first photo goes to cell 1,
        // the second to cell 2. Photos placed this way get no tick.
        if (layout == CollageLayout::Template)
            m_ground.host.page<CollagePage>(Page::Collage)->placePhoto(m_parts.strip.thumbnail(path), path, ++cell);
        else
            toggleInCollage(path);
    }

    // `paths` has been filtered by now, so a joint collage for which no photo was left in the
    // strip gets no zoom commands.
    m_ground.state.editCollage([zoomable = layout == CollageLayout::Joint && !paths.isEmpty()](CollageState& collage) {
        collage.canZoom = collage.canFit = collage.canShowOriginal = zoomable;
    });
    if (layout == CollageLayout::Template && m_parts.strip.model().isEmpty())
        m_ground.state.saved();
}

void SelectionMarks::onNewSplice()
{
    m_parts.saving.saveTips(SaveQuestion::Save, [this] {
        clear();
        m_ground.host.page<CollagePage>(Page::Collage)->startNew();
        m_ground.state.forgetEdits();
    });
}

} // namespace ui
