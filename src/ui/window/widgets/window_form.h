#pragma once

class CLeftToolbarWidget;
class CMidWidget;
class CScrollArea;
class QBoxLayout;
class QLabel;
class QMainWindow;
class QPushButton;
class QToolBar;
class QWidget;

namespace ui {

/// The fixed widget tree of the main window, which owns all of it.
struct WindowForm {
    explicit WindowForm(QMainWindow& window);

    QWidget* central = nullptr;

    // The window's own title row stays hidden while the window system draws a title bar.
    QPushButton* minBtn = nullptr;
    QPushButton* maxBtn = nullptr;
    QPushButton* closeBtn = nullptr;

    QToolBar* pageBar = nullptr;
    /// A column for page tools. No page puts a tool there and no layout holds it, so it is never seen; it is locked
    /// with the other bars while the window compares.
    QToolBar* subBar = nullptr;
    CLeftToolbarWidget* leftBar = nullptr;
    CMidWidget* middle = nullptr;
    QBoxLayout* hostLayout = nullptr; ///< receives the tool-tab host

    QWidget* stripRow = nullptr;
    CScrollArea* strip = nullptr;
    QPushButton* moveLeftbtn = nullptr;
    QPushButton* moveRightBtn = nullptr;

    QLabel* label_thumbnail = nullptr;
    QPushButton* actShowOrHideIcon = nullptr;
    QBoxLayout* tickerLayout = nullptr;

private:
    QWidget* makeTitleRow();
    QWidget* makePageRow();
    void makeSubBar();
    QBoxLayout* makeWorkRow();
    QWidget* makeStripRow();
    QWidget* makeBottomRow();
};

} // namespace ui
