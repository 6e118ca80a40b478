#include "platform/atomic_write.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

WriteFault g_fault;
std::mutex g_faultLock;

WriteFault plannedFault()
{
    const std::scoped_lock lock(g_faultLock);
    return g_fault;
}

/// The new file as its writer sees it. It keeps its first failure, a write that the system cut short or refused among
/// them, and takes no byte after one, so that no answer of the writer's can hide it. Small writes are gathered; the
/// disk is made to start on the bytes as they reach the system, a few megabytes at a time, so that the wait for them
/// all before the file takes the old one's place overlaps the making of the rest.
class CheckedFile : public QFile
{
public:
    CheckedFile(int descriptor, const WriteFault& fault) : m_fault(fault)
    {
        if (!open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
            keep(errno != 0 ? errno : EBADF);
    }

    bool hasFailed() const { return m_failure != 0; }
    /// The first failure in the system's words.
    QString failure() const { return qt_error_string(m_failure); }

    /// Hands the gathered bytes to the system; false when they, or any before them, did not all arrive.
    bool flushAll()
    {
        if (!hasFailed() && m_fault.at == WriteFault::At::Flush)
            keep(m_fault.error);
        return handOver() && !hasFailed();
    }

    /// Whether the bytes have reached the disk, and else why not.
    bool sync()
    {
        if (!flushAll())
            return false;
        if (m_fault.at == WriteFault::At::Sync)
            return keep(m_fault.error);
        return ::fdatasync(handle()) == 0 || keep(errno);
    }

    bool seek(qint64 position) override { return handOver() && QFile::seek(position); }
    qint64 size() const override { return std::max(QFile::size(), m_end); }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (hasFailed())
            return -1;
        if (qint64(m_pending.size()) + length <= kGathered) {
            if (m_pending.isEmpty())
                m_pendingAt = QFile::pos();
            m_pending.append(data, length);
            m_end = std::max(m_end, m_pendingAt + qint64(m_pending.size()));
            return length;
        }
        if (!handOver())
            return -1;
        return put(data, length) ? length : -1;
    }

private:
    bool keep(int error)
    {
        if (m_failure == 0)
            m_failure = error != 0 ? error : EIO;
        return false;
    }

    bool handOver()
    {
        if (m_pending.isEmpty())
            return !hasFailed();
        const QByteArray pending = std::exchange(m_pending, {});
        return put(pending.constData(), pending.size());
    }

    /// Writes all of `data` where the file stands, or keeps why not.
    bool put(const char* data, qint64 length)
    {
        if (hasFailed())
            return false;
        const qint64 at = ::lseek(handle(), 0, SEEK_CUR);
        if (at < 0)
            return keep(errno);
        qint64 done = 0;
        while (done < length) {
            qint64 step = std::min(length - done, kStep);
            if (m_fault.at == WriteFault::At::Byte && at + done + step > m_fault.byte)
                step = m_fault.byte - at - done;
            if (step <= 0)
                return keep(m_fault.error);
            const ssize_t written = ::write(handle(), data + done, std::size_t(step));
            if (written < 0 && errno == EINTR)
                continue;
            // A write that takes nothing has nowhere to go: the system tells why on the next one.
            if (written <= 0)
                return keep(written == 0 ? ENOSPC : errno);
            done += written;
            m_end = std::max(m_end, at + done);
            if (m_end - m_started >= kStep) {
                // Only a hint: the file is still waited for whole before it takes the old one's place.
                ::sync_file_range(handle(), m_started, m_end - m_started, SYNC_FILE_RANGE_WRITE);
                m_started = m_end;
            }
        }
        return true;
    }

