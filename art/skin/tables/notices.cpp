// The notices and questions, their windows and their buttons.

#include "skin/painters.h"

namespace art {
namespace {

// Describes the pictures of the notices and question windows in one table, kNotices. Entries pair
// a path and a size with a paint function, and many add a caption, a glyph, state names or a
// selector. note() and question() build the entries that differ in little but name and words,
// while leavePage() builds a whole window whose text depends on the page. These helpers draw
// nothing themselves: they store a paint function, which gets its Canvas when it is called.
constexpr QSize kNoteSize(237, 47);
constexpr QSize kQuestionSize(337, 44);
constexpr QSize kButtonSize(82, 25);

// The name completes the path, so "apply" becomes "Other/attention_apply". Leaving out the sign
// passes an empty glyph on to the painter.
Picture note(const char* name, const Words& message, const char* sign = "")
{
    // QString has to stand on the left: two plain character pointers cannot be joined with +.
    return {.path = QString("Other/attention_") + name,
            .size = kNoteSize,
            .paint = notice,
            .glyph = sign,
            .caption = message};
}

// Shares its path prefix with note(), so a name used in both helpers would give two entries one
// path. The field is 100 pixels wider than a note's and has no glyph.
Picture question(const char* name, const Words& message)
{
    return {.path = QString("Other/attention_") + name, .size = kQuestionSize, .paint = notice, .caption = message};
}

/// The window that asks before the HDR or RAW page is left, with the meaning of each button beside its place.
Picture leavePage(const QString& page)
{
    // Puts the page into both languages at once: with "HDR", "return to the %1 module" reads
    // "return to the HDR module". Both texts therefore need the %1 marker.
    const auto about = [page](const char* english, const char* chinese) {
        return Words{QString(english).arg(page), QString(chinese).arg(page)};
    };
    // The order here is the order on screen, since the painter places the answers by their index.
    const Words answers[] = {
        about("Apply this %1 picture to the chosen module", "将当前%1图片应用到所选模块"),
        about("Discard this %1 picture and switch to the chosen module", "放弃当前%1图片并切换到所选模块"),
        about("Do nothing and return to the %1 module", "不做任何操作，返回%1模块"),
    };
    const Words heading =
        about("You are editing the %1 picture. Apply the current operation?", "正在编辑%1图片，是否应用当前操作？");
    // Copies the answers and the heading into the painter, which is called after this function has
    // returned; references to these locals would dangle by then.
    const auto paint = [answers, heading](Canvas& canvas) {
        panel(canvas);
        noticeIn(canvas, {60, 32, 290, 52}, heading,
                 {.size = 13, .weight = QFont::DemiBold, .align = kLeft, .wrap = true});
        // The rows begin at y 106, 146 and 186. Each is 37 high, which leaves a gap of 3, and the
        // last ends at 223 in a window 269 high. A fourth answer would reach 263, almost the lower
        // edge.
        for (int row = 0; const Words& answer : answers)
            canvas.text(answer, QRectF(156, 106 + 40 * row++, 220, 37), canvas.palette.text,
                        {.align = kLeft, .wrap = true});
    };
    // The page is part of the path too: "RAW" gives "Other/RAWToApllyBack".
    return {.path = "Other/" + page + "ToApllyBack", .size = {404, 269}, .paint = paint};
}

// The state names differ from button to button, with or without an underscore or with an empty
// normal name, so they are spelled out per entry. One selector can list several dialogs, separated
// by commas, that share a button picture.
const Table kNotices({
    {.path = "Other/infoWindowBg", .size = {303, 157}, .paint = panel},
    {.path = "Other/saveWindowBg", .size = {404, 169}, .paint = panel},
    leavePage("HDR"),
    leavePage("RAW"),

    {.path = "Other/YES",
     .size = kButtonSize,
     .paint = primaryButton,
     .caption = {"Yes", "是"},
     .states = kDefaultHoverPressed,
     .selector = "#InfomationDialog #yes_btn, #IsSave #btn_Yes, #ApplyForHDR #btn_Yes"},
    {.path = "Other/no",
     .size = kButtonSize,
     .paint = button,
     .caption = {"No", "否"},
     .states = {.normal = "Normal", .hover = "Hover", .pressed = "Press"},
     .selector = "#InfomationDialog #no_btn, #IsSave #btn_No, #ApplyForHDR #btn_No"},
    {.path = "Other/ok",
     .size = kButtonSize,
     .paint = primaryButton,
     .caption = {"OK", "确定"},
     .states = {.normal = "", .hover = "_hover", .pressed = "_press"},
     .selector = "#InfomationDialog #ok_btn"},
    {.path = "Other/cancel",
     .size = kButtonSize,
     .paint = button,
     .caption = {"Cancel", "取消"},
     .states = {.normal = "", .hover = "_hover", .pressed = "_press"},
     .selector = "#IsSave #btn_Close, #ApplyForHDR #btn_Cancel"},

    note("savesucess", {"The picture was saved.", "图片保存成功。"}, "check-circle-fill"),
    note("savefailed", {"Saving the picture failed.", "图片保存失败。"}),
    note("processing", {"The picture is being processed, please wait…", "图片正在处理中，请稍候…"}),
    note("leaveHDR", {"Leave the HDR module and remove the selected pictures?", "是否离开HDR模块\n并删除已选图片？"}),
    note("sizenosame",
         {"HDR merging needs pictures of the same size and format.", "HDR合成需要\n尺寸和格式相同的图片。"}),
    note("sameexists", {"A picture with the same name is already loaded.", "已载入同名图片。"}),
    note("unload", {"The picture cannot be loaded.", "无法载入该图片。"}),
    note("emptyHDRIcon", {"Clear the selected photos?", "是否清空已选照片？"}),
    note("noneimage", {"Select a picture to edit first.", "请先选择要编辑的图片。"}),
    note("updateimage", {"A new version is available. Update now?", "发现新版本，是否立即更新？"}, "arrow-repeat"),
    note("apply", {"Apply the current operation?", "是否应用当前操作？"}),
    note("setting",
         {"The new precision applies once the picture is reloaded.", "处理精度已更改，\n重新载入图片后生效。"}),
    note("HDR",
         {".hdr and .exr pictures cannot be used for HDR merging.", "后缀为.hdr或.exr的图片\n不能用于HDR合成。"}),
    note("anthexpired", {"Your authorisation has expired. Please log in again.", "授权已过期，请重新登录。"}),
    note("loadHDR",
         {"Clear the selected pictures and load a single picture?", "是否清空已选图片，\n并将单张图片载入显示区？"}),
    note("resizewrong", {"The size must lie between 50 and 5000 pixels.", "输入的尺寸须在\n50到5000像素之间。"}),
    note("spliceLimi", {"At most 9 pictures can be imported.", "最多只能导入9张图片。"}),
    note("noUpdate", {"You have the latest version. Thanks for your interest!", "当前已是最新版本，\n感谢您的关注！"}),

    note("save", {"Save the current picture?", "是否保存当前图片？"}),
    question("switchHDR",
             {"Switching to the HDR module.\nSave the current picture?", "即将切换到HDR模块，是否保存当前图片？"}),
    question("switchcollage",
             {"Switching to the collage module.\nSave the current picture?", "即将切换到拼图模块，是否保存当前图片？"}),
    question("switchcolorspalsh", {"Switching to the colour splash module.\nSave the current picture?",
                                   "即将切换到局部彩色模块，是否保存当前图片？"}),
    question("saveandnewhdr",
             {"Save the current picture\nand start a new HDR merge?", "是否保存当前图片并开始新的HDR合成？"}),
});

} // namespace
} // namespace art
