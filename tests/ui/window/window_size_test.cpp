#include "ui/window/main_window.h"

#include <QRegion>
#include <gtest/gtest.h>

namespace {

TEST(WindowSize, KeepsItsLeastSizeWhereTheScreenHoldsItAndIsCutToTheScreenWhereNot)
{
    const QMargins titleBarAt1_5x(0, 13, 0, 0); // a title bar of 19 pixels
    const struct {
        QSize available;
        QMargins frame;
        QSize least;
    } cases[] = {
        {{1920, 1080}, {}, {1024, 724}},
        {{1024, 724}, {}, {1024, 724}}, // room enough
        {{960, 516}, {}, {960, 516}},   // 1920 x 1080 at 2x, less a panel
        {{1280, 600}, {}, {1024, 600}},
        {{800, 900}, {}, {800, 724}},               // one side too short
        {{0, 0}, {}, {1024, 724}},                  // no screen known
        {{1536, 864}, {4, 20, 4, 4}, {1024, 724}},  // 1.25x: the frame leaves room
        {{1280, 720}, titleBarAt1_5x, {1024, 707}}, // 1.5x: 724 and a title bar exceed 720
        {{960, 540}, {0, 10, 0, 0}, {960, 530}},    // 2x
        {{1030, 800}, {4, 4, 4, 4}, {1022, 724}},   // the frame's sides count too
    };
    for (const auto& [available, frame, least] : cases)
        EXPECT_EQ(ui::leastWindowSize(available, frame), least) << available.width() << " x " << available.height();
}

TEST(WindowSize, TheRestoredWindowStandsAtHalfTheRoomItLeavesWithItsFrameOnTheScreen)
{
    const QMargins frame(1, 22, 1, 1);
    const struct {
        QSize window;
        QRect available;
        QPoint place;
    } cases[] = {
        {{1136, 799}, {0, 0, 1920, 1061}, {392, 131}},     // the frame's corner at half the room
        {{1136, 799}, {0, 30, 1920, 1050}, {392, 155}},    // below a panel
        {{958, 517}, {0, 0, 960, 540}, {0, 0}},            // cut to the screen, as at 2x: the frame stays on it
        {{1136, 799}, {1920, 0, 1280, 1024}, {1992, 112}}, // on a second screen
    };
    for (const auto& [window, available, place] : cases)
        EXPECT_EQ(ui::restoredWindowPlace(window, available, frame), place) << available.width();
}

TEST(WindowSize, TheFramePiecesCoverTheWindowOnceFromInsideThePicture)
{
    const QSize picture(400, 300);
    for (const QSize window : {QSize(1024, 724), QSize(1920, 1080)}) {
        const auto pieces = ui::windowFramePieces(window, picture);
        ASSERT_EQ(pieces.size(), 9);
        QRegion covered;
        qint64 area = 0;
        for (const auto& [target, source] : pieces) {
            EXPECT_TRUE(QRect({}, window).contains(target)) << target.x() << ", " << target.y();
            EXPECT_TRUE(QRect({}, picture).contains(source)) << source.x() << ", " << source.y();
            covered += target;
            area += qint64(target.width()) * target.height();
        }
        EXPECT_EQ(covered, QRegion(QRect({}, window)));
        EXPECT_EQ(area, qint64(window.width()) * window.height()) << "no piece over another";
    }
    // The top edge and the middle take the picture from where its left corner ends, not from its own left rim.
    const auto pieces = ui::windowFramePieces({1024, 724}, picture);
    EXPECT_EQ(pieces[4].second, QRect(87, 30, 400 - 174, 194));
    EXPECT_EQ(pieces[8].second, QRect(87, 194, 400 - 174, 300 - 248));
}

} // namespace
