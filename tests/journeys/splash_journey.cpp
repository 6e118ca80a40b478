/*
 * Takes a flat orange photo through the colour splash page: a click brings colour back, the eraser
 * removes it, and the result is carried to the quick-edit page. Exports are compared by pixel at
 * the clicked centre and in an untouched corner. A second journey adds a photo while none is open.
 */
#include "journey.h"

#include <QAbstractButton>

using namespace fixtures;

namespace {

TEST_F(journey, splash)
{
    const cv::Vec3i orange(200, 100, 50);
    // The luma of the orange: 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2, rounded to 124.
    const cv::Vec3i grey(124, 124, 124);
    open({photoFile("photos/a.png", flatPicture({2400, 1600}, 200, 100, 50))});
    goTo(ui::Page::ColourSplash);
    QWidget* view = find("m_pColorSpleshViewWidget");
    ASSERT_TRUE(view->isVisible());
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_FALSE(isEnabled("actUndo"));

    click(view);
    cv::Mat exported = exportAs();
    ASSERT_EQ(exported.size(), cv::Size(2400, 1600));
    EXPECT_EQ(rgbAt(exported, 1200, 800), orange);
    EXPECT_EQ(rgbAt(exported, 10, 10), grey);
    EXPECT_FALSE(window().isWindowModified());

    press("E");
    waitUntil([this] { return find<QAbstractButton>("grayscaleBtn")->isChecked(); });
    click(view);
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_EQ(rgbAt(exportAs("erased.png"), 1200, 800), grey);

    press("Ctrl+R");
    // Undo takes back the erasing and not the turn: the export below is 1600 by 2400 with orange
    // at its centre, (1200, 800) having moved to (800, 1200).
    press("Ctrl+Z");
    EXPECT_TRUE(isEnabled("actRedo"));

    expectDialog("btn_Yes");
    goTo(ui::Page::QuickEdit);
    ASSERT_EQ(window().getToolPage(), ui::Page::QuickEdit);
    exported = exportAs("applied.png");
    ASSERT_EQ(exported.size(), cv::Size(1600, 2400));
    // The quick-edit page moves colours a little even with every control at its default.
    EXPECT_LE(cv::norm(rgbAt(exported, 800, 1200) - orange, cv::NORM_INF), 3);
    EXPECT_LE(cv::norm(rgbAt(exported, 10, 10) - grey, cv::NORM_INF), 3);
}

TEST_F(journey, anAddedPhotoWaitsForItsTileOnTheColourSplashPage)
{
    goTo(ui::Page::ColourSplash);
    const QString path = photoFile("a.png", testPhoto({300, 200}, 1));
    expectFileDialog(path);
    press("Ctrl+Shift+N");
    // The size is tested first, so that tiles()[0] isn't read from an empty list.
    waitUntil([this] { return tiles().size() == 1 && tiles()[0]->property("src_width").isValid(); });
    // Gives an unwanted opening of the photo time to happen before the checks.
    settle();
    EXPECT_TRUE(window().getCurrentFile().isEmpty());
    EXPECT_TRUE(window().getColorSpleshImg());

    clickTile(0);
    waitUntil([this] { return !window().getColorSpleshImg(); });
    EXPECT_EQ(window().getCurrentFile(), path);
}

} // namespace
