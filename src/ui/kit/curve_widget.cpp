#include "ui/kit/curve_widget.h"

#include "ui/kit/curve_points.h"
#include "ui/kit/skin.h"

#include <QMouseEvent>
#include <QPainter>

CCurveWidget::CCurveWidget(QWidget* parent) : QWidget(parent)
{
    setFixedSize(166, 166);
    setMouseTracking(true);
    m_points = new CCurvePoints(this);
    connect(m_points, &CCurvePoints::pointsChanged, this, &CCurveWidget::curveChanged);
}

QPolygonF CCurveWidget::points() const
{
    return m_points->points();
}

void CCurveWidget::setPoints(QPolygonF curve)
{
    if (curve.size() < 3 || curve.last().x() <= 0 || curve.last().y() <= 0)
        return;
    const QPointF box = curve.takeLast();
    for (QPointF& point : curve)
        point = {point.x() / box.x(), point.y() / box.y()};
    m_points->setPoints(curve);
    update();
}

void CCurveWidget::rsetPoints()
{
    setPoints(QPolygonF{QPointF(0, 1), QPointF(1, 0), QPointF(1, 1)});
}

void CCurveWidget::setCurveEnabled(bool enabled)
{
    m_points->setEnabled(enabled);
}

QList<float> CCurveWidget::param() const
{
    const CCurvePoints::Samples samples = m_points->curveData();
    return {samples.begin(), samples.end()};
}

void CCurveWidget::setTheme()
{
    m_points->setPointTheme(bGaryTheme);
}

void CCurveWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ui::drawPicture(painter, {}, "Algorightm/curvframe");

    const QColor gridColour = bGaryTheme ? QColor(239, 239, 239) : QColor(100, 100, 100);
    const auto drawCross = [&](const QPoint& at) {
        painter.drawLine(at.x(), 0, at.x(), height());
        painter.drawLine(0, at.y(), width(), at.y());
    };
    painter.setPen(QPen(gridColour, 0, Qt::DotLine));
    for (int quarter = 1; quarter < 4; ++quarter)
        drawCross({quarter * width() / 4, quarter * height() / 4});
    painter.drawLine(0, height(), width(), 0);

    if (rect().adjusted(1, 1, 0, 0).contains(m_hover)) {
        painter.setPen(QPen(gridColour, 0));
        drawCross(m_hover);
    }
    m_points->paintPoints(painter);
}

void CCurveWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_hover = event->position().toPoint();
    update();
}

void CCurveWidget::leaveEvent(QEvent*)
{
    m_hover = {};
    update();
}
