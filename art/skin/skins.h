#pragma once

#include "ui/kit/palette.h"

#include <QString>

#include <array>

namespace art {

struct Skin {
    const char* folder;
    const char* styleSheet;
    const ui::Palette& palette;
    bool dark;

    /// Whether this skin draws the picture with the given table path.
    bool draws(const QString& path) const { return !path.startsWith('/') || path.startsWith("/BlackTheme/") == dark; }

    /// The place of a table path below the resource prefix.
    QString locate(const QString& path) const
    {
        return path.startsWith('/') ? "Images" + path : QString("Images/%1/%2").arg(folder, path);
    }
};

inline constexpr char kResourcePrefix[] = "/res/tarnwick";

inline constexpr std::array<Skin, 2> kSkins{{
    {.folder = "GrayTheme", .styleSheet = "tarnwick.qss", .palette = ui::kGrayPalette, .dark = false},
    {.folder = "BlackTheme", .styleSheet = "BlackTheme.qss", .palette = ui::kBlackPalette, .dark = true},
}};

} // namespace art
