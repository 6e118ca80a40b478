#pragma once

#include "ui/window/departure.h"
#include "ui/window/window_parts.h"

#include <QCoreApplication>
#include <QPointer>

enum class ApplyAnswer;

namespace ui {

/// Changes the tool page: settles the edits of the page being left, hands the picture on and swaps the workers.
class PageSwitcher
{
    Q_DECLARE_TR_FUNCTIONS(CMainWindow)

public:
    /// The other parts that it works with, all of which outlive it.
    struct Parts {
        FilmStrip& strip;
        Popups& popups;
        Workspace& workspace;
        SaveFlow& saving;
    };

    PageSwitcher(const Ground& ground, Parts parts);

    /// A page button was pressed. The switch may be refused, or be completed later by the engine.
    void request(Page target);

private:
    void startNewDocument(Page target);
    void carryOn(Page target);
    ApplyAnswer askToApply();
    void discard(Page target);
    void handOver(Handover handover, Page target);
    void handOverPicture(const QImage& picture, Page target);

    void onIPClientApplyFinished(Page target, bool applied);
    void enter(Page target);
    void enterEmpty(Page target);
    void enterWithPicture(Page target);
    void loadView(const QImage& picture);

    const Ground m_ground;
    const Parts m_parts;
    /// The page button that the keyboard pressed, until its page is entered.
    QPointer<QWidget> m_pressedButton;
};

} // namespace ui
