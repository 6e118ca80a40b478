/*
 * Drives the effects and tilt-shift pages through their buttons, sliders and canvas, and judges
 * the outcome by pixels. Most checks compare the canvas or an export with a picture kept from an
 * earlier step, so the order of the steps matters. Effects are measured by how far the picture
 * moves from the photo, and blur by how much contrast a fine chequer keeps. Undo and redo are
 * checked both by the commands they leave enabled and by the state they bring back.
 */
#include "journey.h"

#include "ui/tools/effects/effect_tab.h"
#include "ui/tools/effects/effect_thumnail.h"
#include "ui/tools/tiltshift/basic_widget.h"

#include <QPushButton>
#include <QSlider>
#include <opencv2/imgproc.hpp>

using namespace fixtures;

namespace {

/// A fine chequer, which any blur turns grey.
cv::Mat chequer(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3);
    // The squares are two pixels wide, and at holds row and column. Row 2, column 5 gives 1 + 2 =
    // 3, which is odd and so white; row 0, column 0 is black.
    picture.forEach<cv::Vec3b>(
        [](cv::Vec3b& pixel, const int* at) { pixel = cv::Vec3b::all((at[0] / 2 + at[1] / 2) % 2 * 255); });
    return picture;
}

// Standard deviation of the first channel in the 8 by 8 pixels around the point, which must lie at
// least four pixels inside the picture. The chequer repeats after four pixels, so such a window is
// half black and half white wherever it lies and gives 127.5, while an even grey gives 0.
double contrastAt(const cv::Mat& picture, QPointF point)
{
    cv::Scalar mean;
    cv::Scalar deviation;
    cv::meanStdDev(picture(cv::Rect(qRound(point.x()) - 4, qRound(point.y()) - 4, 8, 8)), mean, deviation);
    return deviation[0];
}

TEST_F(journey, effects)
{
    const cv::Mat photo = testPhoto({360, 240});
    open({photoFile("a.png", photo)});
    goTo(ui::Page::Effects);
    const auto tilesOf = [this](const char* section) {
        return child(*window().findChild<CEffectTab*>(), section)->findChildren<CEffectThumnail*>();
    };
    // Clicks without waiting, for checks that must come before the window settles. The id has to
    // belong to a tile of the section, as the search result is used directly.
    const auto pick = [&](const char* section, int id) {
        const QList<CEffectThumnail*> tiles = tilesOf(section);
        click(*std::ranges::find(tiles, id, &CEffectThumnail::id));
    };
    const auto choose = [&](const char* section, int id) {
        pick(section, id);
        settle();
    };
    waitUntil([&] { return !tilesOf("effectWidget").last()->image().isNull(); });
    for (const CEffectThumnail* tile : tilesOf("effectWidget")) {
        ASSERT_EQ(tile->image().size(), QSize(76, 76));
        // The first tile equals itself, so it must be the one with id -1, and a tile with another
        // id must look different from it.
        EXPECT_EQ(tile->image() == tilesOf("effectWidget").first()->image(), tile->id() == -1) << tile->id();
    }

    clickButton("FXPushButton");
    clickButton("lomoButton");
    // The strength is offered as the effect is chosen, and hidden two seconds later while the pointer is not on the
    // canvas, so it is looked for before the wait for the picture, which the thread sanitizer makes longer than that.
    pick("effectWidget", 4);
    auto* blend = find<QSlider>("FXBlendSlider");
    EXPECT_TRUE(blend->isVisible());
    settle();
    const double fullChange = meanDifference(shownPixels(), photo);
    EXPECT_GT(fullChange, 5);
    blend->setValue(50);
    // Half strength should lie halfway between photo and full effect: a full change of 12 has to
    // come down to about 6. The picture follows the slider with a delay, so it is polled.
    waitUntil([&] { return std::abs(meanDifference(shownPixels(), photo) - fullChange / 2) < 1; });
    const cv::Mat blended = shownPixels();

    clickButton("framePushButton");
    EXPECT_FALSE(blend->isVisible());
    choose("frameWidget", 5);
    const cv::Mat framed = shownPixels();
    EXPECT_GT(meanDifference(framed, blended), 2);
    // Undo must take off the frame alone: the pixels match the blended picture exactly and the
    // slider keeps its 50. The redo then restores the frame, against which the vignette is
    // measured.
    press("Ctrl+Z");
    EXPECT_EQ(maxDifference(shownPixels(), blended), 0);
    EXPECT_EQ(blend->value(), 50);
    clickButton("actRedo");

    clickButton("vignetPushButton");
    find<QSlider>("vignetEffectSlider")->setValue(80);
    waitUntil([&] { return maxDifference(shownPixels(), framed) > 10; });
    const cv::Mat finished = shownPixels();
    EXPECT_LT(meanDifference(exportAs(), finished), 0.5);
}

