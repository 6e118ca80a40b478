/*
 * Draws the crop dialog's miniature with the visible part left clear, and reports drags and wheel
 * notches as signals. It moves nothing by itself: the marked rectangle changes when
 * onUpdateMinView is called. Later drag events are measured from that new place.
 */
#include "ui/tools/crop/cut_minview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

int ui::crop::WheelSteps::take(const QWheelEvent& event)
{
    // The remainder keeps its sign, so both directions add up alike: three movements of 50 give 0,
    // 0 and 1 notch of 120, and leave 30.
    m_rest += event.angleDelta().y();
    const int steps = m_rest / QWheelEvent::DefaultDeltasPerStep;
    m_rest %= QWheelEvent::DefaultDeltasPerStep;
    return steps;
}

CCutMinview::CCutMinview(QWidget* parent) : QWidget(parent)
{
    setObjectName("cutMinview");
    setFixedSize(kSize);
    setFocusPolicy(Qt::WheelFocus);
}

void CCutMinview::initCutMinView(const QImage& miniature)
{
    m_minImage = miniature;
    update();
}

void CCutMinview::onUpdateMinView(const QRectF& visible)
{
    // Kept in widget pixels, shifted by the margin around the centred miniature: 5 and 5 for one
    // of 164 by 80.
    m_frameRect = visible.translated(pictureRect().topLeft());
    update();
}

QRectF CCutMinview::pictureRect() const
{
    return {QPoint((width() - m_minImage.width()) / 2, (height() - m_minImage.height()) / 2), m_minImage.size()};
}

void CCutMinview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(pictureRect().topLeft(), m_minImage);

    const QRectF frame(std::floor(m_frameRect.x() + 0.5), std::floor(m_frameRect.y() + 0.5),
                       std::floor(m_frameRect.width()), std::floor(m_frameRect.height()));
    // The frame first: the darkening over it dims the outer half of its line.
    painter.setPen(QPen(QColor(240, 240, 240), 1.6));
    painter.drawRect(frame);
    // Where the two rectangles overlap, the odd-even fill rule leaves the path empty, so the
    // marked part stays clear.
    QPainterPath outside;
    outside.addRect(frame);
    outside.addRect(pictureRect().adjusted(-0.5, -0.5, 0.5, 0.5));
    painter.fillPath(outside, QColor(0, 0, 0, 160));
}

void CCutMinview::mousePressEvent(QMouseEvent* event)
{
    // A press beside the picture does nothing, and leaves a drag going on.
    if (!pictureRect().contains(event->position()))
        return;
    m_bPressed = true;
    mouseMoveEvent(event);
}

void CCutMinview::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bPressed)
        emit sigPositonChanged(m_frameRect.center() - event->position());
}

void CCutMinview::wheelEvent(QWheelEvent* event)
{
    emit sigWheelEvt(m_wheel.take(*event), event->position());
}
