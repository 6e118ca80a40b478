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
      sources(host, canvas),
      strip(std::make_unique<FilmStrip>(FilmStrip::Parts{
          .state = state, .client = client, .window = window, .hub = window, .form = form, .canvas = canvas})),
      popups(std::make_unique<Popups>(Popups::Parts{.state = state,
                                                    .context = context(),
                                                    .form = form,
                                                    .extensions = this->extensions,
                                                    .host = host,
                                                    .calls = *this})),
      workspace(std::make_unique<Workspace>(Workspace::Parts{.state = state,
                                                             .client = client,
                                                             .window = window,
                                                             .form = form,
                                                             .extensions = this->extensions,
                                                             .canvas = canvas,
                                                             .host = host,
                                                             .strip = *strip,
                                                             .sources = sources,
                                                             .popups = *popups,
                                                             .calls = *this})),
      view(std::make_unique<ViewTools>(ViewTools::Parts{.state = state,
                                                        .client = client,
                                                        .window = window,
                                                        .hub = window,
                                                        .context = context(),
                                                        .extensions = this->extensions,
                                                        .slider = *form.middle->m_pZoomSlider,
                                                        .canvas = canvas,
                                                        .host = host,
                                                        .workspace = *workspace,
                                                        .calls = *this})),
      saving(std::make_unique<SaveFlow>(SaveFlow::Parts{.state = state,
                                                        .client = client,
                                                        .window = window,
                                                        .canvas = canvas,
                                                        .host = host,
                                                        .strip = *strip,
                                                        .popups = *popups,
                                                        .workspace = *workspace,
                                                        .calls = *this})),
      marks(std::make_unique<SelectionMarks>(SelectionMarks::Parts{.state = state,
                                                                   .host = host,
                                                                   .strip = *strip,
                                                                   .sources = sources,
                                                                   .workspace = *workspace,
                                                                   .saving = *saving,
                                                                   .calls = *this})),
      share(std::make_unique<ShareEntry>(ShareEntry::Parts{
          .state = state, .context = context(), .extensions = this->extensions, .host = host, .popups = *popups})),
      results(std::make_unique<ResultRouter>(ResultRouter::Parts{.state = state,
                                                                 .client = client,
                                                                 .window = window,
                                                                 .canvas = canvas,
                                                                 .host = host,
                                                                 .strip = *strip,
                                                                 .marks = *marks,
                                                                 .sources = sources,
                                                                 .popups = *popups,
                                                                 .workspace = *workspace,
                                                                 .view = *view,
                                                                 .calls = *this})),
      navigator(std::make_unique<Navigator>(Navigator::Parts{.state = state,
                                                             .client = client,
                                                             .canvas = canvas,
                                                             .host = host,
                                                             .strip = *strip,
                                                             .marks = *marks,
                                                             .sources = sources,
                                                             .workspace = *workspace,
                                                             .view = *view,
                                                             .saving = *saving,
                                                             .results = *results})),
      opener(
          std::make_unique<ImageOpener>(ImageOpener::Parts{.state = state,
                                                           .client = client,
                                                           .window = window,
                                                           .hub = window,
                                                           .host = host,
                                                           .strip = *strip,
                                                           .popups = *popups,
                                                           .workspace = *workspace,
                                                           .saving = *saving,
                                                           .navigator = *navigator,
                                                           .calls = *this})),
      switcher(
          std::make_unique<PageSwitcher>(PageSwitcher::Parts{.state = state,
                                                             .client = client,
                                                             .window = window,
                                                             .hub = window,
                                                             .canvas = canvas,
                                                             .host = host,
                                                             .strip = *strip,
                                                             .sources = sources,
                                                             .popups = *popups,
                                                             .workspace = *workspace,
                                                             .saving = *saving})),
      commands(
          std::make_unique<Commands>(Commands::Parts{.state = state,
                                                     .window = window,
                                                     .form = form,
                                                     .extensions = this->extensions,
                                                     .sources = sources,
                                                     .workspace = *workspace,
                                                     .popups = *popups,
                                                     .view = *view,
                                                     .saving = *saving,
                                                     .share = *share,
                                                     .marks = *marks,
                                                     .navigator = *navigator,
                                                     .opener = *opener,
                                                     .switcher = *switcher}))
{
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
