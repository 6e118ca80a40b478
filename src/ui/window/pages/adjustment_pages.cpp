/*
 * Adapts the quick edit, fine edit, RAW and HDR panels to the page interface that the window works
 * with. A shared template builds the panel over its engine, feeds it previews, lends its
 * eyedropper to the canvas while the page is current and forwards undo and redo; each page adds
 * its own reset(), which runs on every entry. The HDR page is also the host of its source picker:
 * it turns the picker's requests into client imports and passes its state on to the window, while
 * finished icons return to the picker by signal.
 */
#include "client/ip_client.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/editor_hub.h"
#include "ui/tools/adjust/fine_edit_panel.h"
#include "ui/tools/adjust/quick_edit_panel.h"
#include "ui/tools/adjust/tone_mapping_panel.h"
#include "ui/tools/hdr/merge_host.h"
#include "ui/tools/hdr/source_picker.h"
#include "ui/window/extensions.h"
#include "ui/window/formats.h"
#include "ui/window/import_request.h"
#include "ui/window/page_host.h"

namespace ui {
namespace {

using IPE::CIPClient;
namespace CommandId = IPE::CommandId;

// `Kind` is the interface to implement: plain ToolPage by default, or MergePage for the page that
// also offers a source picker.
template <typename Panel, typename Kind = ToolPage>
class AdjustmentPage : public Kind
{
public:
    // Members are initialised in the order of their declaration, so m_engine must stay declared
    // before m_panel, which is built with a reference to it.
    explicit AdjustmentPage(const PageContext& context)
        : m_canvas(context.canvas), m_engine(adjust::PanelEngine::over(context.client)),
          m_panel(new Panel({context.hub, context.canvas, *m_engine}))
    {
        QObject::connect(&context.client, &CIPClient::updateSmallPreview, m_panel, &Panel::onUpdateBackgroundImg);
    }

    QWidget* panel() override { return m_panel; }
    void enter(Page) override
    {
        // The canvas holds a pointer into the panel from here until leave() sets it to null.
        m_canvas.setEyedropper(&m_panel->eyedropper());
        // `this->` is required, because reset() comes from a base that depends on a template
        // parameter and would not be found by its bare name.
        this->reset();
    }

    void leave(Page) override { m_canvas.setEyedropper(nullptr); }

    void showPreview(const QImage& picture) override { m_panel->onUpdateBackgroundImg(CommandId::None, picture); }
    bool undo() override { return m_panel->undo(); }
    bool redo() override { return m_panel->redo(); }
    void clearHistory() override { m_panel->clearHistory(); }
    void leavePicking() override { m_panel->resetCursor(); }

protected:
    CRenderViewWidget& m_canvas;
    std::unique_ptr<adjust::PanelEngine> m_engine; ///< through which the panel asks the engine
    Panel* m_panel;
};

class QuickEditPage : public AdjustmentPage<CFastAdjustWidget>
{
public:
    explicit QuickEditPage(const PageContext& context) : AdjustmentPage(context)
    {
        // The signal covers every page and command, so both are compared: only a failed Render of
        // quick edit reaches the panel.
        QObject::connect(&context.client, &CIPClient::renderFailed, m_panel, [this](Page page, int commandId) {
            if (page == Page::QuickEdit && commandId == CommandId::Render)
                m_panel->enhancementRefused();
        });
    }

    void reset() override { m_panel->initFastAdjustWidget(); }
    // PageSwitcher::discard() asks this to decide whether the engine's resize has to be reset.
    bool holdsResize() const override { return m_panel->hasResized(); }
    void viewChanging() override { m_panel->setCutFrameBack(); }
};

class FineEditPage : public AdjustmentPage<CAlgorithmWidget>
{
public:
    using AdjustmentPage::AdjustmentPage;

    void reset() override { m_panel->openLDRWorkflow(); }
};

class RawPage : public AdjustmentPage<CRawTab>
{
public:
    using AdjustmentPage::AdjustmentPage;

    void reset() override { m_panel->initRawTabWidget(); }

