/*
 * Decides which photo of the film strip is opened next, and when. Clicks, steps and closed tiles
 * arrive here, are checked against the page and the busy state, and go through the save question
 * where the current picture would be given up; changImage() then resets the canvas and sends the
 * import to the client. The merge and collage pages pass clicks to the selection marks instead. In
 * the template collage a separate choice, m_forCells, moves along the strip without importing
 * anything.
 */
#include "ui/window/navigator.h"

#include "client/ip_client.h"
#include "ui/canvas/action_label.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/film_strip.h"
#include "ui/window/import_request.h"
#include "ui/window/merge_sources.h"
#include "ui/window/result_router.h"
#include "ui/window/save_flow.h"
#include "ui/window/selection_marks.h"
#include "ui/window/view_tools.h"
#include "ui/window/workspace.h"

#include <QFileInfo>

namespace ui {
namespace {

/// On these pages tiles are ticked, and none is current.
bool picksSeveral(Page page)
{
    return page == Page::HdrMerge || page == Page::Collage;
}

} // namespace

Navigator::Navigator(const Ground& ground, Parts parts) : m_ground(ground), m_parts(std::move(parts))
{
    const FilmStrip* strip = &m_parts.strip;
    // The strip is also the context object, so these connections end with it. The lambdas hold
    // this, so the navigator has to exist for as long as the strip can signal.
    QObject::connect(strip, &FilmStrip::tileClicked, strip, [this](const QString& path) { onChangeImage(path); });
    QObject::connect(strip, &FilmStrip::closeRequested, strip, [this](const QString& path) { oncloseThumnail(path); });
    QObject::connect(strip, &FilmStrip::thumbnailArrived, strip, [this](const QString& path) { onThumbnail(path); });
    // Away from the template collage its choice is forgotten, and the strip shows the current photo again.
    const auto leaveCells = [this] {
        // fillsCells() is tested first, so the choice survives changes within the template
        // collage. The exchange empties it, so a second signal after leaving does not redraw the
        // strip again.
        if (!fillsCells() && !std::exchange(m_forCells, {}).isEmpty())
            m_parts.strip.showChosen(m_parts.strip.model().current());
    };
    QObject::connect(&m_ground.state, &DocumentState::pageChanged, strip, leaveCells);
    QObject::connect(&m_ground.state, &DocumentState::offersChanged, strip, leaveCells);
}

// Asks nothing about unsaved work: callers do that first, or call it where no picture is open.
void Navigator::changImage(const QString& path)
{
    DocumentState& state = m_ground.state;
    // Any explicit choice cancels the pending automatic import, or a late first thumbnail could
    // still claim it.
    m_importFirst = false;
    m_lastChosen = path;
    state.setPath(path);
    state.setLoaded(false);
    // The path and the current tile are set before the file is looked for, so a missing photo
    // still becomes current and stepping goes on from it.
    m_parts.strip.setCurrent(path);
    if (!QFileInfo::exists(path))
        return m_parts.results.importFailed();

    m_ground.canvas.initMouseStyle();
    m_ground.canvas.clearRegionWait();
    m_ground.canvas.initCutParam();
    m_ground.canvas.setRotation(0);
    m_ground.host.forEachPage([&path](ToolPage& page) { page.pictureChosen(path); });
    showPlaceholder(path);
    state.forgetEdits();
    m_parts.workspace.beginActivity(Activity::Importing);

    IPE::ImportRequest request = importAtPrecision(state.page(), path);
    // The RAW page alone imports without the embedded preview.
    request.useRawPreview = state.page() != Page::Raw;
    if (state.page() == Page::ColourSplash)
        request.commandId = IPE::CommandId::ImportForSplash;
    m_ground.client.import(request);
}

void Navigator::showPlaceholder(const QString& path)
{
    ActionLabel* tile = m_parts.strip.tile(path);
    if (auto* withView = m_ground.host.currentAs<ViewPage>()) {
        const QImage thumbnail = tile->getIconimg();
        const QSize source(tile->property("src_width").toInt(), tile->property("src_height").toInt());
        // The text page shows a photo of fewer than a thousand pixels a side at its own size.
        constexpr int kLargestScaled = 999;
        // With a thumbnail at hand, a source of 800 x 600 is scaled up to that size, while one of
        // 1000 x 700 fails the width test and keeps the thumbnail's size.
        const bool scaled = m_ground.state.page() == Page::Text && !thumbnail.isNull() && !source.isEmpty() &&
                            source.width() <= kLargestScaled && source.height() <= kLargestScaled;
        return withView->showLoading(scaled ? thumbnail.scaled(source, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                            : thumbnail);
    }
    m_ground.canvas.setNullImg(false);
    m_ground.canvas.setCurrentBackgroundImg(tile, tile->getIconimg());
}

void Navigator::importFirstWhenReady()
{
    // Only arms the flag; the import itself waits for onThumbnail() to report the strip's first
    // photo. An empty strip disarms it.
    m_importFirst = !m_parts.strip.model().isEmpty();
    if (m_importFirst && !m_parts.workspace.hasPicture())
        m_ground.canvas.setNullImg(false);
}

void Navigator::onThumbnail(const QString& path)
{
    const StripModel& model = m_parts.strip.model();
    // The index is tested before the exchange, so thumbnails of other tiles leave the flag armed.
    // The first tile's thumbnail uses it up even when the next test then refuses the import.
    if (model.indexOf(path) != 0 || !std::exchange(m_importFirst, false))
        return;
    if (!picksSeveral(m_ground.state.page()) && !m_parts.workspace.hasPicture() && !m_ground.state.isLocked())
        changImage(path);
}

bool Navigator::mayChange() const
{
    // Browsing need not wait for one photo before going on to the next.
    const DocumentState& state = m_ground.state;
    return !state.isLocked() || (state.page() == Page::Browse && state.activity() == Activity::Importing);
}

bool Navigator::canStep(int direction) const
{
    // Offered on every page but the merge page, also where a step does nothing: on the collage page, from where the
    // photo last chosen stands.
    const Page page = m_ground.state.page();
    const StripModel& model = m_parts.strip.model();
    if (fillsCells())
        return mayChange() && !cellPhotoAfter(direction).isEmpty();
    // Tiles on the collage page are ticked and none is current, so the last photo chosen serves as
    // the starting point.
    const QString from = page == Page::Collage ? m_lastChosen : model.current();
    return mayChange() && page != Page::HdrMerge && !model.neighbourOf(from, direction).isEmpty();
}

void Navigator::step(int direction)
{
    if (fillsCells()) {
        if (canStep(direction))
            chooseForCells(cellPhotoAfter(direction));
        return;
    }
    const Page page = m_ground.state.page();
    const bool emptyRawPage = page == Page::Raw && !m_parts.workspace.hasPicture();
    // canStep() alone is not enough: it also answers yes on the joint and free collages, where
    // picksSeveral() stops the step.
    if (canStep(direction) && !picksSeveral(page) && !emptyRawPage && !m_parts.view.isFullScreenShown() &&
        !m_ground.canvas.isWaitingForRegion())
        changeAfterAsking(m_parts.strip.model().neighbour(direction), true);
}

bool Navigator::fillsCells() const
{
    const DocumentState& state = m_ground.state;
    return state.page() == Page::Collage && state.collage().layout == CollageLayout::Template;
}

QString Navigator::cellPhotoUnchosen() const
{
    const StripModel& model = m_parts.strip.model();
    // The photo last chosen may have been removed from the strip since, hence the lookup; the
    // first photo then takes its place.
    if (model.indexOf(m_lastChosen) >= 0)
        return m_lastChosen;
    return model.isEmpty() ? QString() : model.path(0);
}

QString Navigator::cellPhotoAfter(int direction) const
{
    const StripModel& model = m_parts.strip.model();
    // Without a valid choice either direction yields the starting photo itself. In a strip A, B, C
    // with B last chosen, the first step picks B and the next one forward picks C.
    return model.indexOf(m_forCells) >= 0 ? model.neighbourOf(m_forCells, direction) : cellPhotoUnchosen();
}

void Navigator::chooseForCells(const QString& path)
{
    m_forCells = path;
    m_parts.strip.showChosen(path);
}

QString Navigator::photoForCells()
{
    if (!fillsCells())
        return {};
    // Also replaces a choice whose tile has been closed. With an empty strip the result is an
    // empty path.
    if (m_parts.strip.model().indexOf(m_forCells) < 0)
        chooseForCells(cellPhotoUnchosen());
    return m_forCells;
}

void Navigator::changeAfterAsking(const QString& path, bool pageAsks)
{
    m_parts.saving.saveTips(
        SaveQuestion::Save, [this, path] { changImage(path); },
        pageAsks ? SaveFlow::Asker::Page : SaveFlow::Asker::Window);
}

void Navigator::onChangeImage(const QString& path)
{
    const DocumentState& state = m_ground.state;
    // The joint and free collages take and give back photos also while the window is busy; the template takes
    // none from a click.
    if (state.page() == Page::Collage) {
        if (state.collage().layout != CollageLayout::Template)
            m_parts.marks.toggleInCollage(path);
        return;
    }
    if (!mayChange() || (state.page() == Page::Browse && m_ground.canvas.isWaitingForRegion()))
        return;
    // A visible source picker takes the click first, before the page is considered.
    if (m_ground.sources.isShown()) {
        m_parts.marks.addImageForHDR(path);
    } else if (state.page() == Page::HdrMerge) {
        m_parts.marks.onMergeToHDR(path);
    } else {
        // A click on a tile asks the window's question, except on the text page, which asks its own.
        changeAfterAsking(path, state.page() == Page::Text);
    }
}

void Navigator::oncloseThumnail(const QString& path)
{
    if (m_ground.state.isLocked())
        return;
    const auto close = [this, path] {
        const StripModel& model = m_parts.strip.model();
        const bool wasCurrent = model.current() == path;
        // The successor is read before the tile goes, since neighbours are counted from the
        // current photo. In A, B, C, closing B leads to C, and closing C, which has none after it,
        // leads to B.
        const QString successor = model.neighbour(1).isEmpty() ? model.neighbour(-1) : model.neighbour(1);
        m_parts.marks.forget(path);
        m_parts.strip.remove(path);
        if (wasCurrent && successor.isEmpty())
            m_parts.workspace.clear();
        else if (wasCurrent)
            changImage(successor);
    };
    // Closing any other tile leaves the open picture alone and needs no question.
    if (m_parts.strip.model().current() == path)
        m_parts.saving.saveTips(SaveQuestion::Save, close, SaveFlow::Asker::Page);
    else
        close();
}

} // namespace ui
