/*
 * Creates a focus zone from what the view shows, measures points against it and encodes it as
 * integers for the engine, with lengths in pixels of the unrotated picture.
 */
#include "ui/tools/tiltshift/focus_zone.h"

#include <QLineF>

namespace ui {
namespace {

constexpr int kRound = 0;
constexpr int kLine = 1;

/// As shares of the shorter side of what shows.
struct Extent {
    double inner;
    double outer;
};

constexpr Extent extentOf(FocusMode mode)
{
    switch (mode) {
    case FocusMode::SmallCircle: return {0.12, 0.28};
    case FocusMode::LargeCircle: return {0.28, 0.47};
    default: return {0.10, 0.26};
    }
}

} // namespace

FocusZone FocusZone::startingIn(const ViewGeometry& view, FocusMode mode)
{
    const QRectF shown = view.visibleRegion();
    const double side = std::min(shown.width(), shown.height());
    // A quarter turn swaps the picture's axes on screen, so at 90 degrees a horizontal band runs
    // along the picture's height: true == false gives (0, 1).
    const bool alongWidth = (mode == FocusMode::HorizontalBand) == (view.rotation() % 180 == 0);
    return {.mode = mode,
            .centre = shown.center(),
            .direction = alongWidth ? QPointF(1, 0) : QPointF(0, 1),
            .inner = side * extentOf(mode).inner,
            .outer = side * extentOf(mode).outer};
}

double FocusZone::distanceTo(QPointF point) const
{
    // For a band, the dot product with the unit vector across it drops the part along it, and
    // points on either side count alike.
    return isBand() ? std::abs(QPointF::dotProduct(point - centre, across())) : QLineF(centre, point).length();
}

QList<int> FocusZone::command(int strength, QSize picture) const
{
    const int sharp = std::max(1, qRound(inner));
    // Rounding must not close the transition: 40.2 and 40.4 become 40 and 41.
    const int blurred = std::max(sharp + 1, qRound(outer));
    if (!isBand())
        return {kRound, mode == FocusMode::None ? 0 : strength, qRound(centre.x()), qRound(centre.y()), sharp, blurred};

    // Far apart, so that the angle survives the rounding in a small preview.
    const QPointF reach = direction * std::max(picture.width(), picture.height()) / 2;
    const QPoint from = (centre - reach).toPoint();
    const QPoint to = (centre + reach).toPoint();
    return {kLine, strength, from.x(), from.y(), to.x(), to.y(), sharp, blurred};
}

} // namespace ui