    static constexpr qint64 kStep = qint64(8) << 20;
    static constexpr qint64 kGathered = 64 << 10;
    const WriteFault m_fault;
    int m_failure = 0;      ///< the errno of the first failure, 0 while there is none
    QByteArray m_pending;   ///< small writes not yet handed to the system
    qint64 m_pendingAt = 0; ///< where they go in the file
    qint64 m_started = 0;   ///< where the bytes begin that the disk has not been asked to write
    qint64 m_end = 0;       ///< the end of the bytes written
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

std::atomic<bool> g_noUnnamedFiles{false};

/// A temporary file's name, in a fixed buffer, for a signal handler may take no lock and allocate nothing.
struct TemporarySlot {
    enum State { Free, Filling, Live };
    std::atomic<int> state{Free};
    char name[PATH_MAX]{};
};
static_assert(std::atomic<int>::is_always_lock_free);

/// The temporary files that have a name, so that a signal that ends the process removes them first.
class NamedTemporaries
{
public:
    /// A slot for `name`, or -1 when all are taken, in which case the file is only removed as the writer fails.
    static int add(const QByteArray& name)
    {
        installHandlers();
        if (name.size() >= PATH_MAX)
            return -1;
        for (int i = 0; i < kMost; ++i) {
            int free = Free;
            if (s_slots[i].state.compare_exchange_strong(free, Filling, std::memory_order_acquire)) {
                std::memcpy(s_slots[i].name, name.constData(), std::size_t(name.size()) + 1);
                s_slots[i].state.store(Live, std::memory_order_release);
                return i;
            }
        }
        return -1;
    }
    static void remove(int slot)
    {
        if (slot >= 0)
            s_slots[slot].state.store(Free, std::memory_order_release);
    }

private:
    using Slot = TemporarySlot;
    static constexpr int Free = Slot::Free, Filling = Slot::Filling, Live = Slot::Live;
    static constexpr int kMost = 64;
    static constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ};
    static inline Slot s_slots[kMost];
    static inline struct sigaction s_previous[std::size(kSignals)]{};

    static void installHandlers()
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            for (std::size_t i = 0; i < std::size(kSignals); ++i) {
                ::sigaction(kSignals[i], nullptr, &s_previous[i]);
                // A signal that the process ignores ends nothing.
                if (!(s_previous[i].sa_flags & SA_SIGINFO) && s_previous[i].sa_handler == SIG_IGN)
                    continue;
                struct sigaction ours {
                };
                ours.sa_sigaction = onSignal;
                ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
                sigemptyset(&ours.sa_mask);
                ::sigaction(kSignals[i], &ours, nullptr);
            }
        });
    }

    static void onSignal(int signal, siginfo_t* info, void* context)
    {
        const int savedError = errno;
        for (Slot& slot : s_slots) {
            if (slot.state.load(std::memory_order_acquire) == Live)
                ::unlink(slot.name);
        }
        errno = savedError;
        const std::size_t at = std::size_t(std::ranges::find(kSignals, signal) - std::begin(kSignals));
        const struct sigaction& previous = s_previous[at];
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signal, info, context);
            return;
        }
        if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal);
            return;
        }
        // Taken with its default action as soon as the handler returns, for it is blocked meanwhile.
        struct sigaction byDefault {
        };
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(signal, &byDefault, nullptr);
        ::raise(signal);
    }
};

/// Hidden names beside `path`, after it within what the folder allows, that say what they are and that no file may
/// have yet: ".photo.tif.velmora-partial-a1B2c3".
class TemporaryNames
{
public:
    explicit TemporaryNames(const QString& path)
    {
        const QFileInfo file(path);
        m_folder = QFile::encodeName(file.absolutePath());
        const long longest = ::pathconf(m_folder.constData(), _PC_NAME_MAX);
        const qsizetype room = (longest > 0 ? longest : NAME_MAX) - 1 - qsizetype(sizeof(kTag) - 1) - kLetters;
        const QByteArray name = QFile::encodeName(file.fileName());
        QByteArray stem = name;
        while (stem.size() > room) {
            stem.chop(1);
            // Cut between letters, not inside one of several bytes.
            while (!stem.isEmpty() && (uchar(name[stem.size()]) & 0xc0) == 0x80)
                stem.chop(1);
        }
        m_stem = m_folder + "/." + stem + kTag;
    }

