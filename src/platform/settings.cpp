#include "platform/settings.h"

#include "platform/atomic_write.h"
#include "platform/paths.h"

#include <QFile>
#include <QHash>
#include <QSettings>

#include <algorithm>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace platform {
namespace {

constexpr char kGroup[] = "brenlowsession";

std::mutex& ownKeysMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<const char*>& ownKeys()
{
    static std::vector<const char*> keys;
    return keys;
}

bool isOwnKey(QByteArrayView key)
{
    const auto named = [key](const char* own) { return key == QByteArrayView(own); };
    const std::scoped_lock lock(ownKeysMutex());
    return std::ranges::any_of(ownKeys(), named) || std::ranges::any_of(settings::kLeftBehindTokenKeys, named);
}

/// The settings file as it was when it last held only the program's own settings.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};

    static FileState of(const QByteArray& path)
    {
        struct stat status {
        };
        if (::stat(path.constData(), &status) != 0)
            return {};
        return {status.st_dev, status.st_ino, status.st_size, status.st_mtim};
    }
    bool operator==(const FileState& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

/// Calls `take` with each line of `file`, without its end, and whether it is whole: of a line longer than `longest`,
/// only that it was there. Read in large blocks, for a file of millions of short lines is read as fast as one of few.
template <typename Take>
void forEachLine(QFile& file, qsizetype longest, const Take& take)
{
    constexpr qint64 kBlock = qint64(1) << 20;
    QByteArray block(kBlock, Qt::Uninitialized);
    // The start of a line that goes on in the next block, unless it is already too long.
    QByteArray started;
    bool tooLong = false;
    bool open = false;
    for (qint64 read; (read = file.read(block.data(), kBlock)) > 0;) {
        for (QByteArrayView rest(block.constData(), read); !rest.isEmpty();) {
            const qsizetype end = rest.indexOf('\n');
            const QByteArrayView part = end < 0 ? rest : rest.first(end);
            rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
            tooLong |= started.size() + part.size() > longest;
            if (end >= 0 && !open && !tooLong) {
                take(part, true);
                continue;
            }
            if (tooLong)
                started.clear();
            else
                started += part;
            open = end < 0;
            if (!open) {
                take(QByteArrayView(started), !tooLong);
                started.clear();
                tooLong = false;
            }
        }
    }
    if (open)
        take(QByteArrayView(started), !tooLong);
}

/// Leaves in the settings file only the lines of the program's own keys, the last of each, so that whatever else it
/// holds, another program's entries or bytes of no meaning, is neither parsed at each access nor written back at each
/// change. A file that holds nothing else is left as it is.
void tidySettingsFile(const QString& path)
{
    static std::mutex mutex;
    static FileState tidy;
    const std::scoped_lock lock(mutex);
    const QByteArray name = QFile::encodeName(path);
    const FileState now = FileState::of(name);
    if (now.size < 0 || now == tidy)
        return;

    // Longer than the longest list of photos that the program keeps.
    constexpr qsizetype kLongestLine = qsizetype(4) << 20;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<QByteArray> kept;
    QHash<QByteArray, qsizetype> keptAt;
    bool inGroup = false;
    bool changed = false;
    forEachLine(file, kLongestLine, [&](QByteArrayView line, bool whole) {
        // Blank lines are kept by no writer of ours, and many of them would be read again at each start.
        if (line.isEmpty() && whole) {
            changed = true;
            return;
        }
        if (!whole) {
            // Too long to be one of ours.
            changed = true;
            return;
        }
        // A line ends at a carriage return too.
        if (const qsizetype end = line.indexOf('\r'); end >= 0) {
            changed |= end + 1 < line.size();
            line.truncate(end);
        }
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            inGroup = trimmed == QByteArray("[") + kGroup + ']';
            changed |= !inGroup || !kept.isEmpty();
            return;
        }
        const qsizetype equals = line.indexOf('=');
        const QByteArrayView key = equals < 0 ? QByteArrayView() : line.first(equals).trimmed();
        if (!inGroup || key.isEmpty() || !isOwnKey(key)) {
            changed |= !trimmed.isEmpty();
            return;
        }
        if (const auto earlier = keptAt.constFind(key.toByteArray()); earlier != keptAt.cend()) {
            kept[*earlier] = line.toByteArray();
            changed = true;
        } else {
            keptAt.insert(key.toByteArray(), kept.size());
            kept.append(line.toByteArray());
        }
    });
    file.close();
    if (changed) {
        QByteArray text;
        if (!kept.isEmpty())
            text = QByteArray("[") + kGroup + "]\n" + kept.join('\n') + '\n';
        if (!writeFileAtomically(path, text))
            return;
    }
    tidy = FileState::of(name);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Whether `text`, a settings file as Qt wrote it, holds in the program's group a line for each of `keys` and no other,
/// and all of its last line: of a file that the disk took only part of, the end is missing.
bool holdsAll(const QByteArray& text, QStringList keys)
{
    if (text.isEmpty())
        return keys.isEmpty();
    if (!text.endsWith('\n'))
        return false;
    QStringList found;
    bool inGroup = false;
    for (const QByteArrayView line : text.split('\n')) {
        if (line.startsWith('['))
            inGroup = line == QByteArray("[") + kGroup + ']';
        else if (const qsizetype equals = line.indexOf('='); inGroup && equals > 0)
            found += QString::fromUtf8(line.first(equals).trimmed());
    }
    found.sort();
    keys.sort();
    return found == keys;
}

/// The settings file for one access, which no other access shares meanwhile. Qt's writer puts in place of the old
/// file one that the disk took only part of, and tries again with each access that begins a change that the disk
/// refused; so the file that Qt writes is read back, and where it is not whole the old one is put back. Either
/// failure is said as a warning. A refused change holds for this run until a write of it succeeds.
class SettingsFile
{
public:
    SettingsFile() : m_lock(mutex())
    {
        tidySettingsFile(settingsFilePath());
        // Only after a refused change may merely opening the file write it.
        const Before before = s_unsaved ? Before::of(settingsFilePath()) : Before{};
        m_settings.emplace(settingsFilePath(), QSettings::IniFormat);
        m_settings->beginGroup(kGroup);
        if (s_unsaved)
            check(before);
    }

    QSettings* operator->() { return &*m_settings; }

    /// Writes a change out now.
    void store()
    {
        const Before before = Before::of(m_settings->fileName());
        m_settings->sync();
        check(before);
    }

private:
    struct Before {
        FileState state;
        QByteArray content;
        static Before of(const QString& path) { return {FileState::of(QFile::encodeName(path)), contentOf(path)}; }
    };

    static std::mutex& mutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    void check(const Before& before)
    {
        const QString path = m_settings->fileName();
        s_unsaved = m_settings->status() == QSettings::AccessError;
        if (s_unsaved) {
            qWarning("The settings could not be written to %s", qPrintable(path));
            return;
        }
        if (FileState::of(QFile::encodeName(path)) == before.state ||
            holdsAll(contentOf(path), m_settings->childKeys()))
            return;
        // Qt reads the file again at the next access, for it changes, and so forgets the change too.
        QString reason;
        if (before.state.size < 0 ? QFile::remove(path) : writeFileAtomically(path, before.content, &reason))
            qWarning("The settings could not be written whole to %s; the file was put back as it was",
                     qPrintable(path));
        else
            qWarning("The settings could not be written whole to %s, nor put back as they were: %s", qPrintable(path),
                     qPrintable(reason));
    }

    static inline bool s_unsaved = false; ///< whether Qt holds a change that the disk refused
    std::unique_lock<std::mutex> m_lock;
    std::optional<QSettings> m_settings;
};

} // namespace

void keepSettingKey(const char* key)
{
    const std::scoped_lock lock(ownKeysMutex());
    ownKeys().push_back(key);
}

QVariant readSetting(const QString& key)
{
    Q_ASSERT(isOwnKey(key.toUtf8()));
    return SettingsFile()->value(key);
}

void writeSetting(const QString& key, const QVariant& value)
{
    Q_ASSERT(isOwnKey(key.toUtf8()));
    SettingsFile file;
    file->setValue(key, value);
    file.store();
}

void removeSetting(const QString& key)
{
    SettingsFile file;
    file->remove(key);
    file.store();
}

} // namespace platform
