/*
 * Checks how a byte count is read from text, and that the memory limit comes out as the least of
 * physical memory, the user's value and the control group files. The fixture builds a group tree
 * in a temporary folder and passes its paths in, so those results do not depend on the machine;
 * the last test asks the real system.
 */
#include "platform/memory_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

constexpr std::int64_t kMiB = std::int64_t(1) << 20, kGiB = std::int64_t(1) << 30;

TEST(MemoryLimit, ReadsBytesAndKMOrGAndNothingElse)
{
    // Units count in powers of 1024, in either case and with or without a trailing B or iB. The
    // last entry would leave the 64-bit range: 9999999999999 times 2^30 is about 1.07e22, above
    // 9.2e18, so it has no value.
    const std::map<QString, std::optional<std::int64_t>> cases = {
        {"1048576", kMiB},      {"512K", 512 * 1024},
        {"64m", 64 * kMiB},     {" 3G ", 3 * kGiB},
        {"2GiB", 2 * kGiB},     {"100MB", 100 * kMiB},
        {"1.5G", std::nullopt}, {"0", std::nullopt},
        {"-1G", std::nullopt},  {"G", std::nullopt},
        {"3T", std::nullopt},   {"lots", std::nullopt},
        {"", std::nullopt},     {"9999999999999G", std::nullopt},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(platform::parseByteCount(text), bytes) << text.toStdString();
}

/// A control group tree of its own, with the limits that each test writes into it.
class GroupTree : public testing::Test
{
protected:
    // Makes missing folders and replaces earlier content, which lets a test change a limit midway.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void write(const QString& name, const QByteArray& content)
    {
        const QString path = m_folder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }

    std::int64_t limit(std::optional<QString> user = QString()) const
    {
        return platform::memoryLimit({.ownGroup = m_folder.filePath("self/cgroup"),
                                      .groupRoot = m_folder.filePath("root"),
                                      .userLimit = user,
                                      .physical = 16 * kGiB});
    }

    QTemporaryDir m_folder;
};

TEST_F(GroupTree, TheSecondVersionTakesTheLeastLimitOfTheGroupAndOfThoseAboveIt)
{
    EXPECT_EQ(limit(), 16 * kGiB) << "no groups at all";

    write("root/cgroup.controllers", "memory pids\n");
    write("self/cgroup", "0::/user/app\n");
    write("root/user/app/memory.max", "max\n");
    write("root/user/app/memory.high", "max\n");
    EXPECT_EQ(limit(), 16 * kGiB) << "no limit set";

    write("root/user/memory.max", QByteArray::number(6 * kGiB) + "\n");
    EXPECT_EQ(limit(), 6 * kGiB) << "a parent's limit";
    write("root/user/app/memory.high", QByteArray::number(4 * kGiB) + "\n");
    EXPECT_EQ(limit(), 4 * kGiB) << "the group's own soft limit";
    EXPECT_EQ(limit("3G"), 3 * kGiB) << "the user's, which is less";
    EXPECT_EQ(limit("8G"), 4 * kGiB) << "the user's, which is more";

    // Such a value is told of once a run, not at every picture opened.
    static int warnings = 0;
    // A handler is a plain function pointer, so the lambda cannot capture and the count has to be
    // static.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString&) { warnings += type == QtWarningMsg ? 1 : 0; });
    EXPECT_EQ(limit("much"), 4 * kGiB) << "a value that is no number";
    EXPECT_EQ(limit("much"), 4 * kGiB);
    qInstallMessageHandler(previous);
    EXPECT_LE(warnings, 1);
}

TEST_F(GroupTree, TheFirstVersionAndBothSideBySideAreRead)
{
    write("self/cgroup", "4:memory:/box/job\n3:cpu,cpuacct:/box\n0::/\n");
    write("root/memory/box/job/memory.limit_in_bytes", "9223372036854771712\n");
    EXPECT_EQ(limit(), 16 * kGiB) << "the value that stands for no limit";
    // The parent's 2 GiB counts although the job's own file holds a huge number.
    write("root/memory/box/memory.limit_in_bytes", QByteArray::number(2 * kGiB));
    EXPECT_EQ(limit(), 2 * kGiB);

    write("root/unified/memory.max", QByteArray::number(kGiB));
    EXPECT_EQ(limit(), kGiB) << "the second version, mounted beside the first";
}

TEST_F(GroupTree, AGroupPathNeverLeadsAboveTheRoot)
{
    write("root/cgroup.controllers", "memory\n");
    write("outside/memory.max", QByteArray::number(kGiB));
    // Followed as written, the path would reach root/../outside and its 1 GiB; an answer of 16 GiB
    // shows that this file was not used.
    write("self/cgroup", "0::/../outside\n");
    EXPECT_EQ(limit(), 16 * kGiB);
    // Lines without the three fields give no group, which leaves physical memory.
    write("self/cgroup", "garbage\n0:\n");
    EXPECT_EQ(limit(), 16 * kGiB);
}

TEST(MemoryLimit, TheMachineGivesSomeAndThisProcessHoldsSome)
{
    EXPECT_GT(platform::memoryLimit(), 256 * kMiB);
    EXPECT_GT(platform::residentBytes(), kMiB);
    EXPECT_LT(platform::residentBytes(), platform::memoryLimit());
}

} // namespace
