#pragma once

#include <QStringList>

namespace ui {

enum class FormatKind { None, Ordinary, Raw, HighDynamicRange };

/// The kind of picture that a path's suffix stands for, in any letter case.
FormatKind formatKind(const QString& path);

/// The supported files directly inside a folder, sorted by name ignoring case. `rawOnly` keeps RAW and HDR files. The
/// user is told of those whose names cannot be read, which are left out.
QStringList listPictures(const QString& folder, bool rawOnly);

/// The pictures that names given to the program stand for, in the order given, each once and made absolute from the
/// current folder: a file with one of the extensions, and the pictures of a folder as listPictures() gives them. Other
/// files are left out, as a drop leaves them; a name that is neither a file nor a folder that can be read goes to
/// `unopened`.
QStringList picturesNamed(const QStringList& names, QStringList* unopened);

} // namespace ui
