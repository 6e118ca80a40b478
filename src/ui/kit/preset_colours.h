#pragma once

#include <QColor>

#include <array>

namespace ui {

/// The cells of the preset palette, in two rows of seven. The picture of each is drawn from this list.
inline constexpr std::array<QColor, 14> kPresetColours{{
    {0, 0, 0},
    {165, 42, 0},
    {0, 64, 64},
    {0, 85, 0},
    {0, 0, 139},
    {75, 0, 130},
    {102, 102, 102},
    {255, 0, 0},
    {255, 104, 32},
    {255, 215, 0},
    {0, 255, 0},
    {125, 158, 192},
    {204, 204, 204},
    {255, 255, 255},
}};

} // namespace ui
