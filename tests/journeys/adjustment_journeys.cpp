/*
 * Drives the real window through whole editing sessions and judges them by the exported picture.
 * Edits works one panel and keeps an export after each step, which lets it replay the history with
 * undo and redo and compare each stage. The journeys open or merge generated pictures, go to a
 * page, make edits and then check the export, the canvas or the labels. Answers to dialogs are
 * arranged before the action that brings the dialog up.
 */
#include "journey.h"

#include "platform/settings.h"
#include "support/picture_files.h"
#include "ui/info/image_info.h"
#include "ui/tools/adjust/section.h"
#include "ui/tools/adjust/slider_row.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTest>

#include <functional>

using namespace fixtures;

namespace {

/// Works the controls of one adjustment panel, and remembers the export after every step.
class Edits
{
public:
    // The panel is held by reference and has to outlive this object. Create it once the page shows
    // its picture, because the export taken here is the state that the last undo must bring back.
    Edits(Journey& journey, const QString& panelName) : m_journey(journey), m_panel(*journey.find(panelName))
    {
        // Closed sections are opened first, so that the mouse can reach the sliders in them.
        for (auto* section : m_panel.findChildren<ui::adjust::Section*>())
            section->setOpen(true);
        m_steps << m_journey.exportAs();
    }

    const cv::Mat& first() const { return m_steps.first(); }
    const cv::Mat& last() const { return m_steps.last(); }

    /// One step of the history, since the handle is held meanwhile.
    void slide(const QString& name, int position)
    {
        auto* slider = child<QSlider>(m_panel, name + "Slider");
        QTest::mousePress(slider, Qt::LeftButton, {}, handleOf(*slider));
        // Two changes come during one hold, for instance 0 to 12 to 25, and must still make a
        // single undo step.
        slider->setValue((slider->value() + position) / 2);
        slider->setValue(position);
        // The handle has moved by now, so its place is worked out again.
        QTest::mouseRelease(slider, Qt::LeftButton, {}, handleOf(*slider));
        note(name);
    }

    void press(const QString& name)
    {
        child<QAbstractButton>(m_panel, name)->click();
        note(name);
    }

    /// Every undo must give the picture before that step, and every redo the one after it.
    void undoAndRedoAll()
    {
        // The last entry is the present picture, so undoing starts at the one before it: four
        // entries are compared as 2, 1, 0. With no edits the signed index starts at -1 and the
        // loop is skipped.
        for (qsizetype step = m_steps.size() - 2; step >= 0; --step)
            expectAfter("Ctrl+Z", step);
        // If undo were still enabled, some step would have put more than one entry into the
        // history.
        EXPECT_FALSE(m_journey.isEnabled("actUndo"));
        // Redoing ends at the newest step, so callers can go on from last() afterwards.
        for (qsizetype step = 1; step < m_steps.size(); ++step)
            expectAfter("Ctrl+Shift+Z", step);
        EXPECT_FALSE(m_journey.isEnabled("actRedo"));
    }

private:
    /// The middle of the handle, which is 11 pixels wide.
    static QPoint handleOf(const QSlider& slider)
    {
        constexpr int kHandleWidth = 11;
        // Qt maps the value onto the travel of the handle's left edge, and half the handle is
        // added. For a range of 0 to 100, a width of 111 and the value 50 that gives 50 + 5 = 55.
        return {QStyle::sliderPositionFromValue(slider.minimum(), slider.maximum(), slider.value(),
                                                slider.width() - kHandleWidth) +
                    kHandleWidth / 2,
                slider.height() / 2};
    }

    // Waits for the work to finish, then requires that the step changed the export. A control
    // without effect therefore fails here, as does repeating a setting that is already in force.
    void note(const QString& name)
    {
        m_journey.settle();
        EXPECT_TRUE(m_journey.window().isWindowModified()) << name.toStdString();
        const cv::Mat exported = m_journey.exportAs();
        EXPECT_GT(maxDifference(exported, last()), 0) << name.toStdString();
        m_steps << exported;
    }

