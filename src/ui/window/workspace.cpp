#include "ui/window/workspace.h"

#include "client/ip_client.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/information_dialog.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/film_strip.h"
#include "ui/window/main_window.h"
#include "ui/window/popups.h"
#include "ui/window/selection_marks.h"
#include "ui/window/widgets/mid_widget.h"
#include "ui/window/widgets/window_form.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QToolBar>

namespace ui {

Workspace::Workspace(Editor& editor) : m_editor(editor)
{
    QObject::connect(&editor.host, &CAdjustmentWidget::maskClicked, &editor.window, &CMainWindow::onShowDisTip);
    QObject::connect(&editor.canvas, &CRenderViewWidget::rotationChanged, &editor.window, [this] { describeFile(); });
}

bool Workspace::hasPicture() const
{
    const auto* withView = m_editor.host.currentAs<ViewPage>();
    return withView ? withView->hasPicture() : m_editor.state.loaded;
}

void Workspace::beginActivity(Activity activity)
{
    m_editor.state.activity = activity;
    if (activity == Activity::Saving)
        m_editor.canvas.showSaveInfo();
    else
        m_editor.canvas.showWaitIcon();
    m_editor.refresh();
}

void Workspace::endActivity()
{
    m_editor.state.activity = Activity::Idle;
    m_editor.state.switching = false;
    m_editor.canvas.hideSaveInfo();
    m_editor.canvas.hideWaitIcon();
    m_editor.refresh();
}

void Workspace::clear()
{
    DocumentState& state = m_editor.state;
    CRenderViewWidget& canvas = m_editor.canvas;
    state.loaded = false;
    state.path.clear();
    m_editor.client.destroyPipeline(state.page);

    m_editor.host.initAdjustment();
    m_editor.host.forEachPage([](ToolPage& page) {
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
    m_editor.sources.clear();
    canvas.hideMergeHDRPanel(state.page != Page::HdrMerge);
    if (state.page == Page::HdrMerge)
        m_editor.strip->showBottomWidget(true);

    m_editor.marks->clear();
    m_editor.strip->setCurrent({});
    m_editor.popups->describePicture({}, {}, {}, false);
    describeFile();

    state.forgetEdits();
    state.merging = false;
    endActivity();
}

void Workspace::arrangeViews()
{
    for (const auto& [page, make] : m_editor.extensions.pages) {
        if (auto* withView = m_editor.host.page<ViewPage>(page); withView && page != m_editor.state.page)
            withView->view()->hide();
    }
    auto* withView = m_editor.host.currentAs<ViewPage>();
    m_editor.canvas.setVisible(!withView);
    if (withView)
        withView->view()->show();
    // The view must have its size before it is given a picture to fit.
    m_editor.form.central->layout()->activate();
    m_editor.form.middle->layout()->activate();
}

void Workspace::describeFile()
{
    const DocumentState& state = m_editor.state;
    const bool named = state.loaded && state.page != Page::HdrMerge && !m_editor.strip->model().current().isEmpty();
    m_editor.form.middle->directoryLabel->setText(
        named ? fileSummary(state.path, ui::turned(m_editor.client.getLDRCacheImageInfo(), m_editor.canvas.rotation()))
              : QString());
}

void Workspace::refresh()
{
    const DocumentState& state = m_editor.state;
    const bool hasWork = state.page == Page::Collage ? !m_editor.strip->model().isEmpty() : hasPicture();
    m_editor.host.setAdjustmentEnabled(hasWork && !state.isLocked());
    m_editor.form.stripRow->setEnabled(!state.comparing);
    m_editor.form.subBar->setEnabled(!state.comparing);
    // Window managers take a maximised window out of that state when its limits change.
    holdWindowSize(state.isBusy() && !m_editor.window.isMaximized());
}

void Workspace::holdWindowSize(bool hold)
{
    QWidget& window = m_editor.window;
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
    m_editor.popups->hideAll();
    if (!m_editor.state.isLocked() && !m_editor.canvas.HDRIsVisible())
        m_editor.tell(Note::NoImage, tr("Please select an image to edit!"));
}

QString fileSummary(const QString& path, QSize pictureSize)
{
    constexpr qint64 kMebibyte = 1024 * 1024;
    const QFileInfo file(path);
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
