#include "skin/painters.h"

namespace art {
namespace {

constexpr States kButtonStates{.normal = "_default", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"};
constexpr States kChoiceStates{.normal = "_default", .hover = "_hover", .checked = "_pressed", .disabled = "_disabled"};

void background(Canvas& canvas)
{
    canvas.box(canvas.rect, canvas.palette.panel, canvas.palette.line);
    canvas.text({"Crop and Straighten", "裁剪与拉直"}, {0, 4, canvas.rect.width(), 26}, canvas.palette.text,
                {.size = 13, .weight = QFont::DemiBold});
    canvas.box({25, 39, 434, 350}, canvas.palette.backdrop, canvas.palette.line, 0);
}

Picture glyphButton(const char* stem, QSize size, const Painter& paint, const char* glyph)
{
    return {.path = QString("CutDlg/") + stem, .size = size, .paint = paint, .glyph = glyph, .states = kButtonStates};
}

Picture wordButton(const QString& stem, QSize size, const Painter& paint, const Words& caption,
                   const States& states = kButtonStates)
{
    return {.path = "CutDlg/" + stem, .size = size, .paint = paint, .caption = caption, .states = states};
}

std::vector<Picture> ratioButtons()
{
    std::vector<Picture> rows;
    for (const char* label :
         {"?:?", "1:1", "3:2", "4:3", "4:6", "5:3", "5:7", "7:5", "8:10", "12:10", "16:9", "16:10"}) {
        const auto paint = [label](Canvas& canvas) {
            raisedFace(canvas);
            canvas.text({label}, canvas.rect, canvas.ink(), {.size = 11});
        };
        rows.push_back(wordButton(QString::number(rows.size() + 1), {40, 29}, paint, {}, kChoiceStates));
    }
    return rows;
}

const Table kRatios(ratioButtons());

const Table kCrop({
    {.path = "CutDlg/back", .size = {691, 460}, .paint = background},
    glyphButton("close", {26, 17}, flatButton, "x-lg"),
    glyphButton("undo", {38, 26}, button, "arrow-counterclockwise"),
    glyphButton("redo", {38, 26}, button, "arrow-clockwise"),
    glyphButton("reset", {38, 26}, button, "arrow-repeat"),
    glyphButton("fit", {34, 26}, button, "aspect-ratio"),
    glyphButton("zoomout", {31, 29}, flatButton, "zoom-out"),
    glyphButton("zoomin", {31, 29}, flatButton, "zoom-in"),
    wordButton("straighten", {195, 34}, titleBar, {"Straighten", "拉直"}, kChoiceStates),
    wordButton("crop", {195, 34}, titleBar, {"Crop", "裁剪"}, kChoiceStates),
    wordButton("dorotate", {150, 24}, button, {"Confirm straightening", "确认拉直"}),
    wordButton("cut", {79, 24}, primaryButton, {"Crop", "裁剪"}, kDefaultHoverPressed),
    wordButton("confirm", {195, 25}, primaryButton, {"Confirm", "确定"}),
    wordButton("cancel", {195, 25}, button, {"Cancel", "取消"}),
});

} // namespace
} // namespace art
