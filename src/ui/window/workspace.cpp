/*
 * Keeps the canvas, the tool pages, the film strip and the window's widgets in step with the
 * document's state. The methods read that state afresh at each call, so a caller changes it first
 * and then asks for refresh(), arrangeViews() or describeFile(). beginActivity() and endActivity()
 * frame a long task, and clear() empties everything that shows the document and ends with
 * endActivity().
 */
#include "ui/window/workspace.h"

#include "client/ip_client.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/information_dialog.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/extensions.h"
#include "ui/window/film_strip.h"
#include "ui/window/merge_sources.h"
#include "ui/window/popups.h"
#include "ui/window/widgets/mid_widget.h"
#include "ui/window/widgets/window_form.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QToolBar>

namespace ui {

Workspace::Workspace(const Ground& ground, Parts parts) : m_ground(ground), m_parts(std::move(parts))
{
    // The window is the context of both connections, so they last as long as it does, and this
    // object must live while the signals can still arrive.
    QObject::connect(&m_ground.host, &CAdjustmentWidget::maskClicked, &m_ground.window, [this] { onShowDisTip(); });
    QObject::connect(&m_ground.canvas, &CRenderViewWidget::rotationChanged, &m_ground.window,
                     [this] { describeFile(); });
}

bool Workspace::hasPicture() const
{
    // A page with a view of its own answers for itself; whether a document is loaded does not
    // count there.
    const auto* withView = m_ground.host.currentAs<ViewPage>();
    return withView ? withView->hasPicture() : m_ground.state.loaded();
}

void Workspace::beginActivity(Activity activity)
{
    if (activity == Activity::Saving)
        m_ground.canvas.showSaveInfo();
    else
        m_ground.canvas.showWaitIcon();
    m_ground.state.setActivity(activity);
}

void Workspace::endActivity()
{
    // This is not told which activity ended, so it takes down both marks, the save note and the
    // wait icon.
    m_ground.state.setSwitching(false);
    m_ground.canvas.hideSaveInfo();
    m_ground.canvas.hideWaitIcon();
    m_ground.state.setActivity(Activity::Idle);
}

void Workspace::clear()
{
    DocumentState& state = m_ground.state;
    CRenderViewWidget& canvas = m_ground.canvas;
    state.close();
    m_ground.client.destroyPipeline(state.page());

    m_ground.host.initAdjustment();
    // Every page is emptied, not just the current one, so that a later switch does not bring back
    // the closed picture.
    m_ground.host.forEachPage([](ToolPage& page) {
        page.showPreview({});
        if (auto* withView = dynamic_cast<ViewPage*>(&page))
            withView->setPicture({});
    });

    canvas.clearRegionWait();
    canvas.initCutParam();
    canvas.setRotation(0);
    canvas.setLastImage({});
    canvas.hideFXBlendWidget();
    canvas.setNullImg(true);
    m_ground.sources.clear();
    m_ground.sources.setShown(state.page() == Page::HdrMerge);
    if (state.page() == Page::HdrMerge)
        m_parts.strip.showBottomWidget(true);

    m_parts.strip.setCurrent({});
    // Comes after the state is closed and the strip has lost its current photo, so the line about
    // the file goes blank.
    describeFile();

    state.forgetEdits();
    state.setLocked(Lock::Merging, false);
    endActivity();
}

void Workspace::arrangeViews()
{
    // The other views are hidden before the current one is shown, so that two do not share the
    // row's width.
    for (const auto& [page, make] : m_ground.extensions.pages) {
        if (auto* withView = m_ground.host.page<ViewPage>(page); withView && page != m_ground.state.page())
            withView->view()->hide();
    }
    auto* withView = m_ground.host.currentAs<ViewPage>();
    m_ground.canvas.setVisible(!withView);
    if (withView)
        withView->view()->show();
    // The view must have its size before it is given a picture to fit.
    m_ground.form.central->layout()->activate();
    // The outer layout comes first: it gives the middle its size, which this one then divides.
    m_ground.form.middle->layout()->activate();
}

void Workspace::describeFile()
{
    const DocumentState& state = m_ground.state;
    const bool named = state.loaded() && state.page() != Page::HdrMerge && !m_parts.strip.model().current().isEmpty();
    QSize size = ui::turned(m_ground.client.getResultSize(), m_ground.canvas.rotation() + state.viewTurn());
    // Colour splash turns and crops its own picture, which is the one shown.
    if (auto* splash = m_ground.host.currentAs<SplashPage>(); splash && splash->hasPicture())
        size = splash->sourcePicture().size();
    m_ground.form.middle->directoryLabel->setText(named ? fileSummary(state.path(), size) : QString());
}

void Workspace::refresh()
{
    const DocumentState& state = m_ground.state;
    // A collage is made from the photos in the strip, so there one photo is enough to enable the
    // tools.
    const bool hasWork = state.page() == Page::Collage ? !m_parts.strip.model().isEmpty() : hasPicture();
    // Any lock disables the tool panel, while the strip and the sub bar below are disabled only
    // for comparing.
    m_ground.host.setAdjustmentEnabled(hasWork && !state.isLocked());
    const bool photosInStrip = !m_parts.strip.model().isEmpty();
    m_ground.canvas.setPhotosInStrip(photosInStrip);
    if (auto* withView = m_ground.host.currentAs<ViewPage>())
        withView->setPhotosInStrip(photosInStrip);
    m_ground.form.stripRow->setEnabled(!state.isLocked(Lock::Comparing));
    m_ground.form.subBar->setEnabled(!state.isLocked(Lock::Comparing));
    // Window managers take a maximised window out of that state when its limits change.
    holdWindowSize(state.isBusy() && !m_ground.window.isMaximized());
}

void Workspace::holdWindowSize(bool hold)
{
    QWidget& window = m_ground.window;
    // The saved limits also mark that the window is held. refresh() may ask for a hold repeatedly;
    // saving again would store the fixed size as the limits, and the release would then leave the
    // window fixed.
    if (hold && !m_sizeLimits) {
        m_sizeLimits = {window.minimumSize(), window.maximumSize()};
        window.setFixedSize(window.size());
    } else if (!hold && m_sizeLimits) {
        window.setMinimumSize(m_sizeLimits->first);
        window.setMaximumSize(m_sizeLimits->second);
        m_sizeLimits.reset();
    }
}

void Workspace::onShowDisTip()
{
    m_parts.popups.hideAll();
    if (!m_ground.state.isLocked() && !m_ground.sources.isShown())
        m_ground.calls.tell(Note::NoImage, tr("Please select an image to edit!"));
}

QString fileSummary(const QString& path, QSize pictureSize)
{
    constexpr qint64 kMebibyte = 1024 * 1024;
    const QFileInfo file(path);
    // Whole hundredths, rounded down: 2621440 bytes give 250, shown as "2.5M". A file below 10486
    // bytes gives 0, and its size is left empty.
    const qint64 hundredths = file.size() * 100 / kMebibyte;

    QStringList parts{file.fileName()};
    if (const FormatKind kind = formatKind(path); kind != FormatKind::Ordinary)
        parts << (kind == FormatKind::HighDynamicRange ? "HDR" : "RAW");
    parts << QString("%1*%2").arg(pictureSize.width()).arg(pictureSize.height())
          << file.lastModified().toString("yyyy-MM-dd")
          << (hundredths > 0 ? QString("%1M").arg(hundredths / 100.0) : QString());
    return parts.join(" | ");
}

} // namespace ui
