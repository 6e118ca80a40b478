// The effects tab. The icons of the frames are made by art/frame_icons.

#include "skin/painters.h"
#include "ui/kit/panel_metrics.h"

namespace art {
namespace {

// The suffix of the normal state is a parameter because the headers differ in it: darkcorner uses
// "_default", while the other two use an empty one.
Picture header(const QString& file, const QString& button, const Words& caption, const char* normal)
{
    return {.path = "EffectTab/" + file,
            .size = ui::kPanelTitleSize,
            .paint = titleBar,
            .caption = caption,
            .states = {.normal = normal, .hover = "_hover", .checked = "_pressed", .disabled = "_disabled"},
            .selector = "#EffectTab #" + button};
}

void categoryButton(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    const QRectF face = canvas.rect.adjusted(1, 1, -1, -1);
    // A row without a caption, such as "old", keeps its path, states and selector but gets nothing
    // painted. The test must come before the first box, or an empty button face would appear.
    if (canvas.picture.caption.english.isEmpty())
        return;
    // The category rows have no disabled state, so what reaches the last branch is hover or
    // normal, which differ in fill but share the outline.
    if (canvas.state == State::Checked)
        canvas.box(face, palette.accentTint, palette.accent);
    else
        canvas.box(face, canvas.state == State::Hover ? palette.hover : palette.raised, palette.line);
    canvas.text(canvas.picture.caption, face, canvas.ink());
}

Picture category(const QString& file, const QString& button, const Words& caption)
{
    return {.path = "EffectTab/" + file,
            .size = {70, 28},
            .paint = categoryButton,
            .caption = caption,
            .states = {.normal = "_default", .hover = "_hover", .checked = "_pressed"},
            .selector = "#EffectTab #" + button};
}

// The row for this painter names a hover and a checked picture and no normal one, so the branch
// for everything but checked uses the hover colour.
void tileBack(Canvas& canvas)
{
    const QRectF face = canvas.rect.adjusted(1, 1, -1, -1);
    if (canvas.state == State::Checked)
        canvas.box(face, canvas.palette.accentTint, canvas.palette.accent);
    else
        canvas.box(face, canvas.palette.hover);
}

// The header and category builders add "#EffectTab #" to the button name, so the second argument
// must be the object name of the widget alone.
const Table kEffects({
    header("FX", "FXPushButton", {"Effects", "特效"}, ""),
    header("border", "framePushButton", {"Frames", "边框"}, ""),
    header("darkcorner", "vignetPushButton", {"Vignette", "暗角"}, "_default"),
    category("classic", "classicButton", {"Classic", "经典"}),
    category("blackwhite", "blackWhiteButton", {"B&W", "黑白"}),
    category("dark", "darkCornerButton", {"Dark", "暗调"}),
    category("lomo", "lomoButton", {"Lomo"}),
    category("art", "artButton", {"Art", "艺术"}),
    category("old", "oldButton", {}),
    {.path = "EffectTab/thumnail",
     .size = {95, 105},
     .paint = tileBack,
     .states = {.hover = "_hover", .checked = "_select"}},
});

} // namespace
} // namespace art
