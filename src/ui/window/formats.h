#pragma once

#include <QStringList>

namespace ui {

enum class FormatKind { None, Ordinary, Raw, HighDynamicRange };

/// The kind of picture that a path's suffix stands for, in any letter case.
FormatKind formatKind(const QString& path);

/// The supported files directly inside a folder, sorted by name ignoring case. `rawOnly` keeps RAW and HDR files.
QStringList listPictures(const QString& folder, bool rawOnly);

} // namespace ui
