#include "platform/settings.h"
#include "ui/kit/editor_hub.h"
#include "ui/tools/text/text_canvas.h"
#include "ui/tools/text/text_panel.h"
#include "ui/window/extensions.h"

#include <utility>

namespace ui {
namespace {

class TextPage : public ViewPage
{
public:
    explicit TextPage(const PageContext& context)
        : m_view(new CFontWidget(context.hub)), m_panel(new CFontViewWidget(context.hub, *m_view))
    {
        IEditorHub& hub = context.hub;
        QObject::connect(m_view, &CFontWidget::dropData, &context.window,
                         [&hub](const QStringList& paths) { hub.onDropUpdate(paths); });
    }

    QWidget* panel() override { return m_panel; }
    QWidget* view() override { return m_view; }

    void enter(Page) override { m_panel->initFontViewWidget(); }
    void pictureChosen(const QString&) override { m_newPicture = true; }
    /// A new picture starts from the defaults; a hand-over from one page to another keeps the user's choices.
    void reset() override
    {
        if (std::exchange(m_newPicture, false))
            m_panel->initFontParam();
        else
            m_panel->resetKeepingChoices();
    }
    void closePopups() override { m_panel->hidePopDlg(); }
    /// Any button: a press on the window itself is beside every pop-up.
    void windowPressed() override
    {
        m_panel->clearOpacityFocus();
        m_panel->hidePopDlg();
    }

    void pressedAt(QPoint globalPosition) override
    {
        if (!m_panel->legalArea(globalPosition))
            m_panel->hidePopDlg();
    }

    bool hasPicture() const override { return !m_view->getOrgImage().isNull(); }
    void setPhotosInStrip(bool photos) override { m_view->setPhotosInStrip(photos); }
    QImage picture() override { return m_view->getCurrentImage(); }
    QImage sourcePicture() override { return m_view->getOrgImage(); }

    void setPicture(const QImage& picture) override
    {
        m_panel->hidePopDlg();
        // The panel keeps its settings from one visit to the next.
        m_view->clearFontParam();
        m_view->setCurrentShowImg(picture);
    }

    void showLoading(const QImage& thumbnail) override { setPicture(thumbnail); }
    void markAsCollage() override { m_view->setSpliceImage(true); }

    bool save(const QString& path, QString* error) override
    {
        return m_view->saveFontImage(path, settings::composedQuality.get(), error);
    }
    void copy() override { m_view->onCopyImage(); }

    // The canvas always shows the photo fitted, and the slider keeps the value that was chosen.
    void setZoom(double zoom) override { m_view->setScaled(zoom); }
    void zoomToFit() override { m_view->reportScale(); }

private:
    CFontWidget* m_view;
    CFontViewWidget* m_panel;
    bool m_newPicture = false;
};

} // namespace

std::unique_ptr<ToolPage> makeTextPage(const PageContext& context)
{
    return std::make_unique<TextPage>(context);
}

} // namespace ui
