// The info menu and what it opens, the ticker, and the dialogs of a first run.

#include "skin/painters.h"

namespace art {
namespace {

// Being in an unnamed namespace, this set is separate from the one of the same name for the crop
// dialog, whose normal suffix is "_default".
constexpr States kButtonStates{.normal = "", .hover = "_hover", .pressed = "_pressed"};
constexpr States kSendStates{.normal = "", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"};
// These suffixes become part of a path, so the spelling "_presse" counts: altering it renames the
// pressed pictures of the two rows painted by largeWords.
constexpr States kWordStates{.normal = "", .hover = "_hover", .pressed = "_presse"};
constexpr QSize kButtonSize(82, 25);
// Right alignment makes captions of different length end at the same x, next to the field they
// describe.
constexpr TextStyle kLabel{.align = Qt::AlignRight | Qt::AlignVCenter};
constexpr TextStyle kLine{.align = kLeft};
constexpr TextStyle kHeading{.size = 18, .weight = QFont::DemiBold, .align = kLeft};

// The eight entries share one path with a place holder, and the state strings supply the whole
// last part of the name instead of a suffix. For the settings entry, "seting" gives
// ToolBar/set/seting and "seting_hover" its lit form. Two entries with the same state strings
// would therefore claim the same picture.
Picture menuEntry(const char* button, const char* normal, const char* hover, const char* glyph, const Words& words)
{
    // Captures nothing: glyph and caption come from the picture being painted, so one painter
    // serves the whole menu.
    const auto paint = [](Canvas& canvas) {
        // In the normal state no background is drawn, which lets whatever lies behind the entry
        // show through.
        if (canvas.state == State::Hover)
            canvas.box(canvas.rect, withAlpha(canvas.palette.text, 28));
        // Glyphs are placed by their centre. At x 11 with size 14 this one spans 4 to 18, clear of
        // the caption at 25, and y 14 is the middle of the 28 high row. The caption box is 71 wide
        // and so ends at the right edge, 96.
        canvas.glyph(canvas.picture.glyph, {11, 14}, 14, canvas.ink());
        canvas.text(canvas.picture.caption, {25, 0, 71, 28}, canvas.palette.text, kLine);
    };
    return {.path = "ToolBar/set/%1",
            .size = {96, 28},
            .paint = paint,
            .glyph = glyph,
            .caption = words,
            .states = {.normal = normal, .hover = hover},
            .selector = QString("#CInfoDlg #") + button};
}

void aboutBack(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    // The panel goes first because it is the background; the picture and the lines of text are
    // laid over it.
    panel(canvas);
    landscape(canvas, {32, 32, 112, 112}, 24);
    canvas.text({"velmora"}, {170, 28, 280, 30}, palette.text, {.size = 22, .weight = QFont::DemiBold, .align = kLeft});
    // Paints the label alone, without a number. The box is 52 wide and ends at x 222, so a longer
    // word would need more room.
    canvas.text({"Version", "版本号"}, {170, 64, 52, 16}, palette.dimText, kLine);
    canvas.text({"Edit, merge and share your photos.", "编辑、合成并分享你的照片。"}, {170, 100, 290, 18}, palette.text,
                kLine);
    canvas.text({"Copyright © Corvallen", "版权所有 © Corvallen"}, {170, 122, 290, 18}, palette.dimText, kLine);
}

void feedbackBack(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    panel(canvas);
    // Centred at x 62 with size 32, the glyph ends at 78, which leaves 12 before the heading at
    // 90.
    canvas.glyph("chat-left-text", {62, 52}, 32, palette.accent);
    canvas.text({"Feedback", "意见反馈"}, {90, 28, 400, 26}, palette.text, kHeading);
    canvas.text({"Tell us what went wrong or what you miss, and how to reach you.",
                 "请告诉我们您遇到的问题或建议，并留下联系方式。"},
                {90, 56, 408, 20}, palette.dimText, kLine);
    // Both labels end at x 82, which leaves 446 of the 528 wide background, enough for the 408
    // wide message field of the table.
    canvas.text({"Message", "反馈内容"}, {10, 105, 72, 28}, palette.text, kLabel);
    canvas.text({"Contact", "联系方式"}, {10, 210, 72, 29}, palette.text, kLabel);
}

/// In a red that reads on both skins.
void missingInput(Canvas& canvas)
{
    const QColor red(0xe5, 0x48, 0x48);
    // The y of 17.5 is half the height of 35 given in the table, so the sign sits level with the
    // middle of the text.
    canvas.glyph("exclamation-circle-fill", {14, 17.5}, 14, red);
    // The inset of 28 clears the sign, which ends at x 21, and leaves 215 of the 243 for the text.
    // The longer caption may wrap there.
    canvas.text(canvas.picture.caption, canvas.rect.adjusted(28, 0, 0, 0), red, {.align = kLeft, .wrap = true});
}

void updateBanner(Canvas& canvas)
{
    // The clip set below would stay on the painter for later drawing, so it is bracketed by save
    // and restore. The two calls must stay paired if an early return is ever added.
    canvas.painter().save();
    canvas.painter().setClipRect(canvas.rect);
    landscape(canvas, canvas.rect, kCornerRadius);
    canvas.painter().restore();
    // White rather than a palette colour, because the words lie on the landscape and not on a
    // panel of the current skin.
    canvas.text(canvas.picture.caption, {25, 14, 380, 32}, Qt::white,
                {.size = 22, .weight = QFont::DemiBold, .align = kLeft});
}

void startupBack(Canvas& canvas)
{
    panel(canvas);
    landscape(canvas, {56, 52, 116, 116}, 26);
    // Has the same x and width as the landscape, so the centred name stands right under it: the
    // picture ends at y 168 and the name starts at 174.
    canvas.text({"velmora"}, {56, 174, 116, 26}, canvas.palette.text, {.size = 18, .weight = QFont::DemiBold});
    // The label ends at x 336. The 188 wide field listed for the precision box would then end at
    // 524 at the earliest, inside the width of 546.
    canvas.text({"Processing precision", "处理精度"}, {200, 195, 136, 22}, canvas.palette.dimText, kLabel);
}

// Hover and pressed look the same, since whatever is not normal gets the accent colour. Telling
// them apart takes another branch here, as the pictures are already separate.
void largeWords(Canvas& canvas)
{
    canvas.text(canvas.picture.caption, canvas.rect.adjusted(10, 0, 0, 0),
                canvas.state == State::Normal ? canvas.palette.text : canvas.palette.accent,
                {.size = 15, .weight = QFont::Medium, .align = kLeft});
}

// Its row uses "2" as the hover suffix, so the lit picture is /startup/luntan2.
void link(Canvas& canvas)
{
    canvas.text(canvas.picture.caption, canvas.rect,
                canvas.state == State::Normal ? canvas.palette.dimText : canvas.palette.accent,
                {.size = 10, .align = kLeft});
}

void guideBack(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    panel(canvas);
    canvas.text({"Welcome to velmora", "欢迎使用 velmora"}, {27, 22, 460, 28}, palette.text, kHeading);
    canvas.text({"You can change these later in the preferences.", "以后可在设置中更改这些选项。"}, {27, 52, 460, 20},
                palette.dimText, kLine);
    // This label and the next are 28 high, the same as the pictures of the two choices, so text
    // and choice line up when they share a y. The labels end at x 123, and the wider choice of 345
    // still fits in the 513.
    canvas.text({"Saving quality", "保存质量"}, {27, 97, 96, 28}, palette.text, kLine);
    canvas.text({"Precision", "处理精度"}, {27, 144, 96, 28}, palette.text, kLine);
    // Starts at x 49 instead of 27. The 22 in between hold the 15 wide check box, with 7 to spare.
    canvas.text({"Show this guide again", "下次仍显示此向导"}, {49, 203, 300, 19}, palette.text, kLine);
}

/// The face of a choice of the start guide, which is light in both skins; its arrow is a picture of its own.
void guideChoice(Canvas& canvas)
{
    canvas.box(canvas.rect.adjusted(0.5, 0.5, -0.5, -0.5), Qt::white, QColor(0xc4, 0xc6, 0xca), 4);
}

void guideArrow(Canvas& canvas)
{
    // The row also has a normal picture, which takes the fixed grey below. That grey is not from
    // the palette because the arrow belongs to a face that stays light in a dark skin.
    const bool lit = canvas.state == State::Hover || canvas.state == State::Pressed;
    canvas.glyph("chevron-down", canvas.rect.center(), 11, lit ? canvas.palette.accent : QColor(0x6b, 0x6f, 0x76));
}

// Holds the menu with its about box, then the feedback dialog, the update dialog and two single
// icons. Send and Retry share size, painter and states, so they differ in caption, path and
// selector alone. They have a disabled picture, whereas Close has none; a disabled look for it
// needs a set of states with that entry.
const Table kInfoMenu({
    {.path = "ToolBar/set/aboutMask", .size = {124, 308}, .paint = panel},
    menuEntry("settingBtn", "seting", "seting_hover", "gear", {"Preferences", "设置"}),
    menuEntry("officalWebBtn", "officalWeb", "officalWeb_hover", "globe", {"Web site", "官方网站"}),
    menuEntry("officalMicroBlogBtn", "officalMicroblog", "officalMicroblog_hover", "chat-square-text",
              {"Microblog", "官方微博"}),
    menuEntry("helpBtn", "specification", "specification_hover", "question-circle", {"Help", "使用说明"}),
    menuEntry("suggestionBtn", "idea", "idea_hover", "envelope", {"Feedback", "意见反馈"}),
    menuEntry("iosBtn", "ios", "ios_hover", "phone", {"Phone app", "手机版"}),
    menuEntry("updateCheckBtn", "update_default", "update_hover", "arrow-repeat", {"Updates", "检查更新"}),
    menuEntry("aboutBtn", "about", "about_hover", "info-circle", {"About", "关于"}),
    {.path = "ToolBar/set/Info", .size = {484, 227}, .paint = aboutBack},

    {.path = "ToolBar/set/beijing", .size = {528, 309}, .paint = feedbackBack},
    {.path = "ToolBar/set/suggestion", .size = {408, 87}, .paint = field, .selector = "#CSuggestionDlg #textWidget"},
    {.path = "ToolBar/set/e-mail", .size = {158, 29}, .paint = field, .selector = "#CSuggestionDlg #mailTextEdit"},
    {.path = "/GrayTheme/ToolBar/set/tips",
     .size = {243, 35},
     .paint = missingInput,
     .caption = {"Please fill in both the message and the contact.", "请填写反馈内容和联系方式。"}},
    {.path = "ToolBar/set/send",
     .size = kButtonSize,
     .paint = primaryButton,
     .caption = {"Send", "发送"},
     .states = kSendStates,
     .selector = "#CSuggestionDlg #sendBtn"},
    {.path = "ToolBar/set/toSend",
     .size = kButtonSize,
     .paint = primaryButton,
     .caption = {"Retry", "重新发送"},
     .states = kSendStates,
     .selector = "#CSuggestionDlg #retryBtn"},
    {.path = "ToolBar/set/sclose",
     .size = kButtonSize,
     .paint = button,
     .caption = {"Close", "关闭"},
     .states = kDefaultHoverPressed,
     .selector = "#CSuggestionDlg #scloseBtn"},

    {.path = "/GrayTheme/upgrade/update_back",
     .size = {626, 403},
     .paint = panel,
     .caption = {"Software update", "软件更新"}},
    {.path = "/GrayTheme/upgrade/default",
     .size = {590, 100},
     .paint = updateBanner,
     .caption = {"A new velmora is here", "velmora 有新版本了"}},
    {.path = "/GrayTheme/upgrade/close",
     .size = {27, 19},
     .paint = flatButton,
     .glyph = "x-lg",
     .states = kDefaultHoverPressed,
     .selector = "#UpdateDlg #pushButton"},
    {.path = "/GrayTheme/upgrade/update",
     .size = {93, 25},
     .paint = primaryButton,
     .caption = {"Update", "立即更新"},
     .states = kDefaultHoverPressed,
     .selector = "#UpdateDlg #updateButton"},
    {.path = "/GrayTheme/upgrade/later",
     .size = {93, 25},
     .paint = button,
     .caption = {"Later", "以后再说"},
     .states = kDefaultHoverPressed,
     .selector = "#UpdateDlg #cancelButton"},

    {.path = "Basic/amplifier", .size = {14, 14}, .paint = icon, .glyph = "megaphone"},
    {.path = "Other/titleClose", .size = {12, 12}, .paint = icon, .glyph = "x-lg"},
});

// Go by the selector, not the path, to see which button a row serves: opendirtxt belongs to
// openImageButton2 and carries "New image", while openfiletxt belongs to openImagesButton2 and
// carries the folder caption. The path "/guide/%1" occurs twice, for the arrow and for the Close
// button, so a path does not identify a row by itself; the state strings keep the resulting names
// apart. Their spelling, "colse_hover" included, is part of those names.
const Table kFirstRun({
    {.path = "/startup/startup_brackground", .size = {546, 250}, .paint = startupBack},
    {.path = "/startup/openfileBtn",
     .size = {43, 39},
     .paint = button,
     .glyph = "image",
     .states = kButtonStates,
     .selector = "#StartupLayout #openImageButton"},
    {.path = "/startup/opendirtxt",
     .size = {119, 39},
     .paint = largeWords,
     .caption = {"New image", "打开图片"},
     .states = kWordStates,
     .selector = "#StartupLayout #openImageButton2"},
    {.path = "/startup/opendirBtn",
     .size = {43, 39},
     .paint = button,
     .glyph = "folder2-open",
     .states = kButtonStates,
     .selector = "#StartupLayout #openImagesButton"},
    {.path = "/startup/openfiletxt",
     .size = {203, 39},
     .paint = largeWords,
     .caption = {"Open a folder of images", "打开图片文件夹"},
     .states = kWordStates,
     .selector = "#StartupLayout #openImagesButton2"},
    {.path = "/startup/flag", .size = {188, 22}, .paint = field, .selector = "#StartupLayout #precisionComboBox"},
    {.path = "/startup/luntan",
     .size = {139, 13},
     .paint = link,
     .caption = {"Visit our web site", "访问官方网站"},
     .states = {.normal = "", .hover = "2"},
     .selector = "#StartupLayout #luntanPushButton"},
    {.path = "/startup/close",
     .size = {19, 19},
     .paint = flatButton,
     .glyph = "x-lg",
     .states = kDefaultHoverPressed,
     .selector = "#StartupLayout #pushButton"},

    {.path = "/guide/background", .size = {513, 294}, .paint = guideBack},
    {.path = "/guide/qualityComboBox", .size = {228, 28}, .paint = guideChoice},
    {.path = "/guide/precisionComboBox", .size = {345, 28}, .paint = guideChoice},
    {.path = "/guide/%1",
     .size = {23, 28},
     .paint = guideArrow,
     .states = {.normal = "comboBoxArrow_default", .hover = "comboBoxArrow_hover", .pressed = "comboBoxArrowpressed"}},
    {.path = "/guide/checkBox",
     .size = {15, 15},
     .paint = checkBox,
     .states = {.normal = "_unchecked", .checked = "_checked"}},
    {.path = "/guide/yes",
     .size = {85, 27},
     .paint = primaryButton,
     .caption = {"OK", "确定"},
     .states = kButtonStates,
     .selector = "#StartGuide #okButton"},
    {.path = "/guide/%1",
     .size = {85, 27},
     .paint = button,
     .caption = {"Close", "关闭"},
     .states = {.normal = "close", .hover = "colse_hover", .pressed = "colse_pressed"},
     .selector = "#StartGuide #closeButton"},
});

} // namespace
} // namespace art
