/*
 * Takes one crop history through undo, redo and a new crop, with a null rectangle standing for the
 * whole picture.
 */
#include "ui/canvas/crop_history.h"

#include <gtest/gtest.h>

namespace {

TEST(CropHistory, ANewCropDropsTheUndoneOnesAndUndoStopsAtTheWholePicture)
{
    ui::CropHistory history;
    EXPECT_FALSE(history.undo());
    history.record({0, 0, 100, 80});
    history.record({10, 10, 50, 40});
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(history.current(), QRect(0, 0, 100, 80));

    history.record({5, 5, 20, 20});
    EXPECT_FALSE(history.redo());
    EXPECT_EQ(history.current(), QRect(5, 5, 20, 20));

    // Two crops are left, the first and the one that replaced the second, so a third undo must
    // fail.
    EXPECT_TRUE(history.undo() && history.undo());
    EXPECT_TRUE(history.current().isNull());
    EXPECT_FALSE(history.undo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(history.current(), QRect(0, 0, 100, 80));
}

} // namespace
