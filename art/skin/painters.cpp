/*
 * Paints the controls, signs and backgrounds of the skins, taking size, glyph, caption, state and
 * colours from the Canvas it is given. A typical painter lays down a face or band first and the
 * content over it, since later drawing covers earlier. The shared helpers arrange glyph and
 * caption in a line, stacked or from the left, and derive their sizes from the picture's own size,
 * so one painter serves pictures of many sizes. fill() and spinner() paint nothing themselves but
 * return a painter that carries their arguments.
 */
#include "skin/painters.h"

#include <QPainterPath>

#include <cmath>

namespace art {
namespace {

constexpr QColor kWarningColour(0xf2, 0xb0, 0x1e);
constexpr QColor kSuccessColour(0x35, 0xa8, 0x5b);
constexpr int kGap = 6;

bool hasGlyph(const Canvas& canvas)
{
    return !canvas.picture.glyph.isEmpty();
}

bool hasCaption(const Canvas& canvas)
{
    return !canvas.picture.caption.english.isEmpty();
}

int shortSide(const Canvas& canvas)
{
    return std::min(canvas.picture.size.width(), canvas.picture.size.height());
}

/// Glyphs are drawn on a grid of 16, and are sharpest at that size.
int glyphSizeFor(int side)
{
    // Small sides leave 2 pixels free around the glyph: a side of 16 gives 12. A side of 20 also
    // gives 12, and one of 30 gives 16.
    return side >= 40 ? 24 : side >= 24 ? 16 : side >= 18 ? 12 : side - 4;
}

// Centres glyph and caption as one group, or whichever of the two the picture has.
void contentInLine(Canvas& canvas, const QColor& ink)
{
    const Picture& row = canvas.picture;
    const QRectF area = canvas.rect.adjusted(3, 0, -3, 0);
    const TextStyle style{.size = area.height() < 22 ? 11 : 12, .weight = QFont::Medium};
    if (!hasGlyph(canvas)) {
        canvas.text(row.caption, area, ink, style);
    } else if (!hasCaption(canvas)) {
        canvas.glyph(row.glyph, area.center(), glyphSizeFor(shortSide(canvas)), ink);
    } else {
        const int size = std::min(16, glyphSizeFor(shortSide(canvas)));
        // In a 100 by 24 picture the area is 94 wide and the glyph 16. A caption measuring 40
        // makes the group 62 wide, starting at 19, with the caption at 41. When the cap applies,
        // the caption gets what is left and text() shrinks it to fit.
        const double width = std::min(area.width(), size + kGap + canvas.textWidth(row.caption, style));
        const double left = area.center().x() - width / 2;
        canvas.glyph(row.glyph, {left + size / 2.0, area.center().y()}, size, ink);
        canvas.text(row.caption, {left + size + kGap, 0, width - size - kGap, area.height()}, ink, style);
    }
}

void contentStacked(Canvas& canvas)
{
    // With only one of the two there is nothing to stack, so it is centred instead.
    if (!hasGlyph(canvas) || !hasCaption(canvas))
        return contentInLine(canvas, canvas.ink());
    constexpr int kCaptionHeight = 14;
    const QRectF& rect = canvas.rect;
    const int size = rect.height() >= 52 ? 24 : rect.height() >= 34 ? 16 : 12;
    const int gap = rect.height() >= 44 ? 4 : 0;
    // At a height of 52 the glyph is 24 and the gap 4, which leaves 10 and puts the top at 5. The
    // glyph then ends at 29 and the caption runs from 33 to 47. Rounding up keeps both on whole
    // pixels.
    const double top = std::ceil((rect.height() - size - gap - kCaptionHeight) / 2);
    canvas.glyph(canvas.picture.glyph, {rect.center().x(), top + size / 2.0}, size, canvas.ink());
    canvas.text(canvas.picture.caption, {3, top + size + gap, rect.width() - 6, kCaptionHeight}, canvas.ink(),
                {.size = 11});
}

/// The glyph, if any, and then the caption, from the left of `area`.
void contentFromLeft(Canvas& canvas, QRectF area, const QColor& ink, QFont::Weight weight = QFont::Normal)
{
    if (hasGlyph(canvas)) {
        const int size = std::min(16, glyphSizeFor(shortSide(canvas)));
        canvas.glyph(canvas.picture.glyph, {area.left() + size / 2.0, area.center().y()}, size, ink);
        // Without a glyph the area is left alone, so the caption starts at its very edge.
        area.setLeft(area.left() + size + kGap);
    }
    canvas.text(canvas.picture.caption, area, ink, {.weight = weight, .align = kLeft});
}

void titleBand(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    const QColor band = canvas.dark ? mix(palette.panel, palette.raised, 0.6) : palette.window;
    canvas.box(canvas.rect, canvas.state == State::Hover ? mix(band, palette.hover, 0.8) : band, Qt::transparent, 0);
    // This line takes the top pixel row, which is why titleBar() and heading() start their content
    // area at 1.
    canvas.painter().fillRect(QRectF(0, 0, canvas.rect.width(), 1), palette.line);
}

} // namespace

void raisedFace(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    switch (canvas.state) {
    case State::Normal: return canvas.box(canvas.rect, palette.raised, palette.line);
    case State::Hover: return canvas.box(canvas.rect, mix(palette.raised, palette.hover, 0.6), palette.dimText);
    case State::Focused: return canvas.box(canvas.rect, palette.raised, palette.accent);
    case State::Checked: return canvas.box(canvas.rect, palette.accentTint, palette.accent);
    case State::Pressed: return canvas.box(canvas.rect, palette.pressed, palette.dimText);
    case State::Disabled: return canvas.box(canvas.rect, palette.panel, mix(palette.line, palette.panel, 0.4));
    }
}

// States not named here paint nothing, so the picture stays transparent behind its content.
void flatFace(Canvas& canvas)
{
    // Pictures under 24 pixels have no room to spare, so their face reaches the edge.
    const int inset = shortSide(canvas) >= 24 ? 2 : 0;
    const QRectF area = canvas.rect.adjusted(inset, inset, -inset, -inset);
    // Translucent, so that it shows on the window, a panel and a title bar alike.
    if (canvas.state == State::Hover)
        canvas.box(area, withAlpha(canvas.palette.text, 28));
    else if (canvas.state == State::Pressed)
        canvas.box(area, withAlpha(canvas.palette.text, 56));
    else if (canvas.state == State::Checked)
        canvas.box(area, canvas.palette.accentTint);
}

void button(Canvas& canvas)
{
    raisedFace(canvas);
    contentInLine(canvas, canvas.ink());
}

void primaryButton(Canvas& canvas)
{
    // A disabled primary button looks like any other disabled button, without the accent.
    if (canvas.state == State::Disabled)
        return button(canvas);
    const QColor accent = canvas.palette.accent;
    // Every state other than Normal and Hover gets the darker accent here, Disabled having been
    // dealt with above.
    canvas.box(canvas.rect, canvas.state == State::Normal  ? accent
                            : canvas.state == State::Hover ? mix(accent, Qt::white, 0.18)
                                                           : mix(accent, Qt::black, 0.2));
    contentInLine(canvas, canvas.palette.onAccent);
}

void flatButton(Canvas& canvas)
{
    flatFace(canvas);
    contentInLine(canvas, canvas.ink());
}

void tab(Canvas& canvas)
{
    flatFace(canvas);
    contentStacked(canvas);
}

void tile(Canvas& canvas)
{
    raisedFace(canvas);
    contentStacked(canvas);
}

void badge(Canvas& canvas)
{
    // Taken from the gray palette whatever the skin, so a badge looks the same in both.
    const QColor accent = ui::kGrayPalette.accent;
    const QColor face = canvas.state == State::Normal || canvas.state == State::Disabled ? QColor(28, 29, 31, 225)
                        : canvas.state == State::Pressed                                 ? mix(accent, Qt::black, 0.25)
                                                                                         : accent;
    const int side = shortSide(canvas);
    // A square with a corner radius of half its side, which box() draws as a circle, centred even
    // if the picture is oblong.
    QRectF disc(0, 0, side, side);
    disc.moveCenter(canvas.rect.center());
    canvas.box(disc, face, QColor(255, 255, 255, 210), side / 2.0);
    // The margin is a whole number on both sides: a side of 24 gives 24 - 2 * 5 = 14. The glyph is
    // thus odd or even as the side is, and sits exactly central in a square picture.
    canvas.glyph(canvas.picture.glyph, disc.center(), side - 2 * (side / 5 + 1),
                 canvas.state == State::Disabled ? Qt::gray : Qt::white);
}

void menuItem(Canvas& canvas)
{
    flatFace(canvas);
    contentFromLeft(canvas, canvas.rect.adjusted(9, 0, -4, 0), canvas.ink());
}

void titleBar(Canvas& canvas)
{
    // Kept free at the right end, so a long caption shrinks before it runs into this space.
    constexpr int kResetButtonRoom = 50;
    titleBand(canvas);
    // Checked and Pressed both count as open, which turns the caret down and gives it the accent.
    const bool open = canvas.state == State::Checked || canvas.state == State::Pressed;
    canvas.glyph(open ? "caret-down-fill" : "caret-right-fill", {14, canvas.rect.center().y() + 1}, 10,
                 open ? canvas.palette.accent : canvas.palette.dimText);
    // The caret covers 9 to 19, so content from 26 clears it by 7 pixels. An open title takes the
    // text colour because ink() would return the accent for Checked.
    contentFromLeft(canvas, canvas.rect.adjusted(26, 1, -kResetButtonRoom, 0),
                    open ? canvas.palette.text : canvas.ink(), QFont::DemiBold);
}

void heading(Canvas& canvas)
{
    titleBand(canvas);
    contentFromLeft(canvas, canvas.rect.adjusted(10, 1, -10, 0), canvas.ink(), QFont::DemiBold);
}

void caption(Canvas& canvas)
{
    contentFromLeft(canvas, canvas.rect, canvas.ink());
}

void icon(Canvas& canvas)
{
    canvas.glyph(canvas.picture.glyph, canvas.rect.center(), shortSide(canvas),
                 canvas.state == State::Hover ? canvas.palette.accent : canvas.ink());
}

void hint(Canvas& canvas)
{
    // A share of 0 leaves the dim colour as it is on a dark skin; on a light one the ink is
    // halfway to the full text colour.
    const QColor ink = mix(canvas.palette.dimText, canvas.palette.text, canvas.dark ? 0 : 0.5);
    TextStyle style{.size = 13, .wrap = true};
    QRectF area = canvas.rect;
    if (hasGlyph(canvas)) {
        // The glyph ends at the middle of the picture and the caption begins just below it. A
        // picture 200 by 120 gets a glyph of 48 from 12 to 60, and its caption from 66 down.
        const int size = std::min(48, shortSide(canvas) / 2);
        canvas.glyph(canvas.picture.glyph, area.center() - QPointF(0, size / 2.0), size, ink);
        area.setTop(area.center().y() + kGap);
        // Aligned to the top so that a short caption stays next to the glyph rather than floating
        // in the lower half.
        style.align = Qt::AlignHCenter | Qt::AlignTop;
    }
    canvas.text(canvas.picture.caption, area, ink, style);
}

void field(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    // The states not named here, such as Focused, get the accent line.
    const QColor line = canvas.state == State::Normal || canvas.state == State::Disabled ? palette.line
                        : canvas.state == State::Hover                                   ? palette.dimText
                                                                                         : palette.accent;
    canvas.box(canvas.rect, canvas.state == State::Disabled ? palette.panel : palette.field, line,
               canvas.rect.height() < 20 ? 3 : kCornerRadius);
    // Leaves 7 pixels between the glyph and the right edge.
    if (hasGlyph(canvas))
        canvas.glyph(canvas.picture.glyph, {canvas.rect.right() - 12, canvas.rect.center().y()}, 10, palette.dimText);
}

void checkBox(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    const int side = std::min(14, shortSide(canvas));
    // Beside a caption the box stands at the left, otherwise in the middle. Rounding down keeps
    // its edges on whole pixels: in a width of 17 a box of 14 starts at 1, not 1.5.
    const double left = hasCaption(canvas) ? 0 : std::floor((canvas.rect.width() - side) / 2);
    const QRectF area(left, std::floor((canvas.rect.height() - side) / 2), side, side);
    if (canvas.state == State::Checked) {
        canvas.box(area, palette.accent, Qt::transparent, 3);
        canvas.glyph("check-lg", area.center(), side - 2, palette.onAccent);
    } else if (canvas.state == State::Disabled) {
        canvas.box(area, palette.panel, palette.line, 3);
    } else {
        canvas.box(area, palette.field, canvas.state == State::Normal ? palette.dimText : palette.accent, 3);
    }
    // The colour is chosen here and not by ink(), which would give the caption of a checked box
    // the accent.
    if (hasCaption(canvas))
        canvas.text(canvas.picture.caption, canvas.rect.adjusted(side + kGap, 0, 0, 0),
                    canvas.state == State::Disabled ? palette.disabledText : palette.text, {.align = kLeft});
}

void sliderHandle(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    if (canvas.state == State::Disabled)
        canvas.box(canvas.rect, palette.panel, palette.line);
    else if (canvas.state == State::Pressed)
        canvas.box(canvas.rect, palette.accent);
    else
        canvas.box(canvas.rect, canvas.dark ? mix(palette.text, palette.dimText, 0.3) : palette.raised,
                   canvas.state != State::Normal ? palette.accent
                   : canvas.dark                 ? palette.window
                                                 : mix(palette.line, palette.dimText, 0.6));
}

void panel(Canvas& canvas)
{
    canvas.box(canvas.rect, canvas.palette.panel, mix(canvas.palette.line, canvas.palette.dimText, 0.3));
    // The caption is a title in a strip at the top, from 8 to 32, and not centred in the panel.
    if (hasCaption(canvas))
        contentFromLeft(canvas, {16, 8, canvas.rect.width() - 32, 24}, canvas.palette.text, QFont::DemiBold);
}

void noticeIn(Canvas& canvas, const QRectF& area, const Words& message, const TextStyle& style)
{
    constexpr int kSignSize = 28;
    constexpr int kIndent = kSignSize + 12;
    // A short message is centred together with its sign.
    const double width = std::min(area.width(), kIndent + canvas.textWidth(message, style));
    const double left = std::floor(area.center().x() - width / 2);
    // A glyph of the picture's own marks good news and is drawn in the success colour; without one
    // the message is a warning.
    canvas.glyph(hasGlyph(canvas) ? canvas.picture.glyph : "exclamation-triangle-fill",
                 {left + kSignSize / 2.0, area.center().y()}, kSignSize,
                 hasGlyph(canvas) ? kSuccessColour : kWarningColour);
    canvas.text(message, {left + kIndent, area.top(), width - kIndent, area.height()}, canvas.palette.text, style);
}

void notice(Canvas& canvas)
{
    noticeIn(canvas, canvas.rect, canvas.picture.caption, {.size = 13, .align = kLeft, .wrap = true});
}

void landscape(Canvas& canvas, const QRectF& area, double radius)
{
    struct Ridge {
        QColor colour;
        std::vector<QPointF> peaks;
    };
    // Positions are shares of the area, with y growing downwards. The order is from far to near,
    // as each ridge covers part of those before it.
    const Ridge ridges[] = {
        {{0xa8, 0x48, 0x3a}, {{0, 0.66}, {0.16, 0.52}, {0.34, 0.68}, {0.56, 0.6}, {0.82, 0.7}, {1, 0.56}}},
        {{0x5c, 0x2c, 0x3c}, {{0, 0.8}, {0.32, 0.56}, {0.6, 0.8}, {0.78, 0.7}, {1, 0.82}}},
        {{0x1c, 0x1d, 0x1f}, {{0, 0.84}, {0.22, 0.9}, {0.66, 0.79}, {1, 0.93}}},
    };
    const auto at = [&area](QPointF share) {
        return area.topLeft() + QPointF(share.x() * area.width(), share.y() * area.height());
    };

    // The gradient ends at 0.7 of the height, and its last colour goes on below that.
    QLinearGradient sky(at({0, 0}), at({0, 0.7}));
    sky.setStops({{0, QColor(0x2b, 0x27, 0x45)}, {0.55, QColor(0xc8, 0x55, 0x2e)}, {1, QColor(0xf8, 0xb0, 0x48)}});
    QPainterPath outline;
    outline.addRoundedRect(area, radius, radius);
    QPainterPath sun;
    // Both radii come from the height, so the sun stays round in an area of any shape.
    sun.addEllipse(at({0.66, 0.52}), area.height() * 0.15, area.height() * 0.15);

    QPainter& painter = canvas.painter();
    painter.fillPath(outline, sky);
    painter.fillPath(sun, QColor(0xff, 0xe9, 0xb8));
    for (const Ridge& ridge : ridges) {
        // Starts and ends below the area so that the closing edge is out of sight. The
        // intersection cuts that part off and keeps the ridge inside the rounded corners.
        QPainterPath shape(at({0, 1.1}));
        for (const QPointF& peak : ridge.peaks)
            shape.lineTo(at(peak));
        shape.lineTo(at({1, 1.1}));
        shape.closeSubpath();
        painter.fillPath(shape.intersected(outline), ridge.colour);
    }
}

Painter fill(QColor ui::Palette::*colour)
{
    // The colour is looked up when the picture is painted, so one painter works for every palette.
    return [colour](Canvas& canvas) { canvas.painter().fillRect(canvas.rect, canvas.palette.*colour); };
}

Painter spinner(int index, int count)
{
    return [=](Canvas& canvas) {
        const double radius = shortSide(canvas) / 2.0;
        const double thickness = std::max(2.0, radius / 5);
        // Keeps the whole width of the pen inside the picture. At 40 pixels the radius is 20 and
        // the thickness 4, so the reach is 17.5 and the ring's outer edge lies at 19.5.
        const double reach = radius - thickness / 2 - 0.5;
        const QRectF ring(canvas.rect.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
        QPainter& painter = canvas.painter();
        painter.setPen(QPen(withAlpha(canvas.palette.dimText, 90), thickness));
        painter.drawEllipse(ring);
        painter.setPen(QPen(canvas.palette.accent, thickness, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree and grow anticlockwise from three o'clock, so the
        // minus sign makes successive frames turn clockwise. Frame 3 of 12 starts at -1440, which
        // is 90 degrees further on. The count must not be 0.
        painter.drawArc(ring, -index * 360 * 16 / count, 100 * 16);
    };
}

} // namespace art
