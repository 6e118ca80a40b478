#pragma once

#include <QDir>
#include <QHash>
#include <QImage>

#include <mutex>
#include <set>

namespace art {

/// The folder that rcc packs. It remembers a hash of each picture, so that an unchanged one is not encoded again.
/// Files may be added from any thread.
class ResourceFolder
{
public:
    explicit ResourceFolder(const QString& path);

    void addPicture(const QString& name, const QImage& image, bool chinese);
    void addFile(const QString& name, const QByteArray& content);

    /// Writes skin.qrc, which lists what was added.
    void finish();

private:
    bool enlist(const QString& name, bool chinese);
    void write(const QString& name, const QByteArray& content) const;

    QDir m_folder;
    QHash<QString, quint64> m_hashes;
    std::set<QString> m_names;
    std::set<QString> m_chineseNames;
    std::mutex m_mutex;
};

} // namespace art
