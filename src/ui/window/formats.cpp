/*
 * Tells what kind of picture a path stands for and gathers pictures from folders and named files.
 * formatKind() goes by the suffix alone; listPictures() filters a folder's listing with it, and
 * picturesNamed() calls listPictures() for each folder among its names. Names that cannot be read
 * are collected on the way and reported.
 */
#include "ui/window/formats.h"

#include "platform/file_names.h"
#include "platform/picture_suffixes.h"
#include "ui/kit/file_chooser.h"

#include <QDir>

namespace ui {

FormatKind formatKind(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (platform::isAmong(platform::kOrdinarySuffixes, suffix))
        return FormatKind::Ordinary;
    if (platform::isAmong(platform::kHdrSuffixes, suffix))
        return FormatKind::HighDynamicRange;
    // The two lists above are asked first, so what imageExtensions() holds beyond them counts as
    // RAW.
    return imageExtensions().contains(suffix) ? FormatKind::Raw : FormatKind::None;
}

QStringList listPictures(const QString& folder, bool rawOnly)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const FormatKind kind = formatKind(name);
        if (kind != FormatKind::None && !(rawOnly && kind == FormatKind::Ordinary))
            paths << dir.absoluteFilePath(name);
    }
    // The listing gives no file whose name is not UTF-8, or another in its place.
    QStringList unreadable;
    paths = platform::readablePaths(paths, &unreadable);
    for (const QString& name : platform::unreadableNamesIn(folder)) {
        if (formatKind(name) != FormatKind::None)
            unreadable << name;
    }
    tellUnreadableNames(unreadable);
    return paths;
}

QStringList picturesNamed(const QStringList& names, QStringList* unopened)
{
    QStringList paths;
    for (const QString& name : names) {
        if (const QFileInfo named(name); !named.isReadable())
            *unopened << name;
        else if (named.isDir())
            paths += listPictures(named.absoluteFilePath(), false);
        else if (named.isFile())
            paths += picturesAmong({name});
        else
            *unopened << name;
    }
    // A file named by itself and again through its folder stays once, at its first place.
    paths.removeDuplicates();
    return paths;
}

} // namespace ui