    // The step is an index into the list of exports, where 0 is the picture before any edit.
    void expectAfter(const char* key, qsizetype step)
    {
        m_journey.press(key);
        EXPECT_EQ(maxDifference(m_journey.exportAs(), m_steps[step]), 0) << key << " to step " << step;
    }

    Journey& m_journey;
    QWidget& m_panel;
    // Entry n is the export after n edits; the constructor adds entry 0, so the list is not empty
    // when first() or last() is called.
    QList<cv::Mat> m_steps;
};

double brightness(const cv::Mat& picture)
{
    // Reshaped to one channel, the mean runs over the samples of all channels together.
    return cv::mean(picture.reshape(1))[0];
}

// Only fills in the two fields; the caller still has to press the OK button.
void resizeTo(Journey& journey, QSize size)
{
    for (const auto& [name, side] : {std::pair{"resizeWidthEdit", size.width()}, {"resizeHeightEdit", size.height()}}) {
        auto* field = journey.find<QLineEdit>(name);
        // Selecting the old number makes the typed one replace it.
        field->selectAll();
        QTest::keyClicks(field, QString::number(side));
    }
}

TEST_F(journey, quickedit)
{
    const cv::Mat photo = testPhoto({600, 400});
    open({photoFile("photo.png", photo)});
    goTo(ui::Page::QuickEdit);

    Edits edits(*this, "FastAdjustWidget");
    // Opening and exporting without an edit may change the picture by no more than this drift.
    EXPECT_LE(meanDifference(edits.first(), photo), kNeutralDrift);
    edits.slide("exposure", 25);
    EXPECT_GT(brightness(edits.last()), brightness(photo) + 10);
    // The canvas and the export must agree, give or take one level of rounding.
    EXPECT_LE(maxDifference(shownPixels(), edits.last()), 1);
    edits.press("imageStrongButton");
    edits.slide("saturation", -60);
    resizeTo(*this, {300, 200});
    edits.press("resizeOKButton");
    EXPECT_EQ(edits.last().size(), cv::Size(300, 200));
    edits.undoAndRedoAll();

    expectDialog("btn_Yes");
    goTo(ui::Page::Effects);
    // After a yes in the dialog, the next page has to start from the edited picture.
    EXPECT_EQ(maxDifference(exportAs(), edits.last()), 0);
}

TEST_F(journey, aPictureOnePixelHighOrWideIsEditedLikeAnyOther)
{
    // A single row and a single column, since either direction may lack neighbours for filters and
    // scaling.
    for (const cv::Size size : {cv::Size(40, 1), cv::Size(1, 40)}) {
        open({photoFile(QString("line%1.png").arg(size.width), testPhoto(size))});
        goTo(ui::Page::QuickEdit);
        Edits edits(*this, "FastAdjustWidget");
        edits.slide("exposure", 25);
        edits.slide("saturation", -60);
        EXPECT_EQ(edits.last().size(), size);
        EXPECT_GT(brightness(edits.last()), brightness(edits.first()));
        expectDialog("btn_No");
        goTo(ui::Page::Browse);
    }
}

TEST_F(journey, resizingKeepsTheEnhancementResettable)
{
    open({photoFile("photo.png", testPhoto({600, 400}))});
    goTo(ui::Page::QuickEdit);
    Edits edits(*this, "FastAdjustWidget");
    resizeTo(*this, {300, 200});
    edits.press("resizeOKButton");
    // The size change alone, without enhancement, is what the reset has to lead back to.
    const cv::Mat plain = edits.last();
    // This undo bypasses edits, which still holds the undone step, so its list no longer matches
    // the history and undoAndRedoAll cannot be used after it.
    press("Ctrl+Z");

    edits.press("imageMiddleButton");
    resizeTo(*this, {300, 200});
    edits.press("resizeOKButton");
    // The reset comes after the resize, so it passes only if the enhancement can still be taken
    // out of the smaller picture.
    edits.press("photoEnhanceReset");
    EXPECT_EQ(maxDifference(edits.last(), plain), 0);
}

TEST_F(journey, informationTellsTheSizeOfTheWorkingPicture)
{
    open({photoFile("photo.png", testPhoto({600, 400}))});
    // The label is looked up on each call, so the same check works after a change of page.
    const auto shownSize = [this] {
        return child<QLabel>(*window().findChild<CImageInfo*>(), "sDimensions")->text().toStdString();
    };
    EXPECT_EQ(shownSize(), "600*400");

    goTo(ui::Page::QuickEdit);
    resizeTo(*this, {300, 200});
    find<QPushButton>("resizeOKButton")->click();
    settle();
    EXPECT_EQ(shownSize(), "300*200");

    // The header and the fields show the picture as it is turned, and take sizes for it so.
    press("Ctrl+R");
    // Turning makes 300*200 into 200*300. The sizes typed next are meant for the turned picture
    // too, so the export has to be 100 wide and 150 high.
    const auto header = [this] { return find<QLabel>("directoryLabel")->text(); };
    EXPECT_TRUE(header().contains("| 200*300 |")) << header().toStdString();
    EXPECT_EQ(find<QLineEdit>("resizeWidthEdit")->text(), "200");
    EXPECT_EQ(find<QLineEdit>("resizeHeightEdit")->text(), "300");
    resizeTo(*this, {100, 150});
    find<QPushButton>("resizeOKButton")->click();
    settle();
    EXPECT_TRUE(header().contains("| 100*150 |")) << header().toStdString();
    EXPECT_EQ(exportAs().size(), cv::Size(100, 150));

    expectDialog("btn_Yes");
    goTo(ui::Page::Effects);
    EXPECT_EQ(shownSize(), "100*150");
}

TEST_F(journey, aPageWithItsOwnViewTellsTheTurnedSize)
{
    open({photoFile("photo.png", testPhoto({600, 400}))});
    goTo(ui::Page::QuickEdit);
    press("Ctrl+R");
    // The turn has not been applied by a dialog here, yet the header of the new page must already
    // show 400*600.
    goTo(ui::Page::ColourSplash);
    const QString header = find<QLabel>("directoryLabel")->text();
    EXPECT_TRUE(header.contains("| 400*600 |")) << header.toStdString();
}

TEST_F(journey, fineedit)
{
    // Red lies 40 above blue all over, and this is the cast that the eyedropper has to reduce
    // below 20.
    open({photoFile("photo.png", flatPicture({300, 200}, 150, 128, 110))});
    goTo(ui::Page::FineEdit);

    Edits edits(*this, "AlgorithmWidget");
    edits.slide("brightness", 20);
    edits.slide("contrast", 40);
    edits.undoAndRedoAll();

    // Replaying the history left both edits in force, so two undos return to the flat picture
    // before the colour is picked.
    press("Ctrl+Z");
    press("Ctrl+Z");
    // The picker has to be armed first; only then does a click on the canvas choose a colour.
    click(child<QWidget>(*find("AlgorithmWidget"), "mousePicker"));
    click(&canvas());
    const cv::Vec3i picked = rgbAt(exportAs(), 150, 100);
    EXPECT_LT(std::abs(picked[0] - picked[2]), 20) << "the eyedropper takes the cast out";
}

TEST_F(journey, raw)
{
    goTo(ui::Page::Raw);
    open({writeFile("photo.dng", dngFile({240, 160}))});

    Edits edits(*this, "RawTab");
    // The raw picture starts with a clear cast of red over blue at this point, which shows that
    // its colours were developed and not flattened to grey.
    EXPECT_GT(rgbAt(edits.first(), 30, 20)[0], rgbAt(edits.first(), 30, 20)[2] + 30);
    edits.slide("exposure", -25);
    edits.press("CompressorRadioButton");
    edits.slide("saturation", -50);
    edits.undoAndRedoAll();
}

TEST_F(journey, anExportFromAToneMappingPageLeavesTheCanvasShowingWhatItDid)
{
    // Wider than the reduced copy that each page edits; the export maps the picture again at its full size.
    const cv::Size size(2400, 240);
    const struct {
        const char* panel;
        std::function<void()> start;
    } pages[] = {
        {"RawTab",
         [&] {
             // The page is chosen before the file is opened, the same order as in the other raw
             // journeys.
             goTo(ui::Page::Raw);
             open({writeFile("wide.dng", dngFile(size))});
         }},
        {"HdrTab",
         [&] {
             const cv::Mat scene = testPhoto(size);
             // One scene at 0.45, 1 and 2 times its brightness stands in for three exposures; the
             // brightest clips at 255.
             merge({photoFile("a.png", scene * 0.45), photoFile("b.png", scene), photoFile("c.png", scene * 2)});
         }},
    };
    for (const auto& [panel, start] : pages) {
        SCOPED_TRACE(panel);
        start();
        // Choosing a mapping first makes the canvas show a mapped copy, which is the state that
        // the export could disturb.
        child<QAbstractButton>(*find(panel), "BalancerRadioButton")->click();
        settle();
        const cv::Mat shown = shownPixels();

        // A width near 2400 proves that the export was not taken from the reduced copy. The 16
        // pixels leave room for trimming.
        EXPECT_GT(exportAs().cols, size.width - 16) << "saved at its full size";
        // The empty key checks the canvas straight after the export, and the second round checks
        // it again after a key press.
        for (const char* key : {"", "["}) {
            if (*key)
                press(key);
            const cv::Mat now = shownPixels();
            // Pictures of different sizes cannot be compared pixel by pixel, so the test stops
            // here.
            ASSERT_EQ(now.size(), shown.size()) << key;
            EXPECT_LE(meanDifference(now, shown), 1) << key;
        }
    }
}

TEST_F(journey, aMergeBoundsItsSourcesByThePrecisionChosen)
{
    const cv::Mat scene = testPhoto({2400, 120});
    const struct {
        int precision;
        // Precision 2 limits the sources to a width of 2000, while 0 leaves all 2400.
        int width;
    } cases[] = {{2, 2000}, {0, 2400}};
    for (const auto& [precision, width] : cases) {
        SCOPED_TRACE(precision);
        // Set before the restart, so that the setting is in place when the application starts
        // again.
        settings::precision.set(precision);
        restart();
        merge({photoFile("a.png", scene * 0.45), photoFile("b.png", scene), photoFile("c.png", scene * 2)});
        // Aligning the exposures may trim a few pixels.
        const int merged = exportAs().cols;
        EXPECT_LE(merged, width);
        // The lower limit catches a merge that shrinks more than the setting asks: for 2000 the
        // width has to be 1985 or more.
        EXPECT_GT(merged, width - 16);
    }
}

TEST_F(journey, theEyedropperOfTheRawPageReachesTheRawTab)
{
    goTo(ui::Page::Raw);
    open({writeFile("photo.dng", dngFile({240, 160}))});
    child<QPushButton>(*find("RawTab"), "mousePicker")->click();
    click(&canvas());
    const cv::Vec3i picked = rgbAt(exportAs(), 30, 20);
    // Unedited, a raw picture of this size has red more than 30 above blue at this point, as the
    // raw journey checks.
    EXPECT_LT(std::abs(picked[0] - picked[2]), 20) << "the eyedropper takes the cast out";
}

TEST_F(journey, hdr)
{
    const cv::Mat scene = testPhoto({480, 320});
    merge({photoFile("a.png", scene * 0.45), photoFile("b.png", scene), photoFile("c.png", scene * 2)});

    // A merge counts as unsaved work even before the first edit.
    EXPECT_TRUE(window().isWindowModified());
    expectDialog("btn_Close");
    goTo(ui::Page::Raw);
    // Closing the dialog must cancel the change of page and keep the merge, which the edits below
    // go on to use.
    EXPECT_EQ(window().getToolPage(), ui::Page::HdrMerge) << "the merge was dropped unasked";

    Edits edits(*this, "HdrTab");
    // The three exposures already coincide, so aligning them must not trim anything.
    EXPECT_EQ(edits.first().size(), scene.size());
    edits.press("EnhancerRadioButton");
    edits.slide("contrast", 30);
    edits.press("CompressorRadioButton");
    edits.undoAndRedoAll();
}

} // namespace
