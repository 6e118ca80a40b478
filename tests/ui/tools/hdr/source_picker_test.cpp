/*
 * Checks the page that collects bracketed sources for an HDR merge: which lists it merges, how it
 * lays out tiles and tip, and when its buttons work. The fixture is itself the ui::MergeHost of
 * the picker, so calls from the picker land in its lists and flags. A dropped path leads to
 * requestThumbnail(), which queues a command id, and reply() answers the oldest id with a picture
 * and the pixel size of the source. Tests therefore decide when loading ends, and can look at the
 * page in the middle of it. Tile placement needs the event loop, so layout checks wait for it.
 */
#include "ui/support/ui_test.h"
#include "ui/tools/hdr/merge_host.h"
#include "ui/tools/hdr/source_picker.h"
#include "ui/tools/hdr/source_tile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

class SourcePicker : public fixtures::UiTest, public ui::MergeHost
{
protected:
    bool requestThumbnail(const QString&, int commandId) override
    {
        // Accepts each request and merely notes its id; the thumbnail arrives when a test calls
        // reply().
        requests << commandId;
        return true;
    }
    // Records the paths and reports no result, so after startMergeToHDR() the merge stays running
    // until the test itself sends progress.
    void merge(const QStringList& paths, bool) override { merged = paths; }
    void showFullView(const QString& path) override { fullViews << path; }
    void setLoadingSources(bool now) override { loading = now; }
    void setSourcesClearable(bool) override {}
    void sourceRemoved(const QString& path) override { unmarked << path; }

    // Answers the oldest open request; there must be one, as takeFirst() needs a list that is not
    // empty. The thumbnail is 50 x 40 whatever the size, which is passed as the size of the source
    // itself.
    void reply(QSize size)
    {
        QImage thumbnail(50, 40, QImage::Format_RGB32);
        thumbnail.fill(Qt::red);
        picker.onIPClientUpdateHDRIcon(requests.takeFirst(), thumbnail, 0, size.width(), size.height());
    }
    void list(const QStringList& paths, QSize size = {800, 600})
    {
        picker.addDropPhoto(paths);
        // The picker may ask for its next thumbnail from within a reply, so this loops until no
        // request is open.
        while (!requests.isEmpty())
            reply(size);
    }

    QList<int> requests;
    QStringList merged;
    QStringList unmarked;
    QStringList fullViews;
    bool loading = false;
    // Declared last, so the lists above exist before the picker is built and outlive it, whenever
    // it calls its host.
    CMergeHDRWidget picker{*this};
};

TEST_F(SourcePicker, MergesOnlyReadableSourcesOfOneSizeAndFormat)
{
    // One reason for refusal per row: different formats, width and height swapped, two sources
    // that are HDR already, and sources without a readable size.
    const std::tuple<const char*, const char*, QSize, QSize> refused[] = {
        {"a.jpg", "b.png", {8, 6}, {8, 6}},
        {"a.jpg", "b.jpg", {8, 6}, {6, 8}},
        {"a.hdr", "b.hdr", {8, 6}, {8, 6}},
        {"a.jpg", "b.jpg", {0, 0}, {0, 0}},
    };
    for (const auto& [first, second, firstSize, secondSize] : refused) {
        list({first}, firstSize);
        list({second}, secondSize);
        expectNote(Note::SizesDiffer);
        picker.startMergeToHDR();
        // Empties the page, otherwise the sources of this row would join those of the next.
        picker.onclearAllImages();
    }
    // A single source is not enough: nothing reaches merge(), and no note is expected either.
    list({"a.jpg"});
    picker.startMergeToHDR();
    EXPECT_TRUE(merged.isEmpty());

    // a.jpg is listed already. The merge below gets it once, and new.jpg, dropped together with
    // it, is not part of the merge.
    list({"a.jpg", "new.jpg"});
    // The semicolon must not split the path, and .JPG counts as the same format as .jpg.
    list({"b;c.JPG"});
    picker.startMergeToHDR();
    EXPECT_EQ(merged, (QStringList{"a.jpg", "b;c.JPG"}));
}

