#pragma once

#include <QImage>
#include <QWidget>

namespace ui::crop {

/// Adds up the small movements of a touch pad into the notches of a wheel.
class WheelSteps
{
public:
    int take(const QWheelEvent& event);

private:
    int m_rest = 0;
};

} // namespace ui::crop

/// The crop dialog's navigator: the whole picture in miniature, with the part that the crop view shows marked.
class CCutMinview : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kSize{174, 90};

    explicit CCutMinview(QWidget* parent = nullptr);

    void initCutMinView(const QImage& miniature);
    /// In pixels of the miniature.
    void onUpdateMinView(const QRectF& visible);

signals:
    /// From the pointer to the centre of the marked part.
    void sigPositonChanged(QPointF displacement);
    void sigWheelEvt(int steps, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override { m_bPressed = false; }
    void wheelEvent(QWheelEvent* event) override;

private:
    QRectF pictureRect() const;

    QImage m_minImage;
    QRectF m_frameRect;
    bool m_bPressed = false;
    ui::crop::WheelSteps m_wheel;
};
