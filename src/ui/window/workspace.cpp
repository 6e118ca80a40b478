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
#include <QToolBar>

namespace ui {

Workspace::Workspace(Parts parts) : m_parts(std::move(parts))
{
    QObject::connect(&m_parts.host, &CAdjustmentWidget::maskClicked, &m_parts.window, [this] { onShowDisTip(); });
    QObject::connect(&m_parts.canvas, &CRenderViewWidget::rotationChanged, &m_parts.window, [this] { describeFile(); });
}

bool Workspace::hasPicture() const
{
    const auto* withView = m_parts.host.currentAs<ViewPage>();
    return withView ? withView->hasPicture() : m_parts.state.loaded();
}

void Workspace::beginActivity(Activity activity)
{
    if (activity == Activity::Saving)
        m_parts.canvas.showSaveInfo();
    else
        m_parts.canvas.showWaitIcon();
    m_parts.state.setActivity(activity);
}

void Workspace::endActivity()
{
    m_parts.state.setSwitching(false);
    m_parts.canvas.hideSaveInfo();
    m_parts.canvas.hideWaitIcon();
    m_parts.state.setActivity(Activity::Idle);
}

void Workspace::clear()
{
    DocumentState& state = m_parts.state;
    CRenderViewWidget& canvas = m_parts.canvas;
    state.close();
    m_parts.client.destroyPipeline(state.page());

    m_parts.host.initAdjustment();
    m_parts.host.forEachPage([](ToolPage& page) {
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
    m_parts.sources.clear();
    m_parts.sources.setShown(state.page() == Page::HdrMerge);
    if (state.page() == Page::HdrMerge)
        m_parts.strip.showBottomWidget(true);

    m_parts.strip.setCurrent({});
    describeFile();

    state.forgetEdits();
    state.setLocked(Lock::Merging, false);
    endActivity();
}

void Workspace::arrangeViews()
{
    for (const auto& [page, make] : m_parts.extensions.pages) {
        if (auto* withView = m_parts.host.page<ViewPage>(page); withView && page != m_parts.state.page())
            withView->view()->hide();
    }
    auto* withView = m_parts.host.currentAs<ViewPage>();
    m_parts.canvas.setVisible(!withView);
    if (withView)
        withView->view()->show();
    // The view must have its size before it is given a picture to fit.
    m_parts.form.central->layout()->activate();
    m_parts.form.middle->layout()->activate();
}

void Workspace::describeFile()
{
    const DocumentState& state = m_parts.state;
    const bool named = state.loaded() && state.page() != Page::HdrMerge && !m_parts.strip.model().current().isEmpty();
    m_parts.form.middle->directoryLabel->setText(
        named ? fileSummary(state.path(),
                            ui::turned(m_parts.client.getResultSize(), m_parts.canvas.rotation() + state.viewTurn()))
              : QString());
}

void Workspace::refresh()
{
    const DocumentState& state = m_parts.state;
    const bool hasWork = state.page() == Page::Collage ? !m_parts.strip.model().isEmpty() : hasPicture();
    m_parts.host.setAdjustmentEnabled(hasWork && !state.isLocked());
    m_parts.form.stripRow->setEnabled(!state.isLocked(Lock::Comparing));
    m_parts.form.subBar->setEnabled(!state.isLocked(Lock::Comparing));
    // Window managers take a maximised window out of that state when its limits change.
    holdWindowSize(state.isBusy() && !m_parts.window.isMaximized());
}

void Workspace::holdWindowSize(bool hold)
{
    QWidget& window = m_parts.window;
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
    if (!m_parts.state.isLocked() && !m_parts.sources.isShown())
        m_parts.calls.tell(Note::NoImage, tr("Please select an image to edit!"));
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
