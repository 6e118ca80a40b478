#include "ui/window/formats.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace ui {
namespace {

struct Family {
    FormatKind kind;
    QStringList suffixes;
};

const Family kFamilies[] = {
    {FormatKind::Ordinary, {"jpg", "jpeg", "jpe", "bmp", "gif", "tif", "tiff", "png"}},
    {FormatKind::Raw,
     {"crw", "cr2", "nef", "nrw", "arw", "srf", "sr2", "pef", "orf", "rw2", "raw", "raf", "dng", "mef", "rwl", "kdc",
      "fff"}},
    {FormatKind::HighDynamicRange, {"hdr", "exr"}},
};

} // namespace

FormatKind formatKind(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const Family& family : kFamilies) {
        if (family.suffixes.contains(suffix, Qt::CaseInsensitive))
            return family.kind;
    }
    return FormatKind::None;
}

QStringList nameFilters(bool rawOnly)
{
    QStringList filters;
    for (const Family& family : kFamilies) {
        if (rawOnly && family.kind == FormatKind::Ordinary)
            continue;
        for (const QString& suffix : family.suffixes)
            filters << "*." + suffix;
    }
    return filters;
}

QStringList listPictures(const QString& folder, bool rawOnly)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : dir.entryList(nameFilters(rawOnly), QDir::Files, QDir::Name | QDir::IgnoreCase))
        paths << dir.absoluteFilePath(name);
    return paths;
}

QStringList droppedPictures(const QMimeData& data)
{
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile() && formatKind(url.toLocalFile()) != FormatKind::None)
            paths << url.toLocalFile();
    }
    paths.removeDuplicates();
    return paths;
}

} // namespace ui
