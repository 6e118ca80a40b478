#pragma once

#include "ui/canvas/view_geometry.h"

#include <QList>

namespace ui {

/// The four buttons of the tilt-shift panel. A band keeps its mode however it is turned.
enum class FocusMode { None, SmallCircle, LargeCircle, HorizontalBand, VerticalBand };

/// The part of the photo that stays sharp, in pixels of the unrotated picture.
struct FocusZone {
    FocusMode mode = FocusMode::None;
    QPointF centre{};
    QPointF direction{1, 0}; ///< of a band; one pixel long
    double inner = 0;        ///< sharp up to this distance from the centre, or from the band's middle line
    double outer = 0;        ///< fully blurred from this distance on

    /// A new zone in the middle of what the view shows; a band lies as the view shows it.
    static FocusZone startingIn(const ViewGeometry& view, FocusMode mode);

    bool isBand() const { return mode == FocusMode::HorizontalBand || mode == FocusMode::VerticalBand; }
    QPointF across() const { return {-direction.y(), direction.x()}; }

    /// The distance that `inner` and `outer` are measured in.
    double distanceTo(QPointF point) const;

    /// The engine's geometry command. Without a mode it takes the blur away.
    QList<int> command(int strength, QSize picture) const;

    bool operator==(const FocusZone&) const = default;
};

} // namespace ui
