// The tilt-shift panel and the cursor of its overlay.

#include "skin/painters.h"
#include "ui/kit/panel_metrics.h"

namespace art {
namespace {

constexpr States kStates{.normal = "_default", .hover = "_hover", .checked = "_checked", .disabled = "_disabled"};

/// A little photo that is veiled everywhere but in the sharp zone, which `outline` draws around the origin.
Painter modeButton(void (*outline)(QPainter&))
{
    // The outline is a plain function pointer, captured by value: it stays valid when the painter
    // runs after this call, but the lambdas passed in cannot capture anything.
    return [outline](Canvas& canvas) {
        raisedFace(canvas);
        const QRectF photo(19, 9, 64, 44);
        canvas.box(photo, withAlpha(canvas.ink(), 50), Qt::transparent, 2);

        QPainter& painter = canvas.painter();
        painter.save();
        // The clip trims the bands: they are 80 long while the photo is 64 by 44, so their ends
        // fall outside it and only the two long sides show as lines.
        painter.setClipRect(photo);
        painter.translate(photo.center());
        painter.setPen(QPen(canvas.ink(), 1.5));
        // The filled outline covers the veil drawn above, which is what makes the zone look sharp.
        painter.setBrush(canvas.palette.raised);
        outline(painter);
        // Ends the clip and the shift of origin before the caption, which starts at y = 56, below
        // the photo's bottom edge at 53.
        painter.restore();
        canvas.text(canvas.picture.caption, {2, 56, canvas.rect.width() - 4, 18}, canvas.ink(), {.size = 11});
    };
}

/// A dot that grows softer with each step.
std::vector<Picture> strengthButtons()
{
    std::vector<Picture> buttons;
    for (int step = 1; step <= 8; ++step) {
        const auto paint = [step](Canvas& canvas) {
            raisedFace(canvas);
            const double radius = 6 + step;
            QRadialGradient dot(QPointF(24, 18), radius);
            // Full strength holds up to this stop, then fades to nothing at the radius. Step 1
            // gives 0.75 and alpha 247, step 8 gives 0.05 and alpha 191. A ninth step would give
            // -0.05, outside the 0 to 1 that setColorAt accepts.
            dot.setColorAt(0.85 - step * 0.1, withAlpha(canvas.ink(), 255 - step * 8));
            dot.setColorAt(1, withAlpha(canvas.ink(), 0));
            canvas.painter().fillRect(canvas.rect, dot);
            canvas.text({QString::number(step)}, {0, 31, 48, 15}, canvas.ink(), {.size = 11});
        };
        buttons.push_back({.path = QString("TiltShift/strength%1").arg(step),
                           .size = {48, 48},
                           .paint = paint,
                           .states = kStates,
                           .selector = QString("#BasicWidget #strengthButton%1").arg(step)});
    }
    return buttons;
}

void turnCursor(Canvas& canvas)
{
    // Four white copies, each a pixel off centre, leave a rim around the black glyph, so the
    // cursor shows on dark and light pictures. The black one must come last.
    for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        canvas.glyph("arrow-repeat", canvas.rect.center() + offset, 22, Qt::white);
    canvas.glyph("arrow-repeat", canvas.rect.center(), 22, Qt::black);
}

Picture mode(const QString& name, const Words& caption, void (*outline)(QPainter&))
{
    // One name serves both the picture's path and the widget's selector, so renaming either means
    // renaming both.
    return {.path = "TiltShift/" + name,
            .size = {102, 78},
            .paint = modeButton(outline),
            .caption = caption,
            .states = kStates,
            .selector = "#BasicWidget #" + name};
}

const Table kStrengths(strengthButtons());

const Table kTiltShift({
    {.path = "TiltShift/title",
     .size = ui::kPanelTitleSize,
     .paint = titleBar,
     .caption = {"Tilt-shift", "移轴"},
     .states = kStates,
     .selector = "#BasicWidget #tiltShiftTitle"},
    mode("circleTiltShiftPushButton", {"Small circle", "小圆形"},
         [](QPainter& painter) { painter.drawEllipse(QPoint(), 9, 9); }),
    mode("circleTiltShiftPushButton2", {"Large circle", "大圆形"},
         [](QPainter& painter) { painter.drawEllipse(QPoint(), 17, 17); }),
    mode("lineTiltShiftPushButton", {"Horizontal", "水平"},
         [](QPainter& painter) { painter.drawRect(-40, -7, 80, 14); }),
    mode("lineTiltShiftPushButton2", {"Vertical", "垂直"},
         [](QPainter& painter) { painter.drawRect(-9, -40, 18, 80); }),
    {.path = "/TiltShift/turnCursor", .size = {24, 24}, .paint = turnCursor},
});

} // namespace
} // namespace art
