/*
 * Exercises the replacing of and appending to files, and the settings kept in one, mostly by
 * making the system refuse or cut a write and then comparing the disk with what was there before.
 * Failures come from a lowered file size limit, injected faults, a tiny file system, writers that
 * fail or throw, and signals raised in a forked child. Several tests force named temporary files,
 * which could be left behind in the folder. Limits, umask, message handler and environment belong
 * to the whole process, so the tests put them back.
 */
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/fixtures.h"
#include "support/write_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

TEST(AtomicWrite, ReplacesTheFileWhole)
{
    // The old content has 23 bytes and the new 3, so a write in place that did not shorten the
    // file would leave a visible tail.
    const QString path = fixtures::writeFile("photo.jpg", "the old, longer content");
    EXPECT_TRUE(platform::writeFileAtomically(path, "new"));
    EXPECT_EQ(fixtures::readFile(path), "new");
}

TEST(AtomicWrite, KeepsEveryByteOfAFileWrittenInPieces)
{
    // Small pieces that are gathered, pieces larger than the stretches that the disk is asked to write as they come,
    // and a header mended at the end.
    const QString path = fixtures::writeFile("photo.tif", "old");
    QByteArray expected;
    // The values run from 0 to 250 and repeat after 251 bytes, a prime, so a block of a power of
    // two that is lost, doubled or moved does not match the bytes expected in its place. The seed
    // shifts the pattern from piece to piece.
    const auto piece = [](int size, int seed) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + seed) % 251);
        return bytes;
    };
    for (const int size : {1000, 3'000'000, 9'000'000, 20'000'000, 5, 4'000'000})
        expected += piece(size, int(expected.size()));
    ASSERT_TRUE(platform::writeFileAtomically(path, [&](QIODevice& file) {
        for (qsizetype done = 0; done < expected.size();) {
            // The 36,001,005 bytes go out as 3,000 writes of 1000, then one of 20,000,001 and a
            // last one of 13,001,004.
            const qsizetype size = done < 3'000'000 ? 1000 : 20'000'001;
            const qsizetype length = std::min(size, expected.size() - done);
            if (file.write(expected.constData() + done, length) != length)
                return false;
            done += length;
        }
        return file.seek(10) && file.write("HEAD") == 4 && file.seek(expected.size());
    }));
    expected.replace(10, 4, "HEAD");
    // Compared as a plain truth value, since EXPECT_EQ would print both arrays of 36 MB on a
    // failure.
    EXPECT_TRUE(fixtures::readFile(path) == expected);
}

