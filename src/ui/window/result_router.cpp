#include "ui/window/result_router.h"

#include "client/ip_client.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/information_dialog.h"
#include "ui/kit/signal_pool.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/departure.h"
#include "ui/window/film_strip.h"
#include "ui/window/main_window.h"
#include "ui/window/popups.h"
#include "ui/window/selection_marks.h"
#include "ui/window/view_tools.h"
#include "ui/window/workspace.h"

namespace ui {

namespace CommandId = IPE::CommandId;

ResultRouter::ResultRouter(Editor& editor) : m_editor(editor)
{
    using IPE::CIPClient;
    QObject::connect(
        &editor.client, &CIPClient::updatePreview, &editor.window,
        [this](Page page, int id, const QImage& picture) { onIPClientUpdateResultImg(page, id, picture); });
    QObject::connect(&editor.client, &CIPClient::renderFailed, &editor.canvas,
                     [this] { m_editor.canvas.showMessage(tr("The picture could not be updated.")); });
    QObject::connect(&editor.client, &CIPClient::pipelineInfo, &editor.canvas, &CRenderViewWidget::onWaitInfo);
    QObject::connect(&editor.client, &CIPClient::startLoadTimer, &editor.canvas, &CRenderViewWidget::onStartLoadTimer);
    QObject::connect(&editor.client, &CIPClient::updateSmallPreview, &editor.canvas,
                     [this](int, const QImage& picture) { m_editor.canvas.updateBackImg(picture); });
}

void ResultRouter::onIPClientUpdateResultImg(Page page, int id, const QImage& picture)
{
    const DocumentState& state = m_editor.state;
    m_editor.canvas.previewArrived(id);
    if (state.page == Page::Raw && page != Page::Raw)
        return;

    if (picture.isNull())
        return importFailed();
    if (state.page == Page::HdrMerge && id == CommandId::ImportForFullScreen) {
        m_editor.workspace->endActivity();
        return m_editor.view->showFullScreen(picture);
    }
    if (state.page == Page::HdrMerge && id == CommandId::ImportMerge)
        return imported(picture, true);
    if (state.activity == Activity::Importing && (id == CommandId::Import || id == CommandId::ImportForSplash))
        return imported(picture, false);

    // Whatever else arrives without a document was asked for by one that has gone.
    if (state.loaded && !hasOwnView(state.page))
        rendered(id, picture);
}

void ResultRouter::imported(const QImage& picture, bool merged)
{
    DocumentState& state = m_editor.state;
    CRenderViewWidget& canvas = m_editor.canvas;
    state.loaded = true;
    m_editor.host.initAdjustment();
    canvas.setRotation(0);
    if (merged) {
        m_editor.strip->showAsMerged(m_editor.marks->paths());
        m_editor.marks->clear();
        m_editor.sources.endMerge();
        canvas.hideMergeHDRPanel(true);
        canvas.setNullImg(false);
        m_editor.host.forEachPage(&ToolPage::pictureMerged);
        state.merging = false;
        state.toApply = true;
        // The merge exists nowhere else: a new document must not drop it unasked.
        state.modified = true;
    }
    const auto exif = m_editor.client.getImageExif();
    m_editor.popups->describePicture(exif ? *exif : IPE::_ExifInfo(), state.path,
                                     m_editor.client.getLDRCacheImageInfo(), merged);
    m_editor.workspace->describeFile();
    CSignalPool::getSingleton()->emitCurrentImageChangeForEffect(picture);

    if (auto* withView = m_editor.host.currentAs<ViewPage>()) {
        withView->setPicture(picture);
        return m_editor.workspace->endActivity();
    }
    state.activity = Activity::Rendering;
    canvas.initCutParam();
    canvas.setFitScale();
    m_editor.refresh();
}

void ResultRouter::rendered(int id, const QImage& picture)
{
    CRenderViewWidget& canvas = m_editor.canvas;
    m_editor.workspace->describeFile();
    if (id == CommandId::FirstRender || id == CommandId::Crop)
        CSignalPool::getSingleton()->emitCurrentImageChangeForEffect(picture);

    // After these the canvas asks for its region, whose arrival ends the busy state.
    switch (id) {
    case CommandId::SlowSlider:
    case CommandId::Resize:
    case CommandId::Crop: {
        const QSize size = m_editor.client.getLDRCacheImageInfo();
        canvas.showSize(0, size.width(), size.height(), 0, 1.0);
        m_editor.popups->describeSize(size);
        [[fallthrough]];
    }
    case CommandId::CutFrame: return canvas.setFitScale();
    }
    canvas.setCurrentShowImg(picture, false);
    if (m_editor.state.activity == Activity::Rendering || !m_editor.state.isBusy())
        m_editor.workspace->endActivity();
}

void ResultRouter::importFailed()
{
    const QString current = m_editor.strip->model().current();
    if (m_editor.canvas.HDRIsVisible())
        m_editor.sources.endMerge();
    m_editor.workspace->clear();
    m_editor.strip->setCurrent(current);
    m_editor.refresh();
    m_editor.later([this] { m_editor.tell(Note::CannotLoad, tr("Image cannot be loaded!")); });
}

} // namespace ui
