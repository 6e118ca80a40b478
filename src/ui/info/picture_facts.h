#pragma once

#include <QStringList>

namespace ui {

/// The places in the list of twelve EXIF texts.
enum class ExifField {
    Iso,
    ExposureTime,
    FNumber,
    FocalLength,
    Camera, ///< maker and model, joined by ","
    DateTime,
    Artist,
    ExposureBias,
    WhiteBalance,
    Flash,
    MeteringMode,
    Lens,
};

/// The kind of picture that has just been merged and so has no file.
inline constexpr int kMergedHdrKind = 20;

} // namespace ui
