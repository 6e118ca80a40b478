/*
 * Turns painted shapes into coverage fields from 0 to 1. The other patterns hand drawing() a
 * function, which runs only when a sheet is given. On a sheet that wraps it runs three times, so
 * its random numbers must start afresh inside it: then the three copies show the same marks and
 * meet at the seam.
 */
#include "marks.h"

#include "shapes.h"

#include <QImage>
#include <QPainter>

namespace art {

namespace {

void stamp(QPainter& painter, const QPainterPath& shape, QPointF centre, float size, float degrees)
{
    // QTransform applies the last call first: the shape is scaled, turned about its own origin and
    // only then moved.
    painter.drawPath(QTransform().translate(centre.x(), centre.y()).rotate(degrees).scale(size, size).map(shape));
}

QPointF anywhere(const Sheet& sheet, cv::RNG& random)
{
    return QPointF{random.uniform(0.f, sheet.width()), random.uniform(0.f, 1.f)};
}

// Throws places away until one passes. Halfway along an edge about half pass, at `margin` from it
// about 7 in 100. The margin is a divisor and must be above 0.
QPointF nearEdges(const Sheet& sheet, cv::RNG& random, float margin)
{
    for (;;) {
        const QPointF place = anywhere(sheet, random);
        const double across = std::min(place.x(), sheet.width() - place.x()) / margin;
        const double down = std::min(place.y(), 1 - place.y()) / margin;
        // The two chances add up in the corners, where things therefore gather.
        if (random.uniform(0., 2.) < std::exp(-2 * across * across) + std::exp(-2 * down * down))
            return place;
    }
}

} // namespace

Pattern drawing(std::function<void(QPainter&, const Sheet&)> draw)
{
    return Pattern([draw](const Sheet& sheet) {
        QImage image(sheet.size.width, sheet.size.height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const int copies = sheet.wraps ? 1 : 0;
        for (int copy = -copies; copy <= copies; ++copy) {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // The shift is in pixels, so it has to come before the scaling.
            painter.translate(copy * sheet.size.width, 0);
            painter.scale(sheet.unit(), sheet.unit());
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            draw(painter, sheet);
        }
        Field field(sheet.size);
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constBits());
        std::transform(pixels, pixels + field.total(), field[0], [](QRgb pixel) { return float(qAlpha(pixel)) / 255; });
        return field;
    });
}

Pattern strokes(const Strokes& strokes)
{
    return drawing([strokes](QPainter& painter, const Sheet& sheet) {
        cv::RNG random = sheet.random({float(strokes.count), strokes.length, strokes.degrees});
        for (int i = 0; i < strokes.count; ++i) {
            const float reach = strokes.length * random.uniform(0.15f, 0.5f);
            // stamp() scales both axes by `reach`; dividing by it here keeps the thickness
            // independent of the length.
            const float thickness = strokes.width * random.uniform(0.4f, 1.f) / reach * 0.7f;
            const float first = strokes.curl * random.uniform(-2.f, 2.f);
            const float second = strokes.curl * random.uniform(-2.f, 2.f);
            QPainterPath sliver({-1, 0});
            sliver.cubicTo(-0.4, first - thickness, 0.4, second - thickness, 1, 0);
            sliver.cubicTo(0.4, second + thickness, -0.4, first + thickness, -1, 0);
            painter.setOpacity(random.uniform(0.25, 1.));
            // Drawn before the call, since C++ leaves the order of evaluating arguments open and
            // the angle takes a random number too.
            const QPointF centre = anywhere(sheet, random);
            stamp(painter, sliver, centre, reach, strokes.degrees + strokes.spread * random.uniform(-1.f, 1.f));
        }
    });
}

Pattern scatter(const Scatter& scatter)
{
    return drawing([scatter](QPainter& painter, const Sheet& sheet) {
        cv::RNG random = sheet.random({float(scatter.count), scatter.size});
        for (int i = 0; i < scatter.count; ++i) {
            QPointF centre = scatter.margin > 0 ? nearEdges(sheet, random, scatter.margin) : anywhere(sheet, random);
            centre.ry() *= scatter.deepest;
            // Squaring favours small sizes: a draw of 0.5 gives 0.25, and with `smallest` 0.3 a
            // size of 0.475.
            const float size = scatter.size * std::lerp(scatter.smallest, 1.f, std::pow(random.uniform(0.f, 1.f), 2.f));
            painter.setOpacity(random.uniform(scatter.faintest, 1.f));
            stamp(painter, scatter.shape, centre, size, scatter.tilt * random.uniform(-1.f, 1.f));
        }
    });
}

Pattern specks(int count, float radius)
{
    return scatter({.shape = shapes::disc(), .count = count, .size = radius});
}

Pattern row(const Row& row)
{
    return drawing([row](QPainter& painter, const Sheet& sheet) {
        // The pitch gives way so that a whole number fits: a width of 9 and a pitch of 2.5 give 4
        // copies, 2.25 apart.
        const int count = cvRound(sheet.width() / row.pitch);
        for (int i = 0; i < count; ++i)
            stamp(painter, row.shape, {(float(i) + row.phase) * sheet.width() / float(count), row.y}, row.size,
                  row.degrees);
    });
}

} // namespace art
