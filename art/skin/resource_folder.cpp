/*
 * Writes pictures and text files below one folder and lists them for rcc. The constructor loads
 * the hashes of the last finished run, each added name is entered once in a set for its language,
 * and finish() writes the hashes and the list from those sets. A mutex guards the sets and hashes
 * while files are added; finish() takes no lock, so it must come after the last addition.
 */
#include "skin/resource_folder.h"

#include "skin/skins.h"

#include <QBuffer>
#include <QDataStream>

namespace art {
namespace {

constexpr char kHashFile[] = "hashes";
constexpr char kChineseFolder[] = "zh/";

QString resourceList(const std::set<QString>& names, const QString& attributes, const QString& folder)
{
    // Both lists use the plain name as the alias: "a.png" in the folder "zh/" gives the alias
    // "a.png" for the file "zh/a.png". Qt then picks the file by language under one resource path.
    QString xml = QString("<qresource prefix=\"%1\"%2>\n").arg(kResourcePrefix, attributes);
    for (const QString& name : names)
        xml += QString("<file alias=\"%1\">%2%1</file>\n").arg(name.toHtmlEscaped(), folder);
    return xml + "</qresource>\n";
}

} // namespace

ResourceFolder::ResourceFolder(const QString& path) : m_folder(path)
{
    // Removed until finish(), so that an interrupted run leaves no hash that belies its file.
    QFile file(m_folder.filePath(kHashFile));
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream stream(&file);
        stream >> m_hashes;
        file.remove();
    }
}

void ResourceFolder::addPicture(const QString& name, const QImage& image, bool chinese)
{
    if (!enlist(name, chinese))
        return;
    const QString file = chinese ? kChineseFolder + name : name;
    // The width seeds the hash, so that the same bytes laid out in another shape count as a
    // change.
    const quint64 hash = qHashBits(image.constBits(), image.sizeInBytes(), image.width());
    {
        const std::lock_guard lock(m_mutex);
        // The new hash is stored whether or not it matches. The file must exist too, since a
        // matching hash is no use once the picture has been deleted. Encoding happens after the
        // lock is released, so threads can do it side by side.
        if (std::exchange(m_hashes[file], hash) == hash && QFile::exists(m_folder.filePath(file)))
            return;
    }
    QBuffer png;
    image.save(&png, "PNG");
    write(file, png.data());
}

void ResourceFolder::addFile(const QString& name, const QByteArray& content)
{
    if (enlist(name, false))
        write(name, content);
}

void ResourceFolder::finish()
{
    QByteArray hashes;
    QDataStream stream(&hashes, QIODevice::WriteOnly);
    stream << m_hashes;
    write(kHashFile, hashes);

    const QString lists = resourceList(m_names, {}, {}) + resourceList(m_chineseNames, " lang=\"zh\"", kChineseFolder);
    write("skin.qrc", "<RCC>\n" + lists.toUtf8() + "</RCC>\n");
}

bool ResourceFolder::enlist(const QString& name, bool chinese)
{
    const std::lock_guard lock(m_mutex);
    const bool isNew = (chinese ? m_chineseNames : m_names).insert(name).second;
    if (!isNew)
        qWarning("%s is in the tables twice", qPrintable(name));
    return isNew;
}

void ResourceFolder::write(const QString& name, const QByteArray& content) const
{
    QFile file(m_folder.filePath(name));
    QDir().mkpath(QFileInfo(file).path());
    // Flushing here brings out a write error that buffering would otherwise hide until the file is
    // closed.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        qFatal("%s cannot be written", qPrintable(file.fileName()));
}

} // namespace art
