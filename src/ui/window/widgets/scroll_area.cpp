/*
 * Paints a frame from three skin pictures around a scrolling area of fixed height, and turns wheel
 * events into sideways scrolling.
 */
#include "ui/window/widgets/scroll_area.h"

#include "ui/kit/skin.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

CScrollArea::CScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setObjectName("m_pDirScrollArea");
    setFixedHeight(76);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps 10 pixels free between the viewport and what lies below it.
    setViewportMargins(0, 0, 0, 10);
}

bool CScrollArea::event(QEvent* event)
{
    // paintEvent() would be the viewport's.
    if (event->type() != QEvent::Paint)
        return QScrollArea::event(event);
    // The base class does not get this event, so it draws no frame of its own over this one.
    paintFrame();
    return true;
}

void CScrollArea::wheelEvent(QWheelEvent* event)
{
    // The bar scrolls by its own steps, whichever way the wheel turns.
    QCoreApplication::sendEvent(horizontalScrollBar(), event);
    // Accepted even when the bar is at its end, so that the turn does not go on to a parent
    // widget.
    event->accept();
}

void CScrollArea::paintFrame()
{
    constexpr int kEnd = 20;
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, kEnd, height()), ui::skinPixmap("ToolBar/thumbnailLeft"));
    painter.drawPixmap(rect().adjusted(kEnd, 0, -kEnd, 0), ui::skinPixmap("ToolBar/thumbnailMid"));
    painter.drawPixmap(QRect(width() - kEnd, 0, kEnd, height()), ui::skinPixmap("ToolBar/thumbnailRight"));
}
