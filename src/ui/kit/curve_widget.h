#pragma once

#include <QPolygonF>
#include <QWidget>

class CCurvePoints;

/// The tone-curve editor of the adjustment panels. It changes no picture: the panel reads the points after each edit.
class CCurveWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CCurveWidget(QWidget* parent = nullptr);

    /// The control points in the editor's pixels; y = 0 is white.
    QPolygonF points() const;

    /// Installs at least two control points followed by the size of the box they were made in. Emits nothing.
    void setPoints(QPolygonF curve);

    /// Installs the straight curve. Emits nothing.
    void rsetPoints();

    void setCurveEnabled(bool enabled);

    /// The height of the curve, in the editor's pixels, at 1024 even steps.
    QList<float> param() const;

    /// Takes the curve's colour from the current skin. Until then, and through skin switches, it keeps its own blue.
    void setTheme();

signals:
    /// `record` is false during an edit and true when the mouse button is let go.
    void curveChanged(bool record);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CCurvePoints* m_points;
    QPoint m_hover;
};