TEST_F(SourcePicker, LeavingWhileThumbnailsLoadClearsAtOnce)
{
    picker.addDropPhoto({"a.jpg", "b.jpg"});
    reply({8, 6});
    EXPECT_TRUE(loading);
    // The question is answered with no first, so the page stays and keeps its sources; the second
    // time it is answered with yes.
    expectNote(Note::LeaveHdr, false);
    EXPECT_FALSE(picker.switchHDRInfo());
    expectNote(Note::LeaveHdr);
    EXPECT_TRUE(picker.switchHDRInfo());

    // The reply to the request still open at that moment comes after the list was cleared, and
    // must bring no tile back.
    reply({8, 6});
    EXPECT_TRUE(picker.isFileListEmpty());
    EXPECT_FALSE(loading);
    EXPECT_EQ(unmarked.size(), 2);
}

TEST_F(SourcePicker, TilesFillTheColumnsOfTheirTimeAndCloseUpAfterARemoval)
{
    picker.resize(700, 600);
    picker.show();
    picker.setTipWidgetShow(true);
    auto* tip = picker.findChild<CTipWidget*>("m_tipWidget");
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    // Too narrow for the tip beside the merge panel: it stands just above the panel.
    const auto* start = fixtures::child<QWidget>(picker, "startMergeBack");
    EXPECT_EQ(tip->x(), 0);
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row of the
    // panel.
    EXPECT_EQ(tip->geometry().bottom() + 1, start->mapTo(&picker, QPoint()).y());
    picker.resize(700, 200);
    QApplication::processEvents();
    EXPECT_FALSE(tip->isVisible()) << "too low for the tip above the merge panel, which it would lie on";
    picker.resize(700, 600);
    QApplication::processEvents();
    EXPECT_TRUE(tip->isVisible()) << "back once there is room for it";
    list({"1.jpg", "2.jpg", "3.jpg", "4.jpg"});
    EXPECT_FALSE(tip->isVisible());
    const auto tiles = picker.findChildren<CMergeHdrImageLabelWidget*>();
    // Four tiles in three columns: the fourth opens a second row. Tiles are placed by the event
    // loop, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles[3]->y() > tiles[2]->y(); }));
    EXPECT_EQ(tiles[2]->y(), tiles[0]->y());
    EXPECT_GE(tiles[3]->y() - tiles[0]->y(), tiles[0]->height() + 20);
    // The rows gather at the bottom of the view, above the merge button, in an area sized by the columns of the
    // first row and by the number of rows.
    EXPECT_EQ(fixtures::child<QWidget>(picker, "hdrWidget")->size(), QSize(2 * 199 + 214, 181 + 261));

    picker.resize(1300, 500);
    picker.updateLayoutAndImageLabelSize();
    QApplication::processEvents();
    EXPECT_GT(tiles[3]->y(), tiles[0]->y()) << "a wider view moves no tile";
    // The last row of a page 500 high is 499. The geometry is checked whether or not the tip is
    // visible.
    EXPECT_EQ(tip->geometry().bottomLeft(), QPoint(0, 499)) << "wide enough for the tip in its corner";
    fixtures::child<QPushButton>(*tiles[1], "selectPushButton")->click();
    EXPECT_EQ(unmarked, QStringList{"2.jpg"});
    // With the second tile gone, the fourth moves up into the first row. The removed tile is not
    // touched again, since it may be deleted by now.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tiles[3]->y() == tiles[0]->y(); }));
}

