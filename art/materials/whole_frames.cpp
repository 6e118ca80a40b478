/*
 * Builds the frames that cover a whole photo, each on a clear ground so that the photo shows
 * through the middle. Most borders start from a window pattern, whose value is positive inside the
 * opening, 0 on its edge and negative outside; around() turns that into the coverage of the frame.
 * The helpers return layers in painting order, with shadows before what casts them, and
 * wholeFrames() combines them under the frames' file names.
 */
#include "catalogue.h"
#include "gradients.h"
#include "marks.h"
#include "noise.h"
#include "shapes.h"
#include "surfaces.h"

#include <QPainter>

namespace art {

namespace {

// Half the width of a hard edge. around() eases over twice this, which is 1.4 pixels on a sheet
// 1000 pixels high, enough to keep edges from looking jagged.
constexpr float kCrisp = 0.0007f;

/// 1 outside a window, 0 within it.
Pattern around(const Pattern& window)
{
    return window.ramp(kCrisp, -kCrisp);
}

/// A card with a window cut into it, a little above the photo.
Layers mount(const Pattern& window, QRgb colour)
{
    const Pattern card = around(window);
    // The mottling is multiplied by the card so that it stays off the photo. The bevel comes from
    // a height that climbs from 0 at the cut to 1 at 0.006 outside it, so only that strip has a
    // slope to light.
    return {ink(card.shadow(0.005f), kBlack, 0.55f), ink(card, colour), tone(clouds(150) * card, 0.015f),
            tone(window.ramp(0, -0.006f).lit(), 0.35f)};
}

Layers keyline(float margin, QRgb colour)
{
    return ink(inside(margin, margin).between(0, 0.003f, kCrisp), colour);
}

Layers mist(QRgb colour, float width)
{
    // At the very edge of the sheet the distance is 0, which is four fifths of the way along this
    // ramp, so the mist stays slightly sheer even there.
    return ink((inside(0, 0, 2.5f * width) + clouds(4, 0.5f) * (width / 9)).ramp(width, -width / 4), colour);
}

/// A border put on with a dry brush.
Layers brushed(QRgb colour, float width)
{
    // A margin of -1 puts that pair of edges a whole height outside the sheet, too far away to
    // count. Sides and ends can then have different noise, and so different bristle marks.
    const Pattern sides = inside(0, -1) + clouds(5, 0.7f, 0.035f) * (width / 4);
    const Pattern ends = inside(-1, 0) + clouds(140, 0.7f, 28) * (width / 4);
    const auto coat = [&](const Pattern& distance) {
        // Without noise the paint ends at `width`. The ramp is only 0.24 of the width long, which
        // keeps the edge of the stroke firm.
        return ink((distance + clouds(5, 0.6f) * (width / 9)).ramp(1.12f * width, 0.88f * width), colour);
    };
    return {coat(sides), coat(ends)};
}

Layers torn(QRgb colour)
{
    const Pattern window = inside(0.05f, 0.05f) + clouds(9, 0.6f) * 0.006;
    // Adding 0.008 moves the coloured sheet's edge outwards by that much, which leaves a strip of
    // pale torn fibre showing. Its own noise makes the strip vary in width.
    return {ink(around(window).shadow(0.004f), kBlack, 0.5f), ink(around(window), 0xfffdf8),
            ink(around(window + clouds(14, 0.7f) * 0.003 + 0.008), colour)};
}

/// Shapes strewn along the edges.
Layers strewn(const QPainterPath& shape, int count, float size, QRgb colour, float tilt = 180)
{
    const Pattern marks =
        scatter({.shape = shape, .count = count, .size = size, .faintest = 0.75f, .tilt = tilt, .margin = 0.085f});
    return {ink(marks.shadow(0.003f), kBlack, 0.18f), ink(marks, colour)};
}

// Coordinates are in sheet heights, so the marks keep their size and their distance from the edges
// on a sheet of any width.
Pattern viewfinder()
{
    return drawing([](QPainter& painter, const Sheet& sheet) {
        constexpr double kPen = 0.005;
        const double width = sheet.width();
        for (const double across : {-1, 1}) {
            for (const double down : {-1, 1}) {
                const auto bracket = [&](double x, double y, double arm, double pen) {
                    // `across` and `down` mirror one bracket into four quarters. On a sheet 1.5
                    // wide, the outer tips lie at x 0.05 and 1.45.
                    const QPointF tip(width / 2 + across * x, 0.5 + down * y);
                    painter.drawPath(
                        shapes::line({tip - QPointF(across * arm, 0), tip, tip - QPointF(0, down * arm)}, pen));
                };
                bracket(width / 2 - 0.05, 0.45, 0.13, kPen);
                bracket(0.13, 0.09, 0.03, kPen / 2);
            }
        }
        // The letters R, E and C on a grid 6 units high. Each is a single line that doubles back
        // where the letter branches.
        const QList<QPointF> letters[] = {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}, {2, 3}, {4, 6}},
                                          {{10, 0}, {6, 0}, {6, 3}, {9, 3}, {6, 3}, {6, 6}, {10, 6}},
                                          {{16, 1}, {15, 0}, {13, 0}, {12, 1}, {12, 5}, {13, 6}, {15, 6}, {16, 5}}};
        // A scale of 0.006 makes the letters 0.036 high, centred on y 0.11 like the lamp in
        // camcorder(), and their pen about as thick as kPen.
        for (const QList<QPointF>& letter : letters)
            painter.drawPath(QTransform(0.006, 0, 0, 0.006, 0.145, 0.092).map(shapes::line(letter, 0.85)));

        // This moves the origin for everything drawn after it, so the battery has to come last.
        painter.translate(width - 0.19, 0.092);
        painter.drawPath(shapes::line({{0, 0}, {0.088, 0}, {0.088, 0.036}, {0, 0.036}, {0, 0}}, kPen * 0.7));
        painter.drawRect(QRectF(0.088, 0.011, 0.008, 0.014));
        // The cells end at 0.062 in a body 0.088 long, which leaves room for a fourth, so the
        // battery looks partly used.
        for (int cell = 0; cell < 3; ++cell)
            painter.drawRect(QRectF(0.007 + 0.02 * cell, 0.007, 0.015, 0.022));
    });
}

