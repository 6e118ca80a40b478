#include "imaging/core/qimage.h"
#include "platform/paths.h"
#include "support/fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <thread>

using namespace fixtures;

namespace {

/// The export of a photo over an existing file, as the Export command does it, by the program that opens and saves
/// photos without a window.
class Export
{
public:
    Export(const QString& target, const QString& source)
    {
        m_process.setProgram(platform::programPath("../tools/roundtrip"));
        m_process.setArguments({target, source});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    void start()
    {
        m_process.start();
        EXPECT_TRUE(m_process.waitForStarted());
    }

    /// True when it had finished by itself, successfully.
    bool killAfter(std::chrono::milliseconds delay)
    {
        std::this_thread::sleep_for(delay);
        const bool finished = m_process.state() == QProcess::NotRunning ||
                              (m_process.waitForFinished(0) && m_process.exitStatus() == QProcess::NormalExit);
        m_process.kill();
        m_process.waitForFinished();
        return finished && m_process.exitCode() == 0;
    }

    /// Runs it whole, and answers how long it took and when the target was replaced.
    std::optional<std::pair<std::chrono::milliseconds, std::chrono::milliseconds>> timeWhole(const QString& target)
    {
        const auto inode = [&target] {
            struct stat status {
            };
            return ::stat(QFile::encodeName(target).constData(), &status) == 0 ? status.st_ino : 0;
        };
        const ino_t first = inode();
        QElapsedTimer clock;
        clock.start();
        start();
        std::optional<std::chrono::milliseconds> replaced;
        while (!m_process.waitForFinished(1)) {
            if (!replaced && inode() != first)
                replaced = std::chrono::milliseconds(clock.elapsed());
        }
        const auto duration = std::chrono::milliseconds(clock.elapsed());
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            return std::nullopt;
        return std::pair(duration, replaced.value_or(duration));
    }

private:
    QProcess m_process;
};

} // namespace

TEST(InterruptedExport, LeavesTheOldFileOrTheNewOneWholeAndNothingElse)
{
    const QString source = scratchPath("photos/large.bmp");
    ASSERT_TRUE(imaging::toQImage(testPhoto({2000, 1500}, 7)).save(source));
    const QDir folder(QFileInfo(scratchPath("exports/photo.png")).path());
    const QString target = folder.filePath("photo.png");
    const QByteArray before = [&] {
        EXPECT_TRUE(imaging::toQImage(testPhoto({300, 200}, 3)).save(target));
        return readFile(target);
    }();
    const auto putBack = [&] { ASSERT_EQ(writeFile("exports/photo.png", before), target); };

    // One whole export gives the new file, the time it takes and the moment it replaces the file.
    const auto timing = Export(target, source).timeWhole(target);
    ASSERT_TRUE(timing);
    const auto [duration, replacement] = *timing;
    const QByteArray after = readFile(target);
    ASSERT_NE(after, before);
    ASSERT_FALSE(QImage(target).isNull());

    // Half the kills are spread over the whole export, the others over the moments around the replacement.
    std::vector<std::chrono::milliseconds> moments;
    for (int kill = 0; kill < 6; ++kill)
        moments.push_back(duration * (2 * kill + 1) / 12);
    for (const int offset : {-60, -30, -15, 0, 15, 40})
        moments.push_back(replacement + std::chrono::milliseconds(offset));
    int old = 0, replaced = 0;
    for (const std::chrono::milliseconds moment : moments) {
        putBack();
        Export exporting(target, source);
        exporting.start();
        const bool finished = exporting.killAfter(moment);
        const QByteArray left = readFile(target);
        EXPECT_TRUE(left == before || left == after) << "killed after " << moment.count() << " ms";
        EXPECT_TRUE(left != before || !finished);
        EXPECT_THAT(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                    testing::ElementsAre("photo.png"));
        (left == before ? old : replaced) += 1;
    }
    // Some kills come before the file is replaced.
    EXPECT_GT(old, 0);
    std::printf("Killed %zu times over %lld ms (replaced at %lld ms): %d left the old file, %d the new one.\n",
                moments.size(), qint64(duration.count()), qint64(replacement.count()), old, replaced);
}
