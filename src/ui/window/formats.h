#pragma once

#include <QStringList>

class QMimeData;

namespace ui {

enum class FormatKind { None, Ordinary, Raw, HighDynamicRange };

/// The kind of picture that a path's suffix stands for, in any letter case.
FormatKind formatKind(const QString& path);

/// "*.jpg" and so on, for every supported file or for RAW and HDR files only. Match them ignoring case.
QStringList nameFilters(bool rawOnly = false);

/// The supported files directly inside a folder, sorted by name ignoring case.
QStringList listPictures(const QString& folder, bool rawOnly);

/// The supported local files among the addresses of a drop, each once.
QStringList droppedPictures(const QMimeData& data);

} // namespace ui
