// The main window: its bars, its frames, the film strip, the skin pop-up and the start-up picture.

#include "skin/painters.h"

namespace art {
namespace {

// Shared by the page buttons, the left buttons and the separate hover and pressed faces, so that a
// face covers its button exactly.
constexpr QSize kBarButton(70, 61);
// The three leftMenu slices must keep this one width, or the side lines of the card they form
// would not meet.
constexpr int kLeftColumn = 76;
constexpr int kRightColumn = 235;

// No hover or pressed suffix is listed here: kWindow has toolButtonHover and toolButtonPressed as
// pictures of their own, in the same size. There is no selector either, unlike for the left
// buttons.
Picture pageButton(const char* name, const char* glyph, const Words& caption)
{
    return {.path = QString("ToolBar/") + name,
            .size = kBarButton,
            .paint = tab,
            .glyph = glyph,
            .caption = caption,
            .states = {.normal = "", .checked = "_checked", .disabled = "_disabled"}};
}

// `button` is the widget's name in the selector and `name` the picture's in the path; they often
// differ, as in actOpenFile and openOneImage. The pressed state takes the suffix "_checked", not
// "_pressed" as in the middle bar. `disabled` is a parameter because the share button spells its
// suffix "_Disabled", and the spelling matters wherever paths are case-sensitive.
Picture leftButton(const char* button, const char* name, const char* glyph, const Words& caption,
                   const char* disabled = "_disabled")
{
    return {.path = QString("ToolBar/") + name,
            .size = kBarButton,
            .paint = tab,
            .glyph = glyph,
            .caption = caption,
            .states = {.normal = "", .hover = "_hover", .pressed = "_checked", .disabled = disabled},
            .selector = QString("#leftToolbarWidget #") + button,
            .centred = true};
}

// `normal` is a parameter because cut and undo carry the suffix "_default" where the others have
// none. It stands before `caption`, so a button with a caption must spell out the empty suffix, as
// actZoomOriginal does; that one also passes an empty glyph and shows the text 1:1 instead.
Picture middleButton(const char* button, const char* name, QSize size, const char* glyph, const char* normal = "",
                     const Words& caption = {})
{
    return {.path = QString("ToolBar/") + name,
            .size = size,
            .paint = flatButton,
            .glyph = glyph,
            .caption = caption,
            .states = {.normal = normal, .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"},
            .selector = QString("#midWidget #") + button};
}

// The selector names the button alone, without a parent widget, so the button's name has to be
// unique among all widgets that the style reaches.
Picture stripArrow(const char* button, const char* name, const char* glyph)
{
    return {.path = QString("ToolBar/") + name,
            .size = {35, 63},
            .paint = flatButton,
            .glyph = glyph,
            .states = {.normal = "", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"},
            .selector = QString("#") + button};
}

Picture titleButton(const char* name, const char* glyph)
{
    return {.path = QString("main/") + name,
            .size = {29, 20},
            .paint = flatButton,
            .glyph = glyph,
            .states = kDefaultHoverPressed};
}

/// A slice of an outlined card that goes on beyond the given edges.
Painter card(Qt::Edges open = {})
{
    // `open` is captured by value since the painter runs after card() has returned.
    return [open](Canvas& canvas) {
        // An open edge is moved out by twice the corner radius, which puts its line and its
        // rounded corners outside the picture. With the bottom open, leftMenuTop keeps its top
        // corners and its sides run straight off the lower edge, ready to meet the next slice.
        const auto reach = [open](Qt::Edge edge) { return open.testFlag(edge) ? 2 * kCornerRadius : 0; };
        // adjusted() adds to the coordinates, so left and top need a negative reach to move
        // outwards, and right and bottom a positive one.
        canvas.box(canvas.rect.adjusted(-reach(Qt::LeftEdge), -reach(Qt::TopEdge), reach(Qt::RightEdge),
                                        reach(Qt::BottomEdge)),
                   canvas.palette.panel, canvas.palette.line);
    };
}

Painter barFace(int alpha)
{
    return [alpha](Canvas& canvas) {
        // The tint comes from the palette's text colour and so follows the skin. The alphas used
        // in kWindow are 28 and 56 of 255, about 11% and 22%, which makes the pressed face twice
        // as strong as the hovered one. The inset leaves a face of 66 by 57 in a button of 70 by
        // 61.
        canvas.box(canvas.rect.adjusted(2, 2, -2, -2), withAlpha(canvas.palette.text, alpha));
    };
}

/// The skin in use is the one whose button is disabled.
Picture skinButton(const char* button, const ui::Palette& shown, const Words& caption)
{
    // `shown` is captured by reference, so the palette must live as long as the painter. The
    // constants passed in kWindow do; a temporary would leave the painter with a dangling
    // reference.
    const auto paint = [&shown](Canvas& canvas) {
        const bool current = canvas.state == State::Disabled;
        if (!current)
            flatFace(canvas);
        // A radius of 8 on a square of 16 makes a round swatch. Its fill is the window colour of
        // the skin on offer, while everything else uses the palette being painted, so each swatch
        // looks the same under either skin.
        canvas.box({10, 9, 16, 16}, shown.window, canvas.palette.dimText, 8);
        canvas.text(canvas.picture.caption, {34, 0, 66, 34}, current ? canvas.palette.accent : canvas.palette.text,
                    {.align = kLeft});
        // The tick is centred on x = 113 and 16 wide, so it spans 105 to 121, clear of the
        // caption's box, which ends at 100. A longer caption box would run into it.
        if (current)
            canvas.glyph("check-lg", {113, 17}, 16, canvas.palette.accent);
    };
    // Two of these buttons, 35 high, add up to the 70 of ToolBar/skinBackground; a further skin
    // would need that picture to grow.
    return {.path = QString("ToolBar/") + button,
            .size = {130, 35},
            .paint = paint,
            .caption = caption,
            .states = {.normal = "", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"},
            .selector = QString("#CSkinChangeDlg #") + button};
}

void splash(Canvas& canvas)
{
    // The landscape covers the whole picture, so it has to be painted before the texts. These are
    // white, not a palette colour, because they lie on the landscape and not on a skin's surface.
    landscape(canvas, canvas.rect, 0);
    canvas.text({"velmora"}, {32, 28, 300, 52}, Qt::white, {.size = 40, .weight = QFont::DemiBold, .align = kLeft});
    canvas.text({"Photo editor", "照片编辑器"}, {34, 80, 300, 20}, withAlpha(Qt::white, 210),
                {.size = 14, .align = kLeft});
}

// Slices that meet must both be open at the joint, or a line would cut across the card. The left
// menu is stacked, so Top is open below, Mid above and below, Down above; the thumbnail slices do
// the same sideways. midBG is a whole card, closed on all sides.
const Table kWindow({
    pageButton("BrowsePics", "images", {"Browse", "浏览"}),
    pageButton("FastAdjust", "sliders", {"Edit", "编辑"}),
    pageButton("Algorithm", "sliders2-vertical", {"Fine Edit", "精细编辑"}),
    pageButton("FX", "magic", {"Effects", "特效"}),
    pageButton("Basic", "record-circle", {"Tilt-Shift", "移轴"}),
    pageButton("ColorSplash", "brush", {"Splash", "局部上色"}),
    pageButton("RAW", "camera", {"RAW"}),
    pageButton("HDRMerge", "layers-half", {"HDR"}),
    pageButton("Puzzies", "grid-1x2", {"Collage", "拼图"}),
    pageButton("Font", "fonts", {"Text", "文字"}),
    pageButton("skin", "circle-half", {"Skin", "皮肤"}),
    pageButton("setting", "gear", {"Settings", "设置"}),
    {.path = "ToolBar/toolButtonHover", .size = kBarButton, .paint = barFace(28)},
    {.path = "ToolBar/toolButtonPressed", .size = kBarButton, .paint = barFace(56)},

    leftButton("actOpenFile", "openOneImage", "image", {"Open", "打开"}),
    leftButton("actOpenDir", "opendir", "folder2-open", {"Folder", "文件夹"}),
    leftButton("actAddFiles", "addImage", "plus-square", {"Add", "添加"}),
    leftButton("actSaveAs", "export", "download", {"Export", "导出"}),
    leftButton("actMergeToHDR", "HDRNewPanel", "layers", {"New HDR", "新建HDR"}),
    leftButton("actClearHDR", "clearAll", "trash3", {"Clear All", "清空"}),
    leftButton("actNewSplice", "newSplice", "file-earmark-plus", {"New", "新建"}),
    leftButton("actShare", "share", "share", {"Share", "分享"}, "_Disabled"),
    leftButton("actInfo", "exif", "info-circle", {"Info", "信息"}),
    leftButton("actHelp", "help", "question-circle", {"Help", "帮助"}),
    {.path = "ToolBar/leftMenuTop", .size = {kLeftColumn, 21}, .paint = card(Qt::BottomEdge)},
    {.path = "ToolBar/leftMenuMid", .size = {kLeftColumn, 4}, .paint = card(Qt::TopEdge | Qt::BottomEdge)},
    {.path = "ToolBar/leftMenuDown", .size = {kLeftColumn, 26}, .paint = card(Qt::TopEdge)},
    {.path = "ToolBar/leftSprate",
     .size = {65, 2},
     .paint = [](Canvas& canvas) { canvas.painter().fillRect(QRectF(6, 0, 53, 1), canvas.palette.line); },
     .selector = "#leftToolbarWidget #leftSprate"},

    middleButton("actCutDlg", "cut", {34, 30}, "crop", "_default"),
    middleButton("actCompareSrc", "compareSrc", {43, 30}, "layout-split"),
    middleButton("actFullScreen", "fullScreenBrowser", {41, 30}, "arrows-fullscreen"),
    middleButton("actZoomFit", "statusbar_fit", {41, 30}, "aspect-ratio"),
    middleButton("actZoomOriginal", "orginal", {41, 30}, "", "", {"1:1"}),
    middleButton("actRotateCounterClockwise", "rotatecounterclockwise", {41, 30}, "arrow-counterclockwise"),
    middleButton("actRotateClockwise", "rotateclockwise", {42, 30}, "arrow-clockwise"),
    middleButton("actUndo", "undo", {39, 30}, "arrow-90deg-left", "_default"),
    middleButton("actRedo", "redo", {38, 30}, "arrow-90deg-right"),
    middleButton("actZoomin", "zoomin", {31, 29}, "zoom-out"),
    middleButton("actZoomout", "zoomout", {31, 29}, "zoom-in"),
    {.path = "ToolBar/midBG", .size = {80, 140}, .paint = card()},

    {.path = "ToolBar/leftBackMid", .size = {kRightColumn, 1}, .paint = card(Qt::TopEdge | Qt::BottomEdge)},
    {.path = "ToolBar/leftBackDown", .size = {kRightColumn, 24}, .paint = card(Qt::TopEdge)},
    {.path = "Other/adjustMask",
     .size = {8, 8},
     .paint = [](Canvas& canvas) { canvas.painter().fillRect(canvas.rect, withAlpha(canvas.palette.panel, 70)); },
     .selector = "#adjustMask"},

    {.path = "ToolBar/thumbnailLeft", .size = {20, 83}, .paint = card(Qt::RightEdge)},
    {.path = "ToolBar/thumbnailMid", .size = {20, 83}, .paint = card(Qt::LeftEdge | Qt::RightEdge)},
    {.path = "ToolBar/thumbnailRight", .size = {20, 83}, .paint = card(Qt::LeftEdge)},
    {.path = "ToolBar/scroolBar/scrollAreaBack", .size = {64, 62}, .paint = fill(&ui::Palette::panel)},
    stripArrow("moveLeftbtn", "moveLeft", "chevron-left"),
    stripArrow("moveRightBtn", "moveRight", "chevron-right"),
    {.path = "ToolBar/ShowIcon", .size = {38, 20}, .paint = button, .glyph = "chevron-up"},
    {.path = "ToolBar/HideIcon", .size = {38, 20}, .paint = button, .glyph = "chevron-down"},

    {.path = "ToolBar/skinBackground", .size = {135, 70}, .paint = panel},
    skinButton("grayButton", ui::kGrayPalette, {"Gray", "灰色"}),
    skinButton("blackButton", ui::kBlackPalette, {"Black", "黑色"}),

    {.path = "main/windowFram", .size = {220, 320}, .paint = fill(&ui::Palette::window)},
    titleButton("min", "dash-lg"),
    titleButton("max", "square"),
    titleButton("normal", "files"),
    titleButton("close", "x-lg"),
    {.path = "Other/windowIcon",
     .size = {128, 128},
     .paint = [](Canvas& canvas) { landscape(canvas, canvas.rect.adjusted(6, 6, -6, -6), 26); }},
    {.path = "startup/splashScreen_brackground", .size = {520, 320}, .paint = splash},
});

} // namespace
} // namespace art