TEST(AtomicWrite, KeepsTheOldFileWhenSpaceRunsOut)
{
    const QString path = fixtures::writeFile("photo.jpg", "old");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Passing the size limit raises SIGXFSZ, which by default ends the process; ignored, it lets
    // the write return an error instead.
    std::signal(SIGXFSZ, SIG_IGN);

    // The small write fails only when its buffer is flushed, the large one at once, the largest part of the way.
    for (const auto& [size, room] : {std::pair{200, 100}, {2'000'000, 100}, {30'000'000, 20'000'000}}) {
        // Only the soft limit is lowered, because an unprivileged process could not raise the hard
        // one again.
        const rlimit tiny{rlim_t(room), before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
        QString error;
        const bool written = platform::writeFileAtomically(path, QByteArray(size, 'x'), &error);
        setrlimit(RLIMIT_FSIZE, &before);

        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fixtures::readFile(path), "old");
        // The one entry is the photo itself; hidden files are counted because a temporary name may
        // begin with a dot.
        EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(AtomicWrite, KeepsTheOldFileWhereverTheSystemFailsAWrite)
{
    QByteArray large(20'000'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i % 251);
    const auto inPieces = [&large](QIODevice& file) {
        // Pieces that are gathered, and pieces larger than the stretches handed to the system at once.
        for (qsizetype done = 0; done < large.size();) {
            const qsizetype length = std::min<qsizetype>(done < 1'000'000 ? 1000 : 9'000'001, large.size() - done);
            if (file.write(large.constData() + done, length) != length)
                return false;
            done += length;
        }
        return file.seek(10) && file.write("HEAD") == 4;
    };
    const struct {
        const char* what;
        std::function<bool(const QString& path, QString* error)> write;
    } kWrites[] = {
        {"a few bytes",
         [](const QString& path, QString* error) { return platform::writeFileAtomically(path, "new", error); }},
        {"many bytes",
         [&large](const QString& path, QString* error) { return platform::writeFileAtomically(path, large, error); }},
        {"pieces",
         [&](const QString& path, QString* error) { return platform::writeFileAtomically(path, inPieces, error); }},
        // A writer that does not look at what its writes answer.
        {"pieces unchecked",
         [&](const QString& path, QString* error) {
             return platform::writeFileAtomically(
                 path,
                 [&](QIODevice& file) {
                     // The answer is true even after a failed write, so writeFileAtomically has to
                     // notice the failure by itself.
                     std::ignore = inPieces(file);
                     return true;
                 },
                 error);
         }},
    };
    for (const bool unnamed : {true, false}) {
        platform::pretendNoUnnamedFiles(!unnamed);
        for (const auto& [what, write] : kWrites) {
            const QString path = fixtures::scratchPath(QString("faults/") + what + ".tif");
            fixtures::expectEachFailureKeepsTheOldFile(std::string(what) + (unnamed ? "" : ", named"), path,
                                                       [&](QString* error) { return write(path, error); });
        }
    }
    platform::pretendNoUnnamedFiles(false);
}

TEST(AppendToFile, AddsAtTheEndOrTakesBackWhatArrivedOfAFailedAppend)
{
    const QString path = fixtures::scratchPath("appended/record.txt");
    EXPECT_TRUE(platform::appendToFile(path, "one\n"));
    EXPECT_TRUE(platform::appendToFile(path, "two\n"));
    EXPECT_EQ(fixtures::readFile(path), "one\ntwo\n");

    const QByteArray large(3 << 20, 'x');
    for (const QByteArrayView bytes : {QByteArrayView("a line\n"), QByteArrayView(large)}) {
        fixtures::expectEachFailureKeepsTheFileAppendedTo(
            std::to_string(bytes.size()) + " bytes", path,
            [&](QString* error) { return platform::appendToFile(path, bytes, error); });
    }

    QString error;
    EXPECT_FALSE(platform::appendToFile(path + "/record.txt", "one", &error));
    EXPECT_EQ(error, "Not a directory");

    const fixtures::SmallFileSystem small(1 << 20);
    if (small.folder().isEmpty())
        GTEST_SKIP() << small.why();
    const QString full = small.folder() + "/record.txt";
    // With 64 KiB free, the 3 MiB append cannot fit, and whatever arrived must be cut off again to
    // leave the old lines alone.
    ASSERT_TRUE(platform::appendToFile(full, "the old lines\n") && small.leaveFree(64 << 10));
    EXPECT_FALSE(platform::appendToFile(full, large, &error));
    EXPECT_EQ(error, "No space left on device");
    EXPECT_EQ(fixtures::readFile(full), "the old lines\n");
}

TEST(AtomicWrite, ReplacesAFileOfTheLongestNamesThatTheFolderTakes)
{
    for (const int length : {249, 250, 254, 255}) {
        // Two-byte letters, so that a cut name must not split one.
        const QString name = QString(length % 2 ? "a" : "") + QString((length - 4) / 2, QChar(0x00e9)) + ".jpg";
        // For 249 the name is one a, 122 letters of two bytes and .jpg: 1 + 244 + 4. Odd lengths
        // shift the letters by a byte, so a cut at a fixed place falls between letters in one case
        // and inside one in the other. 255 bytes is the usual Linux limit for a name.
        ASSERT_EQ(QFile::encodeName(name).size(), length);
        const QString path = fixtures::writeFile(name, "old");
        QString error;
        EXPECT_TRUE(platform::writeFileAtomically(path, "new", &error)) << length << " " << error.toStdString();
        EXPECT_EQ(fixtures::readFile(path), "new") << length;
        EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden).size(), 1) << length;
        QFile::remove(path);
    }
}

