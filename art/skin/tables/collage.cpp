// The collage page: its side panel, the floating photo tools, handles and hints. art/collage draws what is chosen from.

#include "skin/painters.h"
#include "ui/kit/panel_metrics.h"
#include "ui/tools/collage/template_themes.h"

namespace art {
namespace {

// The checked face of these toggles is stored under the ending "_pressed", unlike that of
// kDefaultToggle.
constexpr States kPlainToggle{.normal = "", .hover = "_hover", .checked = "_pressed"};
constexpr States kDefaultToggle{.normal = "_default", .hover = "_hover", .checked = "_checked"};
// The size that words() gives a caption unless the row asks for another.
constexpr QSize kCaptionSize(213, 20);

/// A hint is drawn once for both skins, so it brings its own ground.
void hintPill(Canvas& canvas)
{
    // A picture lower than 24 gets the smaller words, as its pill is lower too.
    const TextStyle style{.size = canvas.rect.height() < 24 ? 11 : 12};
    const double height = std::min(24.0, canvas.rect.height());
    // The pill is as wide as its words plus 12 at either side. It starts at x = 8, so the limit of
    // the width less 8 lets it reach the right edge but not pass it: at most 413 in a picture 421
    // wide.
    const double width = std::min(canvas.rect.width() - 8, canvas.textWidth(canvas.picture.caption, style) + 24);
    // Rounding down keeps the top on a whole pixel. In the 53 high picture the pill is 24 high and
    // starts at 14 instead of 14.5; in the 18 high one it fills the height and starts at 0.
    const QRectF pill(8, std::floor((canvas.rect.height() - height) / 2), width, height);
    canvas.box(pill, QColor(52, 55, 59, 235), Qt::transparent, height / 2);
    // The ground is dark in either skin, so the words take the text colour of the Black palette
    // and not that of the canvas.
    canvas.text(canvas.picture.caption, pill, ui::kBlackPalette.text, style);
}

// Makes the frame that marks a chosen item. The radius is copied into the painter, which outlives
// this call. The accent of the Black palette is used because these pictures are drawn once for
// both skins.
Painter selectionRing(double radius)
{
    return [radius](Canvas& canvas) {
        canvas.painter().setPen(QPen(ui::kBlackPalette.accent, 3));
        // The pen is 3 wide and reaches 1.5 to either side of its path, so this inset puts its
        // outer edge exactly on the edge of the picture.
        canvas.painter().drawRoundedRect(canvas.rect.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    };
}

/// Three photos in a column or in a row.
Painter stripButton(Qt::Orientation direction)
{
    return [direction](Canvas& canvas) {
        // The face goes first, as the photos lie on it.
        raisedFace(canvas);
        for (int index = -1; index <= 1; ++index) {
            // The rectangles are placed around the origin and moved to the centre afterwards. In a
            // column they cover -7 to -3, -2 to 2 and 3 to 7; in a row -10 to -4, -3 to 3 and 4 to
            // 10. Either way a gap of 1 stays between them.
            QRectF photo =
                direction == Qt::Vertical ? QRectF(-5, 5 * index - 2, 10, 4) : QRectF(7 * index - 3, -4, 6, 8);
            canvas.box(photo.translated(canvas.rect.center()), canvas.ink(), Qt::transparent, 1);
        }
    };
}

/// The mirror glyph, upright or lying.
Painter flipButton(int degrees)
{
    return [degrees](Canvas& canvas) {
        // Painted before the painter is moved and turned, so that the face itself stays upright.
        raisedFace(canvas);
        // Moving the origin to the centre first makes the glyph turn about its own middle. In the
        // 27 wide picture the centre, 13.5, is rounded down to 13. The painter isn't set back
        // here, so anything drawn later in this painter would be moved and turned as well.
        canvas.painter().translate(std::floor(canvas.rect.center().x()), canvas.rect.center().y());
        canvas.painter().rotate(degrees);
        canvas.glyph("symmetry-vertical", {}, 16, canvas.ink());
    };
}

void cellToolsBack(Canvas& canvas)
{
    // The close button takes the top left corner, so the title follows it.
    canvas.box(canvas.rect, canvas.palette.panel, mix(canvas.palette.line, canvas.palette.dimText, 0.3));
    // In the 195 wide picture the title gets 132, from 47 to 179, which leaves 16 free at the
    // right.
    canvas.text(canvas.picture.caption, {47, 4, canvas.rect.width() - 63, 17}, canvas.palette.text,
                {.weight = QFont::DemiBold, .align = kLeft});
    // The area from 15 to 180 across and 35 to 191 down is sunk into the panel by the backdrop
    // colour.
    canvas.box({15, 35, 165, 156}, canvas.palette.backdrop);
    // The two signs stand at 22 and 173, equally far from the middle of the picture at 97.5.
    canvas.glyph("zoom-out", {22, 248}, 12, canvas.palette.dimText);
    canvas.glyph("zoom-in", {173, 248}, 12, canvas.palette.dimText);
}

// A row for words alone, with a normal face and no selector. The path is given without "Splice/",
// which is added here.
Picture words(const QString& path, const Words& text, QSize size = kCaptionSize)
{
    return {.path = "Splice/" + path, .size = size, .paint = caption, .caption = text};
}

// One picture serves a button in each of the two photo dialogs. Both selectors go into one list,
// and rulesOf() adds the state to each: "clockwise" gives "#SpliceToolDialog
// #rotateClockwiseBtn:hover, #SpliceJointDialog #pbtRightRotate:hover". A painter that draws its
// own sign, such as flipButton(), is passed an empty glyph.
Picture photoTool(const QString& stem, const Painter& paint, const QString& glyph, const char* inCell,
                  const char* inStrip)
{
    return {.path = "Splice/" + stem,
            .size = {27, 24},
            .paint = paint,
            .glyph = glyph,
            .states = kDefaultHoverPressed,
            .selector = QString("#SpliceToolDialog #%1, #SpliceJointDialog #%2").arg(inCell, inStrip)};
}

// The themes and their paths come from the collage tool's own header, so a theme added there gets
// its tag without a change here. The caption has English words only, so the name is shown as it is
// in both languages.
std::vector<Picture> themeTags()
{
    std::vector<Picture> rows;
    for (const QString theme : ui::kTemplateThemes)
        rows.push_back({.path = ui::themeTagPicture(theme), .size = {161, 27}, .paint = button, .caption = {theme}});
    return rows;
}

// Built by a function because its rows follow from a list; constructing the object registers them.
const Table kThemeTags(themeTags());

// The endings differ from row to row, since each must match the packed file names: "random" keeps
// its pressed face under "_checked". The selection rings have paths that start with "/GrayTheme/",
// so Skin::draws() accepts them for the Gray skin alone and they are drawn once.
const Table kSidePanel({
    {.path = "Splice/template",
     .size = ui::kPanelTitleSize,
     .paint = titleBar,
     .caption = {"Template collage", "模板拼图"},
     .states = {.normal = "_unchecked", .hover = "_hover", .checked = "_checked"},
     .selector = "#SpliceAdjustWidget #templateBtn"},
    {.path = "Splice/imageConjunction/imageConjuncton",
     .size = ui::kPanelTitleSize,
     .paint = titleBar,
     .caption = {"Photo strip", "图片拼接"},
     .states = kPlainToggle,
     .selector = "#SpliceAdjustWidget #imageJointBtn"},
    {.path = "Splice/Freesplice/spliceFree",
     .size = ui::kPanelTitleSize,
     .paint = titleBar,
     .caption = {"Free collage", "自由拼图"},
     .states = kDefaultToggle,
     .selector = "#SpliceAdjustWidget #pbtFreeSplice"},
    {.path = "Splice/line", .size = {213, 1}, .paint = fill(&ui::Palette::line)},

    words("frameColor", {"Background colour", "背景颜色"}, {124, 20}),
    {.path = "/GrayTheme/SpliceTemplateIcon/TChecked", .size = {63, 58}, .paint = selectionRing(4)},

    words("imageConjunction/jointDirection", {"Direction", "拼接方向"}, {120, 20}),
    words("imageConjunction/frameWidth", {"Frame width", "边框宽度"}),
    words("imageConjunction/framecircle", {"Rounded corners", "边框圆角"}),
    words("imageConjunction/stripColor", {"Frame colour", "边框颜色"}, {120, 20}),
    words("imageConjunction/deskSize", {"Output size", "输出尺寸"}),
    words("imageConjunction/width", {"W", "宽"}, {15, 17}),
    words("imageConjunction/height", {"H", "高"}, {15, 17}),
    {.path = "Splice/imageConjunction/x", .size = {7, 7}, .paint = icon, .glyph = "x-lg"},
    {.path = "Splice/imageConjunction/vertical",
     .size = {38, 24},
     .paint = stripButton(Qt::Vertical),
     .states = kPlainToggle,
     .selector = "#SpliceAdjustWidget #verticalJointBtn"},
    {.path = "Splice/imageConjunction/horizontal",
     .size = {38, 24},
     .paint = stripButton(Qt::Horizontal),
     .states = kPlainToggle,
     .selector = "#SpliceAdjustWidget #horizontalJointBtn"},
    {.path = "Splice/imageConjunction/OK",
     .size = {71, 24},
     .paint = button,
     .caption = {"OK", "确定"},
     .states = kDefaultHoverPressed,
     .selector = "#SpliceAdjustWidget #okButton"},

    {.path = "Splice/Freesplice/back",
     .size = {89, 24},
     .paint = button,
     .caption = {"Background", "背景"},
     .states = kDefaultToggle,
     .selector = "#SpliceAdjustFreeWidget #pbtBackGround"},
    {.path = "Splice/Freesplice/frame",
     .size = {89, 24},
     .paint = button,
     .caption = {"Frame", "边框"},
     .states = kDefaultToggle,
     .selector = "#SpliceAdjustFreeWidget #pbtFram"},
    {.path = "Splice/Freesplice/random",
     .size = {103, 24},
     .paint = button,
     .glyph = "shuffle",
     .caption = {"Arrange", "随机排列"},
     .states = {.normal = "", .hover = "_hover", .pressed = "_checked"},
     .selector = "#SpliceAdjustFreeWidget #pbtRandom, #SpliceAdjustFreeWidget #pbtRandom_1"},
    words("Freesplice/styleback", {"Background style", "背景样式"}),
    {.path = "/GrayTheme/Splice/Freesplice/backFrame/selectBack", .size = {70, 50}, .paint = selectionRing(0)},
    {.path = "/GrayTheme/Splice/Freesplice/backFrame/select_fram", .size = {37, 37}, .paint = selectionRing(0)},
});

// A path that starts with "/" but names no skin is also drawn once, in the Gray skin:
// "/Splice/tips" lands at "Images/Splice/tips", outside both skin folders. The four photoTool()
// rows pass the button's name in the cell dialog first and the one in the strip dialog second;
// swapped names would leave both buttons without their picture.
const Table kPhotoTools({
    {.path = "Splice/spliceToolWidgetBack", .size = {195, 323}, .paint = cellToolsBack, .caption = {"Photo", "照片"}},
    {.path = "Splice/imageConjunction/bgImg", .size = {194, 153}, .paint = panel, .caption = {"Photo", "照片"}},
    {.path = "Splice/closeTools",
     .size = {26, 17},
     .paint = flatButton,
     .glyph = "x-lg",
     .states = kDefaultHoverPressed,
     .selector = "#SpliceToolDialog #closePushButton"},
    {.path = "Splice/close",
     .size = {16, 16},
     .paint = flatButton,
     .glyph = "x-lg",
     .states = {.normal = "", .hover = "_hover", .pressed = "_presse"},
     .selector = "#SpliceJointDialog #pbtDelete"},
    photoTool("clockwise", button, "arrow-clockwise", "rotateClockwiseBtn", "pbtRightRotate"),
    photoTool("counter_clockwise", button, "arrow-counterclockwise", "rotateCounterClockwiseBtn", "pbtLeftRotate"),
    photoTool("vFlip", flipButton(90), {}, "vFlipBtn", "pbtUpAndDown"),
    photoTool("hFlip", flipButton(0), {}, "hFlipBtn", "pbtLeftAndRight"),
    {.path = "Splice/deleteImage",
     .size = {164, 25},
     .paint = button,
     .glyph = "trash",
     .caption = {"Delete photo", "删除照片"},
     .states = kDefaultHoverPressed,
     .selector = "#SpliceToolDialog #deleteImageBtn, #SpliceJointDialog #pbtDeleteItem"},

    {.path = "/Splice/Freesplice/delete", .size = {24, 24}, .paint = badge, .glyph = "x-lg"},
    {.path = "/Splice/Freesplice/rotate", .size = {24, 24}, .paint = badge, .glyph = "arrow-repeat"},

    {.path = "/GrayTheme/Splice/standardTip",
     .size = {421, 34},
     .paint = hintPill,
     .caption = {"Drag photos from the film strip into the cells", "将下方的照片拖入模板的格子中"}},
    {.path = "/Splice/tips",
     .size = {421, 53},
     .paint = hintPill,
     .caption = {"Click up to nine photos in the film strip to join them", "点击下方的照片进行拼接，最多九张"}},
    {.path = "/Splice/freetips",
     .size = {421, 18},
     .paint = hintPill,
     .caption = {"Click up to nine photos in the film strip to add them", "点击下方的照片添加到拼图，最多九张"}},
});

} // namespace
} // namespace art