TEST_F(journey, aPictureOnePixelWideOrHighIsExportedWithItsEffect)
{
    for (const cv::Size size : {cv::Size(1, 300), cv::Size(300, 1)}) {
        const cv::Mat photo = testPhoto(size);
        open({photoFile(QString("line%1.png").arg(size.width), photo)});
        goTo(ui::Page::Effects);
        clickButton("FXPushButton");
        clickButton("lomoButton");
        const QList<CEffectThumnail*> tiles =
            child(*window().findChild<CEffectTab*>(), "effectWidget")->findChildren<CEffectThumnail*>();
        click(*std::ranges::find(tiles, 4, &CEffectThumnail::id));
        settle();
        // The canvas may show a line a few pixels thick; the file must hold what it shows.
        cv::Mat shown;
        // Averaging over the area brings a thickened line back to the size of the file, so that
        // the two can be compared pixel by pixel.
        cv::resize(shownPixels(), shown, size, 0, 0, cv::INTER_AREA);
        const cv::Mat exported = exportAs(QString("line%1-out.png").arg(size.width));
        ASSERT_EQ(exported.size(), size);
        EXPECT_GT(meanDifference(exported, photo), 5);
        EXPECT_LT(meanDifference(exported, shown), 1);
        // The answer is lined up before leaving the page brings up the dialog; the next size then
        // starts from browsing.
        expectDialog("btn_No");
        goTo(ui::Page::Browse);
    }
}

TEST_F(journey, tiltshift)
{
    open({photoFile("a.png", chequer({1200, 800}))});
    goTo(ui::Page::TiltShift);
    press("Ctrl+L");
    window().getZoomSlider()->setValue(200);
    settle();
    drag(&canvas(), {{20, 20}, {120, 320}});
    settle();

    clickButton("circleTiltShiftPushButton");
    clickButton("strengthButton8");
    const QPoint middle = canvas().rect().center();
    const QPoint focus = middle + QPoint(90, -60);
    drag(&canvas(), {middle, focus});
    const double outer = find<CBasicWidget>("BasicWidget")->zone().outer;
    // At a zoom of 200 a picture pixel covers two canvas pixels. With the picture's corner at
    // (-300, -500), a focus at (700, 300) is (1000, 800) from that corner, which is (500, 400) in
    // the export.
    const QPointF focusInExport = (focus - canvas().view().pictureRect().topLeft()) / 2;

    const cv::Mat exported = exportAs();
    ASSERT_EQ(exported.size(), cv::Size(800, 1200));
    EXPECT_GT(contrastAt(exported, focusInExport), 125);
    // The outer radius counts in pixels of the picture, so it is added to the export position
    // without halving. Five pixels beyond it, the chequer must have blurred to almost even grey.
    for (const QPointF side : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)})
        EXPECT_LT(contrastAt(exported, focusInExport + side * (outer + 5)), 20);

    window().getZoomSlider()->setValue(100);
    settle();
    // At a zoom of 100 the canvas and the export have the same scale, and this is the canvas
    // origin in picture coordinates. A picture corner at (-40, 25) gives (40, -25), and the region
    // then starts at (40, 0), because nothing is shown above the picture.
    const QPoint corner = (-canvas().view().pictureRect().topLeft()).toPoint();
    const cv::Mat shown = shownPixels();
    const cv::Rect region({std::max(corner.x(), 0), std::max(corner.y(), 0)}, shown.size());
    EXPECT_LT(meanDifference(shown, exported(region)), 3);

    // The three steps are the shape, the strength and the move of the focus. The quarter turn came
    // earlier and is not among them, so the expected picture below is still turned.
    for (int step = 0; step < 3; ++step)
        press("Ctrl+Z");
    EXPECT_FALSE(isEnabled("actUndo"));
    cv::Mat untouched;
    cv::rotate(chequer({1200, 800}), untouched, cv::ROTATE_90_COUNTERCLOCKWISE);
    EXPECT_EQ(maxDifference(exportAs("plain.png"), untouched), 0);
}

/// Undo stays enabled while the zone holds a step, a change of shape included, and the title keeps its mark.
TEST_F(journey, tiltShiftUndoFollowsEveryStep)
{
    open({photoFile("a.png", chequer({600, 400}))});
    goTo(ui::Page::TiltShift);
    for (const char* button : {"circleTiltShiftPushButton", "strengthButton3", "lineTiltShiftPushButton"}) {
        clickButton(button);
        settle();
        EXPECT_TRUE(isEnabled("actUndo") && !isEnabled("actRedo")) << button;
        EXPECT_TRUE(window().isWindowModified()) << button;
    }
    for (const bool stepsLeft : {true, true, false}) {
        press("Ctrl+Z");
        settle();
        EXPECT_EQ(isEnabled("actUndo"), stepsLeft);
        EXPECT_TRUE(isEnabled("actRedo"));
    }
    press("Ctrl+Shift+Z");
    settle();
    EXPECT_TRUE(isEnabled("actUndo") && isEnabled("actRedo"));
    // Of the three steps only the first, the circle, has been redone, so the later change to the
    // line shape must not show.
    EXPECT_TRUE(find<QPushButton>("circleTiltShiftPushButton")->isChecked());
}

} // namespace
