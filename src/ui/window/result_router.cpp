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

namespace ui {

namespace CommandId = IPE::CommandId;

ResultRouter::ResultRouter(Parts parts) : m_parts(std::move(parts))
{
    using IPE::CIPClient;
    QObject::connect(
        &m_parts.client, &CIPClient::updatePreview, &m_parts.window,
        [this](Page page, int id, const QImage& picture) { onIPClientUpdateResultImg(page, id, picture); });
    QObject::connect(&m_parts.client, &CIPClient::renderFailed, &m_parts.canvas,
                     [this] { m_parts.canvas.showMessage(tr("The picture could not be updated.")); });
    QObject::connect(&m_parts.client, &CIPClient::pipelineInfo, &m_parts.canvas, &CRenderViewWidget::onWaitInfo);
    QObject::connect(&m_parts.client, &CIPClient::startLoadTimer, &m_parts.canvas,
                     &CRenderViewWidget::onStartLoadTimer);
    QObject::connect(&m_parts.client, &CIPClient::updateSmallPreview, &m_parts.canvas,
                     [this](int, const QImage& picture) { m_parts.canvas.updateBackImg(picture); });
}

void ResultRouter::onIPClientUpdateResultImg(Page page, int id, const QImage& picture)
{
    const DocumentState& state = m_parts.state;
    m_parts.canvas.previewArrived(id);
    if (state.page() == Page::Raw && page != Page::Raw)
        return;

    if (picture.isNull())
        return importFailed();
    if (state.page() == Page::HdrMerge && id == CommandId::ImportForFullScreen) {
        m_parts.workspace.endActivity();
        return m_parts.view.showFullScreen(picture);
    }
    if (state.page() == Page::HdrMerge && id == CommandId::ImportMerge)
        return imported(picture, true);
    if (state.activity() == Activity::Importing && (id == CommandId::Import || id == CommandId::ImportForSplash))
        return imported(picture, false);

    // Whatever else arrives without a document was asked for by one that has gone.
    if (state.loaded() && !hasOwnView(state.page()))
        rendered(id, picture);
}

void ResultRouter::imported(const QImage& picture, bool merged)
{
    DocumentState& state = m_parts.state;
    CRenderViewWidget& canvas = m_parts.canvas;
    state.setLoaded(true);
    m_parts.host.initAdjustment();
    canvas.setRotation(0);
    if (merged) {
        m_parts.strip.showAsMerged(m_parts.marks.paths());
        m_parts.marks.clear();
        m_parts.sources.endMerge();
        m_parts.sources.setShown(false);
        canvas.setNullImg(false);
        m_parts.host.forEachPage(&ToolPage::pictureMerged);
        state.setLocked(Lock::Merging, false);
        state.setToApply(true);
        // The merge exists nowhere else: a new document must not drop it unasked.
        state.setModified(true);
    }
    const auto exif = m_parts.client.getImageExif();
    m_parts.popups.describePicture(exif ? *exif : IPE::_ExifInfo(), state.path(), m_parts.client.getLDRCacheImageInfo(),
                                   merged);
    m_parts.workspace.describeFile();
    CSignalPool::getSingleton()->emitCurrentImageChangeForEffect(picture);

    if (auto* withView = m_parts.host.currentAs<ViewPage>()) {
        withView->setPicture(picture);
        return m_parts.workspace.endActivity();
    }
    state.setActivity(Activity::Rendering);
    canvas.initCutParam();
    canvas.setFitScale();
}

void ResultRouter::rendered(int id, const QImage& picture)
{
    CRenderViewWidget& canvas = m_parts.canvas;
    m_parts.workspace.describeFile();
    if (id == CommandId::FirstRender || id == CommandId::Crop)
        CSignalPool::getSingleton()->emitCurrentImageChangeForEffect(picture);

    // After these the canvas asks for its region, whose arrival ends the busy state.
    switch (id) {
    case CommandId::SlowSlider:
    case CommandId::Resize:
    case CommandId::Crop: {
        const QSize size = m_parts.client.getLDRCacheImageInfo();
        canvas.showSize(0, size.width(), size.height(), 0, 1.0);
        m_parts.popups.describeSize(size);
        [[fallthrough]];
    }
    case CommandId::CutFrame: return canvas.setFitScale();
    }
    canvas.setCurrentShowImg(picture, false);
    if (m_parts.state.activity() == Activity::Rendering || !m_parts.state.isBusy())
        m_parts.workspace.endActivity();
}

void ResultRouter::importFailed()
{
    const QString current = m_parts.strip.model().current();
    if (m_parts.sources.isShown())
        m_parts.sources.endMerge();
    m_parts.workspace.clear();
    m_parts.strip.setCurrent(current);
    m_parts.calls.later([this] { m_parts.calls.tell(Note::CannotLoad, tr("Image cannot be loaded!")); });
}

} // namespace ui
