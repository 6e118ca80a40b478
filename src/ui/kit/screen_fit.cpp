/*
 * Keeps top-level windows, frame included, within the available area of their screen. Two
 * functions do the plain geometry, while FixedCentre watches one window and applies the first of
 * them each time the frame margins turn out different.
 */
#include "ui/kit/screen_fit.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace ui {
namespace {

/// Sizes and centres its window again whenever the desktop's frame around it changes, which the window learns only
/// after it is shown.
class FixedCentre : public QObject
{
public:
    // Being a child of the window, the object is deleted with it, so the reference stays valid for
    // as long as events arrive.
    FixedCentre(QWidget& window, QSize wanted) : QObject(&window), m_window(window), m_wanted(wanted)
    {
        window.installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move)
            fit();
        return false;
    }

private:
    void fit()
    {
        const QScreen* screen = m_window.screen();
        if (!screen)
            return;
        const QMargins frame = m_window.windowHandle() ? m_window.windowHandle()->frameMargins() : QMargins();
        // Move events caused by the move() below come back here and stop, as the margins are
        // stored before the window is touched. The optional starts empty, so the first fit runs
        // even with a frame of zero.
        if (m_fittedTo == frame)
            return;
        m_fittedTo = frame;
        const QRect desktop = screen->availableGeometry();
        const QSize size = windowSizeOnScreen(m_wanted, desktop.size(), frame);
        m_window.setFixedSize(size);
        m_window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size.grownBy(frame), desktop).topLeft());
    }

    QWidget& m_window;
    QSize m_wanted;
    std::optional<QMargins> m_fittedTo;
};

} // namespace

QSize windowSizeOnScreen(QSize wanted, QSize available, QMargins frame)
{
    // An available 1920 x 1040 with a frame of 8 left, right and below and 31 above leaves 1904 x
    // 1001.
    const QSize inside = available.shrunkBy(frame);
    return inside.isEmpty() ? wanted : wanted.boundedTo(inside);
}

QRect frameOnScreen(QRect outer, QRect available)
{
    if (available.isEmpty())
        return outer;
    // Must come before the clamps, which need an upper bound that is not below the lower one.
    outer.setSize(outer.size().boundedTo(available.size()));
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 1919, a window 500
    // wide at 1700 moves to 1420.
    outer.moveLeft(std::clamp(outer.left(), available.left(), available.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), available.top(), available.bottom() + 1 - outer.height()));
    return outer;
}

void centreFixedOnScreen(QWidget& window, QSize wanted)
{
    new FixedCentre(window, wanted);
}

} // namespace ui