TEST(AtomicWrite, TheNewFileKeepsTheModeAndOwnerOfTheOld)
{
    const bool root = ::geteuid() == 0;
    for (const mode_t mode : {0444, 0600, 0640, 0755}) {
        const QString path = fixtures::writeFile("photo.jpg", "old");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        if (root) {
            // Only root may give a file away, so the owner is checked just there.
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 1234, 5678), 0);
        }
        QString error;
        // A file that its owner may not write is not replaced, but for the one who may write any.
        const bool writable = root || (mode & S_IWUSR);
        EXPECT_EQ(platform::writeFileAtomically(path, "new", &error), writable) << mode;
        EXPECT_EQ(fixtures::readFile(path), writable ? "new" : "old") << mode;
        EXPECT_EQ(error.isEmpty(), writable) << mode;
        struct stat now {
        };
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &now), 0);
        EXPECT_EQ(now.st_mode & 07777, mode) << mode;
        if (root) {
            EXPECT_EQ(std::pair(now.st_uid, now.st_gid), std::pair(uid_t(1234), gid_t(5678))) << mode;
        }
        // Without this the next round would have to write over a file whose mode, such as 0444,
        // may forbid it.
        QFile::remove(path);
    }
    // A new file gets the mode that the user's mask leaves.
    const mode_t mask = ::umask(022);
    const QString path = fixtures::scratchPath("new.jpg");
    ASSERT_TRUE(platform::writeFileAtomically(path, "new"));
    ::umask(mask);
    // 0666 less 022 is 0644. Qt also reports what the current user may do, hence the two User
    // flags beside the owner's.
    EXPECT_EQ(QFileInfo(path).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                                 QFile::ReadGroup | QFile::ReadOther);
}

TEST(AtomicWrite, AWriteThroughALinkReplacesTheFileThatItLeadsTo)
{
    const QString path = fixtures::writeFile("photo.jpg", "old");
    const QString link = fixtures::scratchPath("link.jpg");
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(platform::writeFileAtomically(link, "new"));
    // A rename onto the link's own path would have left a regular file here and the old content in
    // photo.jpg.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fixtures::readFile(path), "new");
}

TEST(AtomicWrite, SaysWhyItFailed)
{
    QString error;
    EXPECT_FALSE(platform::writeFileAtomically(fixtures::scratchPath(QString(256, 'a')), "x", &error));
    EXPECT_EQ(error, "File name too long");
    EXPECT_FALSE(platform::writeFileAtomically(fixtures::scratchPath("a.jpg") + "/missing/a.jpg", "x", &error));
    EXPECT_EQ(error, "No such file or directory");
}

TEST(AtomicWrite, RefusesWhatIsNoFile)
{
    for (const QString& path : {QString("/dev/full"), QDir::homePath(), QDir::homePath() + "/missing/a.jpg"})
        EXPECT_FALSE(platform::writeFileAtomically(path, "x")) << path.toStdString();
}

