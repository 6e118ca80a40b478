/*
 * Checks how windows are fitted to a screen, first by plain arithmetic on rectangles and then with
 * a real window on the current desktop. Sizes and positions take the window frame into account, so
 * that the title bar stays on the screen too.
 */
#include "ui/kit/screen_fit.h"
#include "ui/support/ui_test.h"

#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using ScreenFitWindow = fixtures::UiTest;

TEST(ScreenFit, AWindowAndItsFrameLieWhollyOnTheScreen)
{
    // The frame takes 13 of the 720 rows and leaves 707 for the window. On the larger screen the
    // wanted size fits and is kept.
    EXPECT_EQ(ui::windowSizeOnScreen({1136, 799}, {1280, 720}, {0, 13, 0, 0}), QSize(1136, 707));
    EXPECT_EQ(ui::windowSizeOnScreen({1136, 799}, {1920, 1080}, {0, 13, 0, 0}), QSize(1136, 799));
    const QRect screen(0, 0, 1280, 720);
    // For example, a window 800 wide at x = 900 would end at 1700, so it moves to 1280 - 800 =
    // 480.
    const struct {
        QRect outer;
        QRect placed;
    } cases[] = {
        {{10, 10, 1136, 720}, {10, 0, 1136, 720}},    // reaching past the bottom: moved up
        {{-40, -30, 800, 600}, {0, 0, 800, 600}},     // title bar above the screen: moved down
        {{900, 300, 800, 600}, {480, 120, 800, 600}}, // past the right and bottom
        {{100, 100, 1400, 800}, {0, 0, 1280, 720}},   // larger than the screen: cut to it
        {{100, 50, 800, 600}, {100, 50, 800, 600}},   // inside: left as it is
    };
    for (const auto& [outer, placed] : cases)
        EXPECT_EQ(ui::frameOnScreen(outer, screen), placed) << outer.x() << ", " << outer.y();
    EXPECT_EQ(ui::frameOnScreen({5, 5, 10, 10}, {}), QRect(5, 5, 10, 10)) << "no screen known";
}

TEST_F(ScreenFitWindow, AFixedWindowLargerThanTheScreenIsCutToItAndCentredOnIt)
{
    QWidget window;
    const QRect desktop = window.screen()->availableGeometry();
    // The width asked for exceeds the desktop by 400 and must be cut, while the height of 300 fits
    // and must survive.
    ui::centreFixedOnScreen(window, {desktop.width() + 400, 300});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Qt has no flag for a fixed size; equal minimum and maximum sizes are what make it so.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed";
    EXPECT_EQ(window.height(), 300);
    EXPECT_EQ(window.frameGeometry().width(), desktop.width()) << "cut to the screen with its frame";
    EXPECT_TRUE(desktop.contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().center().y(), desktop.center().y());
}

} // namespace
