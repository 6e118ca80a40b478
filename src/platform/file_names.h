#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace platform {

/// Whether a name as the system spells it reads as text that spells it again the same. One that is not UTF-8 does
/// not: what it reads as would open another file, or none, and write under another name.
bool isReadableName(QByteArrayView name);

/// A name as the system spells it, in text: its letters, and each byte that is not part of one as "\xNN".
QString printableName(QByteArrayView name);

/// Whether a path that came as text, from a dialog or a folder listing, is what the system calls the file: false when
/// some part of it is only the reading of a name in its folder that is not UTF-8, which that text cannot name.
bool namesItsFile(const QString& path);

/// The names in `folder` that cannot be read, as printableName() gives them: a listing in text shows none of them, or
/// only what they read as.
QStringList unreadableNamesIn(const QString& folder);

/// The paths among `given` that namesItsFile(); the others go to `unreadable`.
QStringList readablePaths(const QStringList& given, QStringList* unreadable);

} // namespace platform
