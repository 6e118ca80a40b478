// The adjustment panels and the picker of HDR sources.

#include "skin/painters.h"
#include "ui/kit/panel_metrics.h"

namespace art {
namespace {

// The endings of the fine-edit titles and the tone tiles. With no pressed or disabled ending,
// facesOf() gives three faces for each of them.
constexpr States kUncheckedHoverChecked{.normal = "_unchecked", .hover = "_hover", .checked = "_checked"};
// The member decides which state is painted, not the ending: the file that ends in "_pressed"
// shows the checked state.
constexpr States kQuickTitle{.normal = "_default", .hover = "_hover", .checked = "_pressed"};

// One caption of a slider row: `name` completes the file path and `words` are what is painted.
struct Caption {
    const char* name;
    Words words;
};

// The names become file names as they stand, spaces and capitals included. "Amount" and
// "lensAmount" show the same words but are separate files. A name used twice would lose its second
// picture, since ResourceFolder::enlist() accepts a name once per language.
const Caption kRowCaptions[] = {
    {"Strength", {"Strength", "强度"}},
    {"Local Lighting", {"Local Lighting", "局部光照"}},
    {"Fill Light", {"Fill Light", "补光"}},
    {"Brightness", {"Brightness", "亮度"}},
    {"Contrast", {"Contrast", "对比度"}},
    {"Saturation", {"Saturation", "饱和度"}},
    {"Exposure", {"Exposure", "曝光度"}},
    {"Shadows", {"Shadows", "阴影"}},
    {"Highlights", {"Highlights", "高光"}},
    {"White", {"White point", "白点"}},
    {"black", {"Black point", "黑点"}},
    {"Temp", {"Temperature", "色温"}},
    {"Tint", {"Tint", "色调"}},
    {"Red", {"Red", "红"}},
    {"Green", {"Green", "绿"}},
    {"Blue", {"Blue", "蓝"}},
    {"Amount", {"Amount", "数量"}},
    {"Radius", {"Radius", "半径"}},
    {"RC", {"Red / Cyan", "红色/青色"}},
    {"BY", {"Blue / Yellow", "蓝色/黄色"}},
    {"lensAmount", {"Amount", "数量"}},
    {"Midpoint", {"Midpoint", "中值"}},
};

// A group has a title in two panels, so each row yields two pictures with the same words but
// different folders, sizes and state endings.
struct GroupTitle {
    const char* wide;
    const char* plain; ///< the fine-edit panel's
    Words words;
};

const GroupTitle kGroupTitles[] = {
    {"basic", "bascadjust", {"Basic", "基本调整"}},
    {"level", "toneadjust", {"Tone and Curve", "色阶与曲线"}},
    {"color", "color", {"Colour", "色彩"}},
    {"smooth", "smoothnessSharpening", {"Smooth and Sharpen", "平滑与锐化"}},
    {"chromaticAberration", "chromaticAberration", {"Chromatic Aberration", "色差校正"}},
    {"lens", "vignet", {"Lens Vignette", "镜头暗角"}},
};

// One of several alternatives, for the tone tiles as well as the level buttons. `name` ends the
// path before the state's ending is added, and the glyph may be empty.
struct Choice {
    const char* name;
    const char* glyph;
    Words words;
};

// The number is appended to two path stems, so "1" gives "Algorightm/radiobutton1_unchecked" and
// "Algorightm/radiobuttonhdr1_unchecked", and likewise for the hover and checked states.
const Choice kToneKinds[] = {
    {"1", "circle-half", {"Compressor", "压缩"}},
    {"2", "brightness-alt-high", {"Balancer", "平衡"}},
    {"3", "stars", {"Enhancer", "增强"}},
    {"4", "camera", {"None", "无"}},
};

const Choice kLevels[] = {
    {"Seek", "", {"Light", "弱"}}, {"Middle", "", {"Medium", "中"}}, {"Strong", "", {"Strong", "强"}}};

/// What stands at one end of a fine-edit slider.
struct SliderEnd {
    // Completes the path below "Algorightm/".
    const char* name;
    const char* glyph;
    // The size at which the glyph is drawn. Several low ends use a smaller one than their high
    // ends, so that the same sign grows along the slider.
    int size = 14;
    // A default QColor is invalid, which the painter in listedPictures() takes as a request for
    // the dim text colour of the skin.
    QColor colour = {};
};

// Rows that stop after the glyph take size 14 and the dim text colour. "contrast_low" and
// "contrast_high" share one glyph at 9 and 14, while the last four rows bring a colour that stays
// the same in both skins.
const SliderEnd kSliderEnds[] = {
    {"light_low", "brightness-low"},
    {"light_high", "brightness-high-fill"},
    {"contrast_low", "circle-half", 9},
    {"contrast_high", "circle-half"},
    {"saturation_low", "droplet"},
    {"saturation_high", "droplet-fill"},
    {"exposure_low", "dash-square"},
    {"exposure_high", "plus-square"},
    {"shadow_low", "moon-fill"},
    {"shadow_high", "moon"},
    {"highlight_low", "sun", 10},
    {"highlight_high", "sun"},
    {"whitepoint_low", "square", 8},
    {"whitepoint_high", "square"},
    {"blackpoint_low", "square-fill", 8},
    {"blackpoint_high", "square-fill"},
    {"ruihua", "droplet-half"},
    {"mohu", "triangle"},
    {"fanweimin", "record-circle", 9},
    {"fanweimax", "record-circle"},
    {"xiaoguo_low", "circle", 9},
    {"xiaoguo_high", "circle"},
    {"R", "circle-fill", 10, {0xd9, 0x48, 0x3b}},
    {"C", "circle-fill", 10, {0x2b, 0xb5, 0xc4}},
    {"B", "circle-fill", 10, {0x3f, 0x6f, 0xd8}},
    {"Y", "circle-fill", 10, {0xe3, 0xc0, 0x2b}},
};

// Turns the short lists above into full picture rows: 22 captions, 12 group titles, 8 tone tiles,
// 3 level buttons and 26 slider ends, 71 in all. A new entry in one of the lists needs no change
// here.
std::vector<Picture> listedPictures()
{
    std::vector<Picture> rows;
    // These rows name no states, so they keep the default of Picture and have a normal face only.
    for (const auto& [name, words] : kRowCaptions)
        rows.push_back({.path = QString("Algorightm/") + name, .size = {135, 20}, .paint = caption, .caption = words});
    for (const auto& [wide, plain, words] : kGroupTitles) {
        // The values follow the order of the members of Picture: path, size, painter, glyph,
        // caption, states. The empty braces hold the place of the glyph. A member inserted among
        // these in Picture would shift the values of each row written this way.
        rows.push_back({QString("FastAdjustTab/") + wide, ui::kPanelTitleSize, titleBar, {}, words, kQuickTitle});
        rows.push_back({QString("Algorightm/") + plain, {169, 32}, titleBar, {}, words, kUncheckedHoverChecked});
    }
    for (const auto& [number, glyph, words] : kToneKinds) {
        // The two sets differ in path and size only, so each kind looks the same in both places
        // apart from its scale.
        rows.push_back(
            {QString("Algorightm/radiobutton") + number, {76, 68}, tile, glyph, words, kUncheckedHoverChecked});
        rows.push_back(
            {QString("Algorightm/radiobuttonhdr") + number, {72, 61}, tile, glyph, words, kUncheckedHoverChecked});
    }
    for (const auto& [name, glyph, words] : kLevels) {
        rows.push_back({QString("FastAdjustTab/") + name,
                        {58, 35},
                        button,
                        glyph,
                        words,
                        {.normal = "", .hover = "_hover", .checked = "_pressed"}});
    }
    for (const SliderEnd& end : kSliderEnds) {
        // The painter is stored in the row and runs after this loop has ended, so it holds its own
        // copy of the entry. The glyph name is a pointer to a string literal, which stays valid
        // for the whole run.
        rows.push_back({QString("Algorightm/") + end.name, {28, 20}, [end](Canvas& canvas) {
                            // "R" is drawn at size 10 in its own red, while "light_low" has no
                            // valid colour and is drawn at 14 in the dim text colour. The centre
                            // of the 28 by 20 picture is (14, 10).
                            canvas.glyph(end.glyph, canvas.rect.center(), end.size,
                                         end.colour.isValid() ? end.colour : canvas.palette.dimText);
                        }});
    }
    return rows;
}

// The middle is transparent, so what lies under the border shows through. Without hover the line
// is black at an alpha of 60 out of 255, about a quarter opaque, and so darkens its ground instead
// of covering it.
void thumbnailBorder(Canvas& canvas)
{
    const bool hovered = canvas.state == State::Hover;
    canvas.box(canvas.rect, Qt::transparent, hovered ? canvas.palette.accent : QColor(0, 0, 0, 60), 0);
}

// Stands in for a photo with the row's glyph on the window colour. The waiting and the unreadable
// picture share this painter and differ only in their glyph. Their size, 154 by 123, is that of
// the image border.
void missingThumbnail(Canvas& canvas)
{
    canvas.box(canvas.rect, canvas.palette.window, Qt::transparent, 0);
    canvas.glyph(canvas.picture.glyph, canvas.rect.center(), 28, canvas.palette.dimText);
}

/// The words beside the two size fields of quick edit, joined by the link of the lock.
void sizeCaptions(Canvas& canvas)
{
    const QColor ink = canvas.palette.text;
    canvas.text({"Width", "宽度"}, {0, 0, 50, 17}, ink, {.size = 11, .align = Qt::AlignRight | Qt::AlignVCenter});
    canvas.text({"Height", "高度"}, {0, 31, 50, 17}, ink, {.size = 11, .align = Qt::AlignRight | Qt::AlignVCenter});
    QPainter& painter = canvas.painter();
    painter.setPen(QPen(canvas.palette.dimText, 1));
    // The two brackets mirror each other about y = 24, where the link sits. The upper one ends at
    // 17.5 and the lower one starts at 30.5, which leaves a gap of 13 for the glyph of size 12.
    // Coordinates at half pixels put a line of width 1 on whole pixels, so it stays sharp at the
    // single scale.
    painter.drawPolyline(QPolygonF({{55.5, 8.5}, {60.5, 8.5}, {60.5, 17.5}}));
    painter.drawPolyline(QPolygonF({{60.5, 30.5}, {60.5, 39.5}, {55.5, 39.5}}));
    canvas.glyph("link-45deg", {60.5, 24}, 12, canvas.palette.dimText);
}

/// A size field: its number stands right of the unit.
void sizeField(Canvas& canvas)
{
    // The frame comes first, because the unit and the divider are drawn on top of it.
    field(canvas);
    canvas.text({"px"}, {0, 0, 26, canvas.rect.height()}, canvas.palette.dimText, {.size = 10});
    QPainter& painter = canvas.painter();
    painter.setPen(QPen(canvas.palette.line, 1));
    // The divider stands just right of the 26 wide box of the unit. In the 19 high field it runs
    // from 4 to 15, clear of the frame at both ends.
    painter.drawLine(QPointF(26.5, 4), QPointF(26.5, canvas.rect.height() - 4));
}

/// The panel under the sources of a merge, with the words for its check box.
void mergeStartPanel(Canvas& canvas)
{
    // The background must be painted before the words, or it would cover them. The positions below
    // are fixed for the 367 by 138 picture of this panel and have to be adapted if that size
    // changes.
    panel(canvas);
    canvas.text({"Remove ghosts", "去除重影"}, {102, 38, 130, 19}, canvas.palette.text, {.size = 12, .align = kLeft});
    canvas.text({"For scenes in which something moved between the exposures", "适用于各次曝光之间有物体移动的场景"},
                {80, 62, 150, 48}, canvas.palette.dimText,
                {.size = 10, .align = Qt::AlignLeft | Qt::AlignTop, .wrap = true});
}

void progressGroove(Canvas& canvas)
{
    // Five pixels are cut off above and below, so the 19 high picture shows a groove 9 high. The
    // chunk picture is 17 high with the same inset, which makes its bar 7 high, one less than the
    // groove on either side when both are centred.
    canvas.box(canvas.rect.adjusted(0, 5, 0, -5), canvas.palette.field, canvas.palette.line, 4);
}

// Constructing the object is what adds the rows; it isn't read afterwards. Objects in one file are
// initialized from top to bottom, so the lists that listedPictures() reads must stay above this
// line.
const Table kListed(listedPictures());

// The rows that fit no list. Paths and endings are the names under which the pictures are packed,
// so a spelling can change only together with the places that load it. The OK button puts "%1" in
// its path because its endings are whole file names: its normal face is "FastAdjustTab/cutbutton".
// Rows with a selector also get style rules, and those without one are only drawn.
const Table kAdjust({
    {.path = "Algorightm/histogram_checkded",
     .size = ui::kPanelTitleSize,
     .paint = heading,
     .caption = {"Histogram", "直方图"}},
    {.path = "Algorightm/histogram_narrow", .size = {169, 32}, .paint = heading, .caption = {"Histogram", "直方图"}},
    {.path = "Algorightm/TM_checked",
     .size = ui::kPanelTitleSize,
     .paint = heading,
     .caption = {"Tone Mapping", "色调映射"}},
    {.path = "FastAdjustTab/enhance",
     .size = ui::kPanelTitleSize,
     .paint = titleBar,
     .caption = {"Enhance", "照片增强"},
     .states = kQuickTitle},
    {.path = "FastAdjustTab/resize/border",
     .size = ui::kPanelTitleSize,
     .paint = titleBar,
     .caption = {"Resize", "调整尺寸"},
     .states = {.normal = "", .hover = "_hover", .checked = "_press"}},
    {.path = "FastAdjustTab/%1",
     .size = {71, 25},
     .paint = primaryButton,
     .caption = {"OK", "确定"},
     .states = {.normal = "cutbutton", .hover = "cubutton_hover", .pressed = "cubutton_pressed"}},
    {.path = "FastAdjustTab/adjustimage", .size = {65, 46}, .paint = sizeCaptions},
    {.path = "FastAdjustTab/ratioLock",
     .size = {78, 13},
     .paint =
         [](Canvas& canvas) {
             // The words are given here and not in the row, so the row's caption stays empty.
             canvas.text({"Lock ratio", "锁定比例"}, canvas.rect, canvas.palette.text, {.size = 11, .align = kLeft});
         }},
    {.path = "FastAdjustTab/input",
     .size = {84, 19},
     .paint = sizeField,
     .selector = "#resizeWidget #resizeWidthEdit, #resizeWidget #resizeHeightEdit"},
    {.path = "CutDlg/checkbox",
     .size = {15, 16},
     .paint = checkBox,
     .states = {.normal = "_default", .checked = "_checked"},
     .selector = "#resizeWidget #resizeCheckBox::indicator, #CutDialog #cbLock::indicator"},
    {.path = "FastAdjustTab/whiteBalance",
     .size = {56, 25},
     .paint =
         [](Canvas& canvas) {
             // Wrapping lets the caption take a second line, as the picture is only 56 wide.
             canvas.text(canvas.picture.caption, canvas.rect, canvas.ink(), {.size = 11, .align = kLeft, .wrap = true});
         },
     .caption = {"White Balance", "白平衡"}},
    {.path = "FastAdjustTab/mousePicker",
     .size = {32, 32},
     .paint = button,
     .glyph = "eyedropper",
     .states = {.normal = "", .hover = "hover", .checked = "Pressd"}},
    {.path = "FastAdjustTab/auto",
     .size = {58, 19},
     .paint = button,
     .caption = {"Auto", "自动"},
     .states = {.normal = "", .hover = "_hover", .pressed = "_pressed"}},
    {.path = "Algorightm/auto",
     .size = {36, 15},
     .paint = button,
     .caption = {"Auto", "自动"},
     .states = {.normal = "-default", .pressed = "-press"}},

    {.path = "mergeHdr/startMerge",
     .size = {91, 58},
     .paint = primaryButton,
     .glyph = "layers-half",
     .caption = {"Merge", "合成"},
     .states = {.normal = "Normal", .hover = "Hover", .pressed = "Pressed", .disabled = "Disabled"}},
    {.path = "mergeHdr/MergeBack", .size = {190, 172}, .paint = panel},
    {.path = "mergeHdr/startMergeBg",
     .size = {367, 138},
     .paint = mergeStartPanel,
     .selector = "#MergeHdrWidget #startMergeBack"},
    {.path = "mergeHdr/checkbox",
     .size = {15, 15},
     .paint = checkBox,
     .states = {.normal = "_unchecked", .checked = "_checked", .disabled = "_disabled"},
     .selector = "#MergeHdrWidget #removGhostCheckBox::indicator"},
    {.path = "mergeHdr/mergingBack", .size = {352, 140}, .paint = panel, .selector = "#MergeHdrWidget #mergingWidget"},
    {.path = "mergeHdr/processBar",
     .size = {273, 19},
     .paint = progressGroove,
     .selector = "#MergeHdrWidget #loadPhotoProgressBar"},
    {.path = "mergeHdr/chunk",
     .size = {1, 17},
     .paint = [](Canvas& canvas) { canvas.box(canvas.rect.adjusted(0, 5, 0, -5), canvas.palette.accent); },
     .selector = "#MergeHdrWidget #loadPhotoProgressBar::chunk"},
    {.path = "mergeHdr/deleteImage",
     .size = {21, 22},
     .paint = badge,
     .glyph = "x-lg",
     .states = {.normal = "Normal", .hover = "Hover", .pressed = "Pressed"}},
    {.path = "mergeHdr/fullscreen",
     .size = {21, 22},
     .paint = badge,
     .glyph = "arrows-angle-expand",
     .states = kDefaultHoverPressed},
    {.path = "/GrayTheme/mergeHdr/imageBorder",
     .size = {154, 123},
     .paint = thumbnailBorder,
     .states = {.normal = "", .hover = "Hover"}},
    {.path = "mergeHdr/waitIcon", .size = {154, 123}, .paint = missingThumbnail, .glyph = "hourglass-split"},
    {.path = "mergeHdr/unreadable", .size = {154, 123}, .paint = missingThumbnail, .glyph = "exclamation-triangle"},
    {.path = "mergeHdr/hdrTip",
     .size = {380, 120},
     .paint = hint,
     .glyph = "layers",
     .caption = {"Click two or more exposures of one scene in the film strip, or drop them here.",
                 "在下方胶片栏中点选同一场景的多张不同曝光的照片，或将它们拖到这里。"}},
});

} // namespace
} // namespace art
