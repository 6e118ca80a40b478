#include "journey.h"
#include "platform/memory_limit.h"
#include "platform/settings.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include <malloc.h>
#include <unistd.h>

using namespace fixtures;

namespace {

/// The resident memory of this process, in MiB, once the allocator has handed back what it holds unused.
double residentMiB()
{
    malloc_trim(0);
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

TEST_F(journey, memoryStaysFlatOverAHundredPhotos)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "The sanitizers hold on to freed memory, which the figures would count.";
#endif
    // A photo keeps 9 MiB at full size and 2 in its tile, so a leak of either for each would add 180 MiB or more; the
    // worker threads' allocations alone move the figure by up to 30 MiB.
    constexpr int kPhotos = 100;
    constexpr double kLargestGrowthMiB = 64;
    const QString first = photoFile("photos/000.jpg", testPhoto({2000, 1500}));
    QStringList paths{first};
    for (int number = 1; number < kPhotos; ++number) {
        paths << scratchPath(QString("photos/%1.jpg").arg(number, 3, 10, QChar('0')));
        ASSERT_TRUE(QFile::copy(first, paths.back()));
    }

    // One at a time: each opening replaces the film strip.
    double afterTen = 0;
    for (int number = 0; number < kPhotos; ++number) {
        open({paths[number]});
        ASSERT_EQ(window().getCurrentFile(), paths[number]);
        if (number == 9)
            afterTen = residentMiB();
    }
    const double afterAll = residentMiB();
    EXPECT_GT(afterTen, 0);
    EXPECT_LT(afterAll - afterTen, kLargestGrowthMiB)
        << afterTen << " MiB after ten photos, " << afterAll << " after all";

    // All in one strip, whose tiles keep their thumbnails, then in turn from it.
    openFolder(QFileInfo(first).path());
    ASSERT_EQ(tiles().size(), kPhotos);
    const double withStrip = residentMiB();
    double afterTenInStrip = 0;
    for (int number = 1; number < kPhotos; ++number) {
        press("Right");
        ASSERT_EQ(window().getCurrentFile(), paths[number]);
        if (number == 10)
            afterTenInStrip = residentMiB();
    }
    const double afterAllInStrip = residentMiB();
    EXPECT_LT(afterAllInStrip - afterTenInStrip, kLargestGrowthMiB)
        << afterTenInStrip << " MiB after ten photos of the strip, " << afterAllInStrip << " after all";
    std::printf("Resident MiB: one at a time %.1f after ten, %.1f after %d; a strip of them %.1f (%.2f a tile), %.1f "
                "after ten of it, %.1f after all\n",
                afterTen, afterAll, kPhotos, withStrip, (withStrip - afterAll) / kPhotos, afterTenInStrip,
                afterAllInStrip);
}

TEST_F(journey, filmStripKeepsLargeThumbnailsOnlyNearTheView)
{
    constexpr int kPhotos = 150;
    const QString first = photoFile("strip/000.jpg", testPhoto({900, 600}));
    for (int number = 1; number < kPhotos; ++number)
        ASSERT_TRUE(QFile::copy(first, scratchPath(QString("strip/%1.jpg").arg(number, 3, 10, QChar('0')))));
    openFolder(QFileInfo(first).path());
    QList<ActionLabel*> strip = tiles();
    ASSERT_EQ(strip.size(), kPhotos);
    std::ranges::sort(strip, {}, [](ActionLabel* tile) { return tile->path(); });

    // The first photo is open; far along the strip, a tile shows its picture from a small copy alone.
    ActionLabel* near = strip[5];
    ActionLabel* far = strip.back();
    EXPECT_FALSE(near->getIconimg().isNull());
    EXPECT_TRUE(far->getIconimg().isNull());
    const QImage seenFromAfar = far->grab().toImage(), seenNear = near->grab().toImage();
    EXPECT_EQ(seenFromAfar, seenNear);

    // Scrolled to the end, it has its thumbnail again and looks the same; the start lets go, but for the open photo and
    // the next.
    auto* bar = find<QScrollArea>("m_pDirScrollArea")->horizontalScrollBar();
    bar->setValue(bar->maximum());
    waitUntil([far] { return !far->getIconimg().isNull(); });
    settle();
    EXPECT_EQ(far->getIconimg().size(), strip[0]->getIconimg().size());
    EXPECT_EQ(far->grab().toImage(), seenFromAfar);
    EXPECT_TRUE(near->getIconimg().isNull());
    EXPECT_FALSE(strip[0]->getIconimg().isNull());
    EXPECT_FALSE(strip[1]->getIconimg().isNull());
}

// With little memory left, a photo opens smaller, says so once with the size it has, and is exported at that size.
TEST_F(journey, aPhotoTooLargeForTheMemoryLeftOpensSmallerAndSaysSo)
{
    settings::precision.set(0);
    restart();
    const QString photo = photoFile("large.png", testPhoto({4000, 3000}));
    qputenv(platform::kMemoryLimitVariable, QByteArray::number(platform::residentBytes() + (std::int64_t(32) << 20)));
    const auto unset = qScopeGuard([] { qunsetenv(platform::kMemoryLimitVariable); });
    QStringList notices;
    expectDialog([&notices](QDialog& dialog) {
        notices << child<QLabel>(dialog, "noteImageLabel")->text();
        click(child<QPushButton>(dialog, "ok_btn"));
    });
    drop({photo});
    waitUntil([&notices] { return !notices.isEmpty(); });
    const cv::Mat exported = exportAs();
    ASSERT_LT(exported.cols, 4000);
    EXPECT_NEAR(exported.rows, exported.cols * 3 / 4, 1);
    EXPECT_EQ(notices, QStringList(QString("Opened at %1 x %2: the full size needs more memory than this computer has "
                                           "free.")
                                       .arg(exported.cols)
                                       .arg(exported.rows)));

    // With the memory back, the same photo opens whole and says nothing.
    qunsetenv(platform::kMemoryLimitVariable);
    open({photoFile("other.png", testPhoto({4000, 3000}))});
    EXPECT_EQ(exportAs().cols, 4000);
    EXPECT_EQ(notices.size(), 1);
}

} // namespace
