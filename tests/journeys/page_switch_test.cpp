#include "fake_tools.h"
#include "journey.h"

#include "imaging/core/qimage.h"
#include "support/picture_files.h"
#include "ui/kit/signal_pool.h"

#include <QAction>
#include <QLabel>

using namespace fixtures;
using testing::ElementsAre;
using ui::Page;

namespace {

/// Two photos are open on the quick-edit page.
class PageSwitch : public fakes::Tools, public Journey
{
protected:
    PageSwitch() : Journey(extensions()) { open(paths); }

    void brighten()
    {
        const cv::Mat before = shownPixels();
        client().setPipeline(Page::QuickEdit, IPE::E_FAST_ALGORIGHTM_TYPE::Brightness, 60, IPE::CommandId::Slider,
                             false);
        quickEdit->edit();
        waitUntil([&] { return maxDifference(shownPixels(), before) > 0; });
    }

    void goTo(Page page, const char* answer = nullptr)
    {
        if (answer)
            expectDialog(answer);
        Journey::goTo(page);
    }

    const cv::Mat photo = testPhoto({300, 200});
    const QStringList paths{photoFile("a.png", photo), photoFile("b.png", photo)};
};

TEST_F(PageSwitch, EditsAreKeptAppliedOrDiscarded)
{
    brighten();
    const cv::Mat bright = shownPixels();

    goTo(Page::Effects, "btn_Close");
    EXPECT_EQ(window().getToolPage(), Page::QuickEdit);
    EXPECT_TRUE(find<QAction>("actQuickEdit")->isChecked() && !find<QAction>("actEffect")->isChecked());
    EXPECT_EQ(maxDifference(exportAs(), bright), 0);

    goTo(Page::Effects, "btn_No");
    EXPECT_EQ(maxDifference(shownPixels(), photo), 0);

    goTo(Page::QuickEdit);
    brighten();
    goTo(Page::TiltShift, "btn_Yes");
    EXPECT_EQ(window().getToolPage(), Page::TiltShift);
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_FALSE(isEnabled("actUndo"));
    EXPECT_EQ(maxDifference(exportAs(), bright), 0);
}

TEST_F(PageSwitch, AFailedApplyLeavesThePageAsItWas)
{
    quickEdit->edit();
    window().showWaitMsg();
    emit client().applyPipelineFinished(Page::QuickEdit, Page::Effects, IPE::CommandId::Apply, false);
    EXPECT_EQ(window().getToolPage(), Page::QuickEdit);
    EXPECT_TRUE(window().state().toApply && !window().state().isBusy());
}

TEST_F(PageSwitch, ThePictureTravelsThroughTheViewPages)
{
    cv::Mat upright;
    cv::rotate(photo, upright, cv::ROTATE_90_CLOCKWISE);
    press("Ctrl+R");
    goTo(Page::Text);
    EXPECT_TRUE(text->view()->isVisible() && !canvas().isVisible());
    EXPECT_EQ(maxDifference(imaging::toBgr(text->source), upright), 0);

    text->edit();
    goTo(Page::ColourSplash, "btn_Yes");
    EXPECT_FALSE(text->hasPicture());

    // Discarding keeps the turn, once, and the earlier edits stay unsaved.
    splash->edit();
    press("Ctrl+L");
    goTo(Page::Effects, "btn_No");
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_EQ(maxDifference(exportAs(), ~photo), 0);
}

TEST_F(PageSwitch, UndoKeyStepsOnceOnPanelsAndViews)
{
    quickEdit->edit();
    quickEdit->edit();
    press("Ctrl+Z");
    EXPECT_TRUE(quickEdit->steps == 1 && isEnabled("actUndo") && isEnabled("actRedo"));
    press("Ctrl+Z");
    EXPECT_FALSE(isEnabled("actUndo"));

    goTo(Page::ColourSplash, "btn_No");
    EXPECT_TRUE(window().isWindowModified());
    splash->edit();
    press("Ctrl+Z");
    EXPECT_EQ(splash->steps, 0);
}

TEST_F(PageSwitch, DiscardingACropBringsBackTheTurnedPicture)
{
    press("Ctrl+R");
    clickButton("actCutDlg");
    EXPECT_EQ(canvas().imageSize(), QSize(100, 50));

    goTo(Page::Effects, "btn_No");
    EXPECT_EQ(exportAs().size(), cv::Size(200, 300));

    goTo(Page::Browse);
    clickButton("actCutDlg");
    EXPECT_EQ(canvas().imageSize(), QSize(300, 200));
}

TEST_F(PageSwitch, AViewThatCannotSaveKeepsItsWork)
{
    goTo(Page::Text);
    text->edit();
    expectDialog("btn_Yes");
    expectFileDialog("/proc/unwritable.png");
    press("Right");
    EXPECT_EQ(fadingNote(), Note::SaveFailed);
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_EQ(window().getCurrentFile(), paths[0]);

    expectDialog("btn_Yes");
    expectFileDialog(scratchPath("text.png"));
    press("Right");
    EXPECT_EQ(maxDifference(pixelsOf(scratchPath("text.png")), ~photo), 0);
    EXPECT_EQ(window().getCurrentFile(), paths[1]);
    EXPECT_TRUE(text->hasPicture());
}

TEST_F(PageSwitch, TheRawPageStartsEmptyAndSkipsOrdinaryPictures)
{
    const QString first = writeFile("c.DNG", dngFile({64, 48}));
    const QString second = writeFile("e.HDR", radianceFile());
    drop({first, photoFile("d.jpg"), second});
    press("Ctrl+R");
    goTo(Page::Raw, "btn_No");
    EXPECT_TRUE(canvas().currentImage().isNull() && !window().isWindowModified() && tiles()[0]->isHidden());
    EXPECT_TRUE(find<QLabel>("label_thumbnail")->text().contains(": 2"));

    clickTile(2);
    press("Right");
    EXPECT_TRUE(find<QLabel>("directoryLabel")->text().startsWith("e.HDR | HDR | "));
}

TEST_F(PageSwitch, TilesAreTickedForAMerge)
{
    drop({photoFile("c.png", photo / 2), writeFile("d.hdr", radianceFile())});
    goTo(Page::HdrMerge);
    for (const int index : {0, 1, 2, 1})
        clickTile(index);
    expectNote(Note::HdrFileNotMergeable);
    clickTile(3);
    EXPECT_THAT(picker->paths, ElementsAre(paths[0], scratchPath("c.png")));
    EXPECT_TRUE(tiles()[0]->getIsSelectedForMergeHdr() && !tiles()[1]->getIsSelectedForMergeHdr());

    goTo(Page::QuickEdit);
    EXPECT_EQ(window().getToolPage(), Page::HdrMerge) << "the picker objected";

    window().showWaitMsg();
    client().import({.page = Page::HdrMerge,
                     .paths = picker->paths.join(';'),
                     .screen = {3000, 900},
                     .commandId = IPE::CommandId::ImportMerge});
    settle();
    EXPECT_TRUE(!canvas().HDRIsVisible() && isEnabled("actSaveAs") && isEnabled("actMergeToHDR"));
    EXPECT_TRUE(window().isWindowModified()) << "the merge is saved nowhere yet";

    CSignalPool::getSingleton()->emitOncloseThumnail(tiles()[0]);
    goTo(Page::QuickEdit, "btn_Yes");
    EXPECT_EQ(exportAs().size(), photo.size());
}

TEST_F(PageSwitch, SavingACollageOnTheWayDoesNotCloseTheWindow)
{
    goTo(Page::Collage);
    window().setIfImageJoint(ui::CollageLayout::Free);
    clickTile(1);
    EXPECT_TRUE(tiles()[1]->getIsSelectedForImageJoint());
    CSignalPool::getSingleton()->emitShowActNewBuild(true);

    expectDialog("btn_Yes");
    expectFileDialog(scratchPath("collage.png"));
    clickButton("actNewSplice");
    EXPECT_TRUE(QFile::exists(scratchPath("collage.png")));
    EXPECT_TRUE(window().isVisible() && !collage->hasPicture() && !tiles()[1]->getIsSelectedForImageJoint());

    clickTile(0);
    const cv::Mat composed = imaging::toBgr(collage->picture());
    goTo(Page::Effects, "btn_Yes");
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_EQ(maxDifference(exportAs(), composed), 0);
}

TEST_F(PageSwitch, SharingOpensTheHubOnlyWithAFreshPicture)
{
    press("Ctrl+R");
    press("Ctrl+P");
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->preview.size() == QSize(200, 300) && !shared->written);

    goTo(Page::Text);
    press("Ctrl+P");
    EXPECT_TRUE(shared->written && pixelsOf(shared->path).size() == cv::Size(200, 300));

    const QString path = std::exchange(shared, {})->path;
    ASSERT_TRUE(QFile::remove(path) && QDir().mkdir(path));
    press("Ctrl+P");
    EXPECT_FALSE(shared);
    EXPECT_EQ(fadingNote(), Note::SaveFailed);
}

} // namespace