/// The names in the folder of `path`, hidden ones among them.
QStringList namesBeside(const QString& path)
{
    // Folders are listed too, as one test puts a folder in the file's place, and hidden names
    // because the temporary file starts with a dot.
    return QFileInfo(path).dir().entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

/// Writes as on a file system without unnamed temporary files while it lives.
struct NoUnnamedFiles {
    NoUnnamedFiles() { platform::pretendNoUnnamedFiles(true); }
    // Sets the switch to false rather than to its former value, so two of these must not overlap.
    ~NoUnnamedFiles() { platform::pretendNoUnnamedFiles(false); }
    // A copy's destructor would end the pretence while the first object still lives.
    NoUnnamedFiles(const NoUnnamedFiles&) = delete;
    NoUnnamedFiles& operator=(const NoUnnamedFiles&) = delete;
};

TEST(AtomicWrite, TheNewFileKeepsTheExtendedAttributesAndAccessListOfTheOld)
{
    // An access list that lets one more user read: version 2, then tag, permissions and id of each entry.
    const auto entry = [](quint16 tag, quint16 permissions, quint32 id) {
        QByteArray bytes;
        // The tag fills the low 16 bits and the permissions the high ones: tag 2 with 4 gives
        // 0x00040002, followed by the id. The bytes are in the machine's order, which fits the
        // stored little-endian form on such machines.
        for (const quint32 value : {quint32(tag) | quint32(permissions) << 16, id})
            bytes.append(reinterpret_cast<const char*>(&value), 4);
        return bytes;
    };
    // Four bytes of version and five entries of eight make 44. The system wants them in this
    // order, and a list that names a user needs the 0x10 entry, the mask.
    const QByteArray accessList = QByteArray::fromHex("02000000") + entry(0x01, 6, ~0u) + entry(0x02, 4, 4321) +
                                  entry(0x04, 4, ~0u) + entry(0x10, 4, ~0u) + entry(0x20, 4, ~0u);
    for (const bool unnamed : {true, false}) {
        const QString path = fixtures::writeFile("tagged.jpg", "old");
        const QByteArray name = QFile::encodeName(path);
        if (::setxattr(name.constData(), "user.xdg.tags", "holiday", 7, 0) != 0)
            GTEST_SKIP() << "the scratch folder's file system takes no user extended attributes: " << strerror(errno);
        // An empty value is set on purpose: copying must not confuse it with an absent attribute.
        ASSERT_EQ(::setxattr(name.constData(), "user.xdg.comment", "", 0, 0), 0);
        const bool hasList =
            ::setxattr(name.constData(), "system.posix_acl_access", accessList.constData(), accessList.size(), 0) == 0;
        const auto attribute = [&name](const char* key) {
            QByteArray value(256, '\0');
            const ssize_t size = ::getxattr(name.constData(), key, value.data(), value.size());
            // A missing attribute gives the word absent, so it cannot pass for the empty comment.
            return size < 0 ? QByteArray("absent") : value.left(size);
        };
        // Read back before the write, so the comparison is with what the system reports, whether
        // or not that equals what was handed over.
        const QByteArray listBefore = attribute("system.posix_acl_access");

        // Filled only in the second round and destroyed at that round's end, after the checks.
        std::optional<NoUnnamedFiles> named;
        if (!unnamed)
            named.emplace();
        ASSERT_TRUE(platform::writeFileAtomically(path, "new")) << unnamed;
        EXPECT_EQ(fixtures::readFile(path), "new");
        EXPECT_EQ(attribute("user.xdg.tags"), "holiday") << unnamed;
        EXPECT_EQ(attribute("user.xdg.comment"), "") << unnamed;
        if (hasList) {
            EXPECT_EQ(attribute("system.posix_acl_access"), listBefore) << unnamed;
        }
        QFile::remove(path);
    }
}

TEST(AtomicWrite, LeavesNoTemporaryFileAfterAFailureWhereFilesCannotBeUnnamed)
{
    const NoUnnamedFiles named;
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_IGN);
    struct Case {
        const char* what;
        std::function<bool(QIODevice&, const QString& path)> write;
        rlim_t room = RLIM_INFINITY;
    };
    const QByteArray large(3'000'000, 'x');
    // The first writer writes its four bytes, and 4 < 0 makes it answer false. The third asks for
    // 3,000,000 bytes where 1,000,000 are allowed. The last takes the target away, so the failure
    // comes after the writing, when the file is to be put in place.
    const Case cases[] = {
        {"the writer fails", [](QIODevice& file, const QString&) { return file.write("part") < 0; }},
        {"the writer throws",
         [](QIODevice& file, const QString&) -> bool {
             file.write("part");
             throw std::runtime_error("no memory");
         }},
        {"the disk is full", [&large](QIODevice& file, const QString&) { return file.write(large) == large.size(); },
         1'000'000},
        {"the file cannot take the old one's place",
         [](QIODevice& file, const QString& path) {
             // A folder that is not empty takes the old file's name meanwhile.
             return file.write("new") == 3 && QFile::remove(path) && QDir().mkpath(path + "/inside");
         }},
    };
    for (const Case& test : cases) {
        const QString path = fixtures::writeFile("failed/photo.tif", "old");
        QStringList during;
        const rlimit room{test.room, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &room);
        bool written = true;
        try {
            written = platform::writeFileAtomically(path, [&](QIODevice& file) {
                // Listed from inside the writer, the moment at which the temporary name must exist
                // beside the old file.
                during = namesBeside(path);
                return test.write(file, path);
            });
        } catch (const std::runtime_error&) {
            // The exception comes through writeFileAtomically to the caller, and is then held to
            // the same checks as an answer of false.
            written = false;
        }
        setrlimit(RLIMIT_FSIZE, &before);

        EXPECT_FALSE(written) << test.what;
        ASSERT_EQ(during.size(), 2) << test.what;
        EXPECT_TRUE(during.contains("photo.tif")) << test.what;
        during.removeAll("photo.tif");
        EXPECT_TRUE(QRegularExpression(R"(^\.photo\.tif\.velmora-partial-[A-Za-z0-9]{6}$)").match(during[0]).hasMatch())
            << during[0].toStdString();
        EXPECT_EQ(namesBeside(path), QStringList{"photo.tif"}) << test.what;
        // Removes with its content the folder that the last case leaves, which QFile::remove could
        // not.
        QDir(QFileInfo(path).path()).removeRecursively();
    }
}

