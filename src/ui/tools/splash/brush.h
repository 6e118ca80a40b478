#pragma once

#include <QPixmap>

/// What a drag on the colour-splash canvas does.
enum PaintObject { PAINT_OBJECT_COLOR, PAINT_OBJECT_GRAY, PAINT_OBJECT_PAN };

/// What the painted area shows: the photo's colours, or red.
enum ColorVer { COLORVER_RESULT = 1, COLORVER_SELECTION };

namespace ui {

/// A soft round brush.
struct Brush {
    static constexpr int kHardest = 200;

    int diameter = 70;
    int softness = 100; ///< the solid core ends at softness / kHardest of the radius
    int opacity = 255;

    /// The brush in white, for the pointer and the size preview.
    QPixmap picture() const;
};

} // namespace ui
