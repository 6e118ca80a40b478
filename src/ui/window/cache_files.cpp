/*
 * Deletes cached files, by folder tree or by fixed name, and does not report files that could not
 * be removed.
 */
#include "ui/window/cache_files.h"

#include "platform/paths.h"

#include <QDirIterator>
#include <QStandardPaths>

namespace ui {

void deleteDir(const QString& folder)
{
    if (QFileInfo(folder).isSymLink())
        return;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        // isDir() follows links, so isSymLink() is asked too: a link to a folder is then removed
        // itself and its target left alone.
        if (const QFileInfo entry = entries.nextFileInfo(); entry.isSymLink() || !entry.isDir())
            QFile::remove(entry.filePath());
    }
}

// The backslashes below are part of the names.

void emptyPreviewCache()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Without a location the name would be relative to the working directory.
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        deleteDir(pictures + "\\velmoratemp");
}

void removeOffloadCaches()
{
    for (const char* name : {"c:\\hdrsource.cache", "c:\\hdrmerge.cache", "c:\\tomresult.cache"})
        QFile::remove(platform::cacheDir() + '/' + name);
}

} // namespace ui
