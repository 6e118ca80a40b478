// The shared widgets: numeric edit, group title, copy pop-up, curve editor and colour pickers.

#include "skin/painters.h"
#include "ui/kit/preset_colours.h"

namespace art {
namespace {

// Shared by the preset cells and the mark for a chosen one, so that the mark fits a cell exactly
// when laid over it.
constexpr QSize kCellSize(18, 18);

void stepButton(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    // Pressed has no test of its own and ends up with the accent colour, as would a state added
    // later.
    const QColor ink = canvas.state == State::Normal     ? palette.dimText
                       : canvas.state == State::Disabled ? palette.line
                       : canvas.state == State::Hover    ? palette.text
                                                         : palette.accent;
    canvas.glyph(canvas.picture.glyph, canvas.rect.center(), 8, ink);
}

// The sizes in the table fit together: two arrows of 12 and a field of 34 make the 58 of this
// background. Taking 1 off the top and 2 off the bottom turns its height of 19 into 16, the height
// of the field.
void stepperBack(Canvas& canvas)
{
    canvas.box(canvas.rect.adjusted(0, 1, 0, -2), withAlpha(canvas.palette.text, 16), Qt::transparent, 3);
}

void resetButton(Canvas& canvas)
{
    flatFace(canvas);
    const QColor ink =
        canvas.state == State::Disabled ? withAlpha(canvas.palette.disabledText, 150) : canvas.palette.accent;
    canvas.glyph(canvas.picture.glyph, canvas.rect.center(), 16, ink);
}

void popupItem(Canvas& canvas)
{
    // Must come before menuItem, because this box is filled and would cover the glyph and caption.
    canvas.box(canvas.rect, canvas.palette.raised, canvas.palette.line);
    menuItem(canvas);
}

/// Dark in both skins, because the curve and the grid are light.
void curveFrame(Canvas& canvas)
{
    canvas.box(canvas.rect, canvas.dark ? canvas.palette.backdrop : QColor(0x55, 0x58, 0x5e), canvas.palette.line, 0);
}

/// Hues from left to right, white to black from top to bottom, and a strip of greys at the right.
/// Colours are read from these pixels, so they are set one by one.
Painter colourBoard(int margin)
{
    return [margin](Canvas& canvas) {
        constexpr int kGreyWidth = 12;
        // The image is made in device pixels so that it stays sharp on dense screens. A ratio of
        // 1.5 rounds to 2, and drawImage then scales the result down to the area.
        const int scale = qRound(canvas.painter().device()->devicePixelRatioF());
        const QRectF area = canvas.rect.adjusted(margin, margin, -margin, -margin);
        QImage board(area.size().toSize() * scale, QImage::Format_RGB32);
        // For the 149 by 101 board with a margin of 4 the area is 141 by 93. At scale 1 that
        // leaves 129 columns of hue beside 12 of grey; at scale 2 it is 258 beside 24.
        const int hueWidth = board.width() - kGreyWidth * scale;
        for (int y = 0; y < board.height(); ++y) {
            // Dividing by the height less one makes the last row exactly black: row 92 of 93 gives
            // 0. A board one pixel high would divide zero by zero.
            const float lightness = 1 - static_cast<float>(y) / (board.height() - 1);
            for (int x = 0; x < board.width(); ++x) {
                // Columns from hueWidth on would give a hue of 1 or more, outside the range of
                // fromHslF. They take hue and saturation 0 instead and keep the lightness of their
                // row.
                const bool grey = x >= hueWidth;
                board.setPixelColor(
                    x, y, QColor::fromHslF(grey ? 0 : static_cast<float>(x) / hueWidth, grey ? 0 : 1, lightness));
            }
        }
        canvas.painter().drawImage(area, board);
    };
}

/// Its tip is at the lower left.
void eyedropperCursor(Canvas& canvas)
{
    // The 2 taken off leaves a pixel on each side for the shifted white copies: 20 gives a glyph
    // of 18, and 17 gives 15.
    const int size = int(std::min(canvas.rect.width(), canvas.rect.height())) - 2;
    for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        canvas.glyph("eyedropper", canvas.rect.center() + offset, size, Qt::white);
    // Drawn last, over four white copies shifted by one pixel, which leaves a white rim that shows
    // on dark colours.
    canvas.glyph("eyedropper", canvas.rect.center(), size, Qt::black);
}

// A black ring around a white one stays visible on light and dark colours alike, and the clear
// middle shows the colour being picked.
void ringCursor(Canvas& canvas)
{
    canvas.box(canvas.rect, Qt::transparent, Qt::black, 5.5);
    canvas.box(canvas.rect.adjusted(1, 1, -1, -1), Qt::transparent, Qt::white, 4.5);
}

// The radius shrinks by 1 with each inset, which keeps the corners parallel. The white inner line
// parts the accent frame from a cell of similar colour.
void cellMark(Canvas& canvas)
{
    canvas.box(canvas.rect, Qt::transparent, canvas.palette.accent, 3);
    canvas.box(canvas.rect.adjusted(1, 1, -1, -1), Qt::transparent, canvas.palette.accent, 2);
    canvas.box(canvas.rect.adjusted(2, 2, -2, -2), Qt::transparent, Qt::white, 1);
}

void cellFrame(Canvas& canvas)
{
    canvas.box(canvas.rect, Qt::transparent, canvas.palette.dimText, 0);
}

// Cells are numbered from 1 in the order of kPresetColours, so reordering those colours changes
// which one color1 shows.
std::vector<Picture> presetCells()
{
    std::vector<Picture> cells;
    for (const QColor& colour : ui::kPresetColours) {
        // Copies the colour into the painter. The outline is the same colour darkened by a factor
        // of 1.3, so it follows the cell; a black cell keeps a black outline.
        cells.push_back(
            {.path = QString("/ColorPalette/color%1").arg(cells.size() + 1),
             .size = kCellSize,
             .paint = [colour](Canvas& canvas) { canvas.box(canvas.rect, colour, colour.darker(130), 3); }});
    }
    return cells;
}

const Table kPresetCells(presetCells());

// The arrows keep separate states because their normal names differ: "_default" on the left, no
// suffix on the right. The field between them takes its whole name from its state, "graytextEdit"
// at rest and "textEdit" when focused. The two colour boards share a painter but not a margin:
// color_picker leaves a border of 4 unpainted, while colorBoard fills its 175 by 58, so code that
// reads colours by position must allow for that.
const Table kKit({
    {.path = "FastAdjustTab/beginInputBack", .size = {58, 19}, .paint = stepperBack},
    {.path = "FastAdjustTab/%1",
     .size = {34, 16},
     .paint = field,
     .states = {.normal = "graytextEdit", .focused = "textEdit"},
     .selector = "CCommonEdit #lineEdit"},
    {.path = "FastAdjustTab/inputLeft",
     .size = {12, 19},
     .paint = stepButton,
     .glyph = "caret-left-fill",
     .states = {.normal = "_default", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"},
     .selector = "CCommonEdit #leftButton"},
    {.path = "FastAdjustTab/inputRight",
     .size = {12, 19},
     .paint = stepButton,
     .glyph = "caret-right-fill",
     .states = {.normal = "", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"},
     .selector = "CCommonEdit #rightButton"},
    {.path = "FastAdjustTab/reset",
     .size = {28, 27},
     .paint = resetButton,
     .glyph = "arrow-counterclockwise",
     .states = {.normal = "_enabled", .hover = "_hover", .pressed = "_pressed"}},
    {.path = "ToolBar/rightkey",
     .size = {117, 24},
     .paint = popupItem,
     .glyph = "files",
     .caption = {"Copy image", "复制图片"},
     .states = kDefaultHoverPressed},
    {.path = "Algorightm/curvframe", .size = {166, 166}, .paint = curveFrame},

    {.path = "Splice/Freesplice/color",
     .size = {77, 24},
     .paint = field,
     .glyph = "chevron-down",
     .states = {.normal = "_default", .hover = "_hover", .pressed = "_check"}},
    {.path = "/GrayTheme/Splice/Freesplice/color_back", .size = {149, 101}, .paint = panel},
    {.path = "/GrayTheme/Splice/Freesplice/color_picker", .size = {149, 101}, .paint = colourBoard(4)},
    {.path = "/GrayTheme/Splice/Freesplice/mouseCursor", .size = {20, 20}, .paint = eyedropperCursor},
    {.path = "FastAdjustTab/mousePickerPen", .size = {17, 17}, .paint = eyedropperCursor},

    {.path = "/ColorPalette/backGround", .size = {185, 150}, .paint = panel},
    {.path = "/ColorPalette/pressed", .size = kCellSize, .paint = cellMark},
    {.path = "/ColorPalette/selectColor", .size = {21, 20}, .paint = cellFrame},
    {.path = "/ColorPalette/packUpColor",
     .size = {58, 21},
     .paint = button,
     .glyph = "chevron-up",
     .caption = {"Hide", "收起"}},
    {.path = "/Splice/imageConjunction/colorBoard", .size = {175, 58}, .paint = colourBoard(0)},
    {.path = "/Splice/imageConjunction/colorPicker", .size = {11, 11}, .paint = ringCursor},
});

} // namespace
} // namespace art
