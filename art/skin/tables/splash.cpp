// The colour-splash panel and the backdrop of its brush preview.

#include "skin/painters.h"
#include "ui/kit/panel_metrics.h"

namespace art {
namespace {

// Fills kSplash with the tools, the two view buttons, the brush-size strip and the preview's
// backdrop. tool() and view() put the common prefix before both the path and the selector, so each
// entry states only what is its own. The constants here name the states of each kind of button; a
// tool that stays chosen has a checked state, spelled "_pressed".
constexpr States kToolStates{.normal = "", .hover = "_hover", .checked = "_pressed", .disabled = "_disabled"};
// Clearing is a single action, so its button has a pressed state where the other tools have a
// checked one.
constexpr States kClearStates{.normal = "", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"};
// The view shown is checked and takes no click, and keeps its picture.
constexpr States kViewStates{.normal = "", .hover = "_hover", .checked = "_selected"};

// Picture name and object name are independent: "Pen_pic" with "colorBtn" gives the path
// "ColorSplesh/Pen_pic" and the selector "#ColorSplesh #colorBtn".
Picture tool(const QString& name, const QString& objectName, const QString& glyph, const Words& caption,
             const States& states = kToolStates)
{
    return {.path = "ColorSplesh/" + name,
            .size = {85, 65},
            .paint = tile,
            .glyph = glyph,
            .caption = caption,
            .states = states,
            .selector = "#ColorSplesh #" + objectName};
}

// The width is a parameter because the two views differ by a pixel: 117 and 116, together 233.
Picture view(const QString& name, const QString& objectName, int width, const QString& glyph, const Words& caption)
{
    return {.path = "ColorSplesh/" + name,
            .size = {width, 28},
            .paint = flatButton,
            .glyph = glyph,
            .caption = caption,
            .states = kViewStates,
            .selector = "#ColorSplesh #" + objectName};
}

const Table kSplash({
    tool("Pen_pic", "colorBtn", "brush", {"Colour", "彩色"}),
    tool("EraseBrush", "grayscaleBtn", "eraser", {"Grey", "灰色"}),
    tool("move_pic", "panBtn", "arrows-move", {"Move", "移动"}),
    tool("Clear", "clearBtn", "trash", {"Clear", "清除"}, kClearStates),
    view("Before", "beforBtn", 117, "image", {"Result", "效果"}),
    view("After", "showBtn", 116, "circle-half", {"Painted area", "涂抹区域"}),
    {.path = "ColorSplesh/BrushSize",
     .size = {ui::kPanelWidth, 20},
     .paint =
         [](Canvas& canvas) {
             canvas.text({"Brush size", "画笔大小"}, {30, 0, 190, 20}, canvas.ink(), {.align = kLeft});
         }},
    {.path = "/ColorSplesh/ban1",
     .size = {170, 130},
     .paint = [](Canvas& canvas) { canvas.box(canvas.rect, QColor(20, 20, 22, 215), QColor(255, 255, 255, 40), 6); }},
});

} // namespace
} // namespace art
