/*
 * Tells names that survive the way from bytes to text and back from those that do not, and spells
 * the latter for display. The round trip in isReadableName() is the base: the others apply it to
 * slices of a name, to entries of a folder, or through namesItsFile() to paths. Folders are read
 * with readdir, which gives the raw bytes that text has already lost.
 */
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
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
    // A letter is at most four bytes: looking no further keeps a long name of many such bytes quick to spell.
    constexpr qsizetype kLongestLetter = 4;
    for (qsizetype start = 0; start < name.size();) {
        qsizetype length = 1;
        const qsizetype most = std::min(kLongestLetter, name.size() - start);
        // Bytes C3 A9 fail at length 1 and pass at 2, so they are taken as one letter. FF before
        // "a" fails at each length: it alone becomes "\xFF", and "a" is tried next.
        while (length <= most && !isReadableName(name.sliced(start, length)))
            ++length;
        if (length > most) {
            text += QString::asprintf("\\x%02X", uchar(name[start]));
            ++start;
            continue;
        }
        text += QFile::decodeName(name.sliced(start, length).toByteArray());
        start += length;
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
        // The character may truly be in a name, so only an unreadable entry that decodes to this
        // same part refuses the path, even if a readable twin exists.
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
    // A folder that cannot be opened gives an empty list, the same as one without such names.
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
