/*
 * Adapts the colour-splash panel and view to the page interface of the window. Most calls go
 * straight to the view, which holds the picture and its undo steps; the panel answers for its own
 * reset and for presses on the window. Signals go the other way: dropped files and zoom steps from
 * the view are passed to the host.
 */
#include "platform/settings.h"
#include "ui/kit/editor_hub.h"
#include "ui/tools/splash/splash_panel.h"
#include "ui/tools/splash/splash_view.h"
#include "ui/window/extensions.h"
#include "ui/window/page_host.h"

#include <QSlider>

namespace ui {
namespace {

class ColourSplashPage : public SplashPage
{
public:
    // The view is built on the panel, so the panel must exist first. Members are initialised in
    // the order of their declaration, which is why m_panel stands before m_view below.
    explicit ColourSplashPage(const PageContext& context)
        : m_panel(new CColorSplesh), m_view(new CColorSpleshViewWidget(context.hub, *m_panel))
    {
        SplashHost& host = context.host;
        QObject::connect(m_view, &CColorSpleshViewWidget::dropData, &context.window,
                         [&host](const QStringList& paths) { host.onDropUpdateforColorSplesh(paths); });
        QObject::connect(m_view, &CColorSpleshViewWidget::zoomStepped, &context.window, [&host](int percent) {
            // The view sends a step, not a new zoom: with the slider at 100, a step of -10 sets
            // 90. QSlider keeps the result within its own range.
            QSlider* slider = host.getZoomSlider();
            slider->setValue(slider->value() + percent);
        });
    }

    QWidget* panel() override { return m_panel; }
    QWidget* view() override { return m_view; }

    void reset() override { m_panel->init(); }
    void windowPressed() override { m_panel->clearSursor(); }

    // The answer tells whether the end of the history was reached, not whether the step worked:
    // with two steps to undo, the first call returns false and the second true. redo() answers in
    // the same way for the other direction.
    bool undo() override
    {
        m_view->undo();
        return !m_view->picture().canUndo();
    }

    bool redo() override
    {
        m_view->redo();
        return !m_view->picture().canRedo();
    }

    bool hasPicture() const override { return !m_view->picture().isNull(); }
    QImage picture() override { return m_view->getSaveImage(); }
    QImage sourcePicture() override { return m_view->picture().source(); }
    QImage workingPicture() override { return m_view->getCutImage(); }
    QImage colourPicture() override { return m_view->picture().workingCopy(); }

    void setPicture(const QImage& picture) override { m_view->setCurrentShowImg(picture); }
    void showLoading(const QImage& thumbnail) override { m_view->setMapChangeImage(thumbnail); }
    void setPhotosInStrip(bool photos) override { m_view->setPhotosInStrip(photos); }

    void showPlaceholder(const QImage& picture, QPoint position) override
    {
        m_view->setRenderImageAndPoint(picture, position);
    }

    // Differs from saveAnswering() in the flag alone; both take the quality from the settings at
    // the time of the save.
    bool save(const QString& path, QString* error) override
    {
        return m_view->saveColorSplesh(path, settings::quality.get(), false, error);
    }
    bool saveAnswering(const QString& path, QString* error) override
    {
        return m_view->saveColorSplesh(path, settings::quality.get(), true, error);
    }
    void copy() override { m_view->onCopyImage(); }

    void setZoom(double zoom) override { m_view->setScaled(zoom); }
    void zoomToFit() override { m_view->zoomToFit(); }
    void rotate(bool clockwise) override { m_view->rotate(clockwise); }
    void crop(const QList<double>& values) override { m_view->onCutFinished(values); }

private:
    CColorSplesh* m_panel;
    CColorSpleshViewWidget* m_view;
};

} // namespace

std::unique_ptr<ToolPage> makeSplashPage(const PageContext& context)
{
    return std::make_unique<ColourSplashPage>(context);
}

} // namespace ui