    const QByteArray& folder() const { return m_folder; }

    /// Answers `make(name)` for the first of a few names for which it does not fail with EEXIST.
    template <typename Make>
    int tryNames(QByteArray& name, const Make& make) const
    {
        constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            name = m_stem;
            for (int i = 0; i < kLetters; ++i)
                name += kAlphabet[QRandomGenerator::global()->bounded(int(sizeof(kAlphabet) - 1))];
            if (const int result = make(name); result >= 0 || errno != EEXIST)
                return result;
        }
        return -1;
    }

private:
    static constexpr char kTag[] = ".velmora-partial-";
    static constexpr qsizetype kLetters = 6;
    QByteArray m_folder;
    QByteArray m_stem;
};

/// The new file, which has no name until it is whole, so that a program killed meanwhile leaves nothing behind; where
/// the file system cannot do that, it has a hidden temporary name from the start, which it loses on every failure and
/// on the signals that end the process.
class NewFile
{
public:
    explicit NewFile(const QString& path) : m_names(path)
    {
        // It gets the mode that a new file gets.
        m_descriptor = g_noUnnamedFiles ? (errno = EOPNOTSUPP, -1)
                                        : ::open(m_names.folder().constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (m_descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT)) {
            m_descriptor = m_names.tryNames(m_name, [](const QByteArray& name) {
                return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            });
            if (m_descriptor >= 0)
                m_slot = NamedTemporaries::add(m_name);
        }
    }
    ~NewFile()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        forgetName();
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    /// -1 with the reason in errno when it could not be made.
    int descriptor() const { return m_descriptor; }

    /// Puts the whole file in the place of `target`, closing it; false with the reason in errno. A file system may
    /// report only as the file is closed that its bytes did not arrive, so it is closed before it takes the old one's
    /// place.
    bool replace(const QByteArray& target, WriteFault::At fault, int faultError)
    {
        if (m_name.isEmpty()) {
            const QByteArray handle = "/proc/self/fd/" + QByteArray::number(m_descriptor);
            if (m_names.tryNames(m_name, [&handle](const QByteArray& name) {
                    return ::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
                }) != 0) {
                m_name.clear();
                return false;
            }
            m_slot = NamedTemporaries::add(m_name);
        }
        // The descriptor is gone even where closing it fails.
        const bool closed = ::close(std::exchange(m_descriptor, -1)) == 0;
        if (!closed || fault == WriteFault::At::Close) {
            const int reason = closed ? faultError : errno;
            forgetName();
            errno = reason;
            return false;
        }
        if (::rename(m_name.constData(), target.constData()) != 0) {
            const int reason = errno;
            forgetName();
            errno = reason;
            return false;
        }
        m_name.clear();
        NamedTemporaries::remove(std::exchange(m_slot, -1));
        return true;
    }

private:
    void forgetName()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
        m_name.clear();
        NamedTemporaries::remove(std::exchange(m_slot, -1));
    }

    TemporaryNames m_names;
    QByteArray m_name; ///< while the file has a name of its own
    int m_slot = -1;   ///< of the name among those that a signal removes
    int m_descriptor = -1;
};

