#include "fake_tools.h"
#include "journey.h"

#include "imaging/core/qimage.h"
#include "platform/settings.h"
#include "support/picture_files.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/skin.h"
#include "ui/tools/adjust/section.h"
#include "ui/tools/effects/effect_tab.h"
#include "ui/tools/effects/effect_thumnail.h"
#include "ui/window/departure.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <opencv2/imgproc.hpp>

using namespace fixtures;
using testing::ElementsAre;
using ui::Page;

namespace {

/// Two photos are open on the quick-edit page.
class PageSwitch : public fakes::Tools, public Journey
{
protected:
    PageSwitch() : Journey(extensions())
    {
        // The window starts on the browse page, where nothing is edited.
        Journey::goTo(Page::QuickEdit);
        open(paths);
    }

    void brighten()
    {
        const cv::Mat before = shownPixels();
        client().setPipeline(Page::QuickEdit, IPE::algorithmFor(Page::QuickEdit, IPE::Adjustment::Brightness), 60,
                             IPE::CommandId::Slider, false);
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

TEST_F(PageSwitch, AnAnswerGivenAfterTheWindowMovedOnIsDropped)
{
    goTo(Page::Text);
    text->edit();
    // Work still queued when the question opened takes the window to another page before it is answered.
    expectDialog([this](QDialog& dialog) {
        emit client().applyPipelineFinished(Page::Text, Page::Effects, IPE::CommandId::Apply, true);
        click(child(dialog, "btn_No"));
    });
    Journey::goTo(Page::TiltShift);
    EXPECT_EQ(window().getToolPage(), Page::Effects);
}

TEST_F(PageSwitch, AnAnswerGivenAfterThePictureWasLostIsDropped)
{
    brighten();
    // A file that was still on its way when the question opened turns out to be damaged.
    expectDialog([this](QDialog& dialog) {
        emit client().updatePreview(Page::QuickEdit, IPE::CommandId::Import, QImage());
        click(child(dialog, "btn_No"));
    });
    expectNote(Note::CannotLoad);
    Journey::goTo(Page::Effects);
    EXPECT_EQ(window().getToolPage(), Page::QuickEdit);
    EXPECT_FALSE(window().state().switching());
}

TEST_F(PageSwitch, AFailedApplyLeavesThePageAsItWas)
{
    quickEdit->edit();
    window().showWaitMsg();
    emit client().applyPipelineFinished(Page::QuickEdit, Page::Effects, IPE::CommandId::Apply, false);
    EXPECT_EQ(window().getToolPage(), Page::QuickEdit);
    EXPECT_TRUE(window().state().toApply() && !window().state().isBusy());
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

    // Nothing that was discarded is left to save.
    goTo(Page::ColourSplash, "btn_No");
    EXPECT_FALSE(window().isWindowModified());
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
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_EQ(exportAs().size(), cv::Size(200, 300));

    // Browsing crops too.
    goTo(Page::Browse);
    clickButton("actCutDlg");
    EXPECT_EQ(canvas().imageSize(), QSize(100, 50));
}

TEST_F(PageSwitch, ACropLeftWithNoUnmarksNoEarlierWork)
{
    brighten();
    goTo(Page::Effects, "btn_Yes");
    clickButton("actCutDlg");
    goTo(Page::TiltShift, "btn_No");
    EXPECT_TRUE(window().isWindowModified());
    expectDialog("btn_Close");
    window().close();
    EXPECT_TRUE(window().isVisible());

    // Towards browsing the crop stays in the picture, and so unsaved.
    exportAs();
    clickButton("actCutDlg");
    goTo(Page::Browse, "btn_No");
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_EQ(exportAs().size(), cv::Size(100, 50));
}

TEST_F(PageSwitch, EditsSavedOverThePhotoAndThenDiscardedStayMarked)
{
    brighten();
    expectFileDialog(paths[0]);
    expectDialog([](QDialog& dialog) { click(qobject_cast<QMessageBox*>(&dialog)->button(QMessageBox::Yes)); });
    press("Ctrl+Shift+S");
    EXPECT_FALSE(window().isWindowModified());
    EXPECT_GT(maxDifference(pixelsOf(paths[0]), photo), 0);

    // The photo as it was is now in no file.
    goTo(Page::Effects, "btn_No");
    EXPECT_TRUE(window().isWindowModified());
    EXPECT_EQ(maxDifference(exportAs(), photo), 0);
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

TEST_F(PageSwitch, AnExportRemembersTheFolderChosenWhichThePagesOwnQuestionsOnlyRead)
{
    const QString remembered = QFileInfo(scratchPath("remembered/x")).path();
    ASSERT_TRUE(QDir().mkpath(remembered));
    settings::lastSavePath.set(remembered);
    const auto answerIn = [this](const QString& folder, const QString& path) {
        expectDialog([=](QDialog& dialog) {
            auto* chooser = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_TRUE(chooser);
            EXPECT_EQ(chooser->directory().absolutePath(), folder);
            child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
            dialog.accept();
        });
    };
    const auto clickAnotherTile = [this] { clickTile(paths.indexOf(window().getCurrentFile()) == 0 ? 1 : 0); };
    // The text and splash pages ask on their own when the photo changes, but for a click on a tile on the splash page.
    const struct {
        Page page;
        const char* saved;
        bool byTile;
    } ownQuestions[] = {
        {Page::Text, "text.png", false}, {Page::Text, "clicked.png", true}, {Page::ColourSplash, "splash.png", false}};
    for (const auto& [page, saved, byTile] : ownQuestions) {
        goTo(page);
        if (page == Page::Text)
            text->edit();
        else
            splash->edit();
        expectDialog("btn_Yes");
        answerIn(remembered, scratchPath(saved));
        if (byTile)
            clickAnotherTile();
        else
            press(paths.indexOf(window().getCurrentFile()) == 0 ? "Right" : "Left");
        EXPECT_TRUE(QFileInfo::exists(scratchPath(saved))) << saved;
        EXPECT_EQ(settings::lastSavePath.get(), remembered) << "the page's own question remembers no folder";
    }

    // There the window asks, and its Yes is an export: it starts beside the photo and remembers the folder.
    ASSERT_TRUE(QDir().mkpath(scratchPath("clicked")));
    splash->edit();
    expectDialog("btn_Yes");
    answerIn(QFileInfo(window().getCurrentFile()).absolutePath(), scratchPath("clicked/splash.png"));
    clickAnotherTile();
    EXPECT_TRUE(QFileInfo::exists(scratchPath("clicked/splash.png")));
    EXPECT_EQ(settings::lastSavePath.get(), scratchPath("clicked"));

    // The window's own question is an export there too: it starts beside the photo.
    ASSERT_TRUE(QDir().mkpath(scratchPath("asked")));
    splash->edit();
    expectDialog("btn_Yes");
    answerIn(QFileInfo(window().getCurrentFile()).absolutePath(), scratchPath("asked/splash.png"));
    expectDialog([](QDialog& dialog) { dialog.reject(); });
    press("Ctrl+O");
    EXPECT_TRUE(QFileInfo::exists(scratchPath("asked/splash.png")));
    EXPECT_EQ(settings::lastSavePath.get(), scratchPath("asked"));

    expectFileDialog("/proc/unwritable.png");
    press("Ctrl+Shift+S");
    EXPECT_EQ(fadingNote(), Note::SaveFailed);
    EXPECT_EQ(settings::lastSavePath.get(), "/proc") << "remembered once it is chosen";
    exportAs("exported.png");
    EXPECT_EQ(settings::lastSavePath.get(), QFileInfo(scratchPath("exported.png")).path());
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
    EXPECT_TRUE(picker->isHidden() && isEnabled("actSaveAs") && isEnabled("actMergeToHDR"));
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

TEST_F(PageSwitch, LeavingACollageForHdrAsksAboutTheCollageAndThenAboutWhatIsStillUnsaved)
{
    const struct {
        bool collageUnsaved;
        QStringList asked; ///< the pictures of the questions, in order
        int tile;          ///< a photo that the collage does not hold yet
    } cases[] = {{false, {"switchHDR"}, 1}, {true, {"save"}, 0}};
    for (const auto& [collageUnsaved, expected, tile] : cases) {
        goTo(Page::Collage);
        window().setIfImageJoint(ui::CollageLayout::Free);
        clickTile(tile);
        window().setMainWindowModified(true);
        collage->unsaved = collageUnsaved;
        QStringList asked;
        expectDialog([&asked](QDialog& question) {
            const QImage shown = child<QLabel>(question, "noteTip")->pixmap().toImage();
            for (const char* picture : {"save", "switchHDR"}) {
                if (shown == ui::skinPixmap(QString("Other/attention_") + picture).toImage())
                    asked << picture;
            }
            click(child(question, "btn_No"));
        });
        Journey::goTo(Page::HdrMerge);
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(window().getToolPage(), Page::HdrMerge);
        collage->unsaved = false;
    }
}

TEST_F(PageSwitch, WhileAPhotoLoadsTheTextPageShowsASmallOneAtItsOwnSize)
{
    const QString large = photoFile("large.png", testPhoto({1200, 800}));
    drop({large});
    const struct {
        Page page;
        int tile;
        std::optional<QSize> shown; ///< none: the thumbnail as it is
    } cases[] = {{Page::Text, 1, QSize(300, 200)}, {Page::Text, 2, {}}, {Page::ColourSplash, 1, {}}};
    for (const auto& [page, tile, shown] : cases) {
        goTo(page);
        clickTile(0);
        settle();
        clickTile(tile);
        const QImage& loading = page == Page::Text ? text->loading : splash->loading;
        EXPECT_EQ(loading.size(), shown.value_or(tiles()[tile]->getIconimg().size())) << tile;
        settle();
    }
}

TEST_F(PageSwitch, SharingOpensTheHubOnlyWithAFreshPicture)
{
    press("Ctrl+R");
    press("Ctrl+P");
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->preview.size() == QSize(200, 300) && !shared->written);
    // The key opens the hub where the button does, beside it.
    const QWidget* button = find<QWidget>("actShare");
    EXPECT_EQ(shared->position, button->mapToGlobal(QPoint(button->width(), 0)));

    goTo(Page::Text);
    press("Ctrl+P");
    EXPECT_TRUE(shared->written && pixelsOf(shared->path).size() == cv::Size(200, 300));

    const QString path = std::exchange(shared, {})->path;
    ASSERT_TRUE(QFile::remove(path) && QDir().mkdir(path));
    press("Ctrl+P");
    EXPECT_FALSE(shared);
    EXPECT_EQ(fadingNote(), Note::SaveFailed);
}

/// How the question on leaving a page is answered: Yes, No or Cancel, whether it offers to apply or to save.
enum class Reply { Yes, No, Cancel };

/// The mean change that a page may make to a picture it is handed, as the quick-edit page does to an untouched one.
constexpr double kDrift = 4;

/// What a page must show after the switch.
enum class Shown {
    Edited,   ///< the edit made on the page left
    Unedited, ///< the picture as it was before that edit
    Nothing,  ///< a new, empty document
};

/// What the photo holds, unsaved, before the page's edit is made.
enum class Start {
    Unmarked,
    Turned,  ///< a quarter turn, made on the browse page
    Applied, ///< an edit on another page, applied on the way
    Merged,  ///< a merge, applied on the way
};

struct Leave {
    Page from;
    Page to;
    Reply answer;
    Start start = Start::Unmarked;
};

constexpr std::pair<Page, const char*> kPages[] = {
    {Page::Browse, "Browse"},       {Page::QuickEdit, "QuickEdit"},
    {Page::FineEdit, "FineEdit"},   {Page::Raw, "Raw"},
    {Page::HdrMerge, "Hdr"},        {Page::Effects, "Effects"},
    {Page::TiltShift, "TiltShift"}, {Page::ColourSplash, "Splash"},
    {Page::Collage, "Collage"},     {Page::Text, "Text"},
};

const char* nameOf(Page page)
{
    return std::ranges::find(kPages, page, &std::pair<Page, const char*>::first)->second;
}

/// Every page that an edit can be left on, to every other page, with each answer.
std::vector<Leave> everyLeave()
{
    std::vector<Leave> leaves;
    for (const auto& [from, fromName] : kPages) {
        for (const auto& [to, toName] : kPages) {
            if (from != to && from != Page::Browse) {
                for (const Reply answer : {Reply::Yes, Reply::No, Reply::Cancel})
                    leaves.push_back({from, to, answer});
            }
        }
    }
    return leaves;
}

/// From a photo that is already marked, every page that takes it with an edit, left to every other such page by
/// discarding that edit, which must leave the earlier work marked.
std::vector<Leave> everyDiscardOfMarkedWork()
{
    using enum Page;
    std::vector<Leave> leaves;
    for (const Start start : {Start::Turned, Start::Applied, Start::Merged}) {
        for (const Page from : {QuickEdit, FineEdit, Effects, TiltShift, ColourSplash, Text}) {
            for (const Page to : {Browse, QuickEdit, FineEdit, Effects, TiltShift, ColourSplash, Text}) {
                if (from != to)
                    leaves.push_back({from, to, Reply::No, start});
            }
        }
    }
    return leaves;
}

/// What a user expects of each way of leaving a page with an edit on it.
Shown expected(const Leave& leave)
{
    const auto [from, to, answer, start] = leave;
    if (answer == Reply::Cancel)
        return Shown::Edited;
    // The RAW, HDR and collage pages start a document of their own, after the offer to save this one.
    if (ui::startsNewDocument(to))
        return Shown::Nothing;
    if (answer == Reply::Yes)
        return Shown::Edited;
    // Discarded, a collage leaves nothing. A developed RAW file or a merge leaves the picture as it was before the
    // page's edits, which a page with a view of its own cannot take.
    if (from == Page::Collage || (ui::isDevelopPage(from) && ui::hasOwnView(to)))
        return Shown::Nothing;
    return Shown::Unedited;
}

/// The real tools: an edit on one page, then another page chosen, and the question answered.
class PagePairs : public Journey, public testing::WithParamInterface<Leave>
{
protected:
    void SetUp() override
    {
        const auto [from, to, answer, start] = GetParam();
        if (start == Start::Unmarked) {
            enter(from);
            // Colour splash starts in grey, which is already its own edit.
            unedited = from == Page::ColourSplash ? pattern() : canExport() ? exportAs("unedited.png") : cv::Mat();
        } else {
            mark(start, from);
            // Not exported, which would save the work. Taken before the page, as colour splash shows it in grey.
            if (start == Start::Turned)
                cv::rotate(pattern(), unedited, cv::ROTATE_90_CLOCKWISE);
            else
                unedited = shownPixels();
            goTo(from);
            ASSERT_TRUE(window().isWindowModified());
        }
        edit(from);
        if (!ui::hasOwnView(from)) {
            // A quick draft may come first.
            waitUntil([this] {
                const cv::Mat shown = shownPixels();
                QTest::qWait(150);
                return meanDifference(shown, unedited) > kDrift && maxDifference(shown, shownPixels()) == 0;
            });
            editedShown = shownPixels();
        }
        ASSERT_TRUE(window().isWindowModified());
    }

    /// Opens a photo and leaves it marked on the browse page, whatever `next` page is to be edited.
    void mark(Start start, Page next)
    {
        const cv::Mat photo = pattern();
        switch (start) {
        case Start::Turned: open({photoFile("photo.png", photo)}); return press("Ctrl+R");
        case Start::Applied: {
            open({photoFile("photo.png", photo)});
            const Page other = next == Page::QuickEdit ? Page::FineEdit : Page::QuickEdit;
            goTo(other);
            edit(other);
            expectDialog("btn_Yes");
            return goTo(Page::Browse);
        }
        case Start::Merged:
            merge({photoFile("dark.png", photo * 0.45), photoFile("middle.png", photo),
                   photoFile("bright.png", photo * 2)});
            expectDialog("btn_Yes");
            return goTo(Page::Browse);
        case Start::Unmarked: return;
        }
    }

    /// Opens what the page needs and goes there.
    void enter(Page page)
    {
        const cv::Mat photo = pattern();
        switch (page) {
        case Page::Raw:
            goTo(Page::Raw);
            open({writeFile("sensor.dng", dngFile({240, 160}))});
            return;
        case Page::HdrMerge:
            merge({photoFile("dark.png", photo * 0.45), photoFile("middle.png", photo),
                   photoFile("bright.png", photo * 2)});
            return;
        case Page::Collage:
            open({photoFile("photo.png", photo), photoFile("other.png", testPhoto({200, 300}, 2))});
            return goTo(page);
        default: open({photoFile("photo.png", photo)}); goTo(page);
        }
    }

    void edit(Page page)
    {
        switch (page) {
        case Page::QuickEdit: return slide("FastAdjustWidget", "exposure", 40);
        case Page::FineEdit: return slide("AlgorithmWidget", "brightness", 60);
        case Page::Raw: return slide("RawTab", "exposure", -40);
        case Page::HdrMerge: return slide("HdrTab", "contrast", 80);
        case Page::Effects: {
            clickButton("FXPushButton");
            clickButton("lomoButton");
            const auto tiles = [this] {
                return child(*window().findChild<CEffectTab*>(), "effectWidget")->findChildren<CEffectThumnail*>();
            };
            waitUntil([&] { return !tiles().last()->image().isNull(); });
            const QList<CEffectThumnail*> shown = tiles();
            click(*std::ranges::find(shown, 4, &CEffectThumnail::id));
            return settle();
        }
        case Page::TiltShift:
            clickAndAwaitRender("circleTiltShiftPushButton");
            return clickAndAwaitRender("strengthButton8");
        case Page::ColourSplash: click(find("m_pColorSpleshViewWidget")); return settle();
        case Page::Collage:
            clickButton("imageJointBtn");
            clickTile(0);
            return clickTile(1);
        case Page::Text:
            find<QTextEdit>("inputTextEdit")->setPlainText("Words on the picture\nand more words");
            return clickButton("applyButton");
        default: FAIL() << "no edit for " << nameOf(page);
        }
    }

    /// One step of the history, since a button is held meanwhile.
    void slide(const QString& panelName, const QString& name, int position)
    {
        QWidget& panel = *find(panelName);
        for (auto* section : panel.findChildren<ui::adjust::Section*>())
            section->setOpen(true);
        auto* slider = child<QSlider>(panel, name + "Slider");
        QTest::mousePress(slider, Qt::RightButton);
        slider->setValue((slider->value() + position) / 2);
        slider->setValue(position);
        QTest::mouseRelease(slider, Qt::RightButton);
        settle();
    }

    /// Clicks a tilt-shift button and waits for the one render that it asks for. These renders leave the window idle,
    /// so settling does not wait for them, and a slow one would let the picture of the click before pass for the edit.
    void clickAndAwaitRender(const QString& objectName)
    {
        bool rendered = false;
        const QObject listening;
        QObject::connect(&client(), &IPE::CIPClient::updatePreview, &listening, [&rendered](Page page, int id) {
            rendered = rendered || (page == Page::TiltShift && id == IPE::CommandId::Render);
        });
        clickButton(objectName);
        waitUntil([&rendered] { return rendered; });
    }

    /// Answers the question that leaving asks, and a file dialog when it saves first.
    void answer(const Leave& leave)
    {
        expectDialog([this, leave, reply = leave.answer](QDialog& dialog) {
            // While the question is up the window is still on the page it leaves, and only its button is lit.
            for (const QAction* action : window().actions()) {
                if (action->isCheckable() && action->data().isValid()) {
                    EXPECT_EQ(action->isChecked(), action->data() == int(leave.from))
                        << action->objectName().toStdString();
                }
            }
            const char* name = reply == Reply::Yes ? "btn_Yes" : reply == Reply::No ? "btn_No" : nullptr;
            if (!name)
                name = dialog.findChild<QWidget*>("btn_Cancel") ? "btn_Cancel" : "btn_Close";
            click(child(dialog, name));
        });
        if (ui::startsNewDocument(leave.to) && leave.answer == Reply::Yes)
            expectFileDialog(scratchPath("saved.png"));
    }

    bool canExport() { return isEnabled("actSaveAs"); }

    /// A chequer over a photo, so that blurs show as well as changes of colour.
    static cv::Mat pattern()
    {
        cv::Mat photo = testPhoto({300, 200});
        photo.forEach<cv::Vec3b>([](cv::Vec3b& pixel, const int* at) {
            if ((at[0] / 8 + at[1] / 8) % 2)
                pixel = pixel / 2;
        });
        return photo;
    }

    cv::Mat unedited;
    cv::Mat editedShown; ///< what the canvas showed after the edit, where the page has no view of its own
};

/// Colour splash shows its picture in grey until it is painted on.
cv::Mat grey(const cv::Mat& picture)
{
    if (picture.empty())
        return picture;
    cv::Mat result;
    cv::cvtColor(picture, result, cv::COLOR_BGR2GRAY);
    cv::cvtColor(result, result, cv::COLOR_GRAY2BGR);
    return result;
}

/// The picture shows the edit, or does not, whatever small change a page makes to an untouched picture.
void expectShows(const cv::Mat& picture, Shown shown, const cv::Mat& unedited, const cv::Mat& editedShown,
                 bool inGrey = false)
{
    if (shown == Shown::Nothing) {
        EXPECT_TRUE(picture.empty());
        return;
    }
    ASSERT_FALSE(picture.empty());
    const auto difference = [inGrey, &picture](const cv::Mat& reference) {
        return inGrey ? meanDifference(grey(picture), grey(reference)) : meanDifference(picture, reference);
    };
    if (shown == Shown::Unedited && !unedited.empty()) {
        EXPECT_LE(difference(unedited), kDrift);
    } else if (shown == Shown::Edited) {
        if (!unedited.empty()) {
            EXPECT_GT(difference(unedited), kDrift);
        }
        if (!editedShown.empty()) {
            EXPECT_LE(difference(editedShown), kDrift);
        }
    }
}

TEST_P(PagePairs, LeavesWithTheRightPicture)
{
    const Leave leave = GetParam();
    answer(leave);
    Journey::goTo(leave.to);

    const Shown shown = expected(leave);
    const Page landed = leave.answer == Reply::Cancel ? leave.from : leave.to;
    EXPECT_EQ(window().getToolPage(), landed);
    // Colour splash marks the picture it is handed at once, and a merge exists nowhere else when its tone is
    // discarded.
    const bool keptUnsaved = landed == Page::ColourSplash || leave.from == Page::HdrMerge;
    EXPECT_EQ(window().isWindowModified(), shown == Shown::Edited || (keptUnsaved && shown != Shown::Nothing));
    if (leave.answer == Reply::Yes && ui::startsNewDocument(leave.to))
        expectShows(pixelsOf(scratchPath("saved.png")), Shown::Edited, unedited, editedShown);
    expectShows(canExport() ? exportAs() : cv::Mat(), shown, unedited, editedShown,
                landed == Page::ColourSplash && leave.from != Page::ColourSplash);
}

/// The same, where the photo held unsaved work before the page's edit.
using MarkedPagePairs = PagePairs;

TEST_P(MarkedPagePairs, DiscardingKeepsTheEarlierWorkMarked)
{
    const Leave leave = GetParam();
    answer(leave);
    Journey::goTo(leave.to);
    EXPECT_EQ(window().getToolPage(), leave.to);
    EXPECT_TRUE(window().isWindowModified());

    bool asked = false;
    expectDialog([&asked](QDialog& dialog) {
        asked = true;
        click(child(dialog, "btn_Close"));
    });
    window().close();
    EXPECT_TRUE(asked && window().isVisible());
    expectShows(exportAs(), Shown::Unedited, unedited, editedShown, leave.to == Page::ColourSplash);
}

std::string caseName(const testing::TestParamInfo<Leave>& info)
{
    const auto [from, to, answer, start] = info.param;
    return std::array{"", "Turned", "Applied", "Merged"}[int(start)] + std::string(nameOf(from)) + "To" + nameOf(to) +
           std::array{"Yes", "No", "Cancel"}[int(answer)];
}

INSTANTIATE_TEST_SUITE_P(, PagePairs, testing::ValuesIn(everyLeave()), caseName);
INSTANTIATE_TEST_SUITE_P(, MarkedPagePairs, testing::ValuesIn(everyDiscardOfMarkedWork()), caseName);

} // namespace
