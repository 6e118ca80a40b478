/*
 * Cuts a moulding into the four corners and four edges of a frame. cutPieces() paints one strip
 * for each side with the outer edge at the top, joins neighbouring strips into corners with
 * cornerOf(), and turns each piece into place only at the end. All joins rest on the strips
 * repeating after `period` pixels.
 */
#include "frame_pieces.h"

#include <QPainter>

namespace art {

namespace {

constexpr int kSides = 4;

QImage turned(const QImage& image, int quarters)
{
    return image.transformed(QTransform().rotate(90 * quarters));
}

/// `length` pixels of an endless run of the strip, from `start`, on a clear piece `height` high.
QImage runOf(const QImage& strip, int start, int length, int height)
{
    QImage run(length, height, QImage::Format_ARGB32);
    const int period = strip.width();
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(strip.constScanLine(std::min(y, strip.height() - 1)));
        auto* to = reinterpret_cast<QRgb*>(run.scanLine(y));
        // Rows below the strip repeat the colours of its last row with zero alpha.
        const QRgb kept = y < strip.height() ? ~QRgb() : RGB_MASK;
        // The double remainder also handles a negative start: with a period of 100 and a start of
        // -30, the first pixel comes from column 70.
        for (int x = 0; x < length; ++x)
            to[x] = from[((start + x) % period + period) % period] & kept;
    }
    return run;
}

/// The top-left corner, where the end of the `left` strip meets the start of the `top` one.
QImage cornerOf(const QImage& left, const QImage& top, int side, Moulding::Joint joint)
{
    // The top strip's run ends just before column 0, where the edge piece to the right begins. The
    // left strip's run begins at 0, where the edge piece below has completed its period.
    QImage corner = runOf(top, -side, side, side);
    const QImage upright = turned(runOf(left, 0, side, side), -1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int gain = qAlpha(upright.pixel(x, y)) - qAlpha(corner.pixel(x, y));
            // In an overlap the more opaque strip wins. A mitre, or a tie in an overlap, splits
            // along the diagonal, with the left strip below it.
            if (joint == Moulding::Joint::Overlap && gain != 0 ? gain > 0 : x < y)
                corner.setPixel(x, y, upright.pixel(x, y));
        }
    }
    return corner;
}

} // namespace

std::array<QImage, 8> cutPieces(const Moulding& moulding, const PieceSizes& sizes)
{
    const std::uint64_t seed = seedOf(moulding.name);
    std::array<QImage, kSides> strips;
    Sheet sheet{.size = {sizes.period, sizes.strip}, .seed = seed, .wraps = true};
    for (QImage& strip : strips) {
        strip = paint(sheet, kClear, moulding.layers);
        // Turns the light a quarter anticlockwise, which cancels the clockwise turn that the next
        // strip gets later.
        sheet.light = {sheet.light.y, -sheet.light.x};
        ++sheet.seed;
    }

    const QImage ornament =
        moulding.ornament ? paint({.size = {sizes.corner, sizes.corner}, .seed = seed}, kClear, *moulding.ornament)
                          : QImage();
    std::array<QImage, 8> pieces;
    for (int side = 0; side < kSides; ++side) {
        QImage& corner = pieces[2 * side];
        corner =
            turned(cornerOf(strips[(side + kSides - 1) % kSides], strips[side], sizes.corner, moulding.joint), side);
        // Drawn after the corner has been turned, so it is mirrored and not rotated, and keeps its
        // upright axes.
        if (!ornament.isNull())
            QPainter(&corner).drawImage(0, 0, ornament.mirrored(side == 1 || side == 2, side >= 2));
        pieces[2 * side + 1] = turned(runOf(strips[side], 0, sizes.period, sizes.corner), side);
    }
    return pieces;
}

} // namespace art