Layers camcorder()
{
    const Pattern lamp =
        drawing([](QPainter& painter, const Sheet&) { painter.drawEllipse(QPointF(0.11, 0.11), 0.018, 0.018); });
    return {ink(corners(), kBlack, 0.35f), ink(viewfinder().shadow(0.002f), kBlack, 0.7f), ink(viewfinder(), kWhite),
            ink(lamp.blurred(0.008f) + lamp, 0xf02820)};
}

Layers television()
{
    // The tube bulges: its sides bow outwards.
    const Pattern screen = formula([](float x, float y, float width) {
        // Reaches 1 at 0.055 from the left and right edges of the sheet; `down` does the same for
        // top and bottom.
        const float across = std::pow((2 * x - width) / (width - 0.11f), 2.f);
        const float down = std::pow((2 * y - 1) / 0.89f, 2.f);
        // With the squares above, this is an eighth-power norm, which gives bowed sides and round
        // corners. The result is 0.5 in the centre, 0 on the rim and negative outside, as around()
        // expects.
        return (1 - std::pow(across * across * across * across + down * down * down * down, 0.125f)) / 2;
    });
    const Pattern cabinet = around(inside(0.022f, 0.022f, 0.05f));
    // The order matters. The pale trim covers everything beyond 0.028 and the cabinet then covers
    // it again beyond 0.022, so a trim 0.006 wide is left.
    return {ink(ridges(170, 0).ramp(-0.5f, 1), 0x081010, 0.2f),
            ink(glow(0.25f, 0.17f, 0.2f, 0.11f), 0xe8f8ff, 0.2f),
            ink(screen.ramp(0.08f, -0.02f), kBlack, 0.85f),
            ink(around(screen), 0x242426),
            tone(screen.ramp(0.002f, -0.035f).lit() * around(screen), 0.25f),
            ink(around(inside(0.028f, 0.028f, 0.046f)), 0xb8b4a8),
            ink(cabinet, 0x74441f),
            ink(cabinet * clouds(120, 0.7f, 30).ramp(-1, 2), 0x30180a, 0.8f),
            tone(inside(0.022f, 0.022f, 0.05f).between(-0.003f, 0.004f, 0.005f).lit(), 0.5f)};
}

Layers cinema()
{
    const Pattern bars = around(inside(-1, 0.115f));
    const auto holes = [](float y) {
        return row({.shape = shapes::box(0.72, 1, 0.25), .y = y, .size = 0.021f, .pitch = 0.066f});
    };
    // Scratches and dust come before the bars, which cover them. The amber line lies 0.1 from the
    // edge, on the bar and clear of the holes.
    return {ink(corners(), 0x100800, 0.45f), ink(tramlines(12) + dust(130), 0xfff4e0, 0.45f), ink(bars, 0x0a0908),
            ink(holes(0.052f) + holes(0.948f), 0xe8e2d4),
            ink(inside(-1, 0.1f).between(0, 0.002f, kCrisp), 0xc88830, 0.8f)};
}

} // namespace

