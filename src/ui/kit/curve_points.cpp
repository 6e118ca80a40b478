#include "ui/kit/curve_points.h"

#include "imaging/core/spline.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr double kHandleRadius = 2.5;

/// Points that were scaled to the box and back miss their pixel by a rounding error.
constexpr double kSameX = 1e-6;

} // namespace

CCurvePoints::CCurvePoints(QWidget* widget) : QObject(widget), m_widget(widget)
{
    setPoints(QPolygonF{QPointF(0, 1), QPointF(1, 0)});
    widget->installEventFilter(this);
    connect(this, &CCurvePoints::pointsChanged, widget, qOverload<>(&QWidget::update));
}

void CCurvePoints::setPoints(const QPolygonF& normalised)
{
    if (normalised.size() < 2)
        return;
    m_box = m_widget->size();
    m_current = -1;
    m_points.clear();
    for (const QPointF& point : normalised)
        m_points.append({bound_point({point.x() * m_box.width(), point.y() * m_box.height()}, Free)});
    m_points.first().lock = LockToLeft | LockToBottom;
    m_points.last().lock = LockToRight;
}

QPolygonF CCurvePoints::points() const
{
    QPolygonF positions;
    for (const Point& point : m_points)
        positions << point.position;
    return positions;
}

void CCurvePoints::movePoint(int index, const QPointF& position, bool emitChange)
{
    Q_ASSERT(index < m_points.size());
    const bool isEnd = index == 0 || index == m_points.size() - 1;
    const bool pulls = isEnd && position.x() > 0 && position.x() < m_box.width();
    const QPointF target = bound_point(position, pulls ? Free : m_points[index].lock);

    if (const int other = indexAtX(target.x(), index); other >= 0) {
        if (other > 0)
            m_points[other].position = target;
        m_current = other;
        if (!isEnd) {
            m_points.remove(index);
            m_current -= other > index;
        }
    } else if (isEnd && !pulls) {
        m_points[index].position = target;
        m_current = index;
    } else {
        const unsigned lock = pulls ? Free : m_points.takeAt(index).lock;
        m_current = insertFree(target);
        m_points[m_current].lock = lock;
    }
    if (emitChange)
        firePointChange(false);
}

CCurvePoints::Samples CCurvePoints::curveData() const
{
    constexpr double kLastSample = std::tuple_size_v<Samples> - 1;
    QPolygonF stretched = points();
    const double factor = kLastSample / stretched.last().x();
    for (QPointF& point : stretched)
        point.rx() *= factor;
    stretched.last().setX(kLastSample);
    return ptDrawCurve(stretched);
}

void CCurvePoints::setPointTheme(bool gray)
{
    m_colour = gray ? QColor(45, 244, 255) : QColor(122, 191, 255);
    m_widget->update();
}

void CCurvePoints::paintPoints(QPainter& painter) const
{
    const Samples heights = ptDrawCurve(points());
    QPolygonF curve{m_points.first().position};
    for (int x = 0; x <= m_box.width() && x < std::ssize(heights); ++x)
        curve << QPointF(x, heights[x]);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_colour, 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPolyline(curve);

    QColor fill = m_colour;
    fill.setAlpha(127);
    painter.setPen(m_colour);
    painter.setBrush(fill);
    for (const Point& point : m_points)
        painter.drawEllipse(point.position, kHandleRadius, kHandleRadius);
}

bool CCurvePoints::eventFilter(QObject*, QEvent* event)
{
    followWidgetSize();
    if (!m_enabled || !m_widget->isEnabled())
        return false;
    // Only the mouse events below may be taken for what they are.
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return press(mouse()->position().toPoint(), mouse()->button());
    case QEvent::MouseMove:
        if (m_current >= 0)
            movePoint(m_current, mouse()->position().toPoint());
        return false;
    case QEvent::MouseButtonRelease:
        m_current = -1;
        firePointChange(true);
        return false;
    default: return false;
    }
}

bool CCurvePoints::press(const QPointF& position, Qt::MouseButton button)
{
    const auto handle = std::ranges::find_if(
        m_points, [&](const Point& point) { return QLineF(point.position, position).length() <= kHandleRadius; });
    const int hit = handle == m_points.end() ? -1 : handle - m_points.begin();

    if (button == Qt::LeftButton && hit >= 0) {
        m_current = hit;
        return true;
    }
    if (button == Qt::LeftButton) {
        const QPointF target = bound_point(position, Free);
        m_current = indexAtX(target.x());
        if (m_current >= 0)
            m_points[m_current].position = target;
        else
            m_current = insertFree(target);
    } else if (button == Qt::RightButton && hit >= 0) {
        if (m_points[hit].lock == Free)
            m_points.remove(hit);
        m_current = -1;
    } else {
        return false;
    }
    firePointChange(false);
    return true;
}

int CCurvePoints::insertFree(const QPointF& position)
{
    const int index =
        std::ranges::count_if(m_points, [&](const Point& point) { return point.position.x() < position.x(); });
    m_points.insert(index, {position});
    return index;
}

int CCurvePoints::indexAtX(double x, int except) const
{
    for (int index = 0; index < m_points.size(); ++index) {
        if (index != except && std::abs(m_points[index].position.x() - x) < kSameX)
            return index;
    }
    return -1;
}

QPointF CCurvePoints::bound_point(const QPointF& position, unsigned lock) const
{
    const double x = lock & LockToLeft ? 0 : lock & LockToRight ? m_box.width() : position.x();
    const double y = lock & LockToBottom ? m_box.height() : lock & LockToTop ? 0 : position.y();
    return {std::clamp(x, 0.0, m_box.width()), std::clamp(y, 0.0, m_box.height())};
}

CCurvePoints::Samples CCurvePoints::ptDrawCurve(const QPolygonF& points) const
{
    std::vector<cv::Point2d> knots;
    for (const QPointF& point : points)
        knots.emplace_back(point.x(), point.y());
    const imaging::Spline<double> spline(knots);

    Samples samples;
    for (std::size_t x = 0; x < samples.size(); ++x)
        samples[x] = std::clamp(spline(x), 0.0, m_box.height());
    return samples;
}

void CCurvePoints::followWidgetSize()
{
    if (m_box != m_widget->size() && !m_widget->size().isEmpty())
        setPoints(QTransform::fromScale(1 / m_box.width(), 1 / m_box.height()).map(points()));
}
