/*
 * Checks the window's small file helpers on real files in a scratch folder: the summary line of a
 * picture, the size of a share preview, and the clearing of cache folders and leftover cache
 * files.
 */
#include "platform/paths.h"
#include "ui/window/cache_files.h"
#include "ui/window/share_entry.h"
#include "ui/window/workspace.h"

#include "support/fixtures.h"

#include <QDate>
#include <QFileInfo>
#include <gmock/gmock.h>

using namespace fixtures;

namespace {

TEST(FileSummary, TruncatesTheLengthAndNamesUnusualKinds)
{
    const auto summary = [](const QString& name, double mebibytes) {
        const QString path = writeFile(name, QByteArray(qsizetype(mebibytes * 1024 * 1024), 0));
        // The date of the file just written varies from run to run, so it is replaced by "D"
        // before the comparison.
        return ui::fileSummary(path, {1200, 800}).replace(QFileInfo(path).lastModified().toString("yyyy-MM-dd"), "D");
    };
    EXPECT_EQ(summary("a.jpg", 3.456), "a.jpg | 1200*800 | D | 3.45M");
    // 0.004 MiB would be cut to 0.00, and the length is then left blank.
    EXPECT_EQ(summary("b.nef", 0.004), "b.nef | RAW | 1200*800 | D | ");
}

TEST(SharePreview, FitsTheLongerSide)
{
    // An exact fit would be 480 x 360; the shorter side comes out one pixel less.
    EXPECT_EQ(ui::sharePreviewSize({4000, 3000}), QSize(480, 359));
    EXPECT_EQ(ui::sharePreviewSize({3000, 4000}), QSize(299, 400));
    EXPECT_EQ(ui::sharePreviewSize({300, 200}), QSize(300, 200));
}

TEST(DeleteDir, RemovesFilesButFollowsNoLink)
{
    // The leading dot makes this a hidden file, which a default directory listing would pass over.
    const QString cached = writeFile("cache/inner/.thumbnail", "x");
    const QString photo = writeFile("photos/a.jpg", "x");
    QFile::link(scratchPath("photos"), scratchPath("cache/folder link"));
    QFile::link(scratchPath("photos"), scratchPath("root link"));

    ui::deleteDir(scratchPath("cache"));
    ui::deleteDir(scratchPath("root link"));
    EXPECT_FALSE(QFile::exists(cached));
    EXPECT_TRUE(QFileInfo(cached).dir().exists());
    EXPECT_TRUE(QFile::exists(photo));
}

TEST(OffloadCaches, GoWhereTheOffloadLeftThem)
{
    // On Linux a backslash is an ordinary character, so all that follows the slash is a single
    // file name inside the cache folder.
    const QString left = platform::cacheDir() + "/c:\\tomresult.cache";
    ASSERT_TRUE(QFile(left).open(QIODevice::WriteOnly));
    ui::removeOffloadCaches();
    EXPECT_FALSE(QFile::exists(left));
}

} // namespace
