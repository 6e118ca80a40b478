/*
 * Builds the window's commands as actions with a key, a tooltip, a button of the same name where
 * the window has one, and conditions for being enabled and shown. Triggering runs the command;
 * refresh() evaluates the conditions again and carries the results to actions, buttons, page marks
 * and the zoom slider, so it has to follow a change of state. The constructor fills the list group
 * by group, and the menus and the page bar come last because they look up earlier actions by name.
 */
#include "ui/window/commands.h"

#include "ui/canvas/render_view_widget.h"
#include "ui/kit/skin.h"
#include "ui/kit/tool_tips.h"
#include "ui/window/extensions.h"
#include "ui/window/image_opener.h"
#include "ui/window/main_window.h"
#include "ui/window/merge_sources.h"
#include "ui/window/navigator.h"
#include "ui/window/page_switcher.h"
#include "ui/window/popups.h"
#include "ui/window/save_flow.h"
#include "ui/window/selection_marks.h"
#include "ui/window/share_entry.h"
#include "ui/window/view_tools.h"
#include "ui/window/widgets/mid_widget.h"
#include "ui/window/widgets/window_form.h"
#include "ui/window/workspace.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

namespace ui {
namespace {

/// While the menu bar holds the keyboard (after Alt alone, or F10), plain keys walk its menus instead of running the
/// commands bound to them, such as the arrows that change the photo.
class MenuBarKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast relies on the filter being installed on the menu bar alone.
        if (event->type() != QEvent::ShortcutOverride || !static_cast<QWidget*>(watched)->hasFocus())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is left out of the test, so a shifted key still goes to the menu.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // An accepted override makes Qt deliver the key to the menu bar as a plain press instead
        // of looking for a matching shortcut.
        event->accept();
        return true;
    }
};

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

Commands::Commands(const Ground& ground, Parts parts) : m_ground(ground), m_parts(parts)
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
    QMainWindow& window = m_ground.window;
    auto* action = new QAction(command.text, &window);
    action->setObjectName(command.name);
    action->setShortcut(QKeySequence(command.key, QKeySequence::PortableText));
    // Adding it to the window makes the key work even for commands that no menu holds.
    window.addAction(action);
    // The one command that toggles a pop-up must find it as it is.
    if (action->objectName() != "actInfo")
        QObject::connect(action, &QAction::triggered, &window, [&popups = m_parts.popups] { popups.hideImageInfo(); });
    // Connected after the line that hides the image information, and slots run in the order of
    // connection, so the pop-up is gone before the command runs.
    QObject::connect(action, &QAction::triggered, &window, command.run);

    // Matched by name and type, so the button must exist before this object is built; without one
    // the entry holds null, which refresh() allows for.
    auto* button = window.findChild<QPushButton*>(command.name);
    if (button) {
        button->setToolTip(toolTipOf(command));
        button->setAccessibleName(command.text);
        // The click goes through the action, so the key, the menu and the button share one path.
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }
    // Moved from last, since the lines above still read the command.
    m_entries.push_back({std::move(command), action, button});
    return action;
}

// A fixed text is used as it is; a KeyTip joins its caption, or the command's text when the
// caption is empty, with the key. KeyTip{} on "Ctrl+N" therefore combines "New HDR" with that key.
// Other commands get no tooltip.
QString Commands::toolTipOf(const Command& command)
{
    if (const auto* own = std::get_if<QString>(&command.toolTip))
        return *own;
    if (const auto* withKey = std::get_if<KeyTip>(&command.toolTip))
        return captionWithKey(withKey->caption.isEmpty() ? command.text : withKey->caption, command.key);
    return {};
}