TEST(AtomicWrite, LeavesNoTemporaryFileWhenASignalEndsTheProgramWhileItWrites)
{
    const QString path = fixtures::writeFile("ended/photo.tif", "old");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // The signal must end a process, so a child takes it and this one looks at the remains.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The switch set here stays in the child, and _exit keeps it from returning into the test
        // run if the signal does not end it.
        if (child == 0) {
            platform::pretendNoUnnamedFiles(true);
            std::ignore = platform::writeFileAtomically(path, [signal](QIODevice& file) {
                file.write("part");
                ::raise(signal);
                // In a process forked from one with threads, the thread sanitizer holds a signal back until the
                // thread's next atomic operation, so the writer waits for it at one: ten seconds at most.
                for (int waited = 0; waited < 1000; ++waited) {
                    std::atomic_thread_fence(std::memory_order_seq_cst);
                    ::usleep(10'000);
                }
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child has to die of the signal itself, so a cleaning handler that merely exited
        // would fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(namesBeside(path), QStringList{"photo.tif"}) << signal;
        EXPECT_EQ(fixtures::readFile(path), "old");
    }
}

TEST(AtomicWrite, ReplacesWhereFilesCannotBeUnnamed)
{
    const NoUnnamedFiles named;
    const QString path = fixtures::writeFile("named/photo.tif", "old");
    ASSERT_TRUE(platform::writeFileAtomically(path, "new"));
    EXPECT_EQ(fixtures::readFile(path), "new");
    EXPECT_EQ(namesBeside(path), QStringList{"photo.tif"});
}

TEST(Settings, AnswerTheirDefaultUntilWritten)
{
    EXPECT_TRUE(settings::garyTheme.get());
    // Reading a default must not create the settings folder, so this comes before the first set.
    EXPECT_FALSE(QDir(platform::settingsDir()).exists());

    settings::garyTheme.set(false);
    EXPECT_FALSE(settings::garyTheme.get());
    EXPECT_TRUE(fixtures::readFile(platform::settingsFilePath()).contains("[brenlowsession]\ngaryTheme=false"));
}

TEST(Settings, AChangeThatTheDiskRefusesOrCutsLeavesTheOldFileAndIsSaid)
{
    const fixtures::SmallFileSystem small(1 << 20);
    if (small.folder().isEmpty())
        GTEST_SKIP() << small.why();
    const QByteArray home = qgetenv("XDG_CONFIG_HOME");
    // The settings now live on the 1 MiB file system, where room can be taken away; the old value
    // is put back at the end.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(small.folder()));
    settings::lastOpenDir.set("/photos");
    const QString path = QDir::cleanPath(platform::settingsFilePath());
    const QByteArray old = fixtures::readFile(path);
    ASSERT_TRUE(old.contains("lastopendir=/photos"));

    static QStringList warnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { warnings += text; });
    // 36 bytes times 1000 is over 16 KiB and well under 1 MiB, so the list fails in the tight
    // rounds and fits in the last.
    const QStringList many(1000, "/photos/a photo with a long name.jpg");
    // No room at all: Qt hears it, and keeps the change for this run.
    ASSERT_TRUE(small.leaveFree(0));
    settings::lastLoadImages.set(many);
    EXPECT_EQ(warnings, QStringList("The settings could not be written to " + path));
    EXPECT_EQ(fixtures::readFile(path), old);
    EXPECT_EQ(settings::lastLoadImages.get(), many);
    // Room for part of the file, which Qt would put in place; the access that tries the change again puts the old
    // one back.
    warnings.clear();
    ASSERT_TRUE(small.leaveFree(16 << 10));
    // This read is also the retry: it writes the pending list, finds the file cut and restores the
    // old one, so the list is gone below.
    EXPECT_EQ(settings::lastOpenDir.get(), "/photos");
    EXPECT_EQ(warnings,
              QStringList("The settings could not be written whole to " + path + "; the file was put back as it was"));
    EXPECT_EQ(fixtures::readFile(path), old);
    EXPECT_EQ(QDir(platform::settingsDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.plist"});
    EXPECT_EQ(settings::lastLoadImages.get(), QStringList());
    warnings.clear();
    settings::lastLoadImages.set(many);
    EXPECT_EQ(warnings.size(), 1);
    EXPECT_EQ(fixtures::readFile(path), old);

    warnings.clear();
    ASSERT_TRUE(small.leaveFree(1 << 20));
    settings::lastLoadImages.set(many);
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, QStringList());
    EXPECT_EQ(settings::lastOpenDir.get(), "/photos");
    EXPECT_EQ(settings::lastLoadImages.get(), many);
    // The last name is followed directly by the next key, which shows that the list was written to
    // its end.
    EXPECT_TRUE(fixtures::readFile(path).contains("long name.jpg\nlastopendir=/photos\n"));
    // A null value means that the variable was unset, which differs from set but empty.
    if (home.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", home);
}

TEST(Settings, AFileFullOfOtherBytesKeepsOnlyTheProgramsOwnSettings)
{
    // Bytes of no meaning around the program's own lines, another group's key of the same name, a key of ours given
    // twice, and keys that are not ours in our group.
    QByteArray garbage(8'000'000, Qt::Uninitialized);
    quint32 seed = 12345;
    for (char& byte : garbage) {
        // A linear congruential generator, wrapping at 32 bits: the fixed seed gives the same
        // bytes in each run, and the top byte is taken because the low bits repeat quickly.
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    QByteArray content = garbage.left(3'000'000);
    // precision is 0 here, 7 in another group and 2 later in ours: 2 is expected, so the last of
    // ours wins.
    content += "\n[brenlowsession]\ngaryTheme=false\nprecision=0\nfoo=" + QByteArray(1000, 'x') + "\n";
    content += garbage.mid(3'000'000, 2'000'000);
    content += "\n[other]\nprecision=7\n[brenlowsession]\nprecision=2\nsinaToken=old secret\n";
    content += garbage.mid(5'000'000);
    QDir().mkpath(platform::settingsDir());
    ASSERT_TRUE(platform::writeFileAtomically(platform::settingsFilePath(), content));

    // The first read tidies the file, so the size must be measured after it.
    EXPECT_FALSE(settings::garyTheme.get());
    EXPECT_EQ(settings::precision.get(), 2);
    EXPECT_EQ(platform::readSetting("sinaToken").toString(), "old secret");
    EXPECT_FALSE(settings::quality.exists());
    const qint64 tidied = QFileInfo(platform::settingsFilePath()).size();
    // The group line and three settings need about 66 bytes, while the foo line alone had over
    // 1000.
    EXPECT_LT(tidied, 100);

    settings::quality.set(2);
    settings::lastLoadImages.set({"/photos/a.jpg", "/photos/b.jpg"});
    const QByteArray written = fixtures::readFile(platform::settingsFilePath());
    EXPECT_LT(written.size(), 200) << written.toStdString();
    EXPECT_FALSE(written.contains("foo"));
    EXPECT_EQ(settings::quality.get(), 2);
    EXPECT_EQ(settings::lastLoadImages.get(), QStringList({"/photos/a.jpg", "/photos/b.jpg"}));
    EXPECT_FALSE(settings::garyTheme.get());
    EXPECT_EQ(settings::precision.get(), 2);

    // What another program adds later is dropped too, and what is ours stays.
    QFile file(platform::settingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(garbage.left(100'000));
    file.close();
    // This read drops the added 100,000 bytes, so it has to come before the size check.
    EXPECT_EQ(settings::quality.get(), 2);
    EXPECT_LT(QFileInfo(platform::settingsFilePath()).size(), 200);

    // A million blank lines go too, and a line of ours is read whole where it lies across two of the blocks read.
    const QByteArray group = "[brenlowsession]\n";
    // The group line has 17 bytes, so it and the blanks end 4 bytes short of 1 MiB: qual lies
    // before that border and ity=1 after it.
    const QByteArray blank((1 << 20) - 4 - group.size(), '\n');
    ASSERT_TRUE(platform::writeFileAtomically(platform::settingsFilePath(), group + blank + "quality=1"));
    EXPECT_EQ(settings::quality.get(), 1);
    EXPECT_EQ(fixtures::readFile(platform::settingsFilePath()), group + "quality=1\n");
}

} // namespace
