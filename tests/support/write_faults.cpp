/*
 * Checks that a failed write leaves the old file untouched, by planning one fault at a time in the
 * platform's write layer and running the caller's write against it. Both public checks first let
 * the write succeed once, to learn how many bytes it puts out, and then hand that size to one
 * shared loop that places the faults. The file system class serves tests that want a disk that is
 * really full: it mounts a tmpfs of a given size and fills it up on demand.
 */
#include "support/write_faults.h"

#include "platform/atomic_write.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fixtures {
namespace {

using platform::WriteFault;

void putOld(const QString& path, const QByteArray& old)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(old) == old.size() && file.flush());
}

// Hidden and system files are listed too, so that a temporary file left behind shows whatever its
// name.
QStringList namesBeside(const QString& path)
{
    return QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The text is followed by 5000 bytes that run through many values, zero among them: i = 9 gives
// 279 % 253 = 26. A file cut short or partly overwritten therefore differs from it.
QByteArray oldFile()
{
    QByteArray old("the old file, which must stay as it is\n");
    for (int i = 0; i < 5000; ++i)
        old += char(i * 31 % 253);
    return old;
}

struct Written {
    qint64 size; ///< of what a write puts in the file
    bool synced; ///< whether it waits for the disk
};

/// Makes the system fail `write` at each point in turn over an old file at `path`.
void expectEachFailure(const std::string& what, const QString& path, const FileWrite& write, Reason reason,
                       const Written& written)
{
    // Taken after the caller's successful write, so the target itself is in the list and any
    // further name after a failure is a leftover.
    const QStringList names = namesBeside(path);
    const QByteArray old = oldFile();
    const qint64 size = written.size;
    const struct {
        const char* where;
        WriteFault fault;
    } kFailures[] = {
        {"at the first byte", {.at = WriteFault::At::Byte, .byte = 0, .error = ENOSPC}},
        {"in the middle", {.at = WriteFault::At::Byte, .byte = size / 2, .error = EDQUOT}},
        {"at the last byte", {.at = WriteFault::At::Byte, .byte = size - 1, .error = ENOSPC}},
        {"at the flush", {.at = WriteFault::At::Flush, .error = EIO}},
        {"at the sync", {.at = WriteFault::At::Sync, .error = EIO}},
        {"at the close", {.at = WriteFault::At::Close, .error = EDQUOT}},
    };
    for (const auto& [where, fault] : kFailures) {
        // Where the write does not wait for the disk, a fault at the sync would never be met and
        // the write would rightly succeed.
        if (fault.at == WriteFault::At::Sync && !written.synced)
            continue;
        putOld(path, old);
        QString error;
        // The fault is planned once the old file is back in place and cleared right after the
        // call, so that it covers `write` and none of the test's own file access.
        platform::planWriteFault(fault);
        const bool done = write(&error);
        platform::planWriteFault({});
        EXPECT_FALSE(done) << what << " " << where;
        EXPECT_TRUE(readFile(path) == old) << what << " " << where;
        EXPECT_EQ(namesBeside(path), names) << what << " " << where;
        if (reason == Reason::Said) {
            EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(fault.error))))
                << what << " " << where << ": " << error.toStdString();
        }
    }
}

} // namespace

void expectEachFailureKeepsTheOldFile(const std::string& what, const QString& path, const FileWrite& write,
                                      Reason reason)
{
    QString error;
    ASSERT_TRUE(write(&error)) << what << ": " << error.toStdString();
    const qint64 size = QFileInfo(path).size();
    // With more than one byte, the first and the last byte are different points.
    ASSERT_GT(size, 1) << what;
    expectEachFailure(what, path, write, reason, {.size = size, .synced = true});
}

void expectEachFailureKeepsTheFileAppendedTo(const std::string& what, const QString& path, const FileWrite& append,
                                             Reason reason)
{
    const QByteArray old = oldFile();
    putOld(path, old);
    QString error;
    ASSERT_TRUE(append(&error)) << what << ": " << error.toStdString();
    const QByteArray appended = readFile(path);
    ASSERT_TRUE(appended.startsWith(old)) << what;
    // Fault positions count the bytes added, not those of the file: 5039 old bytes grown to 5139
    // give a size of 100 and faults at bytes 0, 50 and 99.
    const qint64 size = appended.size() - old.size();
    ASSERT_GT(size, 1) << what;
    expectEachFailure(what, path, append, reason, {.size = size, .synced = false});
}

SmallFileSystem::SmallFileSystem(qint64 bytes)
{
    const QString folder = scratchPath("small file system/");
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_why = std::string("this machine lets the test mount no file system: ") + std::strerror(errno);
        return;
    }
    m_folder = folder;
}

SmallFileSystem::~SmallFileSystem()
{
    // The folder is set just when the mount succeeded, so nothing else is ever unmounted.
    // Detaching works even while a file in it is still open.
    if (!m_folder.isEmpty())
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

// The filler of an earlier call is removed first, so that the free space is measured without it
// and calls can follow each other with different sizes. With 1048576 bytes free and 65536 asked
// for, the new filler takes 983040.
bool SmallFileSystem::leaveFree(qint64 bytes) const
{
    const QByteArray filler = QFile::encodeName(m_folder + "/filler");
    ::unlink(filler.constData());
    struct statvfs room {
    };
    if (::statvfs(QFile::encodeName(m_folder).constData(), &room) != 0)
        return false;
    const qint64 free = qint64(room.f_bavail) * qint64(room.f_frsize);
    if (free <= bytes)
        return true;
    const int descriptor = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    const bool filled = ::posix_fallocate(descriptor, 0, free - bytes) == 0;
    // Closing comes first in the expression, so the descriptor is released also when the filling
    // failed.
    return ::close(descriptor) == 0 && filled;
}

} // namespace fixtures