    void pictureChosen(const QString& path) override
    {
        // The panel gets true for a high dynamic range file and false for every other kind.
        m_panel->formatFilter(formatKind(path) == FormatKind::HighDynamicRange);
    }
};

class HdrPage : public AdjustmentPage<CHdrTab, MergePage>, private MergeHost
{
public:
    explicit HdrPage(const PageContext& context)
        : AdjustmentPage(context), m_hub(context.hub), m_host(context.host), m_client(context.client)
    {
        // The picker receives this page while it is being built, so its constructor may already
        // call back. m_picker is still null at that point, which the callbacks below test for.
        m_picker = new CMergeHDRWidget(*this);
        context.canvas.setMergePicker(m_picker);
        QObject::connect(&m_client, &CIPClient::updateHDRIcon, m_picker, &CMergeHDRWidget::onIPClientUpdateHDRIcon);
    }

    // The sources of a merge are picked rather than panned.
    void enter(Page from) override
    {
        AdjustmentPage::enter(from);
        m_canvas.setRestingCursor(Qt::ArrowCursor);
    }

    void leave(Page to) override
    {
        AdjustmentPage::leave(to);
        m_canvas.setRestingCursor(Qt::OpenHandCursor);
    }

    void reset() override { m_panel->initHdrTabWidget(); }
    MergePicker& sourcePicker() override { return *m_picker; }

private:
    static constexpr QSize kThumbnailBox{500, 500};
    static constexpr QSize kFullViewBox{2000, 2000};

    bool requestThumbnail(const QString& path, int commandId) override
    {
        // One icon is loaded at a time: false tells the picker that no import was started for this
        // path.
        if (m_client.isLoadingHDRIcon())
            return false;
        m_client.importHDRIcon(path, kThumbnailBox, commandId);
        return true;
    }

    void merge(const QStringList& paths, bool removeGhosts) override
    {
        // All sources travel as one string, joined by semicolons, so a single import covers the
        // whole merge.
        IPE::ImportRequest request = importAtPrecision(Page::HdrMerge, paths.join(';'));
        request.align = true;
        request.antiGhost = removeGhosts;
        request.commandId = CommandId::ImportMerge;
        // The sources of a merge are bounded by 3000 pixels at middle precision and by 2000 at both others.
        constexpr int kMiddlePrecision = 1;
        // Only the width is replaced; the height stays as importAtPrecision() set it.
        request.screen.setWidth(settings::precision.get() == kMiddlePrecision ? 3000 : 2000);
        m_hub.showWaitMsg();
        m_client.import(request);
    }

    void showFullView(const QString& path) override
    {
        m_client.import({.page = Page::HdrMerge,
                         .paths = path,
                         .screen = kFullViewBox,
                         .commandId = CommandId::ImportForFullScreen,
                         .useRawPreview = true});
    }

    // The picker reports its state while the window is still being built, when there is nothing to tell.
    void setLoadingSources(bool loading) override
    {
        // Only changes are passed on: after true, a second true makes exchange() return true again
        // and nothing is sent. While m_picker is null, && stops before the exchange, so m_loading
        // keeps its value.
        if (m_picker && std::exchange(m_loading, loading) != loading)
            m_hub.setSwitchingToolBar(loading);
    }

    void setSourcesClearable(bool clearable) override
    {
        if (m_picker)
            m_host.setClearHDRAllActEnabled(clearable);
    }

    void sourceRemoved(const QString& path) override { m_host.cancelSingleGouGou(path); }

    IEditorHub& m_hub;
    HdrHost& m_host;
    CIPClient& m_client;
    CMergeHDRWidget* m_picker = nullptr;
    bool m_loading = false;
};

} // namespace

// The page classes have internal linkage, so these makers are how other code obtains them, as
// plain ToolPage pointers.
std::unique_ptr<ToolPage> makeQuickEditPage(const PageContext& context)
{
    return std::make_unique<QuickEditPage>(context);
}

std::unique_ptr<ToolPage> makeFineEditPage(const PageContext& context)
{
    return std::make_unique<FineEditPage>(context);
}

std::unique_ptr<ToolPage> makeRawPage(const PageContext& context)
{
    return std::make_unique<RawPage>(context);
}

std::unique_ptr<ToolPage> makeHdrPage(const PageContext& context)
{
    return std::make_unique<HdrPage>(context);
}

} // namespace ui
