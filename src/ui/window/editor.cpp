#include "ui/window/editor.h"

#include "ui/canvas/render_view_widget.h"
#include "ui/kit/information_dialog.h"
#include "ui/window/adjustment_widget.h"
#include "ui/window/commands.h"
#include "ui/window/film_strip.h"
#include "ui/window/image_opener.h"
#include "ui/window/main_window.h"
#include "ui/window/navigator.h"
#include "ui/window/page_switcher.h"
#include "ui/window/popups.h"
#include "ui/window/result_router.h"
#include "ui/window/save_flow.h"
#include "ui/window/selection_marks.h"
#include "ui/window/share_entry.h"
#include "ui/window/view_tools.h"
#include "ui/window/widgets/mid_widget.h"
#include "ui/window/workspace.h"

#include <QBoxLayout>

namespace ui {

Editor::Editor(CMainWindow& window, IPE::CIPClient& client, Extensions extensions)
    : window(window), client(client), extensions(std::move(extensions)), form(window),
      canvas(*new CRenderViewWidget(form.middle, &window, client)), host(*new CAdjustmentWidget(form.central, state)),
      sources(host, canvas), ground{state,  client, window,  window, form, this->extensions,
                                    canvas, host,   sources, *this},
      strip(std::make_unique<FilmStrip>(ground)),
      popups(std::make_unique<Popups>(ground, Popups::Parts{.context = context()})),
      workspace(std::make_unique<Workspace>(ground, Workspace::Parts{.strip = *strip, .popups = *popups})),
      view(std::make_unique<ViewTools>(
          ground,
          ViewTools::Parts{.context = context(), .slider = *form.middle->m_pZoomSlider, .workspace = *workspace})),
      saving(std::make_unique<SaveFlow>(ground,
                                        SaveFlow::Parts{.strip = *strip, .popups = *popups, .workspace = *workspace})),
      marks(std::make_unique<SelectionMarks>(
          ground, SelectionMarks::Parts{.strip = *strip, .workspace = *workspace, .saving = *saving})),
      share(std::make_unique<ShareEntry>(ground, ShareEntry::Parts{.context = context(), .popups = *popups})),
      results(std::make_unique<ResultRouter>(
          ground,
          ResultRouter::Parts{
              .strip = *strip, .marks = *marks, .popups = *popups, .workspace = *workspace, .view = *view})),
      navigator(std::make_unique<Navigator>(ground, Navigator::Parts{.strip = *strip,
                                                                     .marks = *marks,
                                                                     .workspace = *workspace,
                                                                     .view = *view,
                                                                     .saving = *saving,
                                                                     .results = *results})),
      opener(std::make_unique<ImageOpener>(ground, ImageOpener::Parts{.strip = *strip,
                                                                      .popups = *popups,
                                                                      .workspace = *workspace,
                                                                      .saving = *saving,
                                                                      .navigator = *navigator,
                                                                      .results = *results})),
      switcher(std::make_unique<PageSwitcher>(
          ground, PageSwitcher::Parts{.strip = *strip, .popups = *popups, .workspace = *workspace, .saving = *saving})),
      commands(std::make_unique<Commands>(ground, Commands::Parts{.workspace = *workspace,
                                                                  .popups = *popups,
                                                                  .view = *view,
                                                                  .saving = *saving,
                                                                  .share = *share,
                                                                  .marks = *marks,
                                                                  .navigator = *navigator,
                                                                  .opener = *opener,
                                                                  .switcher = *switcher}))
{
    // The canvas asks the current page's workers for what it shows, and learns of a new page before the refresh.
    QObject::connect(&state, &DocumentState::pageChanged, &canvas, &CRenderViewWidget::setPage);
    QObject::connect(strip.get(), &FilmStrip::toggleRequested, &window, &CMainWindow::onHideBottomWidget);
    // After the parts, which may have followed the same change on their own.
    const auto refreshOn = [this](const auto* sender, auto signal) {
        QObject::connect(sender, signal, &this->window, [this] { refresh(); });
    };
    refreshOn(&state, &DocumentState::pageChanged);
    refreshOn(&state, &DocumentState::activityChanged);
    refreshOn(&state, &DocumentState::loadedChanged);
    refreshOn(&state, &DocumentState::modifiedChanged);
    refreshOn(&state, &DocumentState::historyChanged);
    refreshOn(&state, &DocumentState::locksChanged);
    refreshOn(&state, &DocumentState::offersChanged);
    refreshOn(strip.get(), &FilmStrip::modelChanged);
    canvas.setObjectName("m_pRenderWidget");
    form.middle->m_horizontalLayout->addWidget(&canvas);
    form.hostLayout->addWidget(&host);
}

Editor::~Editor() = default;

void Editor::start()
{
    for (const auto& [page, make] : extensions.pages) {
        host.addPage(page, make(context()));
        if (auto* withView = host.page<ViewPage>(page))
            form.middle->m_horizontalLayout->addWidget(withView->view());
    }
    canvas.setBlendCondition([this] { return window.showFXBlendWidget(); });
    if (extensions.ticker)
        form.tickerLayout->addWidget(extensions.ticker(context()));

    // Browsing has no button on the bar, so at first none is checked.
    host.showFirstPage(Page::Browse);
    m_running = true;
    workspace->arrangeViews();
    workspace->clear();
}

void Editor::stop()
{
    m_running = false;
    canvas.setBlendCondition([] { return false; });
    host.removePages();
}

void Editor::refresh()
{
    if (!m_running)
        return;
    window.setWindowModified(state.modified());
    workspace->refresh();
    commands->refresh();
}

PageContext Editor::context()
{
    return {window, window, window, canvas, client};
}

void Editor::later(std::function<void()> action)
{
    QMetaObject::invokeMethod(&window, std::move(action), Qt::QueuedConnection);
}

bool Editor::tell(Note note, const QString& text)
{
    return CInformationDlg::ask(&window, note, text);
}

} // namespace ui