TEST_F(SourcePicker, NewTilesShowWholeRowsFromTheirTopsAndAViewLowerThanARowTheLastRowsTop)
{
    // 3 columns; views that hold every row, two rows, one row and less than a row (as at a large scale).
    for (const int sources : {4, 7, 10}) {
        for (const int height : {900, 600, 420, 380, 250}) {
            picker.resize(700, height);
            picker.show();
            QStringList paths;
            for (int i = 0; i < sources; ++i)
                paths << QString("%1.jpg").arg(i);
            picker.addDropPhoto(paths);
            const auto tiles = picker.findChildren<CMergeHdrImageLabelWidget*>();
            ASSERT_EQ(tiles.size(), sources);
            const auto* view = fixtures::child<QAbstractScrollArea>(picker, "mergeScrollArea")->viewport();
            ASSERT_TRUE(QTest::qWaitFor([&] { return tiles.last()->y() > tiles[0]->y(); }));
            QApplication::processEvents();
            const QString where = QString("%1 sources, view %2 high").arg(sources).arg(view->height());
            const QRect last(tiles.last()->mapTo(view, QPoint()), tiles.last()->size());
            EXPECT_GE(last.top(), 0) << qPrintable(where);
            EXPECT_LT(last.top(), view->height()) << qPrintable(where);
            int seen = 0;
            for (const auto* tile : tiles) {
                const QRect shown(tile->mapTo(view, QPoint()), tile->size());
                // Tiles wholly above or below the view are passed over; the rules that follow are
                // for those at least partly seen.
                if (shown.bottom() < 0 || shown.top() >= view->height())
                    continue;
                ++seen;
                EXPECT_GE(shown.top(), 0) << "a tile cut at its top: " << qPrintable(where);
                // A tile of the last row may be cut at its foot, which happens when the view is
                // lower than one row.
                if (tile->y() < tiles.last()->y()) {
                    EXPECT_LT(shown.bottom(), view->height()) << "a row above the last cut: " << qPrintable(where);
                }
            }
            // As many rows as the view holds whole show, down to the last one.
            const int rows = (sources + 2) / 3;
            // The first row needs 10 + 172 pixels and each further one 192. A view 374 high holds
            // (374 - 182) / 192 + 1 = 2 rows, one 373 high just 1. The clamp keeps at least one
            // row and no more than there are.
            const int fitting = std::clamp((view->height() - 10 - 172) / 192 + 1, 1, rows);
            // With 10 sources in 4 rows and room for 2, the upper two rows may be out of sight: 10
            // - 2 * 3 = 4 tiles must show, three of the third row and the last one.
            EXPECT_GE(seen, sources - (rows - fitting) * 3) << qPrintable(where);
            while (!requests.isEmpty())
                reply({8, 6});
            picker.onclearAllImages();
            // Carries out deletions that were put off, so that findChildren() in the next round
            // counts new tiles alone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST(TipPlace, StandsInTheBottomLeftCornerOrAboveTheMergePanelThatItWouldLieOnAndNeverDrawsOnIt)
{
    const QSize tip(380, 120);
    const struct {
        QSize picker;
        QRect panel;
        // Height of the part of the tip that is drawn on, from its top; what lies below is blank
        // and may cover the panel.
        int inked;
        std::optional<QPoint> place;
    } cases[] = {
        {{1300, 500}, {466, 351, 367, 138}, 120, QPoint(0, 380)}, // wide: the panel lies beside the corner
        {{620, 500}, {126, 351, 367, 138}, 120, QPoint(0, 231)},  // narrow: just above the panel
        {{620, 262}, {126, 113, 367, 138}, 104, QPoint(0, 0)},    // as at 2x: only its blank foot on the panel
        {{620, 262}, {126, 113, 367, 138}, 120, std::nullopt},    // drawn to its foot: left out
        {{620, 200}, {126, 51, 367, 138}, 104, std::nullopt},     // too low for it: left out, not laid on the panel
        {{380, 500}, {0, 0, 0, 0}, 120, QPoint(0, 380)},          // no panel laid out yet
    };
    // In the corner the tip starts at 500 - 120 = 380, and above the panel at 351 - 120 = 231.
    // With the panel at 113 that would be -7, so the tip moves to 0, which works while its drawing
    // ends at 104 but not at 120.
    for (const auto& [picker, panel, inked, place] : cases)
        EXPECT_EQ(ui::tipPlace(picker, tip, panel, inked), place) << picker.width() << " x " << picker.height();
}

TEST_F(SourcePicker, ATilesButtonsShowUnderThePointerUnlessAMergeRuns)
{
    picker.resize(700, 600);
    picker.show();
    picker.addDropPhoto({"1.jpg", "2.jpg"});
    auto* tile = picker.findChildren<CMergeHdrImageLabelWidget*>().first();
    auto* remove = fixtures::child<QPushButton>(*tile, "selectPushButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->isVisible(); }));
    // The event is sent to the tile directly, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter({}, {}, {});
    QApplication::sendEvent(tile, &enter);
    EXPECT_TRUE(remove->isVisible()) << "also while its thumbnail is on its way";
    remove->click();
    EXPECT_TRUE(unmarked.isEmpty()) << "but it removes nothing then";
    auto* full = fixtures::child<QPushButton>(*tile, "funtionPushButton");
    full->click();
    EXPECT_TRUE(fullViews.isEmpty()) << "nor does it show the source whole";
    // Answers the first tile alone; the request of the second is then still open.
    reply({8, 6});
    full->click();
    EXPECT_EQ(fullViews, QStringList{"1.jpg"}) << "once its own thumbnail is there, while the next one loads";
    while (!requests.isEmpty())
        reply({8, 6});

    picker.startMergeToHDR();
    // Leaving and entering again makes the tile decide anew whether to show its buttons, now that
    // a merge runs.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(tile, &leave);
    QApplication::sendEvent(tile, &enter);
    EXPECT_FALSE(remove->isVisible());
}

TEST_F(SourcePicker, NamesThatDifferNearTheirEndLookDifferent)
{
    const QString stem = "a-rather-long-name-of-one-bracket-of-exposures-";
    const auto caption = [&stem](const char* ending) {
        // Both captions come from tiles alike in all but the last digit of the name. A caption
        // shortened at its end would lose that digit and make the two pictures equal.
        CMergeHdrImageLabelWidget tile(stem + ending, nullptr);
        return tile.grab().toImage();
    };
    EXPECT_NE(caption("1.jpg"), caption("2.jpg"));
}

TEST_F(SourcePicker, StartAndProgressPanelsCarryNoWordsOfTheirOwn)
{
    picker.resize(700, 600);
    picker.show();
    const QWidget* start = fixtures::child<QWidget>(picker, "startMergeBack");
    EXPECT_EQ(start->size(), QSize(367, 138));
    const std::pair<const char*, QRect> places[] = {
        {"startMergeHDRPushButton", {240, 40, 91, 58}},
        {"removGhostCheckBox", {80, 40, 15, 15}},
        {"alignCheckBox", {230, 120, 15, 15}},
    };
    for (const auto& [name, place] : places)
        EXPECT_EQ(fixtures::child<QWidget>(*start, name)->geometry(), place) << name;
    for (const QAbstractButton* button : start->findChildren<QAbstractButton*>())
        EXPECT_TRUE(button->text().isEmpty() && button->toolTip().isEmpty()) << qPrintable(button->objectName());
    // The picker is shown, so this box is hidden by its own state, although it keeps its place in
    // the panel.
    EXPECT_FALSE(fixtures::child<QWidget>(*start, "alignCheckBox")->isVisible());

    list({"1.jpg", "2.jpg"});
    picker.startMergeToHDR();
    const QWidget* merging = fixtures::child<QWidget>(picker, "mergingWidget");
    EXPECT_EQ(merging->size(), QSize(352, 140));
    EXPECT_EQ(fixtures::child<QProgressBar>(*merging, "loadPhotoProgressBar")->size(), QSize(273, 17));
}

TEST_F(SourcePicker, ProgressOnlyMovesForward)
{
    list({"1.jpg", "2.jpg", "3.jpg"});
    picker.startMergeToHDR();
    // The rows build on one another. A message of -1 adds 10, so two of them give 20; 50 is taken
    // as it is; the lower 20 leaves the bar at 50; the empty one on channel 10 fills it.
    const std::tuple<const char*, int, int> messages[] = {
        {"-1", 1, 10}, {"-1", 1, 20}, {"50", 2, 50}, {"20", 9, 50}, {"", 10, 100}};
    for (const auto& [message, channel, value] : messages) {
        picker.setMsgAndProcessValue(message, channel);
        EXPECT_EQ(picker.findChild<QProgressBar*>()->value(), value);
    }
}

} // namespace
