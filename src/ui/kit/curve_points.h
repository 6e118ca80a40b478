#pragma once

#include <QColor>
#include <QObject>
#include <QPolygonF>

#include <array>

class QPainter;

/// The control points of a tone curve, in the pixels of the widget whose mouse events it filters: y = 0 is white.
/// They are sorted, their x are distinct, and the first and last lie on the left and right edges.
class CCurvePoints : public QObject
{
    Q_OBJECT

public:
    /// The edges that a dragged point is held to.
    enum Lock : unsigned { Free = 0, LockToLeft = 1, LockToRight = 2, LockToTop = 4, LockToBottom = 8 };

    using Samples = std::array<double, 1024>;

    /// Starts as the straight curve.
    explicit CCurvePoints(QWidget* widget);

    /// Takes coordinates from 0 to 1, in increasing x. Emits nothing.
    void setPoints(const QPolygonF& normalised);
    QPolygonF points() const;

    void setPointLock(int index, unsigned lock) { m_points[index].lock = lock; }

    /// Drags a point. Dragged into the box, an end point stays and a new one is pulled out of it; dragged onto the x of
    /// another, a point merges with it.
    void movePoint(int index, const QPointF& position, bool emitChange = true);

    /// The height of the curve at 1024 even steps across the box.
    Samples curveData() const;

    /// Tells the widget and the panel that the points have changed; `record` as for pointsChanged.
    void firePointChange(bool record) { emit pointsChanged(record); }

    void setPointTheme(bool gray);
    void paintPoints(QPainter& painter) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void setDisabled(bool disabled) { m_enabled = !disabled; }

signals:
    /// `record` is false during an edit and true when the mouse button is let go.
    void pointsChanged(bool record);

private:
    struct Point {
        QPointF position;
        unsigned lock = Free;
    };

    bool press(const QPointF& position, Qt::MouseButton button);
    int insertFree(const QPointF& position);
    int indexAtX(double x, int except = -1) const;
    QPointF bound_point(const QPointF& position, unsigned lock) const;
    Samples ptDrawCurve(const QPolygonF& points) const;
    void followWidgetSize();

    QWidget* m_widget;
    QList<Point> m_points;
    QSizeF m_box;
    int m_current = -1;
    bool m_enabled = true;
    QColor m_colour{35, 122, 230};
};
