/*
 * Builds the rows of pictures for the crop and straighten dialog, pairing a path and a size with
 * the function that paints them. Small builders fill in what the button rows share: the path
 * prefix and the state suffixes. A painter then reads glyph, caption and state back from the
 * canvas, unless, as for the ratio buttons, its text was captured when the row was made. The
 * tables have static storage, so the painters kept in them must own what they capture or point at
 * literals.
 */
#include "skin/painters.h"

namespace art {
namespace {

constexpr States kButtonStates{.normal = "_default", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"};
// The checked state is stored under the suffix _pressed, yet painters receive State::Checked for
// it, so a test for Pressed would not catch it.
constexpr States kChoiceStates{.normal = "_default", .hover = "_hover", .checked = "_pressed", .disabled = "_disabled"};

void background(Canvas& canvas)
{
    canvas.box(canvas.rect, canvas.palette.panel, canvas.palette.line);
    canvas.text({"Crop and Straighten", "裁剪与拉直"}, {0, 4, canvas.rect.width(), 26}, canvas.palette.text,
                {.size = 13, .weight = QFont::DemiBold});
    // Drawn after the panel, which would otherwise cover it. It ends at x 459 of 691, which leaves
    // 232 for the 195 wide buttons.
    canvas.box({25, 39, 434, 350}, canvas.palette.backdrop, canvas.palette.line, 0);
}

Picture glyphButton(const char* stem, QSize size, const Painter& paint, const char* glyph)
{
    // The prefix has to become a QString first, because two plain C strings cannot be joined with
    // a plus sign.
    return {.path = QString("CutDlg/") + stem, .size = size, .paint = paint, .glyph = glyph, .states = kButtonStates};
}

Picture wordButton(const QString& stem, QSize size, const Painter& paint, const Words& caption,
                   const States& states = kButtonStates)
{
    return {.path = "CutDlg/" + stem, .size = size, .paint = paint, .caption = caption, .states = states};
}

// Files are numbered by position, counted before the row is added: "?:?" becomes 1, "1:1" becomes
// 2 and "16:10" becomes 12. Inserting a ratio in the middle renames the pictures of those after
// it.
std::vector<Picture> ratioButtons()
{
    std::vector<Picture> rows;
    for (const char* label :
         {"?:?", "1:1", "3:2", "4:3", "4:6", "5:3", "5:7", "7:5", "8:10", "12:10", "16:9", "16:10"}) {
        // Copies the pointer, not the text. That holds up after the loop because the labels are
        // string literals.
        const auto paint = [label](Canvas& canvas) {
            raisedFace(canvas);
            canvas.text({label}, canvas.rect, canvas.ink(), {.size = 11});
        };
        rows.push_back(wordButton(QString::number(rows.size() + 1), {40, 29}, paint, {}, kChoiceStates));
    }
    return rows;
}

Painter words(const Words& text, int size, Qt::Alignment align = Qt::AlignCenter)
{
    // Captures by copy, since the closure outlives the arguments it was made from.
    return [=](Canvas& canvas) { canvas.text(text, canvas.rect, canvas.palette.text, {.size = size, .align = align}); };
}

/// A button whose caption may take two lines.
void wrappedButton(Canvas& canvas)
{
    raisedFace(canvas);
    canvas.text(canvas.picture.caption, canvas.rect.adjusted(3, 0, -3, 0), canvas.ink(),
                {.size = 11, .weight = QFont::Medium, .wrap = true});
}

void timesSign(Canvas& canvas)
{
    QPainter& painter = canvas.painter();
    // The end points are fixed for the 7 by 7 size in the table and do not scale with it.
    painter.setPen(QPen(canvas.palette.dimText, 1.2));
    painter.drawLine(QPointF(1, 1), QPointF(6, 6));
    painter.drawLine(QPointF(6, 1), QPointF(1, 6));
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
    wordButton("dorotate", {140, 24}, wrappedButton, {"Confirm straightening", "确认拉直"}),
    {.path = "CutDlg/minviewBorder",
     .size = {178, 92},
     .paint = [](Canvas& canvas) { canvas.box(canvas.rect, canvas.palette.backdrop, canvas.palette.line, 0); },
     .selector = "#CutDialog #minviewborder"},
    {.path = "CutDlg/width", .size = {15, 17}, .paint = words({"W", "宽"}, 11)},
    {.path = "CutDlg/height", .size = {15, 17}, .paint = words({"H", "高"}, 11)},
    {.path = "CutDlg/times", .size = {7, 7}, .paint = timesSign},
    {.path = "CutDlg/lockRatio", .size = {73, 14}, .paint = words({"Lock ratio", "锁定比例"}, 11, kLeft)},
    {.path = "CutDlg/angle", .size = {130, 20}, .paint = words({"Angle", "角度"}, 12, kLeft)},
    wordButton("cut", {79, 24}, primaryButton, {"Crop", "裁剪"}, kDefaultHoverPressed),
    wordButton("confirm", {195, 25}, primaryButton, {"Confirm", "确定"}),
    wordButton("cancel", {195, 25}, button, {"Cancel", "取消"}),
});

} // namespace
} // namespace art
