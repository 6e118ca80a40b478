#pragma once

#include "skin/canvas.h"

/// The painters that the tables share. Each takes its glyph and caption, either of which may be missing, from the row.
namespace art {

/// A raised, outlined button with the glyph beside the caption.
void button(Canvas& canvas);

/// The one button of a dialog that goes ahead, in the accent colour.
void primaryButton(Canvas& canvas);

/// A button that has no face until the pointer is over it or it is checked.
void flatButton(Canvas& canvas);

/// A page or bar button: flat, with the glyph over the caption.
void tab(Canvas& canvas);

/// A tool or choice inside a panel: raised, with the glyph over the caption.
void tile(Canvas& canvas);

/// A round dark button that stays visible on top of any photo.
void badge(Canvas& canvas);

/// A line of a pop-up menu.
void menuItem(Canvas& canvas);

/// The title of a group that folds: an arrow that points down when checked, the caption, and room for a reset button.
void titleBar(Canvas& canvas);

/// The title of a group that is always open.
void heading(Canvas& canvas);

/// Words alone, at the left.
void caption(Canvas& canvas);

/// The glyph alone, filling the picture.
void icon(Canvas& canvas);

/// Dim words that say what to do on an empty canvas, centred under the glyph if there is one.
void hint(Canvas& canvas);

/// The frame of an input field; a glyph stands at its right end, as in a combo box.
void field(Canvas& canvas);

/// A check box at the left, ticked when checked, and the caption beside it.
void checkBox(Canvas& canvas);

void sliderHandle(Canvas& canvas);

/// The outlined background of a dialog or pop-up; a caption becomes its title.
void panel(Canvas& canvas);

/// A sign (the warning sign unless a glyph is given) and the message beside it.
void notice(Canvas& canvas);

/// A sun setting behind ridges, filling `area`.
void landscape(Canvas& canvas, const QRectF& area, double radius);

/// One colour of the palette all over, such as `fill(&ui::Palette::backdrop)`.
Painter fill(QColor ui::Palette::*colour);

/// Frame `index` of the `count` frames of a turning wait sign.
Painter spinner(int index, int count);

/// The faces of button() and flatButton() alone, for painters that put something of their own on them.
void raisedFace(Canvas& canvas);
void flatFace(Canvas& canvas);

/// The content of notice() in a part of the picture.
void noticeIn(Canvas& canvas, const QRectF& area, const Words& message, const TextStyle& style);

} // namespace art