// Searches the window's own children, where add() puts each action, and returns null for a name
// not added yet.
QAction* Commands::action(const char* name) const
{
    return m_ground.window.findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

bool Commands::isFree() const
{
    return !m_ground.state.isLocked();
}

bool Commands::canExport() const
{
    return isFree() && m_parts.workspace.hasPicture();
}

bool Commands::canChangeView() const
{
    return canExport() && m_ground.state.page() != Page::Collage && m_ground.state.page() != Page::Text;
}

// On the collage page the flag passed in decides, and no picture in the workspace is required; on
// other pages the flag is ignored. With an unlocked state and a collage that allows zooming it is
// true, though canChangeView() is false there.
bool Commands::canZoom(bool inCollage) const
{
    return m_ground.state.page() == Page::Collage ? isFree() && inCollage : canChangeView();
}

void Commands::addFileCommands()
{
    // These are references to objects that outlive the method, so the lambdas that capture them by
    // reference still work after it returns. A local object, such as free or picking, has to be
    // copied instead.
    const Parts& parts = m_parts;
    const Ground& ground = m_ground;
    const DocumentState& state = ground.state;
    const Condition free = [this] { return isFree(); };
    const Condition picking = [&sources = ground.sources] { return sources.isShown(); };

    add({"actOpenFile", tr("Open a File"), "Ctrl+O", KeyTip{tr("Open Files")}, [&] { parts.opener.onOpenFile(); },
         free});
    add({"actOpenDir", tr("Open a Folder"), "Ctrl+Shift+O", KeyTip{}, [&] { parts.opener.onOpenDir(); }, free});
    add({"actAddFiles", tr("Add Images"), "Ctrl+Shift+N", KeyTip{}, [&] { parts.opener.onAddFiles(); }, free});
    // Export gives way to Clear All while the picker is shown: picking hides the one and shows the
    // other.
    add({"actSaveAs", tr("Export"), "Ctrl+Shift+S", KeyTip{}, [&] { parts.saving.onsaveFileAs(); },
         [this] { return canExport(); }, std::not_fn(picking)});
    add({"actShare", tr("Share"), "Ctrl+P", tr("Share Ctrl+P"), [&] { parts.share.onShare(); },
         [&, this] { return canExport() && ground.extensions.shareHub; }});
    // A new selection starts from a merged picture; while the picker is shown, one is being made.
    add({"actMergeToHDR", tr("New HDR"), "Ctrl+N", KeyTip{}, [&] { parts.marks.onMergeToHDR(); },
         [this, picking] { return isFree() && !picking(); }, [&] { return state.page() == Page::HdrMerge; }});
    // The picker alone says when its list may be cleared, busy or not.
    add({"actClearHDR", tr("Clear All"), "Ctrl+E", KeyTip{}, [&] { parts.marks.onClearHDR(); },
         [&] { return state.canClearSources(); }, picking});
    add({"actNewSplice",
         tr("New Collage"),
         "",
         {},
         [&] { parts.marks.onNewSplice(); },
         [&, this] { return isFree() && state.collage().canStartNew; },
         [&] { return state.page() == Page::Collage; }});
    add({"actInfo", tr("Information"), "Ctrl+I", tr("Information"), [&] { parts.popups.onShowImageInfo(); },
         [this] { return canExport(); }, [&] { return state.page() != Page::Collage; }});
    add({"actHelp", tr("Help"), "Ctrl+Alt+?", KeyTip{}, [&] { parts.popups.onHelp(); }, free});
    // Closing asks about unsaved work, and refuses while busy.
    add({"actQuit", tr("Quit"), "Ctrl+Q", {}, [&] { ground.window.close(); }});
}

void Commands::addEditCommands()
{
    const Parts& parts = m_parts;
    const Ground& ground = m_ground;
    const Condition turnable = [this] { return canChangeView(); };

    add({"actRotateClockwise", tr("Rotate (Clockwise)"), "Ctrl+R", KeyTip{}, [&] { parts.view.rotate(true); },
         turnable});
    add({"actRotateCounterClockwise", tr("Rotate (Counter-Clockwise)"), "Ctrl+L", KeyTip{},
         [&] { parts.view.rotate(false); }, turnable});
    add({"actUndo", tr("Undo"), "Ctrl+Z", KeyTip{}, [&] { parts.view.stepHistory(false); },
         [&, this] { return isFree() && ground.state.canUndo(); }});
    add({"actRedo", tr("Redo"), "Ctrl+Shift+Z", tr("Redo  Shift+Ctrl+Z"), [&] { parts.view.stepHistory(true); },
         [&, this] { return isFree() && ground.state.canRedo(); }});
    add({"actCutDlg", tr("Crop"), "", KeyTip{tr("Show Crop Angle")}, [&] { parts.view.onShowCutDlg(); },
         [&, this] { return canChangeView() && ground.extensions.cropDialog; }});
    add({"actPreviousImage",
         tr("Previous Image"),
         "Left",
         {},
         [&] { parts.navigator.step(-1); },
         [&] { return parts.navigator.canStep(-1); }});
    add({"actNextImage",
         tr("Next Image"),
         "Right",
         {},
         [&] { parts.navigator.step(1); },
         [&] { return parts.navigator.canStep(1); }});
    add({"actCopy", {}, "Ctrl+C", {}, [&] { parts.view.onCopy(); }, [this] { return canExport(); }});
}

void Commands::addViewCommands()
{
    const Parts& parts = m_parts;
    const Ground& ground = m_ground;
    const auto& collage = ground.state.collage();

    add({"actZoomFit", tr("Fit to Window Size"), "[", KeyTip{}, [&] { parts.view.onZoomFit(); },
         [&, this] { return canZoom(collage.canFit); }});
    add({"actZoomOriginal", tr("Original Size"), "]", KeyTip{"1:1"}, [&] { parts.view.onZoomOriginal(); },
         [&, this] { return canZoom(collage.canShowOriginal); }});
    add({"actFullScreen", tr("Full Screen"), "Ctrl+Shift+F", KeyTip{tr("Show Full Screen")},
         [&] { parts.view.onShowFullScreen(); }, [this] { return canChangeView(); }});
    // canChangeView() needs an unlocked state, so the Comparing lock is let through by name;
    // without that the command would be disabled while the lock is held.
    QAction* compare = add({"actCompareSrc", tr("Compare"), "Ctrl+Shift+C", tr("Compare Ctrl+Shift+C"),
                            [&] { parts.view.onComparewithSrc(); },
                            [&, this] { return canChangeView() || ground.state.isLocked(Lock::Comparing); }});
    parts.view.keepKeyWhileComparing(compare);

    const auto addZoom = [&, this](const char* name, const QString& text, const char* key, const char* shownKey,
                                   int step) {
        // step is a parameter and ends with this call, so it is copied, while the view is taken by
        // reference.
        add({name, text, key, captionWithKey(text, shownKey), [&view = parts.view, step] { view.zoomBy(step); },
             [&, this] { return canZoom(collage.canZoom); }});
        // The entry just added; both zoom commands need a button of their name in the window, as
        // it is used without a test for null.
        QPushButton* button = m_entries.back().button;
        // Held down, the button clicks again after 100 ms and then every 20 ms, about 50 zoom
        // steps a second.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(100);
        button->setAutoRepeatInterval(20);
    };
    // The keys as the tooltips have always shown them.
    addZoom("actZoomin", tr("Zoom out"), "Ctrl+-", "Ctrl-", -ViewTools::kZoomStep);
    addZoom("actZoomout", tr("Zoom in"), "Ctrl+=", "Ctrl+", ViewTools::kZoomStep);
}

void Commands::addWindowCommands()
{
    const Parts& parts = m_parts;
    const Ground& ground = m_ground;
    QMainWindow& window = ground.window;
    add({"actMinimize", tr("Minimize"), "Ctrl+M", {}, [&window] { window.showMinimized(); }});
    add({"actZoomWindow", tr("Zoom"), "", {}, [&window] {
             if (window.isMaximized())
                 window.showNormal();
             else
                 ui::maximise(window);
         }});
    add({"actHomePage", tr("Visit Corvallen's Homepage"), "", {}, [&] { parts.popups.onHomePage(); }});
    add({"actAbout", tr("About Brenlow Zizor Ire"), "", {}, Popups::onAboutDravik});
    add({"actSkin", tr("skin"), "", {}, [&] { parts.popups.skinChanging(); }, [this] { return isFree(); }});
    // While busy the button stays as it is, and a press does nothing.
    add({"actInfoMenu",
         tr("Settings"),
         "",
         {},
         [&, this] {
             if (isFree())
                 parts.popups.showInfo();
         },
         [&] { return bool(ground.extensions.infoMenu); }});
}

void Commands::addMenus()
{
    // An empty name stands for a separator.
    const auto addMenu = [this](const QString& title, std::initializer_list<const char*> names) {
        QMenu* menu = m_ground.window.menuBar()->addMenu(title);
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
    QMenuBar& bar = *m_ground.window.menuBar();
    bar.installEventFilter(new MenuBarKeys(&bar));
    // The first menu is looked up at each press; value(0) gives null instead of failing if the bar
    // has none.
    add({"actMenuBar", {}, "F10", {}, [&bar] { bar.setActiveAction(bar.actions().value(0)); }});

    // Colour splash has no entries for these two, but keeps their keys, which a hidden action would lose.
    QObject::connect(m_editMenu, &QMenu::aboutToShow, m_editMenu, [this] {
        for (const char* name : {"actUndo", "actRedo"}) {
            // Taken out and appended again at every opening, which keeps Undo before Redo at the
            // end. add() also put both on the window, so their keys outlast the menu entries.
            m_editMenu->removeAction(action(name));
            if (m_ground.state.page() != Page::ColourSplash)
                m_editMenu->addAction(action(name));
        }
    });
}

void Commands::addPageBar()
{
    struct PageButton {
        Page page;
        const char* name;
        const char* picture;
        QString caption;
        bool onBar = true;
    };
    const PageButton buttons[] = {
        {Page::QuickEdit, "actQuickEdit", "FastAdjust", tr("Edit")},
        {Page::Effects, "actEffect", "FX", tr("Effects")},
        {Page::TiltShift, "actVignette", "Basic", tr("Tilt-Shift")},
        {Page::ColourSplash, "actColorSplesh", "ColorSplash", tr("Colour Splash")},
        {Page::Raw, "actRawEdit", "RAW", "RAW"},
        {Page::HdrMerge, "actHDRMerge", "HDRMerge", "HDR"},
        {Page::Collage, "actShowSplice", "Puzzies", tr("Collage")},
        {Page::Text, "actFontPage", "Font", tr("Text")},
        {Page::Browse, "actBrowsePics", "BrowsePics", tr("Browse"), false},
        {Page::FineEdit, "actFineEdit", "Algorithm", tr("Fine Edit"), false},
    };

    QToolBar* bar = m_ground.form.pageBar;
    const auto putOnBar = [bar](QAction* action, const QString& caption) {
        bar->addAction(action);
        QWidget* button = bar->widgetForAction(action);
        // Page actions carry no text, so the caption is given to the button for assistive tools.
        button->setAccessibleName(caption);
        button->setFocusPolicy(Qt::TabFocus); // a bar gives its buttons none
    };
    for (const PageButton& button : buttons) {
        // The entry's text, key and tooltip stay at their defaults. page is copied into both
        // lambdas, since buttons ends with this method.
        QAction* action =
            add({.name = button.name,
                 .run =
                     [this, page = button.page] {
                         // Until the switch is made, and while it asks a question, the current page's button alone
                         // is checked.
                         refresh();
                         m_parts.switcher.request(page);
                         // A switch that was refused leaves the state as it was, and the button pressed checked.
                         refresh();
                     },
                 .enabled = [this, page = button.page] { return m_ground.extensions.pages.contains(page); }});
        // A checkable action flips its mark on a click before triggered is emitted, which is why
        // run calls refresh() first to put the mark back on the current page.
        action->setCheckable(true);
        action->setData(int(button.page));
        dress(action, button.picture);
        m_pageActions[button.page] = action;
        if (button.onBar)
            putOnBar(action, button.caption);
    }

    // The stretching spacer pushes the two buttons added below to the far end of the bar.
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bar->addWidget(spacer);
    // Both were created by addWindowCommands(), which has to run before this.
    for (const auto& [name, picture] : {std::pair{"actSkin", "skin"}, {"actInfoMenu", "setting"}}) {
        dress(action(name), picture);
        putOnBar(action(name), action(name)->text());
    }
}

void Commands::refresh()
{
    for (const auto& [command, action, button] : m_entries) {
        // A missing condition counts as true. A hidden command is disabled as well, so its key is
        // dead too: with the picker shown, Export stays disabled even when canExport() is true,
        // and its menu entry is greyed.
        const bool shown = !command.shown || command.shown();
        action->setEnabled(shown && (!command.enabled || command.enabled()));
        if (button) {
            button->setEnabled(action->isEnabled());
            button->setVisible(shown);
        }
    }
    // setChecked() emits toggled and not triggered, so marking a page does not request a switch.
    for (const auto& [page, action] : m_pageActions)
        action->setChecked(page == m_ground.state.page());
    // The slider follows the same rule as the two zoom commands.
    m_ground.form.middle->m_pZoomSlider->setEnabled(canZoom(m_ground.state.collage().canZoom));
}

} // namespace ui
