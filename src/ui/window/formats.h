#pragma once

#include <QStringList>

namespace ui {

enum class FormatKind { None, Ordinary, Raw, HighDynamicRange };

/// The kind of picture that a path's suffix stands for, in any letter case.
FormatKind formatKind(const QString& path);

/// The supported files directly inside a folder, sorted by name ignoring case. `rawOnly` keeps RAW and HDR files. The
/// user is told of those whose names cannot be read, which are left out.
QStringList listPictures(const QString& folder, bool rawOnly);

} // namespace ui
