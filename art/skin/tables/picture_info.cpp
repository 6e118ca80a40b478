// The information popup, the file-information tab and the preferences.

#include "platform/picture_suffixes.h"
#include "skin/painters.h"

namespace art {
namespace {

// Builds two tables: kPictureInfo, written by hand for the popup, the preferences and their
// buttons, and kFileIcons, generated from the platform's suffix groups. The two background
// painters place lines and words at fixed pixels, so their numbers and the sizes in kPictureInfo
// have to change together. fileIcon() serves all the generated entries and takes its suffix from
// the caption of the picture being painted.
void popupBack(Canvas& canvas)
{
    panel(canvas);
    // Under the title, and in the gaps between the groups of rows.
    for (const int y : {39, 172, 248, 450})
        canvas.painter().fillRect(QRectF(16, y, canvas.rect.width() - 32, 1), canvas.palette.line);
}

void preferencesBack(Canvas& canvas)
{
    canvas.box(canvas.rect, canvas.palette.panel, mix(canvas.palette.line, canvas.palette.dimText, 0.3));
    canvas.text({"Settings", "设置"}, {16, 10, 360, 26}, canvas.palette.text,
                {.size = 14, .weight = QFont::DemiBold, .align = kLeft});
    // Starts at x 1 and is two pixels narrower than the window, so that it does not paint over the
    // border at either side.
    canvas.painter().fillRect(QRectF(1, 45, canvas.rect.width() - 2, 1), canvas.palette.line);

    canvas.glyph("file-earmark-image", {72, 112}, 20, canvas.palette.dimText);
    canvas.text({"Quality of saved JPEG files", "保存文件的 JPEG 精度"}, {95, 76, 219, 20}, canvas.palette.text,
                {.align = kLeft});
    // The second group repeats the first 70 pixels lower: glyph from 112 to 182, words from 76 to
    // 146.
    canvas.glyph("speedometer2", {72, 182}, 20, canvas.palette.dimText);
    canvas.text({"Processing precision", "文件的处理精度"}, {95, 146, 219, 20}, canvas.palette.text, {.align = kLeft});
}

/// A sheet with the suffix on a band; the same in both skins.
void fileIcon(Canvas& canvas)
{
    canvas.glyph("file-earmark", canvas.rect.center(), 38, QColor(0x8a, 0x8e, 0x96));
    // The "none" entry has no caption and keeps the bare sheet, without a band.
    if (canvas.picture.caption.english.isEmpty())
        return;
    const QRectF band(2, 19, 35, 13);
    canvas.box(band, canvas.palette.accent, Qt::transparent, 2);
    canvas.text(canvas.picture.caption, band, canvas.palette.onAccent, {.size = 10, .weight = QFont::Bold});
}

std::vector<Picture> fileIcons()
{
    constexpr QSize kSize(39, 41);
    // The entry for files without a known suffix comes first and is there even if the groups are
    // empty.
    std::vector<Picture> icons{{.path = "/ImageInfo/FileFormat/none", .size = kSize, .paint = fileIcon}};
    for (const auto group : platform::kSuffixGroups) {
        for (const char* extension : group) {
            // Path and caption share the upper-case form: "png" would give
            // "/ImageInfo/FileFormat/PNG". Only the English caption is filled, which is the one
            // fileIcon() tests. A suffix listed twice would produce two entries with the same
            // path.
            const QString suffix = QString(extension).toUpper();
            icons.push_back(
                {.path = "/ImageInfo/FileFormat/" + suffix, .size = kSize, .paint = fileIcon, .caption = {suffix}});
        }
    }
    return icons;
}

constexpr States kButtonStates{.normal = "", .hover = "_hover", .pressed = "_pressed"};

const Table kFileIcons(fileIcons());

const Table kPictureInfo({
    {.path = "ToolBar/ImageInfo", .size = {257, 571}, .paint = popupBack, .caption = {"Photo information", "图片信息"}},
    {.path = "ToolBar/setting_background", .size = {392, 287}, .paint = preferencesBack},
    {.path = "ToolBar/set/yes",
     .size = {93, 25},
     .paint = primaryButton,
     .caption = {"OK", "确定"},
     .states = kButtonStates,
     .selector = "#SettingsDialog #okButton, #CAboutDlg #pushButton, #CSuggestionDlg #okBtn"},
    {.path = "ToolBar/set/close",
     .size = {93, 25},
     .paint = button,
     .caption = {"Close", "关闭"},
     .states = kButtonStates,
     .selector = "#SettingsDialog #cancelButton"},
});

} // namespace
} // namespace art