/// Gives the new file the extended attributes of the old, its access control lists among them, as far as the file
/// system and the user's rights allow: those that cannot be read or set are left out, as a file system without any
/// leaves them all.
void copyExtendedAttributes(const QByteArray& from, int to)
{
    const auto read = [](auto call, QByteArray& into) {
        // Another program may change them meanwhile.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const ssize_t size = call(nullptr, 0);
            if (size <= 0) {
                into.clear();
                return size == 0;
            }
            into.resize(size);
            const ssize_t read = call(into.data(), std::size_t(size));
            if (read >= 0) {
                into.resize(read);
                return true;
            }
            if (errno != ERANGE)
                return false;
        }
        return false;
    };
    QByteArray names;
    if (!read([&from](char* list, std::size_t size) { return ::llistxattr(from.constData(), list, size); }, names))
        return;
    QByteArray value;
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        if (read([&](char* bytes,
                     std::size_t size) { return ::lgetxattr(from.constData(), name.constData(), bytes, size); },
                 value))
            std::ignore = ::fsetxattr(to, name.constData(), value.constData(), std::size_t(value.size()), 0);
    }
}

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

    const WriteFault fault = plannedFault();
    NewFile created(target);
    const int descriptor = created.descriptor();
    if (descriptor < 0)
        return fail(lastReason());
    // The new file takes the old one's owner, where the system lets it, its extended attributes, and then its mode,
    // which a change of owner may take bits from.
    if (replaces) {
        std::ignore = ::fchown(descriptor, old.st_uid, old.st_gid);
        copyExtendedAttributes(QFile::encodeName(target), descriptor);
    }

    QString reason;
    {
        CheckedFile file(descriptor, fault);
        // The writer's answer counts only where the file has kept no failure.
        const bool written = !file.hasFailed() && write(file);
        if (file.hasFailed() || !file.flushAll())
            reason = file.failure();
        else if (!written)
            reason = "The file's content could not be made";
        else if ((replaces && ::fchmod(descriptor, old.st_mode & 07777) != 0))
            reason = lastReason();
        else if (!file.sync())
            reason = file.failure();
    }
    // The new file takes the old one's place only once all of it has reached the disk.
    if (!reason.isEmpty())
        return fail(reason);
    return created.replace(QFile::encodeName(target), fault.at, fault.error) || fail(lastReason());
}

bool appendToFile(const QString& path, QByteArrayView bytes, QString* error)
{
    const auto fail = [error](int failure) {
        if (error)
            *error = qt_error_string(failure);
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return fail(errno);
    struct stat before {
    };
    if (::fstat(descriptor, &before) != 0) {
        const int failure = errno;
        ::close(descriptor);
        return fail(failure);
    }

    const WriteFault fault = plannedFault();
    int failure = 0;
    for (qsizetype done = 0; failure == 0 && done < bytes.size();) {
        qsizetype step = bytes.size() - done;
        if (fault.at == WriteFault::At::Byte && done + step > fault.byte)
            step = qsizetype(fault.byte) - done;
        if (step <= 0) {
            failure = fault.error;
            break;
        }
        const ssize_t written = ::write(descriptor, bytes.data() + done, std::size_t(step));
        if (written > 0)
            done += written;
        else if (written == 0 || errno != EINTR)
            failure = written == 0 ? ENOSPC : errno;
    }
    if (failure == 0 && fault.at == WriteFault::At::Flush)
        failure = fault.error;
    // What arrived of a failed append is taken back.
    if (failure != 0)
        std::ignore = ::ftruncate(descriptor, before.st_size);
    // A file system may report only as the file is closed that its bytes did not arrive; the descriptor is gone even
    // where closing it fails.
    const bool closed = ::close(descriptor) == 0;
    if (failure == 0 && (!closed || fault.at == WriteFault::At::Close)) {
        failure = closed ? fault.error : errno;
        std::ignore = ::truncate(name.constData(), before.st_size);
    }
    return failure == 0 || fail(failure);
}

void pretendNoUnnamedFiles(bool pretend)
{
    g_noUnnamedFiles = pretend;
}

bool hasFailed(const QIODevice& file)
{
    const auto* checked = dynamic_cast<const CheckedFile*>(&file);
    return checked && checked->hasFailed();
}

void planWriteFault(const WriteFault& fault)
{
    const std::scoped_lock lock(g_faultLock);
    g_fault = fault;
}

bool writeFileAtomically(const QString& path, QByteArrayView bytes, QString* error)
{
    return writeFileAtomically(
        path, [bytes](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); }, error);
}

} // namespace platform