std::vector<Picture> wholeFrames()
{
    const QPainterPath sparkle = shapes::star(4, 0.16);
    // Positive up to 0.47 from the centre, so it can serve as a window just like inside().
    const Pattern oval = 0.47 - distanceFrom(0.5f, 0.5f);
    // A keyline at 0.045 around a window at 0.07 runs on the card itself. On the oval, the range
    // from -0.016 to -0.012 does the same, as negative values lie outside the opening.
    return {
        // Sweet Dream
        {"F7.png",
         kLarge,
         kClear,
         {mist(0xd8c8f8, 0.15f), ink(glow(0, 0, 0.2f, 0.26f) + glow(1, 1, 0.2f, 0.26f), 0xffc8e0, 0.9f),
          ink(glow(1, 0, 0.18f, 0.24f) + glow(0, 1, 0.18f, 0.24f), 0xb8e4ff, 0.9f),
          bokeh(70, 0.04f, kWhite, 0.5f, 0.12f), strewn(sparkle, 70, 0.028f, kWhite, 0)}},
        // Romantic
        {"F8.png",
         kLarge,
         kClear,
         {mist(0xffd4dc, 0.11f), bokeh(40, 0.04f, 0xfff0f0, 0.5f, 0.1f),
          strewn(shapes::heart(), 60, 0.04f, 0xf898b0, 30), strewn(shapes::heart(), 44, 0.03f, 0xe04068, 30),
          strewn(shapes::heart(), 50, 0.017f, kWhite, 30)}},
        // Black Edging
        {"F15.png", kLarge, kClear, brushed(0x080808, 0.038f)},
        // Videos
        {"F21.png", kLarge, kClear, camcorder()},
        // Old TV
        {"F22.png", kLarge, kClear, television()},
        // Movie
        {"F23.png", kLarge, kClear, cinema()},

        {"F5.png", kMedium, kClear, mount(inside(0.045f, 0.045f), 0xfafaf6)},
        {"F24.png", kMedium, kClear, mount(inside(0.04f, 0.04f, 0.05f), 0xfafaf6)},
        {"F25.png", kMedium, kClear, mount(inside(0.04f, 0.04f, 0.05f), 0x161618)},
        {"F26.png", kMedium, kClear, {mount(inside(0.07f, 0.07f), 0x1c2c24), keyline(0.045f, 0xd8b860)}},
        {"F27.png", kMedium, kClear, {mount(inside(0.07f, 0.07f), 0xf0e8d4), keyline(0.045f, 0x705838)}},
        {"F28.png", kMedium, kClear, mount(oval, 0xe8dcc0)},
        {"F29.png", kMedium, kClear, {mount(oval, 0x481c24), ink(oval.between(-0.016f, -0.012f, kCrisp), 0xd8b860)}},
        {"F30.png", kMedium, kClear, brushed(0xfcfcf8, 0.045f)},
        {"F31.png", kMedium, kClear, brushed(0x4c2c14, 0.05f)},
        {"F32.png", kMedium, kClear, torn(0xc8a070)},
        {"F33.png", kMedium, kClear, torn(0x30343c)},
        {"F34.png", kMedium, kClear, {mist(kWhite, 0.14f), keyline(0.03f, 0xb8b8b8)}},
        {"F35.png", kMedium, kClear, {ink(wornEdges(0.14f), 0x804010), ink(wornEdges(0.06f), 0x100804, 1.4f)}},
        {"F36.png", kMedium, kClear, {ink(wornEdges(0.11f), 0xe0f0ff), strewn(shapes::snowflake(), 90, 0.04f, kWhite)}},
        {"F37.png",
         kMedium,
         kClear,
         {strewn(shapes::leaf(), 170, 0.1f, 0xa83818), strewn(shapes::leaf(), 150, 0.085f, 0xe8a028)}},
        {"F38.png",
         kMedium,
         kClear,
         {strewn(shapes::leaf(), 200, 0.08f, 0x4c8c3c), strewn(shapes::flower(8), 70, 0.035f, 0xfffcf0)}},
        {"F39.png", kMedium, kClear, {mist(0x101840, 0.14f), strewn(shapes::star(5, 0.45), 120, 0.02f, 0xffe890)}},
        {"F40.png",
         kMedium,
         kClear,
         {strewn(shapes::disc(), 130, 0.016f, 0xf05878), strewn(shapes::box(1, 0.45), 140, 0.02f, 0x40b8e0),
          strewn(shapes::star(5, 0.45), 110, 0.022f, 0xffd040)}},
        {"F41.png", kMedium, kClear, {mist(0x281408, 0.1f), bokeh(110, 0.04f, 0xffc060, 0.7f, 0.1f)}},
        {"F42.png", kMedium, kClear, {ink(corners(), kBlack, 0.4f), keyline(0.035f, kWhite), keyline(0.047f, kWhite)}},
    };
}

} // namespace art
