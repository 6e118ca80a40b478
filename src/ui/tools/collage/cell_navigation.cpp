/*
 * Lets the user choose which part of a photo a collage cell shows, by pulling a frame over a small
 * picture of it. The geometry lives in m_frame: a change of zoom or crop goes there first, and
 * doSplice() then copies both into m_param and emits cellEdited. Turns and flips also change the
 * image in m_param, so they call showPhoto() to rebuild the picture that paintEvent() draws. A
 * drag runs from press through moves to release and is measured from the frame as it was at the
 * press.
 */
#include "ui/tools/collage/cell_navigation.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

using Zone = ui::CellFrame::Zone;

CSpliceNavigation::CSpliceNavigation(QWidget* parent) : QWidget(parent)
{
    setObjectName("navigation");
    setMouseTracking(true);
    // A drop here is taken, and does nothing.
    setAcceptDrops(true);
}

void CSpliceNavigation::setNavigationImage(const IPE::spliceParam& cell)
{
    m_param = cell;
    m_frame = {cell.image.size(), cell.cropRect, cell.zoom};
    // Ends a drag still under way, since its starting frame belongs to the previous cell.
    m_grabbed = Zone::None;
    showPhoto();
}

void CSpliceNavigation::setZoomValue(int percent)
{
    m_frame.setZoom(percent / 100.0);
    doSplice();
}

void CSpliceNavigation::setRotate(int degrees)
{
    m_param.image = m_param.image.transformed(QTransform().rotate(degrees));
    m_frame.turn();
    // Comes after turn(), because the picture and the widget take their size from the navigator
    // size that the turn can change.
    showPhoto();
    // Brings the zoom to whole percents: 1.254 is passed on as 125 and set as 1.25.
    setZoomValue(qRound(m_frame.zoom() * 100));
    doSplice();
}

// Flips exactly one axis: left and right when true, top and bottom when false.
void CSpliceNavigation::setFlip(bool leftRight)
{
    m_param.image = m_param.image.mirrored(leftRight, !leftRight);
    m_frame.mirror(leftRight);
    showPhoto();
    setZoomValue(qRound(m_frame.zoom() * 100));
    doSplice();
}

void CSpliceNavigation::deleteSpliceView()
{
    m_param.filled = false;
    emit cellEdited(m_param);
}

void CSpliceNavigation::showPhoto()
{
    constexpr int kLargestZoom = 2;
    // Holds enough pixels for a zoom of 2 on a dense screen: a navigator of 200 by 150 at a pixel
    // ratio of 1.5 gets a picture of 600 by 450.
    m_showImage = m_param.image.scaled(m_frame.navigatorSize() * kLargestZoom * devicePixelRatio(),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setFixedSize(m_frame.navigatorSize());
    update();
}

void CSpliceNavigation::doSplice(bool nearestPixel)
{
    m_param.zoom = m_frame.zoom();
    m_param.cropRect = m_frame.crop(nearestPixel);
    emit cellEdited(m_param);
    update();
}

void CSpliceNavigation::switchCursor(QPoint position)
{
    switch (m_frame.zoneAt(position)) {
    case Zone::None: return setCursor(Qt::ArrowCursor);
    case Zone::Move: return setCursor(Qt::OpenHandCursor);
    case Zone::TopLeft:
    case Zone::BottomRight: return setCursor(Qt::SizeFDiagCursor);
    case Zone::TopRight:
    case Zone::BottomLeft: return setCursor(Qt::SizeBDiagCursor);
    case Zone::Left:
    case Zone::Right: return setCursor(Qt::SizeHorCursor);
    case Zone::Top:
    case Zone::Bottom: return setCursor(Qt::SizeVerCursor);
    }
}

void CSpliceNavigation::mousePressEvent(QMouseEvent* event)
{
    m_pressPos = event->pos();
    m_frameAtPress = m_frame.rect();
    m_grabbed = m_frame.zoneAt(m_pressPos);
    switchCursor(m_pressPos);
}

void CSpliceNavigation::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return switchCursor(event->pos());
    if (m_grabbed == Zone::None)
        return;
    // Uses the whole movement since the press on the frame of that moment, so rounding in single
    // steps does not add up.
    m_frame.drag(m_frameAtPress, m_grabbed, event->pos() - m_pressPos);
    doSplice(false);
}

void CSpliceNavigation::mouseReleaseEvent(QMouseEvent* event)
{
    m_grabbed = Zone::None;
    switchCursor(event->pos());
    // Replaces the last preview with the crop to the nearest photo pixel. A release after a press
    // outside the frame sends the cell too.
    doSplice();
}

void CSpliceNavigation::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void CSpliceNavigation::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
}

void CSpliceNavigation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(m_frame.photoArea(), m_showImage);

    const QRect frame = m_frame.rect();
    for (const QRect& outside : QRegion(rect()) - frame)
        painter.fillRect(outside, QColor(0, 0, 0, 160));
    painter.setPen(Qt::white);
    // drawRect() with a thin pen covers one pixel more than the width, hence -3 beside 2: a frame
    // 100 wide gets its line at pixels 2 and 97, two pixels in on either side.
    painter.drawRect(frame.adjusted(2, 2, -3, -3));
    qDebug("%d %d %d %d", frame.x(), frame.y(), frame.width(), frame.height());
    if (m_grabbed != Zone::None && m_grabbed != Zone::Move)
        return;

    constexpr int kArm = 10;
    // From a rim two pixels thick this cuts the middle columns and the middle rows, which leaves
    // an angle in each corner with arms of 10 pixels.
    const QRegion marks = QRegion(frame) - frame.adjusted(2, 2, -2, -2) - frame.adjusted(kArm, 0, -kArm, 0) -
                          frame.adjusted(0, kArm, 0, -kArm);
    for (const QRect& mark : marks)
        painter.fillRect(mark, Qt::white);
}
