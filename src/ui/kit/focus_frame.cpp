#include "ui/kit/focus_frame.h"

#include "ui/kit/skin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QScrollArea>

namespace ui {
namespace {

constexpr int kWidth = 2;
constexpr int kLining = 1;
constexpr qreal kRadius = 4;

FocusFrame* installed = nullptr;

/// Paints inside the control's own rectangle, so that nothing around it clips the frame.
class Frame : public QWidget
{
public:
    explicit Frame(QWidget* control) : QWidget(control)
    {
        setObjectName("focusFrame");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // The ring is lined inside in the colour of text on the accent, so that it shows on an accent face as well.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto ring = [this, &painter](qreal inset, qreal width, const QColor& colour) {
            const qreal middle = inset + width / 2;
            painter.setPen(QPen(colour, width));
            painter.drawRoundedRect(QRectF(rect()).adjusted(middle, middle, -middle, -middle), kRadius - inset,
                                    kRadius - inset);
        };
        ring(0, kWidth, colours().accent);
        ring(kWidth, kLining, colours().onAccent);
    }
};

} // namespace

void FocusFrame::install()
{
    if (installed)
        return;
    installed = new FocusFrame(qApp);
    qApp->installEventFilter(installed);
}

QWidget* FocusFrame::shown()
{
    return installed && installed->m_frame && installed->m_frame->isVisible() ? installed->m_frame.data() : nullptr;
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (auto* control = qobject_cast<QWidget*>(watched); control && control == QApplication::focusWidget()) {
            // A window moves the focus by "Tab" when it first shows, too.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (m_keyPressed &&
                (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason))
                m_byKeyboard = true;
            else if (reason == Qt::MouseFocusReason)
                m_byKeyboard = false;
            follow(control);
        }
        break;
    case QEvent::FocusOut:
        if (m_frame && watched == m_frame->parent())
            hide();
        break;
    case QEvent::KeyPress: m_keyPressed = true; break;
    case QEvent::MouseButtonPress:
        m_byKeyboard = m_keyPressed = false;
        hide();
        break;
    case QEvent::Resize:
        if (m_frame && watched == m_frame->parent())
            m_frame->setGeometry(m_frame->parentWidget()->rect());
        break;
    case QEvent::ChildAdded:
        // A child added later would cover the frame.
        if (m_frame && watched == m_frame->parent() && m_frame->isVisible())
            m_frame->raise();
        break;
    default: break;
    }
    return false;
}

void FocusFrame::follow(QWidget* control)
{
    // A list that pops up shows its place by its selection.
    const bool listPopup = qobject_cast<QAbstractItemView*>(control) && control->window()->windowType() == Qt::Popup;
    if (!m_byKeyboard || control->isWindow() || listPopup)
        return hide();
    // A scrolling panel brings the control into view, whichever way the keyboard came to it: a scroll area does so
    // by itself only for Tab within it.
    for (QWidget* up = control->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up);
            area && area->widget() && area->widget()->isAncestorOf(control))
            area->ensureWidgetVisible(control, 0, 0);
    }
    if (!m_frame)
        m_frame = new Frame(control);
    else if (m_frame->parent() != control)
        m_frame->setParent(control);
    m_frame->setGeometry(control->rect());
    m_frame->show();
    m_frame->raise();
}

void FocusFrame::hide()
{
    if (m_frame)
        m_frame->hide();
}

} // namespace ui
