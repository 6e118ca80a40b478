#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

TEST(AtomicWrite, ReplacesTheFileWhole)
{
    const QString path = fixtures::writeFile("photo.jpg", "the old, longer content");
    EXPECT_TRUE(platform::writeFileAtomically(path, "new"));
    EXPECT_EQ(fixtures::readFile(path), "new");
}

TEST(AtomicWrite, KeepsTheOldFileWhenSpaceRunsOut)
{
    const QString path = fixtures::writeFile("photo.jpg", "old");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_IGN);

    // The small write fails only when its buffer is flushed, the large one at once.
    for (const int size : {200, 2'000'000}) {
        const rlimit tiny{100, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
        QString error;
        const bool written = platform::writeFileAtomically(path, QByteArray(size, 'x'), &error);
        setrlimit(RLIMIT_FSIZE, &before);

        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fixtures::readFile(path), "old");
        EXPECT_EQ(QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(AtomicWrite, RefusesWhatIsNoFile)
{
    for (const QString& path : {QString("/dev/full"), QDir::homePath(), QDir::homePath() + "/missing/a.jpg"})
        EXPECT_FALSE(platform::writeFileAtomically(path, "x")) << path.toStdString();
}

TEST(Settings, AnswerTheirDefaultUntilWritten)
{
    EXPECT_TRUE(settings::garyTheme.get());
    EXPECT_FALSE(QDir(platform::settingsDir()).exists());

    settings::garyTheme.set(false);
    EXPECT_FALSE(settings::garyTheme.get());
    EXPECT_TRUE(fixtures::readFile(platform::settingsFilePath()).contains("[brenlowsession]\ngaryTheme=false"));
}

} // namespace
