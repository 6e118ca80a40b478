#pragma once

#include <QColor>

namespace ui {

/// The colours of one skin. The artwork, the style sheets and painting code all take theirs from here.
struct Palette {
    QColor window;
    QColor panel;
    QColor raised;  ///< buttons, menus and tool tips
    QColor field;   ///< behind typed text and lists
    QColor hover;   ///< a face under the pointer
    QColor pressed; ///< a face held down
    QColor line;
    QColor text;
    QColor dimText;
    QColor disabledText;
    QColor backdrop; ///< behind the photo; neutral
    QColor accent;   ///< checked, focus, progress
    QColor accentTint;
    QColor onAccent; ///< text on the accent colour
};

inline constexpr Palette kGrayPalette{
    .window = {0xe4, 0xe5, 0xe7},
    .panel = {0xf1, 0xf2, 0xf3},
    .raised = {0xff, 0xff, 0xff},
    .field = {0xff, 0xff, 0xff},
    .hover = {0xd9, 0xdb, 0xde},
    .pressed = {0xc4, 0xc6, 0xca},
    .line = {0xc4, 0xc6, 0xca},
    .text = {0x1b, 0x1b, 0x1b},
    .dimText = {0x6b, 0x6f, 0x76},
    .disabledText = {0xa0, 0xa0, 0xa0},
    .backdrop = {0xb8, 0xb8, 0xb8},
    .accent = {0xd9, 0x66, 0x0f},
    .accentTint = {0xf8, 0xe3, 0xd2},
    .onAccent = {0xff, 0xff, 0xff},
};

inline constexpr Palette kBlackPalette{
    .window = {0x1c, 0x1d, 0x1f},
    .panel = {0x26, 0x28, 0x2b},
    .raised = {0x34, 0x37, 0x3b},
    .field = {0x1c, 0x1d, 0x1f},
    .hover = {0x45, 0x49, 0x4e},
    .pressed = {0x16, 0x17, 0x18},
    .line = {0x43, 0x46, 0x4b},
    .text = {0xf3, 0xf3, 0xf3},
    .dimText = {0x9a, 0x9e, 0xa6},
    .disabledText = {0x6b, 0x6f, 0x76},
    .backdrop = {0x14, 0x14, 0x14},
    .accent = {0xf0, 0x8a, 0x2c},
    .accentTint = {0x47, 0x35, 0x25},
    .onAccent = {0x1b, 0x1b, 0x1b},
};

} // namespace ui
