/*
 * Paints what lies under the photos of a template collage, and the pictures that stand in for
 * photos. templateTexture() looks up a Decoration by template number and paints its parts from the
 * bottom up: the ground, then the fitting shared by the cells, then a mount for each cell.
 * Fittings draw in canvas coordinates, mounts in coordinates centred on their photo and turned
 * with it. Both receive an antialiasing painter without a pen and may leave its state changed,
 * since the caller restores or resets what the next one relies on. emptyCell() and standInPhoto()
 * share one outline of hills.
 */
#include "materials/gradients.h"
#include "materials/marks.h"
#include "materials/noise.h"
#include "materials/shapes.h"
#include "materials/surfaces.h"
#include "pictures.h"

#include <QPainter>

namespace art {
namespace {

using Cells = QList<IPE::spliceParam>;

/// Paints what one photo lies on. The origin is the centre of `photo`, and the axes turn with it.
using Mount = void (*)(QPainter& painter, const QRectF& photo);

/// Paints what several photos share.
using Fitting = void (*)(QPainter& painter, QSizeF canvas, const Cells& cells);

// A negative margin shrinks the area.
QRectF grown(const QRectF& area, double margin)
{
    return area.adjusted(-margin, -margin, margin, margin);
}

// The upright rectangle; the cell's rotation is not part of it.
QRectF areaOf(const IPE::spliceParam& cell)
{
    return {cell.x, cell.y, cell.width, cell.height};
}

void castShadow(QPainter& painter, const QRectF& area)
{
    // A soft edge made of 28 stacked rectangles, each almost clear. Where all of them overlap they
    // add up to about 43% black, since 1 - (250/255)^28 = 0.43, and towards the rim fewer overlap.
    // This relies on the painter having no pen, or each rectangle would show an outline.
    painter.setBrush(QColor(0, 0, 0, 5));
    for (int spread = -6; spread < 22; ++spread)
        painter.drawRoundedRect(grown(area.translated(2, 6), spread), spread + 7, spread + 7);
}

void instantPrint(QPainter& painter, const QRectF& photo)
{
    const QRectF card = photo.adjusted(-22, -22, 22, 76);
    castShadow(painter, card);
    QLinearGradient sheen(card.topLeft(), card.bottomRight());
    sheen.setStops({{0, Qt::white}, {1, QColor(0xf3, 0xf0, 0xe9)}});
    painter.fillRect(card, sheen);
}

void tapedPrint(QPainter& painter, const QRectF& photo)
{
    instantPrint(painter, photo);
    // The print comes first because these two calls move the axes for everything after them. The
    // tape's centre is 30 above the photo and so 8 above the card, whose border is 22; the tape
    // overlaps the card by 14 and stops short of the photo.
    painter.translate(0, photo.top() - 30);
    painter.rotate(-2);
    painter.fillRect(QRectF(-100, -22, 200, 44), QColor(112, 184, 172, 215));
    for (int x = -92; x < 100; x += 20)
        painter.fillRect(QRectF(x, -22, 7, 44), QColor(255, 255, 255, 90));
}

void peggedPrint(QPainter& painter, const QRectF& photo)
{
    instantPrint(painter, photo);
    // The peg runs from 76 to 4 above the photo, so it grips the card's edge at 22. Its middle is
    // at 40, close to the 36 at which washingLines() hangs the line.
    const QRectF peg(-11, photo.top() - 76, 22, 72);
    painter.fillRect(peg.translated(3, 2), QColor(0, 0, 0, 45));
    painter.fillRect(peg, QColor(0xd8, 0xac, 0x70));
    painter.fillRect(QRectF(-1, peg.top(), 2, peg.height()), QColor(0x9c, 0x70, 0x3c));
    painter.fillRect(QRectF(-12, peg.center().y(), 24, 5), QColor(0x88, 0x8c, 0x94));
}

void stamp(QPainter& painter, const QRectF& photo)
{
    constexpr double kPitch = 30;
    const QRectF card = grown(photo, 32);
    QPainterPath holes;
    const QPolygonF outline(card);
    for (int side = 0; side < 4; ++side) {
        const QLineF edge(outline[side], outline[side + 1]);
        // Rounding fits a whole number of holes to the edge: 310 / 30 gives 10 holes, 31 apart.
        // The end point is left out because the next side starts with it, so each corner is
        // punched once. The polygon of a rectangle is closed with a fifth point, which the last
        // side needs.
        const int count = qRound(edge.length() / kPitch);
        for (int hole = 0; hole < count; ++hole)
            holes.addEllipse(edge.pointAt(double(hole) / count), 9, 9);
    }
    QPainterPath paper;
    paper.addRect(card);
    castShadow(painter, grown(card, -8));
    painter.fillPath(paper - holes, QColor(0xff, 0xfd, 0xf6));
}

void galleryFrame(QPainter& painter, const QRectF& photo)
{
    castShadow(painter, grown(photo, 46));
    // Each rectangle covers the middle of the one before, so they must go from the outside in.
    // What remains visible is a lighter rim of 3, a dark frame of 11 and a pale mat, whose
    // uncovered strip at the top and left reads as the frame's shadow.
    painter.fillRect(grown(photo, 46), QColor(0x3c, 0x36, 0x32));
    painter.fillRect(grown(photo, 43), QColor(0x22, 0x1e, 0x1c));
    painter.fillRect(grown(photo, 32), QColor(0xcc, 0xc8, 0xc0));
    painter.fillRect(grown(photo, 32).adjusted(3, 4, 0, 0), QColor(0xfa, 0xf8, 0xf2));
    painter.fillRect(grown(photo, 3), QColor(0xdc, 0xd8, 0xce));
}

void filmBand(QPainter& painter, QSizeF canvas, const Cells& cells)
{
    // The first cell alone sets the height of the band, so there must be at least one and the
    // others should line up with it. The band overhangs the canvas by 30 on both sides, which
    // keeps its ends out of sight.
    const QRectF band(-30, cells[0].y - 90, canvas.width() + 60, cells[0].height + 180);
    castShadow(painter, band);
    painter.fillRect(band, QColor(0x1e, 0x1a, 0x18));
    // Source mode replaces the band's pixels where normal blending would only darken them, so the
    // holes become nearly clear and the background shows through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setBrush(QColor(0, 0, 0, 36));
    for (double x = 14; x < canvas.width(); x += 72.5) {
        painter.drawRoundedRect(QRectF(x, band.top() + 24, 32, 44), 7, 7);
        painter.drawRoundedRect(QRectF(x, band.bottom() - 68, 32, 44), 7, 7);
    }
}

void goldRules(QPainter& painter, QSizeF canvas, const Cells&)
{
    const QColor gold(0xb8, 0x94, 0x50);
    // The painter arrives without a pen, so the rules bring their own. No brush has been set at
    // this point, which leaves the inside of the rectangles clear.
    painter.setPen(QPen(gold, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(grown({{}, canvas}, -40));
    painter.setPen(QPen(gold, 1.5));
    painter.drawRect(grown({{}, canvas}, -52));
}

/// A sagging line through the pegs of each row of three.
void washingLines(QPainter& painter, QSizeF canvas, const Cells& cells)
{
    // A last row with fewer than three cells gets no line.
    for (int first = 0; first + 2 < cells.size(); first += 3) {
        const double lowest = cells[first + 1].y - 36;
        const double half = canvas.width() / 2;
        // Chosen so that the parabola also meets the first peg. With half = 900, that photo's
        // centre at x = 300 and its top 20 higher than the middle one's, sag is 20 * (900 / 600)^2
        // = 45, and the line at x = 300 is 45 * (600 / 900)^2 = 20 above its lowest point. The
        // middle photo has to be centred on the canvas, the third has to mirror the first, and the
        // first must not be at the centre itself.
        const double sag =
            (cells[first + 1].y - cells[first].y) * std::pow(half / (half - areaOf(cells[first]).center().x()), 2);
        QPainterPath line({0, lowest - sag});
        // A quadratic curve passes halfway between its control point and the middle of its ends,
        // so a control point one sag below `lowest` makes the curve touch `lowest`.
        line.quadTo(half, lowest + sag, canvas.width(), lowest - sag);
        painter.strokePath(line.translated(0, 7), QPen(QColor(0, 0, 0, 24), 7));
        painter.strokePath(line, QPen(QColor(0xa8, 0x84, 0x54), 5));
        painter.strokePath(line, QPen(QColor(0xe0, 0xc8, 0x9c), 2, Qt::DotLine));
    }
}

/// The ground is translucent, so that the user's background colour shows.
struct Decoration {
    std::optional<Layers> ground{};
    Mount mount = nullptr;
    Fitting fitting = nullptr;
};

/// By the number of the template; the others are plain grids.
std::map<int, Decoration> decorations()
{
    const Layers linen{ink(1, 0xb09870, 0.24f), canvasWeave(0.6f), ink(corners(), 0x403020, 0.14f)};
    const Layers wall{ink(1, 0x708078, 0.2f), tone(clouds(70, 0.7f).lit(), 0.2f), ink(corners(), kBlack, 0.14f)};
    const auto confetti = [](const QPainterPath& shape, int count, QRgb colour) {
        return ink(scatter({.shape = shape, .count = count, .size = 0.018f, .smallest = 0.5f, .faintest = 0.7f}),
                   colour);
    };
    return {
        {4, {.ground = linen, .mount = instantPrint}},
        {6, {.ground = Layers{ink(1, 0xc89858, 0.2f), paper(0.4f)}, .fitting = filmBand}},
        {9, {.ground = Layers{ink(1, 0xa87838, 0.42f), paper(0.6f), creases(0.2f)}, .mount = tapedPrint}},
        {10, {.fitting = goldRules}},
        {12,
         {.ground = Layers{ink(1, 0x3870a8, 0.34f), ink(ridges(26, 45).ramp(0, 0.2f), kWhite, 0.16f), paper(0.4f)},
          .mount = stamp}},
        {14, {.ground = wall, .mount = galleryFrame}},
        {15,
         {.ground = Layers{ink(1 - depth(), 0x58a8d8, 0.4f), ink(clouds(3, 0.55f, 2).ramp(0, 2), kWhite, 0.7f)},
          .mount = peggedPrint,
          .fitting = washingLines}},
        {16,
         {.ground = Layers{ink(1, 0xf0a090, 0.18f), confetti(shapes::heart(), 70, 0xe86878),
                           confetti(shapes::star(5, 0.45), 80, 0xf0b838), confetti(shapes::ring(), 60, 0x50b0a8)},
          .mount = instantPrint}},
    };
}

/// Two hills at the foot of a square of side 1.
QPainterPath hills()
{
    QPainterPath outline;
    outline.addPolygon(QPolygonF({{0, 1}, {0, 0.82}, {0.32, 0.45}, {0.58, 0.74}, {0.75, 0.6}, {1, 0.84}, {1, 1}}));
    return outline;
}

QImage filled(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

} // namespace

QImage templateTexture(int position, const QList<IPE::spliceParam>& records)
{
    const QSize size = areaOf(records.first()).size().toSize();
    const Cells cells = records.mid(1);
    // The table counts from 1 and positions from 0. A number without an entry yields an empty
    // Decoration, and the texture stays transparent.
    const Decoration decoration = decorations()[position + 1];
    QImage texture = filled(size, Qt::transparent);
    QPainter painter(&texture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (decoration.ground) {
        const Sheet sheet{.size = {size.width(), size.height()}, .seed = std::uint64_t(position)};
        painter.drawImage(0, 0, paint(sheet, std::nullopt, *decoration.ground));
    }
    if (decoration.fitting) {
        // Fittings change the pen, the brush and even the composition mode; the mounts need the
        // original state back.
        painter.save();
        decoration.fitting(painter, size, cells);
        painter.restore();
    }
    for (const IPE::spliceParam& cell : decoration.mount ? cells : Cells()) {
        const QRectF area = areaOf(cell);
        // Drops the axes of the previous cell, including what its mount added. A cell at (100, 50)
        // of 300 x 200 then has its origin at (250, 150), and the mount sees a photo from (-150,
        // -100).
        painter.resetTransform();
        painter.translate(area.center());
        painter.rotate(cell.rotation);
        decoration.mount(painter, area.translated(-area.center()));
    }
    painter.end();
    return texture;
}

QImage emptyCell(QSize size)
{
    constexpr double kSign = 72;
    QImage cell = filled(size, QColor(128, 132, 140, 56));
    QPainter painter(&cell);
    painter.setRenderHint(QPainter::Antialiasing);
    // The sign fills its unit square from 0.21, the top of the sun, down to 1, so its visible
    // middle is at about 0.6 and not at 0.5.
    painter.translate((size.width() - kSign) / 2, size.height() / 2 - 0.6 * kSign);
    painter.scale(kSign, kSign);
    QPainterPath sign = hills();
    sign.addEllipse({0.76, 0.32}, 0.11, 0.11);
    painter.fillPath(sign, QColor(128, 132, 140, 90));
    painter.end();
    return cell;
}

QImage standInPhoto(QSize size, int number)
{
    constexpr std::pair<QRgb, QRgb> kSkyAndHills[] = {
        {0x7cb0dc, 0x3c7858}, {0xf0b070, 0xa0503c}, {0x98ccc8, 0x387080}, {0xc4a8d4, 0x5c4c88}};
    // The colours repeat after four photos: number 4 looks like number 0. The number must not be
    // negative.
    const auto [sky, land] = kSkyAndHills[number % std::size(kSkyAndHills)];
    QImage photo = filled(size, sky);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width(), size.height());
    painter.fillPath(hills(), QColor(land));
    painter.end();
    return photo;
}

} // namespace art
