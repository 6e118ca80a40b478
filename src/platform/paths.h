#pragma once

#include <QString>

/// Where the program finds its own files and where it keeps the user's. The program's folders are never written.
namespace platform {

/// The folder of the running executable; the program's other folders lie beside it.
QString executableDir();

/// `path` itself when absolute, else resolved against the executable's folder ("../Resources/main.cfg").
QString programPath(const QString& path);

/// A file or folder below Resources/.
QString resourcePath(const QString& name);

/// A file below config/.
QString configPath(const QString& name);

/// The user's settings folder. It is not created here: that it is missing marks the first run.
QString settingsDir();

QString settingsFilePath();

/// The user's cache folder, created when missing.
QString cacheDir();

/// Where file dialogs start when nothing has been opened or saved yet: the documents folder, or the home folder when
/// there is none (a dialog given a missing folder would offer its name as the file name).
QString documentsDir();

} // namespace platform
