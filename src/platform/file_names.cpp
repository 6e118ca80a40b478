#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <memory>

namespace platform {

bool isReadableName(QByteArrayView name)
{
    return QFile::encodeName(QFile::decodeName(name.toByteArray())) == name;
}

QString printableName(QByteArrayView name)
{
    QString text;
    for (qsizetype start = 0; start < name.size();) {
        // The longest stretch that reads back the same, at most a letter short of the end.
        qsizetype end = name.size();
        while (end > start && !isReadableName(name.sliced(start, end - start)))
            --end;
        if (end == start) {
            text += QString::asprintf("\\x%02X", uchar(name[start]));
            ++start;
            continue;
        }
        text += QFile::decodeName(name.sliced(start, end - start).toByteArray());
        start = end;
    }
    return text;
}

bool namesItsFile(const QString& path)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return true;
    const QStringList parts = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).split('/', Qt::SkipEmptyParts);
    QByteArray folder = "/";
    for (const QString& part : parts) {
        if (part.contains(QChar::ReplacementCharacter)) {
            const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.constData()), &::closedir);
            // A folder that cannot be listed cannot show that the text is the name.
            if (!listing)
                return false;
            while (const dirent* entry = ::readdir(listing.get())) {
                const QByteArrayView name(entry->d_name);
                if (!isReadableName(name) && QFile::decodeName(name.toByteArray()) == part)
                    return false;
            }
        }
        if (!folder.endsWith('/'))
            folder += '/';
        folder += QFile::encodeName(part);
    }
    return true;
}

QStringList unreadableNamesIn(const QString& folder)
{
    QStringList names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(QFile::encodeName(folder).constData()), &::closedir);
    while (const dirent* entry = listing ? ::readdir(listing.get()) : nullptr) {
        if (const QByteArrayView name(entry->d_name); !isReadableName(name))
            names << printableName(name);
    }
    names.sort();
    return names;
}

QStringList readablePaths(const QStringList& given, QStringList* unreadable)
{
    QStringList paths;
    for (const QString& path : given) {
        if (namesItsFile(path))
            paths << path;
        else if (unreadable)
            *unreadable << path;
    }
    return paths;
}

} // namespace platform
