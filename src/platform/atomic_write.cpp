#include "platform/atomic_write.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace platform {
namespace {

/// A new file that has the disk start on its bytes as they reach the system, a few megabytes at a time, so that the
/// wait for them all before it takes the old file's place overlaps the making of the rest.
class EarlyWrittenFile : public QFile
{
public:
    using QFile::QFile;

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        qint64 done = 0;
        while (done < length) {
            const qint64 written = QFile::writeData(data + done, std::min(length - done, kStep));
            if (written <= 0)
                return done > 0 ? done : written;
            done += written;
            m_end = std::max(m_end, qint64(::lseek(handle(), 0, SEEK_CUR)));
            if (m_end - m_started >= kStep) {
                // Only a hint: the file is still waited for whole before it takes the old one's place.
                ::sync_file_range(handle(), m_started, m_end - m_started, SYNC_FILE_RANGE_WRITE);
                m_started = m_end;
            }
        }
        return done;
    }

private:
    static constexpr qint64 kStep = qint64(8) << 20;
    qint64 m_started = 0; ///< where the bytes begin that the disk has not been asked to write
    qint64 m_end = 0;     ///< the end of the bytes that have reached the system
};

/// The file that a save replaces: the one that a link leads to, for the link stays.
QString replacedFile(const QString& path)
{
    const QFileInfo given(path);
    if (!given.isSymLink())
        return path;
    const QString target = given.canonicalFilePath();
    return target.isEmpty() ? given.symLinkTarget() : target;
}

/// Names beside `path`, after it within what the folder allows, that no file may have yet.
class TemporaryNames
{
public:
    explicit TemporaryNames(const QString& path)
    {
        const QFileInfo file(path);
        m_folder = QFile::encodeName(file.absolutePath());
        const long longest = ::pathconf(m_folder.constData(), _PC_NAME_MAX);
        const qsizetype room = (longest > 0 ? longest : NAME_MAX) - kSuffix;
        QString stem = file.fileName();
        while (!stem.isEmpty() && QFile::encodeName(stem).size() > room)
            stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
        m_stem = m_folder + '/' + QFile::encodeName(stem) + '.';
    }

    const QByteArray& folder() const { return m_folder; }

    /// Answers `make(name)` for the first of a few names for which it does not fail with EEXIST.
    template <typename Make>
    int tryNames(QByteArray& name, const Make& make) const
    {
        constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = m_stem;
            for (int i = 1; i < kSuffix; ++i)
                name += kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
            if (const int result = make(name); result >= 0 || errno != EEXIST)
                return result;
        }
        return -1;
    }

private:
    static constexpr qsizetype kSuffix = 7; // a dot and six letters
    QByteArray m_folder;
    QByteArray m_stem;
};

/// The new file, which has no name until it is whole, so that a program killed meanwhile leaves nothing behind; where
/// the file system cannot do that, it has a temporary name from the start.
class NewFile
{
public:
    explicit NewFile(const QString& path) : m_names(path)
    {
        // It gets the mode that a new file gets.
        m_descriptor = ::open(m_names.folder().constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT)) {
            m_descriptor = m_names.tryNames(m_name, [](const QByteArray& name) {
                return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            });
        }
    }
    ~NewFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    /// -1 with the reason in errno when it could not be made.
    int descriptor() const { return m_descriptor; }

    /// Puts the whole file in the place of `target`; false with the reason in errno. The descriptor must still be open.
    bool replace(const QByteArray& target)
    {
        if (m_name.isEmpty()) {
            const QByteArray handle = "/proc/self/fd/" + QByteArray::number(m_descriptor);
            if (m_names.tryNames(m_name, [&handle](const QByteArray& name) {
                    return ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
                }) != 0) {
                m_name.clear();
                return false;
            }
        }
        if (::rename(m_name.constData(), target.constData()) != 0)
            return false;
        m_name.clear();
        return true;
    }

private:
    TemporaryNames m_names;
    QByteArray m_name; ///< while the file has a name of its own
    int m_descriptor = -1;
};

/// The reason of the last failed call, in words.
QString lastReason()
{
    return qt_error_string(errno);
}

} // namespace

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice& file)>& write, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    const QString target = replacedFile(path);
    // The final rename would replace a device or a pipe instead of writing to it.
    struct stat old {
    };
    const bool replaces = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (replaces && !S_ISREG(old.st_mode))
        return fail("Not a regular file");
    if (!replaces && errno != ENOENT)
        return fail(lastReason());
    // A file that the user may not write stays as it is, though the folder would let it be replaced.
    if (replaces && ::access(QFile::encodeName(target).constData(), W_OK) != 0)
        return fail(lastReason());

    NewFile created(target);
    const int descriptor = created.descriptor();
    if (descriptor < 0)
        return fail(lastReason());
    // The new file takes the old one's owner, where the system lets it, and then its mode, which a change of owner
    // may take bits from.
    if (replaces)
        std::ignore = ::fchown(descriptor, old.st_uid, old.st_gid);

    QString reason;
    {
        EarlyWrittenFile file;
        if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            reason = file.errorString();
        } else if (!write(file) || !file.flush()) {
            // A write that is only cut short leaves no error in the file object.
            reason = file.error() == QFileDevice::NoError ? lastReason() : file.errorString();
        } else if ((replaces && ::fchmod(descriptor, old.st_mode & 07777) != 0) || ::fdatasync(descriptor) != 0) {
            reason = lastReason();
        }
    }
    // The new file takes the old one's place only once all of it has reached the disk.
    if (reason.isEmpty() && created.replace(QFile::encodeName(target)))
        return true;
    return fail(reason.isEmpty() ? lastReason() : reason);
}

bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    return writeFileAtomically(
        path, [bytes](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); }, error);
}

} // namespace platform
