/*
 * Presents the three collage layouts, template, joint and free, to the window as one page. The
 * view widget holds the layouts and the side panel drives it, while the constructor's connections
 * tie both to the client and the window: template renders go to the client and back, and photos
 * wanted or removed are settled with the film strip. Saving and copying act on the layout in use,
 * whereas zooming goes to the joint layout and placing into a cell to the template. The page takes
 * no picture from other pages.
 */
#include "client/ip_client.h"
#include "platform/settings.h"
#include "services/info/report_info.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/signal_pool.h"
#include "ui/tools/collage/free_view.h"
#include "ui/tools/collage/joint_view.h"
#include "ui/tools/collage/side_panel.h"
#include "ui/tools/collage/template_view.h"
#include "ui/tools/collage/view_widget.h"
#include "ui/window/extensions.h"
#include "ui/window/page_host.h"

namespace ui {
namespace {

class SplicePage : public CollagePage
{
public:
    explicit SplicePage(const PageContext& context)
        : m_view(new CSpliceViewWidget(context.hub)), m_panel(new CSpliceAdjustWidget(*m_view))
    {
        IPE::CIPClient& client = context.client;
        // The lambdas below capture this reference by reference, which binds them to the window's
        // object itself, so they remain valid after the constructor returns.
        CollageHost& host = context.host;
        QWidget* window = &context.window;
        const auto unmark = [&host](const QString& path) { host.cancelSingleGouGou(path); };
        CSpliceView* templates = m_view->templateView();
        QObject::connect(templates, &CSpliceView::renderRequested, &client, &IPE::CIPClient::doSplice);
        QObject::connect(&client, &IPE::CIPClient::updateSpliceImg, templates, &CSpliceView::onUpdateSpliceImage);
        // photoForCell() also makes the strip draw that photo as current. The connection after
        // this one calls it for that effect alone and drops the result.
        QObject::connect(templates, &CSpliceView::photoWanted, window, [&host, templates](int cell) {
            const auto [photo, path] = host.photoForCell();
            templates->dropPhoto(photo, path, cell);
        });
        // Which photo Return or Space would put in is seen before either is pressed.
        QObject::connect(templates, &CSpliceView::cellFocused, window, [&host] { host.photoForCell(); });

        QObject::connect(m_view->jointView(), &SceneCollage::photoDeleted, window, unmark);
        QObject::connect(m_view->freeView(), &SceneCollage::photoDeleted, window, unmark);
        // Zooming is offered for the joint layout only, to which the zoom methods below are bound.
        // A free layout with photos thus sends false to the tool bar but true to the signal pool.
        QObject::connect(m_view, &CSpliceViewWidget::photosChanged, window, [this, &host](bool hasPhotos) {
            host.setToolBarForSplice(hasPhotos && m_view->mode() == SpliceMode::Joint);
            CSignalPool::getSingleton()->emitShowActNewBuild(hasPhotos);
        });

        // The cast relies on SpliceMode and CollageLayout giving the same values to the same
        // layouts, so the two must change together. The ticks are cleared because they stood for
        // photos of the layout before.
        QObject::connect(m_panel, &CSpliceAdjustWidget::layoutStarted, window, [&host](SpliceMode mode) {
            host.setIfImageJoint(static_cast<CollageLayout>(mode));
            host.clearGouGouList();
        });
        QObject::connect(m_panel, &CSpliceAdjustWidget::photosWanted, window,
                         [&host](const QStringList& paths) { host.setSpliceChooseLabel(paths); });
        QObject::connect(m_panel, &CSpliceAdjustWidget::templateRead, CReportInfo::reportSpliceID);
    }

    QWidget* panel() override { return m_panel; }
    QWidget* view() override { return m_view; }

    // Each entry begins with the template, whichever layout was used last; startNew() restarts the
    // current layout instead.
    void enter(Page) override { m_panel->startLayout(SpliceMode::Template); }
    void leave(Page) override { m_view->templateView()->clearView(); }
    void closePopups() override { m_view->hideToolDialogs(); }
    void windowPressed() override { m_panel->onResetSize(); }

    bool hasPicture() const override { return m_view->current().hasPhotos(); }
    QImage picture() override { return m_view->current().getCurrentImage(); }
    // The argument is ignored: whatever is handed over, the page just clears its data.
    void setPicture(const QImage&) override { m_view->clearData(); }
    bool save(const QString& path, QString* error) override
    {
        return m_view->current().save(path, settings::composedQuality.get(), error);
    }
    void copy() override { m_view->onCopyImage(); }

    void setZoom(double zoom) override { m_view->jointView()->setScale(zoom); }
    void zoomToFit() override { m_view->jointView()->setZoomFit(); }
    void zoomToOriginal() override { m_view->jointView()->setZoomOriginal(); }

    Offer togglePhoto(const QImage& thumbnail, const QString& path) override
    {
        // The cast gives null when the current layout is not a SceneCollage, and the photo is then
        // refused. For the others, the outcome tells whether the click added the photo or took it
        // out again.
        auto* canvas = qobject_cast<SceneCollage*>(&m_view->current());
        switch (canvas ? canvas->getClickedImage(thumbnail, path) : SceneCollage::Outcome::Refused) {
        case SceneCollage::Outcome::Added: return Offer::Added;
        case SceneCollage::Outcome::Removed: return Offer::Removed;
        case SceneCollage::Outcome::Refused: break;
        }
        return Offer::Refused;
    }

    void placePhoto(const QImage& thumbnail, const QString& path, int cell) override
    {
        m_view->templateView()->getClickedImage(thumbnail, path, cell);
    }

    // A true getIsSave() counts as unsaved work here, and PageSwitcher then asks about the collage
    // before it goes on to the HDR page.
    bool hasUnsavedWork() const override { return m_view->current().getIsSave(); }
    void startNew() override { m_panel->startLayout(m_view->mode()); }

private:
    CSpliceViewWidget* m_view;
    CSpliceAdjustWidget* m_panel;
};

} // namespace

std::unique_ptr<ToolPage> makeCollagePage(const PageContext& context)
{
    return std::make_unique<SplicePage>(context);
}

} // namespace ui
