/*
 * Crops the middle square out of a picture on page after page and compares the next export with
 * the same square cut from an export made beforehand. One helper does the cropping and the checks,
 * so a test only has to bring a page and a picture together before calling it. Comparing export
 * with export keeps whatever the page itself does to the picture out of the result.
 */
#include "journey.h"

#include "support/picture_files.h"

#include <QDialog>
#include <QLabel>

using namespace fixtures;

namespace {

/// Cuts the middle square out of the current page's picture, and expects just that in the export.
void expectSquareCrop(Journey& journey)
{
    const cv::Mat whole = journey.exportAs();
    bool confirmed = false;
    // The handler has to be in place before the action brings up the dialog. It sets the flag
    // after its last click, so the wait below cannot end while buttons are still to be pressed.
    journey.expectDialog([&confirmed](QDialog& dialog) {
        for (const char* name : {"constrainBtn1", "pbtCut", "pbtConfirm"})
            click(child(dialog, name));
        confirmed = true;
    });
    journey.find<QAction>("actCutDlg")->trigger();
    journey.waitUntil([&confirmed] { return confirmed; });
    journey.settle();
    EXPECT_TRUE(journey.window().isWindowModified());

    const int side = std::min(whole.cols, whole.rows);
    // A picture of 600 by 400 gives a side of 400 starting at (100, 0); one of 300 by 450 gives a
    // side of 300 starting at (0, 75).
    const cv::Rect square((whole.cols - side) / 2, (whole.rows - side) / 2, side, side);
    EXPECT_LE(meanDifference(journey.exportAs(), whole(square)), kNeutralDrift) << int(journey.window().getToolPage());
    // The header gives the size of the picture as it now is; the merge page names no file.
    if (journey.window().getToolPage() != ui::Page::HdrMerge) {
        EXPECT_THAT(journey.find<QLabel>("directoryLabel")->text().toStdString(),
                    testing::HasSubstr(QString(" %1*%1 ").arg(side).toStdString()));
    }
}

TEST_F(journey, cropWhileBrowsing)
{
    open({photoFile("photo.png", testPhoto({600, 400}))});
    expectSquareCrop(*this);
}

TEST_F(journey, cropOnTheFineEditPage)
{
    goTo(ui::Page::FineEdit);
    open({photoFile("photo.png", testPhoto({300, 450}))});
    expectSquareCrop(*this);
}

TEST_F(journey, cropOnTheColourSplashPage)
{
    open({photoFile("photo.png", testPhoto({600, 400}))});
    goTo(ui::Page::ColourSplash);
    expectSquareCrop(*this);
}

TEST_F(journey, crop)
{
    const QString photo = photoFile("photo.png", testPhoto({600, 400}));
    goTo(ui::Page::QuickEdit);
    open({photo});
    press("Ctrl+R");
    expectSquareCrop(*this);

    expectDialog("btn_No");
    goTo(ui::Page::Effects);
    expectSquareCrop(*this);

    goTo(ui::Page::Raw);
    open({writeFile("raw/photo.dng", dngFile({240, 160}))});
    expectSquareCrop(*this);

    const cv::Mat scene = testPhoto({480, 320});
    merge({photoFile("bracket/a.png", scene * 0.5), photoFile("bracket/b.png", scene)});
    expectSquareCrop(*this);
}

} // namespace
