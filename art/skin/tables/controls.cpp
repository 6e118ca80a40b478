// The parts of plain Qt widgets that resources/styles/base.qss cannot draw by itself.

#include "skin/painters.h"

namespace art {
namespace {

// There is no pressed suffix in this set. Adding one would give a radio button the look of its
// normal state until radioButton gets a branch for it.
constexpr States kIndicatorStates{.normal = "", .hover = "_hover", .checked = "_checked", .disabled = "_disabled"};

// The corner radius is half the width, which turns a square box into a disc: a width of 14 gives a
// radius of 7.
void radioButton(Canvas& canvas)
{
    const ui::Palette& palette = canvas.palette;
    const double radius = canvas.rect.width() / 2;
    // A canvas carries a single state, so checked and disabled at once cannot be told apart here.
    // The rows painted by lockedMark cover that combination.
    if (canvas.state == State::Checked) {
        canvas.box(canvas.rect, palette.accent, Qt::transparent, radius);
        // The inset of 4 on each side takes 14 down to 6, and the same 4 off the radius leaves 3,
        // so the dot stays round and centred. Change both numbers together.
        canvas.box(canvas.rect.adjusted(4, 4, -4, -4), palette.onAccent, Qt::transparent, radius - 4);
    } else if (canvas.state == State::Disabled) {
        canvas.box(canvas.rect, palette.panel, palette.line, radius);
    } else {
        canvas.box(canvas.rect, palette.field, canvas.state == State::Hover ? palette.accent : palette.dimText, radius);
    }
}

/// The mark of a control that is checked but cannot be changed.
void lockedMark(Canvas& canvas)
{
    // The rows that use this painter list no states, so the disabled colour is named here instead
    // of being chosen by state.
    canvas.glyph(canvas.picture.glyph, canvas.rect.center(), 14, canvas.palette.disabledText);
}

// Designated initialisers must keep the member order path, size, paint, glyph, caption, states,
// selector, or the row does not compile.
const Table kControls({
    {.path = "Controls/check",
     .size = {14, 14},
     .paint = checkBox,
     .states = kIndicatorStates,
     .selector = "QCheckBox::indicator"},
    {.path = "Controls/radio",
     .size = {14, 14},
     .paint = radioButton,
     .states = kIndicatorStates,
     .selector = "QRadioButton::indicator"},
    {.path = "Controls/check_locked",
     .size = {14, 14},
     .paint = lockedMark,
     .glyph = "check-square-fill",
     .selector = "QCheckBox::indicator:checked:disabled"},
    {.path = "Controls/radio_locked",
     .size = {14, 14},
     .paint = lockedMark,
     .glyph = "record-circle-fill",
     .selector = "QRadioButton::indicator:checked:disabled"},
    {.path = "Controls/handle",
     .size = {11, 15},
     .paint = sliderHandle,
     .states = {.normal = "", .hover = "_hover", .pressed = "_pressed", .disabled = "_disabled"},
     .selector = "QSlider::handle"},
    {.path = "Controls/down",
     .size = {10, 10},
     .paint = icon,
     .glyph = "chevron-down",
     .states = {.normal = "", .disabled = "_disabled"}},
    {.path = "Controls/up", .size = {10, 10}, .paint = icon, .glyph = "chevron-up"},
    {.path = "Controls/back", .size = {16, 16}, .paint = icon, .glyph = "arrow-left"},
    {.path = "Controls/forward", .size = {16, 16}, .paint = icon, .glyph = "arrow-right"},
    {.path = "Controls/parent", .size = {16, 16}, .paint = icon, .glyph = "arrow-up"},
    {.path = "Controls/new_folder", .size = {16, 16}, .paint = icon, .glyph = "folder-plus"},
    {.path = "Controls/list", .size = {16, 16}, .paint = icon, .glyph = "grid"},
    {.path = "Controls/details", .size = {16, 16}, .paint = icon, .glyph = "list-ul"},
});

} // namespace
} // namespace art
