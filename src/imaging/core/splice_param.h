#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace IPE {

/// One record of a template collage. Element 0 of a list describes the canvas, the others are its cells; where cells
/// overlap, the lower index lies on top.
struct spliceParam {
    QImage image;           ///< The cell's photo.
    QImage texture;         ///< Canvas: drawn unscaled at the origin, over the colour and under the cells.
    int imageID = 1;        ///< The cell's index in the list.
    int frameID = 1;        ///< The cell's border set; 0 for none.
    int backgroundFill = 0; ///< Canvas: negative leaves out `backgroundColor`.
    int rotation = 0;       ///< Degrees clockwise about the cell's centre.

    /// The cell's rectangle in canvas pixels; in element 0 the size of the canvas.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    QRect cropRect;          ///< The part of `image` that is shown, when `cropValid`.
    bool drop = false;       ///< The cell takes a photo; only such cells get a border.
    bool renderable = false; ///< Canvas: without it nothing is rendered.
    bool cropValid = false;
    bool filled = false; ///< The cell holds one of the user's photos.
    bool reservedFlag = false;
    double zoom = 1.0; ///< The navigator's zoom at which `cropRect` was chosen.
    int reserved1 = 0;
    int reserved2 = 0;
    QColor backgroundColor;
    QString path; ///< The photo's file.
};

} // namespace IPE
