// The share hub, the share dialogs and the new-album dialog.

#include "skin/painters.h"
#include "ui/share/share_forms.h"
#include "ui/share/site_faces.h"

namespace art {
namespace {

// Describes the pictures of the share hub and its dialogs in two tables. repeatedRows() computes
// kRepeated from the list of sites, four dialog forms and the frames of the wait animation, while
// kShare lists the single pictures by hand. The dialog backgrounds take the heights of their
// labels from ui::ShareForm, so the printed words follow the form when its rows move.
constexpr States kEveryState{.normal = "_default", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"};
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// Used both as the number of pictures and as the frame count given to spinner(), so that the two
// agree.
constexpr int kWaitFrames = 8;

// Laid out for the 147 by 30 entries of repeatedRows(): the glyph sits around x 22, and the words
// run from 40 to 144.
void siteButton(Canvas& canvas)
{
    flatFace(canvas);
    canvas.glyph(canvas.picture.glyph, {22, 15}, 16, canvas.palette.accent);
    canvas.text(canvas.picture.caption, {40, 0, 104, 30}, canvas.palette.text,
                {.size = 13, .weight = QFont::Medium, .align = kLeft});
}

/// The fields end well before the window's right edge, and so does the panel.
Picture dialogBack(const ui::ShareForm& form)
{
    // Holds its own copy of the form, because the painter outlives this call and the parameter is
    // only a reference.
    const auto paint = [form](Canvas& canvas) {
        const ui::Palette& palette = canvas.palette;
        // The panel begins at y 8, so its lower edge lies 44 below buttonRow: a row at 200 would
        // give a height of 236 and an edge at 244.
        canvas.box({0, 8, 386, form.buttonRow + 36.0}, palette.panel, mix(palette.line, palette.dimText, 0.3));
        canvas.text({"Share photo", "分享照片"}, {78, 15, 200, 24}, palette.text,
                    {.weight = QFont::DemiBold, .align = kLeft});

        const auto label = [&](const Words& words, int row, int height) {
            // A row of 0 means that the form lacks this field, and its label is left out.
            if (row)
                canvas.text(words, QRectF(6, row, 66, height), palette.dimText, {.size = 11, .align = kRight});
        };
        label({"Album", "相册"}, form.albumRow, 24);
        label({"Privacy", "权限"}, form.privacyRow, 16);
        // Whatever is not ShortText::Title is labelled as tags, so a further kind of short text
        // would need a case of its own here.
        label(form.shortText == ui::ShortText::Title ? Words{"Title", "标题"} : Words{"Tags", "标签"},
              form.shortTextRow, 22);
        label({"Description", "描述"}, form.descriptionRow, 24);
        // The two choices stand on the row of the privacy label and need the same test for 0;
        // without it they would be drawn at the top of the window.
        if (form.privacyRow) {
            canvas.text({"Public", "公开"}, QRectF(103, form.privacyRow, 44, 16), palette.text, {.align = kLeft});
            canvas.text({"Private", "私密"}, QRectF(169, form.privacyRow, 44, 16), palette.text, {.align = kLeft});
        }
    };
    return {.path = form.background, .size = form.size, .paint = paint};
}

void newAlbumBack(Canvas& canvas)
{
    panel(canvas);
    canvas.text({"album name:", "相册名称："}, {12, 55, 82, 26}, canvas.palette.text, {.align = kRight});
}

// White in both skins; only the border follows the palette. The uneven inset leaves a box of 71 by
// 46 in the 77 by 53 picture.
void thumbnailFrame(Canvas& canvas)
{
    canvas.box(canvas.rect.adjusted(3, 4, -3, -3), Qt::white, canvas.palette.line, 2);
}

/// On nothing, so that it suits both skins.
void loadingPage(Canvas& canvas)
{
    const QColor ink(0x85, 0x89, 0x90);
    canvas.glyph("globe", canvas.rect.center() - QPointF(0, 30), 48, ink);
    canvas.text({"Loading the sign-in page…", "正在载入登录页面…"}, canvas.rect.translated(0, 24), ink, {.size = 14});
}

std::vector<Picture> repeatedRows()
{
    std::vector<Picture> rows;
    for (const ui::SiteFace& site : ui::kSiteFaces) {
        // The path template is the same for every site. The site's own logo and hover names go in
        // as state names, in place of the usual suffixes.
        rows.push_back({.path = "Share/%1",
                        .size = {147, 30},
                        .paint = siteButton,
                        .glyph = site.glyph,
                        .caption = {site.name, site.chineseName},
                        .states = {.normal = site.logo, .hover = site.hover}});
    }
    // The braces make a list of copies that lasts for the whole loop, and dialogBack() copies each
    // form once more into its painter.
    for (const ui::ShareForm& form : {ui::kQzoneForm, ui::kFlickrForm, ui::kFacebookRenRenForm, ui::kOtherForm})
        rows.push_back(dialogBack(form));
    // Frames count from 0 but paths from 1: frame 0 becomes "Share/Circle/1" and frame 7
    // "Share/Circle/8".
    for (int frame = 0; frame < kWaitFrames; ++frame)
        rows.push_back({.path = QString("Share/Circle/%1").arg(frame + 1),
                        .size = {22, 22},
                        .paint = spinner(frame, kWaitFrames)});
    return rows;
}

const Table kRepeated(repeatedRows());

const Table kShare({
    {.path = "Share/shareBack", .size = {183, 336}, .paint = panel},
    {.path = "Share/share",
     .size = {72, 26},
     .paint = primaryButton,
     .caption = {"Share", "分享"},
     .states = kEveryState,
     .selector = "ui--SiteShareDialog #shareBut"},
    {.path = "Share/switch",
     .size = {82, 26},
     .paint = button,
     .caption = {"Switch user", "切换用户"},
     .states = kEveryState,
     .selector = "ui--SiteShareDialog #switchUserButton"},
    {.path = "Share/close",
     .size = {24, 18},
     .paint = flatButton,
     .glyph = "x-lg",
     .states = {.normal = "", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"},
     .selector = "ui--SiteShareDialog #closeShareBut"},
    {.path = "Share/newAlbum",
     .size = {68, 24},
     .paint = button,
     .caption = {"New…", "新建相册"},
     .states = kEveryState,
     .selector = "ui--SiteShareDialog #newpushButton"},
    {.path = "/GrayTheme/Share/frame", .size = {77, 53}, .paint = thumbnailFrame},
    {.path = "/GrayTheme/Share/thmnailBtn", .size = {17, 17}, .paint = badge, .glyph = "arrow-up-short"},
    {.path = "/GrayTheme/Share/loadview", .size = {500, 500}, .paint = loadingPage},

    {.path = "Share/beijing", .size = {303, 160}, .paint = newAlbumBack, .caption = {"New album", "新建相册"}},
    {.path = "Share/ok",
     .size = {71, 25},
     .paint = primaryButton,
     .caption = {"OK", "确定"},
     .states = kDefaultHoverPressed,
     .selector = "QPushButton#okNewButton"},
    {.path = "Share/cancel",
     .size = {75, 26},
     .paint = button,
     .caption = {"Cancel", "取消"},
     .states = kDefaultHoverPressed,
     .selector = "QPushButton#cancelNewButton"},
});

} // namespace
} // namespace art
