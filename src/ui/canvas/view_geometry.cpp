#include "ui/canvas/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr int kSmallestOutput = 3;
constexpr double kSmallestZoom = 0.001;

/// Where the middle of a view `seen` picture pixels long may stand on a side of `length` pixels.
double heldCentre(double centre, double seen, int length)
{
    return seen >= length ? length / 2.0 : std::clamp(centre, seen / 2, length - seen / 2);
}

} // namespace

QSize turned(QSize size, int rotation)
{
    return rotation % 180 == 0 ? size : size.transposed();
}

QSize PreviewRequest::turnedOutput() const
{
    return turned(output, rotation);
}

void ViewGeometry::setPictureSize(QSize size)
{
    m_picture = size.expandedTo({0, 0});
    m_centre = QRectF({}, m_picture).center();
}

void ViewGeometry::setViewSize(QSize size, double pixelRatio)
{
    m_view = size;
    m_pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    keepInView();
}

void ViewGeometry::setZoom(double zoom)
{
    m_zoom = std::max(zoom, kSmallestZoom);
    keepInView();
}

void ViewGeometry::setRotation(int degrees)
{
    m_rotation = (degrees / 90 % 4 + 4) % 4 * 90;
    keepInView();
}

void ViewGeometry::pan(QPointF offset)
{
    m_centre -= QTransform().rotate(m_rotation).map(offset) / viewScale();
    keepInView();
}

void ViewGeometry::keepInView()
{
    const QSizeF seen = QSizeF(turned(m_view, m_rotation)) / viewScale();
    m_centre = {heldCentre(m_centre.x(), seen.width(), m_picture.width()),
                heldCentre(m_centre.y(), seen.height(), m_picture.height())};
}

double ViewGeometry::fitZoom() const
{
    if (m_picture.isEmpty() || m_view.isEmpty())
        return 1;
    // In pixels of the view, as the window is laid out: on a sharper screen a picture that the view holds shows each
    // of its pixels on one of those, which takes several of the screen's.
    const QSizeF shown = QSizeF(turned(m_picture, m_rotation));
    return m_pixelRatio * std::min({1.0, m_view.width() / shown.width(), m_view.height() / shown.height()});
}

bool ViewGeometry::showsWholePicture() const
{
    const QSizeF shown = QSizeF(turned(m_picture, m_rotation)) * viewScale();
    return shown.width() < m_view.width() + 0.5 && shown.height() < m_view.height() + 0.5;
}

QTransform ViewGeometry::toView() const
{
    QTransform transform;
    transform.translate(m_view.width() / 2.0, m_view.height() / 2.0);
    transform.scale(viewScale(), viewScale()).rotate(-m_rotation).translate(-m_centre.x(), -m_centre.y());

    // The picture starts on a whole pixel of the screen, so that it is not resampled at 100 %.
    const QPointF corner = transform.mapRect(QRectF({}, m_picture)).topLeft() * m_pixelRatio;
    const QPointF snap = (QPointF(corner.toPoint()) - corner) / m_pixelRatio;
    return transform * QTransform::fromTranslate(snap.x(), snap.y());
}

QPointF ViewGeometry::toPicture(QPointF inView) const
{
    return toView().inverted().map(inView);
}

QRectF ViewGeometry::pictureRect() const
{
    return toView().mapRect(QRectF({}, m_picture));
}

QRect ViewGeometry::visibleRegion() const
{
    const QRect whole({}, m_picture);
    if (showsWholePicture())
        return whole;
    constexpr double kRoundingError = 1e-6;
    const QRectF seen = toView().inverted().mapRect(QRectF({}, m_view));
    return seen.adjusted(kRoundingError, kRoundingError, -kRoundingError, -kRoundingError).toAlignedRect() & whole;
}

PreviewRequest ViewGeometry::request() const
{
    // Beyond 1:1 the photo has no more pixels to give, and the painter enlarges what was rendered for the view.
    const double scale = std::min(m_zoom, std::max(viewScale(), 1.0));
    const QRect region = visibleRegion();
    return {.region = region,
            .output = (region.size() * scale).expandedTo({kSmallestOutput, kSmallestOutput}),
            .scale = scale,
            .rotation = m_rotation};
}

} // namespace ui
