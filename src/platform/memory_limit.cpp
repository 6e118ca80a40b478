#include "platform/memory_limit.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <limits>
#include <unistd.h>

namespace platform {
namespace {

QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64 * 1024);
}

/// A limit file's value: none for "max", for a value of nothing and for one that cannot be read.
std::optional<std::int64_t> limitIn(const QString& path)
{
    const QByteArray text = readSmallFile(path).trimmed();
    bool isNumber = false;
    const qint64 bytes = text.toLongLong(&isNumber);
    // The first version of the groups writes the largest page-aligned value where no limit is set.
    if (!isNumber || bytes <= 0 || bytes >= (std::numeric_limits<qint64>::max() / 2))
        return std::nullopt;
    return bytes;
}

/// The least limit of the group at `path` below `root`, and of each group above it, up to the root.
std::optional<std::int64_t> groupLimit(const QString& root, QString path, const QStringList& files)
{
    std::optional<std::int64_t> least;
    // A group's path from the lines of /proc comes from outside this process, and never climbs above the root.
    const QStringList parts = QDir::cleanPath("/" + path).split('/', Qt::SkipEmptyParts);
    if (parts.contains(".."))
        return std::nullopt;
    for (qsizetype depth = parts.size(); depth >= 0; --depth) {
        const QString folder = root + "/" + QStringList(parts.mid(0, depth)).join('/');
        for (const QString& name : files) {
            if (const std::optional<std::int64_t> limit = limitIn(folder + "/" + name))
                least = std::min(least.value_or(*limit), *limit);
        }
    }
    return least;
}

} // namespace

std::optional<std::int64_t> parseByteCount(const QString& text)
{
    QString number = text.trimmed().toUpper();
    for (const char* unit : {"IB", "B"}) {
        if (number.endsWith(QLatin1String(unit)) && number.size() > int(qstrlen(unit))) {
            number.chop(int(qstrlen(unit)));
            break;
        }
    }
    int shift = 0;
    if (!number.isEmpty()) {
        const QChar last = number.back();
        shift = last == 'K' ? 10 : last == 'M' ? 20 : last == 'G' ? 30 : 0;
        if (shift > 0)
            number.chop(1);
    }
    bool isNumber = false;
    const qint64 count = number.trimmed().toLongLong(&isNumber);
    if (!isNumber || count <= 0 || count > (std::numeric_limits<qint64>::max() >> shift))
        return std::nullopt;
    return std::int64_t(count) << shift;
}

std::int64_t memoryLimit(const MemorySources& sources)
{
    std::int64_t least = sources.physical;
    if (least <= 0) {
        const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        least = pages > 0 && pageSize > 0 ? std::int64_t(pages) * pageSize : std::int64_t(4) << 30;
    }
    const auto lower = [&least](std::optional<std::int64_t> limit) {
        if (limit)
            least = std::min(least, *limit);
    };
    // Each line is "id:controllers:path"; the second version of the groups has id 0 and no controllers, the first
    // names the memory controller among others, in a folder of its own.
    for (const QByteArray& line : readSmallFile(sources.ownGroup).split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3)
            continue;
        const QString path = QString::fromUtf8(line.mid(fields[0].size() + fields[1].size() + 2));
        if (fields[0] == "0" && fields[1].isEmpty()) {
            // Beside the first version, the second is mounted in a folder of its own.
            const bool isBeside = !QFile::exists(sources.groupRoot + "/cgroup.controllers");
            lower(groupLimit(sources.groupRoot + (isBeside ? "/unified" : ""), path, {"memory.max", "memory.high"}));
        } else if (fields[1].split(',').contains("memory")) {
            lower(groupLimit(sources.groupRoot + "/memory", path, {"memory.limit_in_bytes"}));
        }
    }
    const QString user = sources.userLimit ? *sources.userLimit : qEnvironmentVariable(kMemoryLimitVariable);
    if (!user.trimmed().isEmpty()) {
        if (const std::optional<std::int64_t> limit = parseByteCount(user))
            lower(limit);
        else if (static std::atomic<bool> told = false; !told.exchange(true))
            qWarning("%s is not a number of bytes, nor one with K, M or G; it is passed over", kMemoryLimitVariable);
    }
    return least;
}

std::int64_t memoryLimit()
{
    return memoryLimit(MemorySources());
}

std::int64_t residentBytes()
{
    // The second number is the resident pages.
    const QList<QByteArray> fields = readSmallFile("/proc/self/statm").split(' ');
    const long pageSize = sysconf(_SC_PAGESIZE);
    return fields.size() > 1 && pageSize > 0 ? fields[1].toLongLong() * pageSize : 0;
}

} // namespace platform
