// The canvas, its full-screen view and the tiles of the film strip.

#include "skin/painters.h"

namespace art {
namespace {

// For pictures that change under the pointer only; the two endings give two faces.
constexpr States kDefaultHover{.normal = "_default", .hover = "_hover"};

// The heights are laid out for the 380 by 224 picture in the table, whose last line of words ends
// at 200. Widths follow the picture.
void emptyCanvas(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    const QColor quiet = mix(palette.backdrop, palette.text, canvas.dark ? 0.55 : 0.7);
    const double width = canvas.rect.width();

    canvas.painter().setPen(QPen(mix(palette.backdrop, palette.text, 0.3), 1.5, Qt::DashLine));
    // Half of the 1.5 wide pen, 0.75, falls outside the outline. The inset of 1 keeps it within
    // the picture, where it would otherwise be cut off at the edges.
    canvas.painter().drawRoundedRect(canvas.rect.adjusted(1, 1, -1, -1), 10, 10);
    canvas.glyph("images", {width / 2, 66}, 56, quiet);
    canvas.text({"Drop photos here", "将照片拖到这里"}, {0, 112, width, 28}, mix(palette.backdrop, palette.text, 0.9),
                {.size = 19, .weight = QFont::DemiBold});
    canvas.text({"or press Ctrl+O to open a file", "或按 Ctrl+O 打开文件"}, {0, 142, width, 20}, quiet, {.size = 13});
    // With no Chinese words given, both languages show this line.
    canvas.text({"JPEG · PNG · TIFF · BMP · GIF · RAW · HDR"}, {0, 182, width, 18}, quiet, {.size = 11});
}

/// While the strip holds photos and none of them is being edited.
void chooseFromStrip(Canvas& canvas)
{
    // The sizes and colours repeat those of emptyCanvas(), so that the two messages match; change
    // them together.
    const ui::Palette& palette = canvas.palette;
    const QColor quiet = mix(palette.backdrop, palette.text, canvas.dark ? 0.55 : 0.7);
    const double width = canvas.rect.width();

    canvas.glyph("film", {width / 2, 36}, 48, quiet);
    canvas.text({"Choose a photo from the strip", "从照片栏中选择一张照片"}, {0, 76, width, 28},
                mix(palette.backdrop, palette.text, 0.9), {.size = 19, .weight = QFont::DemiBold});
    canvas.text({"Click one of the photos below to edit it", "点击下方的一张照片即可编辑"}, {0, 106, width, 20}, quiet,
                {.size = 13});
}

void tick(Canvas& canvas)
{
    // A radius of half the width turns the square 18 by 18 picture into a disc with a white rim.
    canvas.box(canvas.rect, canvas.palette.accent, Qt::white, canvas.rect.width() / 2);
    canvas.glyph("check-lg", canvas.rect.center(), 12, canvas.palette.onAccent);
}

void dimIcon(Canvas& canvas)
{
    // The glyph is as large as the 20 by 20 pictures that use it, so it has no margin of its own.
    canvas.glyph(canvas.picture.glyph, canvas.rect.center(), 20, canvas.palette.dimText);
}

// None of these rows names a selector, so composeStyleSheet() writes no rules for them. Only the
// two close signs have a hover face.
const Table kCanvas({
    {.path = "Canvas/empty", .size = {380, 224}, .paint = emptyCanvas},
    {.path = "Canvas/choose", .size = {380, 140}, .paint = chooseFromStrip},
    {.path = "Canvas/blendBack", .size = {300, 36}, .paint = panel},
    {.path = "Canvas/quit", .size = {32, 32}, .paint = badge, .glyph = "x-lg", .states = kDefaultHover},
    {.path = "Thumbnail/close", .size = {18, 18}, .paint = badge, .glyph = "x-lg", .states = kDefaultHover},
    {.path = "Thumbnail/tick", .size = {18, 18}, .paint = tick},
    {.path = "Thumbnail/pending", .size = {20, 20}, .paint = dimIcon, .glyph = "image"},
    {.path = "Thumbnail/broken", .size = {20, 20}, .paint = dimIcon, .glyph = "exclamation-triangle"},
});

} // namespace
} // namespace art
