/*
 * Sorts the pictures that come back from the engine client by page, command id and activity. An
 * import goes to imported(), which sets up the document and then either finishes on a page with
 * its own view or waits for the first render; renders go to rendered(), which updates the canvas
 * and ends the wait. A null picture goes to importFailed(), which puts back the earlier state if
 * restoreIfUnreadable() left a way to do so, and otherwise clears the workspace.
 */
#include "ui/window/result_router.h"

#include "client/ip_client.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/information_dialog.h"
#include "ui/kit/signal_pool.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/departure.h"
#include "ui/window/film_strip.h"
#include "ui/window/merge_sources.h"
#include "ui/window/popups.h"
#include "ui/window/selection_marks.h"
#include "ui/window/view_tools.h"
#include "ui/window/workspace.h"

#include <QMainWindow>

namespace ui {

namespace CommandId = IPE::CommandId;

// The connections hold this, while their receivers are the window and the canvas, so the router
// has to live as long as pictures can arrive.
ResultRouter::ResultRouter(const Ground& ground, Parts parts) : m_ground(ground), m_parts(std::move(parts))
{
    using IPE::CIPClient;
    QObject::connect(
        &m_ground.client, &CIPClient::updatePreview, &m_ground.window,
        [this](Page page, int id, const QImage& picture) { onIPClientUpdateResultImg(page, id, picture); });
    QObject::connect(&m_ground.client, &CIPClient::renderFailed, &m_ground.canvas,
                     [this] { m_ground.canvas.showMessage(tr("The picture could not be updated.")); });
    QObject::connect(&m_ground.client, &CIPClient::pipelineInfo, &m_ground.canvas, &CRenderViewWidget::onWaitInfo);
    QObject::connect(&m_ground.client, &CIPClient::startLoadTimer, &m_ground.canvas,
                     &CRenderViewWidget::onStartLoadTimer);
    QObject::connect(&m_ground.client, &CIPClient::updateSmallPreview, &m_ground.canvas,
                     [this](int, const QImage& picture) { m_ground.canvas.updateBackImg(picture); });
}

void ResultRouter::onIPClientUpdateResultImg(Page page, int id, const QImage& picture)
{
    const DocumentState& state = m_ground.state;
    // Called ahead of the early returns, so that the canvas hears of each arrival, even of a
    // picture that is then dropped. The answer tells whether the id was one of the canvas's region
    // requests.
    const bool region = m_ground.canvas.previewArrived(id);
    // The Raw page takes no picture that was made for another page.
    if (state.page() == Page::Raw && page != Page::Raw)
        return;

    if (picture.isNull())
        return importFailed(m_ground.client.wasImportStopped());
    // The full-screen view of a merge is just looked at: the activity ends and the document stays
    // as it was.
    if (state.page() == Page::HdrMerge && id == CommandId::ImportForFullScreen) {
        m_parts.workspace.endActivity();
        return m_parts.view.showFullScreen(picture);
    }
    if (state.page() == Page::HdrMerge && id == CommandId::ImportMerge)
        return imported(picture, true);
    // The activity is tested as well as the id, so an import that arrives after the window stopped
    // waiting for it does not become the document.
    if (state.activity() == Activity::Importing && (id == CommandId::Import || id == CommandId::ImportForSplash))
        return imported(picture, false);

    // Whatever else arrives without a document was asked for by one that has gone.
    if (state.loaded() && !hasOwnView(state.page()))
        rendered(id, picture, region);
}

// Holds one restore at a time; a second call replaces the first.
void ResultRouter::restoreIfUnreadable(const QString& path, std::function<void()> restore)
{
    m_restoredPath = path;
    m_restore = std::move(restore);
}

void ResultRouter::imported(const QImage& picture, bool merged)
{
    // The import has succeeded, so the way back to the earlier picture is dropped before a later
    // failure could use it.
    m_restore = {};
    DocumentState& state = m_ground.state;
    CRenderViewWidget& canvas = m_ground.canvas;
    state.setLoaded(true);
    m_ground.host.initAdjustment();
    canvas.setRotation(0);
    if (merged) {
        // The strip needs the marked paths, so they are read before the marks are cleared.
        m_parts.strip.showAsMerged(m_parts.marks.paths());
        m_parts.marks.clear();
        m_ground.sources.endMerge();
        m_ground.sources.setShown(false);
        canvas.setNullImg(false);
        m_ground.host.forEachPage(&ToolPage::pictureMerged);
        state.setLocked(Lock::Merging, false);
        // The merge exists nowhere else: a new document must not drop it unasked, nor does discarding its tone.
        state.changed();
        state.edited();
    }
    if (const QSize full = m_ground.client.importReducedFrom(); !full.isEmpty()) {
        // The size is taken now and copied into the lambda, because another picture may be open
        // when the notice appears.
        const QSize opened = m_ground.client.getLDRCacheImageInfo();
        m_ground.calls.later([this, opened] {
            CInformationDlg::tell(&m_ground.window,
                                  tr("Opened at %1 x %2: the full size needs more memory than this computer has free.")
                                      .arg(opened.width())
                                      .arg(opened.height()));
        });
    }
    const auto exif = m_ground.client.getImageExif();
    m_parts.popups.describePicture(exif ? *exif : IPE::_ExifInfo(), state.path(),
                                   m_ground.client.getLDRCacheImageInfo(), merged);
    m_parts.workspace.describeFile();

    // A page with its own view gets the picture directly and the wait is over. Elsewhere the
    // activity moves on from Importing to Rendering, and rendered() ends it.
    if (auto* withView = m_ground.host.currentAs<ViewPage>()) {
        withView->setPicture(picture);
        m_parts.workspace.describeFile();
        return m_parts.workspace.endActivity();
    }
    state.setActivity(Activity::Rendering);
    canvas.initCutParam();
    canvas.setFitScale();
}

void ResultRouter::rendered(int id, const QImage& picture, bool region)
{
    CRenderViewWidget& canvas = m_ground.canvas;
    m_parts.workspace.describeFile();
    // The canvas numbers its region requests itself; they are the renders that follow every new picture, zoom and
    // crop, and the effect thumbnails follow them.
    if (id == CommandId::FirstRender || region)
        CSignalPool::getSingleton()->emitCurrentImageChangeForEffect(picture);

    // After these the canvas asks for its region, whose arrival ends the busy state.
    switch (id) {
    // These three change the picture's size, so the canvas and the information pop-up are told the
    // new one. They then share the fit with CutFrame and return before the picture is shown or the
    // activity ended.
    case CommandId::SlowSlider:
    case CommandId::Resize:
    case CommandId::Crop: {
        const QSize size = m_ground.client.getLDRCacheImageInfo();
        canvas.showSize(0, size.width(), size.height(), 0, 1.0);
        m_parts.popups.describeSize(size);
        [[fallthrough]];
    }
    case CommandId::CutFrame: return canvas.setFitScale();
    }
    canvas.setCurrentShowImg(picture, false);
    // A preview that arrives during another activity, such as Saving, must not end it: the save is
    // still running and ends its own.
    if (m_ground.state.activity() == Activity::Rendering || !m_ground.state.isBusy())
        m_parts.workspace.endActivity();
}

void ResultRouter::importFailed(bool stopped)
{
    // A photo whose import was stopped, as a close does, is not said to be unreadable.
    if (!stopped)
        m_ground.calls.later([this] { m_ground.calls.tell(Note::CannotLoad, tr("Image cannot be loaded!")); });
    // Taken out of m_restore whatever the outcome, so it runs once at most. It is run if the
    // document still has the path it was meant for: a restore kept for a.jpg is dropped unused if
    // the failure finds b.jpg open.
    if (std::function<void()> restore = std::exchange(m_restore, {});
        restore && !stopped && m_ground.state.path() == m_restoredPath)
        return restore();

    // Read before the workspace is cleared and set again afterwards, so that the tile stays
    // current whatever clear() does to the strip.
    const QString current = m_parts.strip.model().current();
    if (m_ground.sources.isShown())
        m_ground.sources.endMerge();
    m_parts.workspace.clear();
    m_parts.strip.setCurrent(current);
}

} // namespace ui
