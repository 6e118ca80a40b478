// The text page: its panel, its pop-up editor and the eight graphic texts.

#include "skin/painters.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>
#include <random>

namespace art {
namespace {

// Draws the pictures of the text page, among them eight graphic texts made of vector shapes.
// kGraphics pairs each drawing function with its height and the box for its words. From every
// entry graphicTexts() makes a small tile, a full-size picture and an XML document that carries
// the box. Tile and full picture run the same drawing function, which works in coordinates 1024
// wide and leaves scaling to the painter's transform. kText lists the remaining controls by hand.
constexpr States kToggleStates{.normal = "_default", .hover = "_hover", .checked = "_checked"};
/// Of the style and direction buttons, which are disabled with the panel.
constexpr States kStyleStates{.normal = "_default", .hover = "_hover", .checked = "_checked", .disabled = "_disabled"};
// Common to all graphics: the ribbon is mirrored within it and the tiles are scaled by it. The
// shapes use literal coordinates, so changing this number alone would not resize them.
constexpr int kGraphicWidth = 1024;

// Runs straight down from the top edge to the bottom edge. The area must be in the coordinates of
// the shape to be filled; beyond its ends the end colours simply continue.
QLinearGradient shade(const QRectF& area, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

/// Fills a shape over a soft shadow.
void raise(QPainter& painter, const QPainterPath& shape, const QBrush& fill)
{
    // Eight strokes, 22 down to 1 wide, lie over one another, so the faint black adds up towards
    // the outline and fades outwards. Half of each stroke falls outside, so the shadow reaches 11
    // beyond the shape, moved down by 4.
    for (int spread = 22; spread > 0; spread -= 3)
        painter.strokePath(shape.translated(0, 4),
                           QPen(QColor(0, 0, 0, 7), spread, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Comes last, to cover the part of the shadow that falls inside the shape.
    painter.fillPath(shape, fill);
}

void stitch(QPainter& painter, const QPainterPath& seam, const QColor& thread = {255, 255, 255, 150})
{
    QPen pen(thread, 4, Qt::CustomDashLine, Qt::RoundCap);
    // Dashes are measured in pen widths: with a pen of 4 they are 16 long and 14 apart. The round
    // caps add 2 at each end, so the eye sees 20 and 10.
    pen.setDashPattern({4, 3.5});
    painter.strokePath(seam, pen);
}

QPainterPath polygon(const QPolygonF& corners)
{
    QPainterPath path;
    path.addPolygon(corners);
    // addPolygon() leaves the outline open unless the last corner repeats the first; closing it
    // gives a stroke a proper join there.
    path.closeSubpath();
    return path;
}

// A radius of 0 gives a plain rectangle, as the stamp needs, and half the side of a square gives a
// circle, as in the rosette.
QPainterPath rounded(const QRectF& area, double radius)
{
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    return path;
}

void label(QPainter& painter)
{
    const QRectF strip(16, 12, 992, 124);
    // The radius is half the strip's height of 124, which makes the ends semicircles. The inner
    // line is inset by 8 and its radius is 8 smaller, so it stays parallel to the edge.
    raise(painter, rounded(strip, 62), shade(strip, {0x3b, 0x42, 0x4d, 235}, {0x20, 0x24, 0x2b, 235}));
    painter.strokePath(rounded(strip.adjusted(8, 8, -8, -8), 54), QPen(QColor(255, 255, 255, 70), 2));
}

void ribbon(QPainter& painter)
{
    // Draws the left tail, then its mirror image: the second transform maps x to 1024 - x, so the
    // tip at 14 lands at 1010.
    for (const QTransform& side : {QTransform(), QTransform(-1, 0, 0, 1, kGraphicWidth, 0)}) {
        raise(painter, side.map(polygon({{14, 68}, {150, 68}, {150, 198}, {14, 198}, {54, 133}})),
              QColor(0x9e, 0x22, 0x28));
        // The dark triangle is the fold between tail and band; its upper edge at y 168 meets the
        // band's lower edge.
        painter.fillPath(side.map(polygon({{76, 168}, {150, 168}, {150, 198}})), QColor(0x5e, 0x12, 0x18));
    }
    // Painted after the tails, to hide their inner upper parts. It runs from 76 to 948, the same
    // distance from both sides, so it fits the mirrored folds.
    const QRectF band(76, 38, 872, 130);
    raise(painter, rounded(band, 4), shade(band, {0xdc, 0x41, 0x42}, {0xbb, 0x2a, 0x30}));
    stitch(painter, rounded(band.adjusted(11, 11, -11, -11), 2));
}

void rosette(QPainter& painter)
{
    constexpr int kScallops = 28;
    // Sixteen points for each scallop, 448 in all, make the curve look smooth.
    constexpr int kSteps = kScallops * 16;
    QPolygonF edge;
    for (int step = 0; step < kSteps; ++step) {
        const double angle = 2 * std::numbers::pi * step / kSteps;
        // Halving the factor matters because the absolute value doubles the number of arches: 28 /
        // 2 gives 14 full waves and so 28 scallops. The radius swings between 462 and 492.
        const double radius = 462 + 30 * std::abs(std::sin(angle * kScallops / 2));
        edge << QPointF(512 + radius * std::cos(angle), 508 + radius * std::sin(angle));
    }
    raise(painter, polygon(edge), shade({0, 0, 1024, 1024}, {0x1f, 0xa5, 0x9b}, {0x0e, 0x6f, 0x74}));
    // Both rings are squares rounded into circles about the centre of the edge, (512, 508): 84 +
    // 428 and 80 + 428, then 112 + 400 and 108 + 400.
    painter.strokePath(rounded({84, 80, 856, 856}, 428), QPen(QColor(0xf6, 0xe7, 0xb4), 10));
    stitch(painter, rounded({112, 108, 800, 800}, 400));
}

void cloud(QPainter& painter)
{
    QPainterPath shape = rounded({130, 170, 700, 280}, 120);
    for (const QRectF puff : {QRectF(24, 190, 290, 270), QRectF(130, 60, 330, 300), QRectF(350, 20, 340, 320),
                              QRectF(590, 80, 300, 280), QRectF(720, 200, 280, 260), QRectF(530, 280, 320, 240),
                              QRectF(230, 290, 380, 240), QRectF(130, 506, 84, 66), QRectF(66, 578, 48, 40)}) {
        QPainterPath ellipse;
        ellipse.addEllipse(puff);
        // Uniting the puffs leaves one outer outline, so the white stroke draws no lines across
        // the cloud. The last two small ellipses touch nothing else and stay separate bubbles
        // below it.
        shape |= ellipse;
    }
    raise(painter, shape, shade(shape.boundingRect(), {0x58, 0xa6, 0xea}, {0x2c, 0x6f, 0xc4}));
    painter.strokePath(shape, QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void speechBubble(QPainter& painter)
{
    const QRectF body(30, 40, 950, 870);
    // The tail starts at y 880, above the body's lower edge at 910. The overlap lets the union
    // merge them, so no outline runs between body and tail.
    const QPainterPath shape = rounded(body, 130) | polygon({{210, 880}, {420, 880}, {170, 1000}});
    raise(painter, shape, shade(body, {0xf5, 0x94, 0x3a}, {0xdd, 0x5f, 0x1c}));
    painter.strokePath(shape, QPen(Qt::white, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void chalkboard(QPainter& painter)
{
    const QRectF frame(20, 18, 970, 970);
    raise(painter, rounded(frame, 22), shade(frame, {0xc8, 0x94, 0x58}, {0x96, 0x62, 0x33}));
    // Insets of 8, 17, 26, 35 and 44 give five lines, all within the 52 pixels of wood around the
    // slate.
    for (int grain = 8; grain < 50; grain += 9)
        painter.strokePath(rounded(frame.adjusted(grain, grain, -grain, -grain), 12), QPen(QColor(70, 40, 10, 28), 2));
    const QRectF slate = frame.adjusted(52, 52, -52, -52);
    // The light spot lies up and to the left of the middle. The far corner is about 761 away from
    // it, beyond the radius of 640, and so has the plain end colour.
    QRadialGradient dust(slate.center() - QPointF(90, 120), 640);
    dust.setColorAt(0, {0x3e, 0x5a, 0x4e});
    dust.setColorAt(1, {0x21, 0x35, 0x2e});
    painter.fillPath(rounded(slate, 6), dust);
    painter.strokePath(rounded(slate, 6), QPen(QColor(0, 0, 0, 110), 6));
}

void stamp(QPainter& painter)
{
    const QRectF paper(22, 20, 966, 966);
    QPainterPath holes;
    // The step is 966 / 14 = 69 exactly, so the sum reaches 966 without rounding and each side
    // gets 15 holes, both corners included. A width that does not divide so evenly could miss the
    // last one. One distance serves both directions, so the paper has to stay square.
    for (double along = 0; along <= paper.width(); along += paper.width() / 14) {
        for (const QPointF centre :
             {QPointF(along, 0), QPointF(along, paper.height()), QPointF(0, along), QPointF(paper.width(), along)})
            holes.addEllipse(paper.topLeft() + centre, 19, 19);
    }
    // Each corner's hole is added twice, once for each side that meets there. Under the default
    // odd-even rule the two equal circles would cancel out and the corner would stay whole.
    holes.setFillRule(Qt::WindingFill);
    raise(painter, rounded(paper, 0) - holes, QColor(0xfb, 0xf6, 0xea));
    const QRectF print = paper.adjusted(50, 50, -50, -50);
    painter.fillRect(print, shade(print, {0x7c, 0x55, 0xb0}, {0x49, 0x32, 0x85}));
    painter.strokePath(rounded(print.adjusted(14, 14, -14, -14), 0), QPen(QColor(255, 255, 255, 130), 3));
}

void note(QPainter& painter)
{
    // The lower right corner is cut off between (976, 880) and (866, 990).
    const QPainterPath sheet = polygon({{36, 56}, {976, 56}, {976, 880}, {866, 990}, {36, 990}});
    raise(painter, sheet, shade(sheet.boundingRect(), {0xee, 0x6f, 0x93}, {0xd2, 0x44, 0x72}));
    // The folded flap shares the two ends of that cut and has its tip inside the sheet. Raising it
    // separately casts its shadow on the sheet, which must therefore be painted first.
    raise(painter, polygon({{976, 880}, {876, 890}, {866, 990}}), QColor(0xf9, 0xb8, 0xca));
    painter.fillPath(polygon({{350, 22}, {666, 8}, {670, 84}, {354, 98}}), QColor(255, 250, 235, 190));
}

// One graphic text: height and box are in the same unscaled coordinates as the drawing, and the
// width is kGraphicWidth for all.
struct Graphic {
    int height;
    QRect box; ///< where the text goes
    void (*draw)(QPainter&);
};

constexpr QRect kLargeBox(100, 100, 800, 800);
// The position decides the number in the paths: label is 1 and note is 8. Inserting an entry in
// the middle would renumber all that follow.
constexpr Graphic kGraphics[] = {
    {152, {69, 24, 888, 106}, label},   {216, {94, 63, 846, 83}, ribbon}, {1024, {266, 274, 520, 450}, rosette},
    {641, {174, 204, 613, 211}, cloud}, {1024, kLargeBox, speechBubble},  {1024, kLargeBox, chalkboard},
    {1024, kLargeBox, stamp},           {1024, kLargeBox, note},
};

/// Rims the outline of the graphic: a dark one would sink into a dark tile.
void drawRim(Canvas& canvas, const QTransform& placement, const Graphic& graphic)
{
    // The layer gets as many pixels as the device really has, so that the rim is not blurred: at a
    // ratio of 2, the tile of 106 by 86 needs 212 by 172.
    const qreal ratio = canvas.painter().device()->devicePixelRatioF();
    QImage rim((canvas.rect.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    rim.setDevicePixelRatio(ratio);
    rim.fill(Qt::transparent);
    QPainter layer(&rim);
    // A new painter starts with its own hints; copying them gives the rim the same edge smoothing
    // as the graphic.
    layer.setRenderHints(canvas.painter().renderHints());
    layer.setTransform(placement);
    graphic.draw(layer);
    // The fill that follows is given in tile coordinates, so the scaling for the graphic must be
    // gone by then.
    layer.resetTransform();
    // SourceIn keeps the coverage of what is already drawn and replaces its colour, which turns
    // the graphic into a silhouette of one colour. What was transparent stays so.
    layer.setCompositionMode(QPainter::CompositionMode_SourceIn);
    layer.fillRect(canvas.rect, withAlpha(canvas.palette.dimText, 190));
    // Painting on the image has to end before the image itself is drawn.
    layer.end();
    // Four copies, each a pixel off in one direction, show as a thin rim once graphicTile() has
    // painted the graphic over their middle.
    for (const QPointF step : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        canvas.painter().drawImage(step, rim);
}

void graphicTile(Canvas& canvas, const Graphic& graphic)
{
    const bool marked = canvas.state == State::Checked;
    const ui::Palette& palette = canvas.palette;
    canvas.box(canvas.rect.adjusted(3, 3, -3, -3),
               marked                         ? palette.accentTint
               : canvas.state == State::Hover ? palette.hover
                                              : palette.raised,
               marked ? palette.accent : palette.line);

    // The tighter limit wins, so the graphic fits into 90 by 68 undistorted. The label, 152 high,
    // is limited by width to about 0.088 and becomes 90 by 13; a graphic 1024 high is limited by
    // height to about 0.066 and becomes 68 by 68.
    const double scale = std::min(90.0 / kGraphicWidth, 68.0 / graphic.height);
    QTransform placement = QTransform::fromTranslate(canvas.rect.center().x(), canvas.rect.center().y());
    // Qt applies the call made last first: a point is moved so that the graphic's middle is at 0,
    // then scaled, then carried to the centre of the tile.
    placement.scale(scale, scale).translate(-kGraphicWidth / 2.0, -graphic.height / 2.0);
    // The rim must go under the graphic, which hides all of it but the edge.
    if (canvas.dark)
        drawRim(canvas, placement, graphic);
    canvas.painter().save();
    // The true adds the placement to the painter's present transform; replacing it would lose any
    // scaling already set there.
    canvas.painter().setTransform(placement, true);
    graphic.draw(canvas.painter());
    canvas.painter().restore();
    // The words are drawn after restore(), at tile scale, so only their box is mapped. The label's
    // box of 106 shrinks to about 9 and gets size 8, while a box of 800 becomes about 53 and gets
    // size 16. The 4 pixels added above and below give words in a flat box room.
    const QRectF box = placement.mapRect(QRectF(graphic.box));
    canvas.text({"Aa"}, box.adjusted(0, -4, 0, 4), Qt::white,
                {.size = box.height() > 16 ? 16 : 8, .weight = QFont::DemiBold});
}

Table graphicTexts()
{
    std::vector<Picture> pictures;
    std::vector<Document> boxes;
    for (const Graphic& graphic : kGraphics) {
        // The number is fixed when the lambda is made, before this turn adds to boxes, so the
        // tile, the picture and the document all carry the same one.
        const auto path = [number = boxes.size() + 1](const char* stem) {
            return QString("Font/graphicFont/%1%2").arg(stem).arg(number);
        };
        // Both painters may hold a reference because it leads to an element of kGraphics, which
        // lives as long as the program. With a loop variable that is a copy, they would dangle.
        pictures.push_back({.path = path("GS"),
                            .size = {106, 86},
                            .paint = [&graphic](Canvas& canvas) { graphicTile(canvas, graphic); },
                            .states = kToggleStates});
        pictures.push_back({.path = path("GB"),
                            .size = {kGraphicWidth, graphic.height},
                            .paint = [&graphic](Canvas& canvas) { graphic.draw(canvas.painter()); },
                            .doubled = false});
        const QString xml = R"(<head name="GB%1.png"><detail><LeftTopX size="%2"/><LeftTopY size="%3"/>)"
                            R"(<Width size="%4"/><Height size="%5"/></detail></head>)";
        const QRect& box = graphic.box;
        // Each arg() fills the lowest marker left, so the order must be number, x, y, width,
        // height: the first document reads 69, 24, 888 and 106. The size is read before
        // push_back() adds the entry, so the name in the XML matches the path.
        boxes.push_back(
            {path("GB") + ".xml",
             xml.arg(boxes.size() + 1).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height()).toUtf8()});
    }
    return {pictures, boxes};
}

/// Behind the tiles of graphic texts: faint specks on the panel, repeated across the edges, so that the picture tiles
/// without a seam.
void materialBack(Canvas& canvas)
{
    QPainter& painter = canvas.painter();
    const ui::Palette& palette = canvas.palette;
    painter.fillRect(canvas.rect, mix(palette.panel, palette.window, 0.6));
    painter.setPen(Qt::NoPen);
    // With a fixed seed the specks do not change from run to run. They all draw on one sequence,
    // so an additional random number in the loop would move every later speck.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> share(0, 1);
    const double width = canvas.rect.width();
    const double height = canvas.rect.height();
    for (int speck = 0; speck < 260; ++speck) {
        const QPointF at(share(random) * width, share(random) * height);
        // Radii lie between 0.5 and 1.5; about two specks in five are light, and the opacity
        // ranges from 20 to 60 of 255.
        const double radius = 0.5 + share(random);
        const bool light = share(random) < 0.4;
        painter.setBrush(withAlpha(light ? palette.raised : palette.dimText, int(20 + 40 * share(random))));
        // Paints each speck nine times, shifted by whole widths and heights. One at x 0.2 with
        // radius 1 is cut at the left edge, and its copy at width + 0.2 supplies the missing part
        // at the right.
        for (const double across : {-width, 0.0, width}) {
            for (const double down : {-height, 0.0, height})
                painter.drawEllipse(at + QPointF(across, down), radius, radius);
        }
    }
}

/// The field of the pop-up editor's words, standing a pixel above the panel.
void raisedField(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    // The shadow lies a pixel lower than the field and is painted first, so just a thin strip of
    // it shows below. It is stronger in the dark skin, where a faint one would hardly be seen.
    canvas.box(canvas.rect.adjusted(0, 1, 0, 0), withAlpha(Qt::black, canvas.dark ? 110 : 40));
    canvas.box(canvas.rect.adjusted(0, 0, 0, -1), palette.field, palette.line);
}

/// The right end of the pop-up editor's font list, which the button's picture covers whole: it stands on the panel, so
/// that none of the colour behind the button shows at its corners.
void listButton(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    const QRectF& area = canvas.rect;
    canvas.painter().fillRect(area, palette.panel);
    const QColor face = canvas.state == State::Pressed ? palette.pressed
                        : canvas.state == State::Hover ? palette.hover
                                                       : palette.field;
    const QColor line = canvas.state == State::Pressed ? palette.accent : palette.line;
    canvas.painter().save();
    // The box reaches a corner radius beyond the left edge, and the clip cuts that part off. Only
    // the right corners appear round, and the left side runs straight on from the list. Without
    // the clip, the extra part would be painted outside the button's area.
    canvas.painter().setClipRect(area);
    canvas.box(area.adjusted(-kCornerRadius, 0, 0, 0), face, line);
    canvas.painter().restore();
    // A thin divider towards the list, 5 short of the edge at top and bottom: 14 long in a button
    // 24 high.
    canvas.painter().fillRect(QRectF(area.left(), area.top() + 5, 1, area.height() - 10), palette.line);
    canvas.glyph(canvas.picture.glyph, area.center() + QPointF(0.5, 0), 10,
                 canvas.state == State::Normal ? palette.dimText : palette.accent);
}

// The painter is the plain button, and the style states add a checked and a disabled look, for
// buttons that stay down and can be switched off with the panel.
Picture toggle(const char* path, const char* glyph)
{
    return {.path = path, .size = {34, 24}, .paint = button, .glyph = glyph, .states = kStyleStates};
}

const Table kGraphicTexts = graphicTexts();

// Paths with a %1 go with bare state words, without an underscore. The list button's pressed state
// is spelled "checked" there, while listButton() itself tests for State::Pressed.
const Table kText({
    {.path = "Font/static",
     .size = {235, 29},
     .paint = titleBar,
     .caption = {"Plain Text", "静态文字"},
     .states = kToggleStates},
    {.path = "Font/gText",
     .size = {235, 29},
     .paint = titleBar,
     .caption = {"Graphic Text", "图形文字"},
     .states = kToggleStates},
    {.path = "Font/apply",
     .size = {82, 24},
     .paint = primaryButton,
     .caption = {"Apply", "应用"},
     .states = {.normal = "_default", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"}},
    toggle("Font/Font Mode/bold", "type-bold"),
    toggle("Font/Font Mode/italic", "type-italic"),
    toggle("Font/Font Mode/underline", "type-underline"),
    toggle("Font/hv", "arrow-right"),
    toggle("Font/vBtn", "arrow-down"),
    {.path = "Font/Back", .size = {211, 172}, .paint = materialBack},
    {.path = "Font/BG", .size = {242, 197}, .paint = panel},
    {.path = "Font/%1",
     .size = {26, 17},
     .paint = flatButton,
     .glyph = "x-lg",
     .states = {.normal = "default", .hover = "hover", .pressed = "pressed"}},
    {.path = "Font/input", .size = {205, 76}, .paint = raisedField},
    {.path = "Font/fontComboBox", .size = {124, 24}, .paint = field},
    {.path = "Font/combo_%1",
     .size = {27, 24},
     .paint = listButton,
     .glyph = "chevron-down",
     .states = {.normal = "default", .hover = "hover", .pressed = "checked"}},
    {.path = "/Font/delete", .size = {24, 24}, .paint = badge, .glyph = "x-lg"},
    {.path = "/Font/rotate", .size = {24, 24}, .paint = badge, .glyph = "arrow-clockwise"},
});

} // namespace
} // namespace art
