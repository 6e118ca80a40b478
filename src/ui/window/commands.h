#pragma once

#include "ui/window/window_parts.h"

#include <QCoreApplication>

#include <variant>
#include <vector>

class QAction;
class QMenu;
class QPushButton;

namespace ui {

/// The window's commands. Each is one action, so that its key fires once however many places offer it, and is enabled
/// by a condition on the editor's state.
class Commands
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        Workspace& workspace;
        Popups& popups;
        ViewTools& view;
        SaveFlow& saving;
        ShareEntry& share;
        SelectionMarks& marks;
        Navigator& navigator;
        ImageOpener& opener;
        PageSwitcher& switcher;
    };

    Commands(const Ground& ground, Parts parts);

    void refresh();

private:
    using Condition = std::function<bool()>;

    /// A bar button's tooltip of its caption, two blanks and the command's key; the caption is the command's text
    /// unless given.
    struct KeyTip {
        QString caption{};
    };
    /// None, a tooltip of its own, or one with the key.
    using Tip = std::variant<std::monostate, QString, KeyTip>;

    struct Command {
        const char* name; ///< of the action, and of the bar button if there is one
        QString text{};   ///< in a menu
        const char* key = "";
        Tip toolTip{};
        std::function<void()> run;
        Condition enabled{}; ///< always, when there is none
        Condition shown{};   ///< of the button
    };

    struct Entry {
        Command command;
        QAction* action;
        QPushButton* button;
    };

    QAction* add(Command command);
    static QString toolTipOf(const Command& command);
    QAction* action(const char* name) const;

    void addFileCommands();
    void addEditCommands();
    void addViewCommands();
    void addWindowCommands();
    void addMenus();
    void addPageBar();

    bool isFree() const;
    bool canExport() const;
    bool canChangeView() const;
    bool canZoom(bool inCollage) const;

    const Ground m_ground;
    const Parts m_parts;
    std::vector<Entry> m_entries;
    std::map<Page, QAction*> m_pageActions;
    QMenu* m_editMenu = nullptr;
};

} // namespace ui
