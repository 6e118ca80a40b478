#include "imaging/core/qimage.h"
#include "platform/paths.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace fixtures;

namespace {

/// Runs the program that opens and saves photos without a window on arguments given as the system spells them, and
/// answers its exit status and what it wrote to its error channel.
std::pair<int, QByteArray> roundtrip(std::vector<QByteArray> arguments)
{
    const QByteArray program = QFile::encodeName(platform::programPath("../tools/roundtrip"));
    const QByteArray errors = QFile::encodeName(scratchPath("roundtrip-errors.txt"));
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (spawned != 0 || waitpid(child, &status, 0) != child)
        return {-1, {}};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(QFile::decodeName(errors))};
}

TEST(UnreadableNames, APhotoIsNeitherReadNorWrittenUnderANameThatIsNotUtf8NorUnderWhatItReadsAs)
{
    const QString folder = QFileInfo(scratchPath("names/in.jpg")).path();
    const QByteArray raw = QFile::encodeName(folder);
    const QString photo = folder + "/in.jpg";
    ASSERT_TRUE(imaging::toQImage(testPhoto({60, 40})).save(photo));
    // The file that the name reads as, spelt with two replacement characters, holds something else.
    const QByteArray unreadable = raw + "/bad\xff\xfe.jpg";
    const QString readAs = folder + "/bad\ufffd\ufffd.jpg";
    writeFile("names/bad\ufffd\ufffd.jpg", "another file");

    // As the file to write.
    auto [status, errors] = roundtrip({unreadable, QFile::encodeName(photo)});
    EXPECT_NE(status, 0);
    EXPECT_TRUE(errors.contains("bad\\xFF\\xFE.jpg cannot be read")) << errors.toStdString();
    EXPECT_EQ(readFile(readAs), "another file");
    EXPECT_NE(::access(unreadable.constData(), F_OK), 0);

    // As the file to read, which exists beside the one that its name reads as.
    ASSERT_TRUE(QFile::copy(photo, folder + "/copy.jpg"));
    ASSERT_EQ(::rename(QFile::encodeName(folder + "/copy.jpg").constData(), unreadable.constData()), 0);
    std::tie(status, errors) = roundtrip({QFile::encodeName(folder + "/out.jpg"), unreadable});
    EXPECT_NE(status, 0);
    EXPECT_TRUE(errors.contains("cannot be read")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(folder + "/out.jpg"));

    // A name that is UTF-8 is read and written as given.
    std::tie(status, errors) = roundtrip({QFile::encodeName(folder + "/caf\u00e9.jpg"), QFile::encodeName(photo)});
    EXPECT_EQ(status, 0) << errors.toStdString();
    EXPECT_FALSE(QImage(folder + "/caf\u00e9.jpg").isNull());
}

} // namespace
