/*
 * Works out the folders that the program uses: its own from the executable's location, through
 * programPath(), and the user's from Qt's standard locations. Only cacheDir() creates a folder.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

QString userFolder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + "/com.corvallen.velmoramac";
}

} // namespace

// Links are resolved first, so a start through a symbolic link still leads to the real file's
// folder. The static keeps the first result.
QString executableDir()
{
    // QCoreApplication would know too, but only once it exists.
    static const QString folder = QFileInfo(QFileInfo("/proc/self/exe").canonicalFilePath()).path();
    return folder;
}

QString programPath(const QString& path)
{
    // From /opt/app/bin, "../config/version.cfg" becomes /opt/app/config/version.cfg.
    return QDir::cleanPath(QDir(executableDir()).filePath(path));
}

QString resourcePath(const QString& name)
{
    return programPath("../Resources/" + name);
}

QString configPath(const QString& name)
{
    return programPath("../config/" + name);
}

QString settingsDir()
{
    return userFolder(QStandardPaths::GenericConfigLocation);
}

QString settingsFilePath()
{
    return settingsDir() + "/settings.plist";
}

QString cacheDir()
{
    const QString folder = userFolder(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(folder);
    return folder;
}

QString documentsDir()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace platform
