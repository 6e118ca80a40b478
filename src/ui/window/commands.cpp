#include "ui/window/commands.h"

#include "ui/canvas/render_view_widget.h"
#include "ui/kit/skin.h"
#include "ui/window/main_window.h"
#include "ui/window/navigator.h"
#include "ui/window/popups.h"
#include "ui/window/widgets/mid_widget.h"
#include "ui/window/workspace.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

namespace ui {
namespace {

void dress(QAction* action, const QString& picture)
{
    followSkin(action, [action, name = "ToolBar/" + picture] {
        QIcon icon = skinIcon(name);
        icon.addFile(picturePath(name + "_checked"), {}, QIcon::Normal, QIcon::On);
        icon.addFile(picturePath(name + "_disabled"), {}, QIcon::Disabled);
        action->setIcon(icon);
    });
}

} // namespace

Commands::Commands(Editor& editor) : m_editor(editor)
{
    addFileCommands();
    addEditCommands();
    addViewCommands();
    addWindowCommands();
    addMenus();
    addPageBar();
}

QAction* Commands::add(Command command)
{
    CMainWindow& window = m_editor.window;
    auto* action = new QAction(command.text, &window);
    action->setObjectName(command.name);
    action->setShortcut(QKeySequence(command.key, QKeySequence::PortableText));
    window.addAction(action);
    // The one command that toggles a pop-up must find it as it is.
    if (action->objectName() != "actInfo")
        QObject::connect(action, &QAction::triggered, &window, &CMainWindow::hideImageInfo);
    QObject::connect(action, &QAction::triggered, &window, command.run);

    auto* button = window.findChild<QPushButton*>(command.name);
    if (button) {
        button->setToolTip(toolTipOf(command));
        button->setAccessibleName(command.text);
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
    m_entries.push_back({std::move(command), action, button});
    return action;
}

QString Commands::toolTipOf(const Command& command)
{
    if (const auto* own = std::get_if<QString>(&command.toolTip))
        return *own;
    if (const auto* withKey = std::get_if<KeyTip>(&command.toolTip))
        return (withKey->caption.isEmpty() ? command.text : withKey->caption) + "  " + command.key;
    return {};
}

QAction* Commands::action(const char* name) const
{
    return m_editor.window.findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

bool Commands::isFree() const
{
    return !m_editor.state.isLocked();
}

bool Commands::canExport() const
{
    return isFree() && m_editor.workspace->hasPicture();
}

bool Commands::canChangeView() const
{
    return canExport() && m_editor.state.page != Page::Collage && m_editor.state.page != Page::Text;
}

bool Commands::canZoom(bool inCollage) const
{
    return m_editor.state.page == Page::Collage ? isFree() && inCollage : canChangeView();
}

void Commands::addFileCommands()
{
    Editor& editor = m_editor;
    const DocumentState& state = editor.state;
    const Condition free = [this] { return isFree(); };
    const Condition picking = [&editor] { return editor.sources.isShown(); };

    add({"actOpenFile", tr("Open a File"), "Ctrl+O", KeyTip{tr("Open Files")}, [&] { editor.window.onOpenFile(); },
         free});
    add({"actOpenDir", tr("Open a Folder"), "Ctrl+Shift+O", KeyTip{}, [&] { editor.window.onOpenDir(); }, free});
    add({"actAddFiles", tr("Add Images"), "Ctrl+Shift+N", KeyTip{}, [&] { editor.window.onAddFiles(); }, free});
    add({"actSaveAs", tr("Export"), "Ctrl+Shift+S", KeyTip{}, [&] { editor.window.onsaveFileAs(); },
         [this] { return canExport(); }, std::not_fn(picking)});
    add({"actShare", tr("Share"), "Ctrl+P", tr("Share Ctrl+P"), [&] { editor.window.onShare(); },
         [&, this] { return canExport() && editor.extensions.shareHub; }});
    add({"actMergeToHDR", tr("New HDR"), "Ctrl+N", KeyTip{}, [&] { editor.window.onMergeToHDR(); },
         [this] { return canExport(); }, [&] { return state.page == Page::HdrMerge; }});
    add({"actClearHDR", tr("Clear All"), "Ctrl+E", KeyTip{}, [&] { editor.window.onClearHDR(); },
         [&, this] { return isFree() && state.canClearSources; }, picking});
    add({"actNewSplice",
         tr("New Collage"),
         "",
         {},
         [&] { editor.window.onNewSplice(); },
         [&, this] { return isFree() && state.collage.canStartNew; },
         [&] { return state.page == Page::Collage; }});
    add({"actInfo", tr("Information"), "Ctrl+I", tr("Information"), [&] { editor.window.onShowImageInfo(); },
         [this] { return canExport(); }, [&] { return state.page != Page::Collage; }});
    add({"actHelp", tr("Help"), "Ctrl+Alt+?", KeyTip{}, [&] { editor.window.onHelp(); }, free});
    // Closing asks about unsaved work, and refuses while busy.
    add({"actQuit", tr("Quit"), "Ctrl+Q", {}, [&] { editor.window.close(); }});
}

void Commands::addEditCommands()
{
    Editor& editor = m_editor;
    const Condition turnable = [this] { return canChangeView(); };

    add({"actRotateClockwise", tr("Rotate (Clockwise)"), "Ctrl+R", KeyTip{}, [&] { editor.window.onRotateClockwise(); },
         turnable});
    add({"actRotateCounterClockwise", tr("Rotate (Counter-Clockwise)"), "Ctrl+L", KeyTip{},
         [&] { editor.window.onRotateCounterClockwise(); }, turnable});
    add({"actUndo", tr("Undo"), "Ctrl+Z", KeyTip{}, [&] { editor.window.onUndo(); },
         [&, this] { return isFree() && editor.state.canUndo; }});
    add({"actRedo", tr("Redo"), "Ctrl+Shift+Z", tr("Redo  Shift+Ctrl+Z"), [&] { editor.window.onRedo(); },
         [&, this] { return isFree() && editor.state.canRedo; }});
    add({"actCutDlg", tr("Crop"), "", tr("Show Crop Angle"), [&] { editor.window.onShowCutDlg(); },
         [&, this] { return canChangeView() && editor.extensions.cropDialog; }});
    add({"actPreviousImage",
         tr("Previous Image"),
         "Left",
         {},
         [&] { editor.window.onPreviousImage(); },
         [&] { return editor.navigator->canStep(-1); }});
    add({"actNextImage",
         tr("Next Image"),
         "Right",
         {},
         [&] { editor.window.onNextImage(); },
         [&] { return editor.navigator->canStep(1); }});
    add({"actCopy", {}, "Ctrl+C", {}, [&] { editor.window.onCopy(); }, [this] { return canExport(); }});
}

void Commands::addViewCommands()
{
    Editor& editor = m_editor;
    const auto& collage = editor.state.collage;

    add({"actZoomFit", tr("Fit to Window Size"), "[", KeyTip{}, [&] { editor.window.onZoomFit(); },
         [&, this] { return canZoom(collage.canFit); }});
    add({"actZoomOriginal", tr("Original Size"), "]", KeyTip{"1:1"}, [&] { editor.window.onZoomOriginal(); },
         [&, this] { return canZoom(collage.canShowOriginal); }});
    add({"actFullScreen", tr("Full Screen"), "Ctrl+Shift+F", KeyTip{tr("Show Full Screen")},
         [&] { editor.window.onShowFullScreen(); }, [this] { return canChangeView(); }});
    add({"actCompareSrc", tr("Compare"), "Ctrl+Shift+C", tr("Compare Ctrl+Shift+C"),
         [&] { editor.window.onComparewithSrc(); }, [&, this] { return canChangeView() || editor.state.comparing; }});

    const auto addZoom = [&, this](const char* name, const QString& text, const char* key, const char* hint,
                                   void (CMainWindow::*step)()) {
        add({name, text, key, text + hint, [&window = editor.window, step] { (window.*step)(); },
             [&, this] { return canZoom(collage.canZoom); }});
        QPushButton* button = m_entries.back().button;
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(100);
        button->setAutoRepeatInterval(20);
    };
    addZoom("actZoomin", tr("Zoom out"), "Ctrl+-", "  Ctrl-", &CMainWindow::onMinSize);
    addZoom("actZoomout", tr("Zoom in"), "Ctrl+=", "  Ctrl+", &CMainWindow::onMaxSize);
}

void Commands::addWindowCommands()
{
    Editor& editor = m_editor;
    add({"actMinimize", tr("Minimize"), "Ctrl+M", {}, [&] { editor.window.onShowMinimize(); }});
    add({"actZoomWindow", tr("Zoom"), "", {}, [&] { editor.window.onShowZoom(); }});
    add({"actHomePage", tr("Visit Corvallen's Homepage"), "", {}, [&] { editor.window.onHomePage(); }});
    add({"actAbout", tr("About Brenlow Zizor Ire"), "", {}, Popups::onAboutDravik});
    add({"actSkin", tr("skin"), "", {}, [&] { editor.window.skinChanging(); }, [this] { return isFree(); }});
    add({"actInfoMenu",
         tr("Settings"),
         "",
         {},
         [&] { editor.window.showInfo(); },
         [&, this] { return isFree() && editor.extensions.infoMenu; }});
}

void Commands::addMenus()
{
    // An empty name stands for a separator.
    const auto addMenu = [this](const QString& title, std::initializer_list<const char*> names) {
        QMenu* menu = m_editor.window.menuBar()->addMenu(title);
        for (const char* name : names) {
            if (*name)
                menu->addAction(action(name));
            else
                menu->addSeparator();
        }
        return menu;
    };
    addMenu(tr("&File"), {"actOpenDir", "actOpenFile", "actSaveAs", "", "actQuit"});
    m_editMenu = addMenu(tr("&Edit"), {"", "actRotateClockwise", "actRotateCounterClockwise", "", "actPreviousImage",
                                       "actNextImage", "", "actUndo", "actRedo"});
    addMenu(tr("&View"), {"actZoomFit", "actZoomOriginal"});
    addMenu(tr("&Window"), {"actMinimize", "actZoomWindow"});
    addMenu(tr("&Help"), {"actHomePage"});
    // The desktop's key for the menu bar opens its first menu.
    QMenuBar& bar = *m_editor.window.menuBar();
    add({"actMenuBar", {}, "F10", {}, [&bar] { bar.setActiveAction(bar.actions().value(0)); }});

    // Colour splash has no entries for these two, but keeps their keys, which a hidden action would lose.
    QObject::connect(m_editMenu, &QMenu::aboutToShow, m_editMenu, [this] {
        for (const char* name : {"actUndo", "actRedo"}) {
            m_editMenu->removeAction(action(name));
            if (m_editor.state.page != Page::ColourSplash)
                m_editMenu->addAction(action(name));
        }
    });
}

void Commands::addPageBar()
{
    struct PageButton {
        Page page;
        const char* name;
        void (CMainWindow::*slot)();
        const char* picture;
        QString caption;
        bool onBar = true;
    };
    const PageButton buttons[] = {
        {Page::QuickEdit, "actQuickEdit", &CMainWindow::onQuickEdit, "FastAdjust", tr("Edit")},
        {Page::Effects, "actEffect", &CMainWindow::onEffect, "FX", tr("Effects")},
        {Page::TiltShift, "actVignette", &CMainWindow::onVignette, "Basic", tr("Tilt-Shift")},
        {Page::ColourSplash, "actColorSplesh", &CMainWindow::onColorSplesh, "ColorSplash", tr("Colour Splash")},
        {Page::Raw, "actRawEdit", &CMainWindow::onRawEdit, "RAW", "RAW"},
        {Page::HdrMerge, "actHDRMerge", &CMainWindow::onHDRMerge, "HDRMerge", "HDR"},
        {Page::Collage, "actShowSplice", &CMainWindow::onShowSplice, "Puzzies", tr("Collage")},
        {Page::Text, "actFontPage", &CMainWindow::onFontPage, "Font", tr("Text")},
        {Page::Browse, "actBrowsePics", &CMainWindow::onBrowsePics, "BrowsePics", tr("Browse"), false},
        {Page::FineEdit, "actFineEdit", &CMainWindow::onFineEdit, "Algorithm", tr("Fine Edit"), false},
    };

    QToolBar* bar = m_editor.form.pageBar;
    const auto putOnBar = [bar](QAction* action, const QString& caption) {
        bar->addAction(action);
        QWidget* button = bar->widgetForAction(action);
        button->setAccessibleName(caption);
        button->setFocusPolicy(Qt::TabFocus); // a bar gives its buttons none
    };
    for (const PageButton& button : buttons) {
        QAction* action =
            add({.name = button.name,
                 .run = [&window = m_editor.window, slot = button.slot] { (window.*slot)(); },
                 .enabled = [this, page = button.page] { return m_editor.extensions.pages.contains(page); }});
        action->setCheckable(true);
        action->setData(int(button.page));
        dress(action, button.picture);
        m_pageActions[button.page] = action;
        if (button.onBar)
            putOnBar(action, button.caption);
    }

    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bar->addWidget(spacer);
    for (const auto& [name, picture] : {std::pair{"actSkin", "skin"}, {"actInfoMenu", "setting"}}) {
        dress(action(name), picture);
        putOnBar(action(name), action(name)->text());
    }
}

void Commands::refresh()
{
    for (const auto& [command, action, button] : m_entries) {
        const bool shown = !command.shown || command.shown();
        action->setEnabled(shown && (!command.enabled || command.enabled()));
        if (button) {
            button->setEnabled(action->isEnabled());
            button->setVisible(shown);
        }
    }
    for (const auto& [page, action] : m_pageActions)
        action->setChecked(page == m_editor.state.page);
    m_editor.form.middle->m_pZoomSlider->setEnabled(canZoom(m_editor.state.collage.canZoom));
}

} // namespace ui
