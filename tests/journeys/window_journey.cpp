/*
 * Drives the application's main window the way a user would, by key presses, clicks, drops and
 * answered dialogs, and checks what the window, its canvas, its film strip and the written files
 * then show. The tests share a fixture that owns the window and a scratch folder; a second fixture
 * builds on it and begins with three photos open. Answers to dialogs and expected notes are
 * arranged before the action that brings them up, and the result is read once the window has
 * settled. Expected pictures are computed from the source pixels or taken from an earlier export
 * or view, then compared exactly or within a small tolerance.
 */
#include "journey.h"

#include "imaging/codec/picture_file.h"
#include "imaging/core/exif_info.h"
#include "imaging/core/qimage.h"
#include "platform/atomic_write.h"
#include "platform/settings.h"
#include "support/picture_files.h"
#include "ui/canvas/compare_src_widget.h"
#include "ui/canvas/full_screen_widget.h"
#include "ui/info/image_info.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/right_key_widget.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"
#include "ui/window/formats.h"
#include "ui/window/save_flow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace fixtures;

namespace {

// The turned copy goes into a new matrix, so the caller's picture stays as it was and can still be
// compared. For a quarter turn OpenCV sizes the result with width and height exchanged, so 1200 x
// 800 becomes 800 x 1200.
cv::Mat turned(const cv::Mat& picture, cv::RotateFlags turn)
{
    cv::Mat result;
    cv::rotate(picture, result, turn);
    return result;
}

// One walk through a whole session: open a folder, step, zoom, turn, export, change the page and
// close. Later steps rest on the state that earlier ones leave behind, so their order matters.
TEST_F(journey, window)
{
    // The second photo is not square, so a turn shows in its shape as well as in its pixels, and
    // its size is known for the label checked below.
    const cv::Mat second = testPhoto({1200, 800}, 2);
    const QStringList paths{photoFile("photos/a.png"), photoFile("photos/b.png", second), photoFile("photos/c.jpg")};
    EXPECT_FALSE(isEnabled("actSaveAs"));

    openFolder(scratchPath("photos"));
    ASSERT_EQ(tiles().size(), 3);
    EXPECT_EQ(window().getCurrentFile(), paths[0]);
    // The canvas is compared within a tolerance, since what is drawn on the screen need not equal
    // the file's pixels bit for bit.
    EXPECT_LE(meanDifference(shownPixels(), pixelsOf(paths[0])), kNeutralDrift);
    EXPECT_FALSE(isEnabled("actPreviousImage"));

    press("Right");
    EXPECT_EQ(window().getCurrentFile(), paths[1]);
    EXPECT_TRUE(tiles()[1]->isCurrent() && !tiles()[0]->isCurrent());
    EXPECT_TRUE(find<QLabel>("directoryLabel")->text().startsWith("b.png | 1200*800 | "));

    // The slider counts in percent and the view in factors, so 200 on the slider has to arrive as
    // a zoom of 2.0.
    window().getZoomSlider()->setValue(200);
    settle();
    EXPECT_EQ(canvas().view().zoom(), 2.0);
    press("Ctrl+L");
    EXPECT_TRUE(window().isWindowModified());

    // Ctrl+L turns to the left, so the expected export is the source turned counterclockwise. It
    // is worked out from the source at full size, which also shows that the zoom of 2.0 does not
    // reach the file.
    const cv::Mat upright = turned(second, cv::ROTATE_90_COUNTERCLOCKWISE);
    EXPECT_LE(meanDifference(exportAs(), upright), kNeutralDrift);
    EXPECT_EQ(fadingNote(), Note::Saved);
    EXPECT_FALSE(window().isWindowModified());

    goTo(ui::Page::Browse);
    // The turn outlasts the change of page, and here the export must match to the last bit, not
    // merely within the tolerance used above.
    EXPECT_EQ(maxDifference(exportAs(), upright), 0);

    // No answer to a question is arranged here: the export has cleared the modified mark, so the
    // window has to close at once. Closing also has to leave the layout in the settings.
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(settings::layout.exists());
}

/// Files and folders named at start open in the order given, a folder as Open Folder lists it; a name that stands for
/// nothing that can be read is told as a photo that cannot be read is.
TEST_F(journey, opensThePicturesAndFoldersNamedAtStartAsADrop)
{
    // This is both the set of files on disk and the expected order of the tiles: the folder's two
    // pictures stand between a.png and d.png because the folder is named between them.
    const QStringList given{photoFile("given/a.png"), photoFile("given/holiday/B.JPG"),
                            photoFile("given/holiday/c.png"), photoFile("given/d.png")};
    // A picture one folder deeper is missing from the expected list, so a named folder is read
    // without going down into its subfolders. The two text files exist but are no pictures; they
    // are passed over without being reported.
    photoFile("given/holiday/trip/e.png");
    writeFile("given/notes.txt", "");
    writeFile("given/holiday/notes.txt", "");
    // The handler is set up before the names are told. It checks that the notice lists just the
    // two names that stand for nothing, one to a line in the order given, and then accepts the
    // dialog so that the test goes on.
    expectDialog([](QDialog& dialog) {
        const auto* notice = qobject_cast<CInformationDlg*>(&dialog);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->note(), Note::CannotLoad);
        EXPECT_EQ(notice->reason(), "gone.png\ngone");
        dialog.accept();
    });

    // The names below are relative, so they are looked up from the given folder. The old folder is
    // put back before the pictures are opened, which means the paths returned must hold without
    // it.
    const QString started = QDir::currentPath();
    QDir::setCurrent(scratchPath("given"));
    QStringList unopened;
    // The picture c.png is named twice, once through its folder and once as ./holiday/c.png, yet
    // it is expected once. Seven names thus lead to four pictures and two unopened names.
    const QStringList pictures = ui::picturesNamed(
        {"a.png", "gone.png", "holiday/", "notes.txt", "./holiday/c.png", "gone", "d.png"}, &unopened);
    QDir::setCurrent(started);
    window().onDropUpdate(pictures);
    ui::tellUnopenedNames(unopened);

    // Tiles and the current photo need not arrive together, so both are waited for before the
    // order is read.
    waitUntil([this] { return tiles().size() == 4 && !window().getCurrentFile().isEmpty(); });
    settle();
    QStringList opened;
    for (const ActionLabel* tile : tiles())
        opened << tile->property("src_path").toString();
    EXPECT_EQ(opened, given);
    EXPECT_EQ(window().getCurrentFile(), given[0]);
}

TEST_F(journey, withoutAPicture)
{
    using ui::Page;
    // Browsing has no button on the bar, so none is checked at first.
    EXPECT_EQ(window().getToolPage(), Page::Browse);
    EXPECT_EQ(window().getAdjustCurrentTabIndex(), 0);
    for (QAction* action : find<QToolBar>("m_pMainToolBar")->actions())
        EXPECT_FALSE(action->isChecked()) << qPrintable(action->objectName());
    // Pairs each of the window's page slots with the page and the tab index it must lead to.
    // Browse stands last, so that the change back to tab 0 is checked after the others.
    const struct {
        void (CMainWindow::*slot)();
        Page page;
        int tab;
    } rows[] = {
        {&CMainWindow::onHDRMerge, Page::HdrMerge, 1},   {&CMainWindow::onFineEdit, Page::FineEdit, 2},
        {&CMainWindow::onQuickEdit, Page::QuickEdit, 3}, {&CMainWindow::onEffect, Page::Effects, 4},
        {&CMainWindow::onRawEdit, Page::Raw, 5},         {&CMainWindow::onColorSplesh, Page::ColourSplash, 6},
        {&CMainWindow::onShowSplice, Page::Collage, 7},  {&CMainWindow::onVignette, Page::TiltShift, 8},
        {&CMainWindow::onFontPage, Page::Text, 9},       {&CMainWindow::onBrowsePics, Page::Browse, 0},
    };
    for (const auto& row : rows) {
        (window().*row.slot)();
        settle();
        EXPECT_EQ(window().getToolPage(), row.page);
        EXPECT_EQ(window().getAdjustCurrentTabIndex(), row.tab);
    }

    // The mask covers the panels whole, so that no edge of them can be reached.
    EXPECT_EQ(find("adjustMask")->geometry(), find("m_pAdjustmentWidget")->rect());
    // The expectation comes before the click: with no photo open, a click on the mask over the
    // panels has to be answered with the note that there is no image.
    expectNote(Note::NoImage);
    click(find("adjustMask"));

    // The same slot hides and shows the strip. The test notes the state it finds and calls the
    // slot twice, so it holds whichever state the window begins in.
    auto* strip = find("allIconWidget");
    const bool shown = strip->isVisible();
    window().onHideBottomWidget();
    EXPECT_NE(strip->isVisible(), shown);
    window().onHideBottomWidget();
    EXPECT_EQ(strip->isVisible(), shown);
}

TEST_F(journey, startsMaximisedWhateverItsLastGeometryAndIsRestoredAtTheTopLeftCorner)
{
    // A geometry away from the corner and a window that is not maximised are stored before the
    // restart, because the new window has to start maximised at odds with both.
    settings::mainWindowGeometry.set(QRect(300, 200, 1100, 760));
    settings::mainWindowMaximized.set(false);
    restart(false);
    EXPECT_TRUE(window().isMaximized());
    // The test screen is smaller than the window's own least size, as a large scale makes a desktop's.
    const QSize available = window().screen()->availableGeometry().size();
    // The checks below mean something only if the screen is narrower than the window would like to
    // be, so the test stops here on a wider one.
    ASSERT_LT(available.width(), 1024);
    // boundedTo takes the smaller of the two in each direction. On a screen with 800 x 600 to
    // spare, 1136 x 799 would become 800 x 600, placed at the top left corner.
    EXPECT_EQ(window().normalGeometry(), QRect(QPoint(0, 0), QSize(1136, 799).boundedTo(available)));
    // expandedTo takes the larger in each direction, so the result equals the screen only if the
    // window exceeds it in neither. For a screen of 800 x 600, a window of 700 x 500 gives 800 x
    // 600 and passes, while 900 x 500 gives 900 x 600 and fails.
    EXPECT_TRUE(available.expandedTo(window().minimumSize()) == available) << "no part of the window out of reach";

    // Restored by the menu's Zoom it takes that size, which the screen holds.
    find<QAction>("actZoomWindow")->trigger();
    settle();
    EXPECT_FALSE(window().isMaximized());
    EXPECT_TRUE(available.expandedTo(window().size()) == available);
    find<QAction>("actZoomWindow")->trigger();
    settle();
    ASSERT_TRUE(window().isMaximized());

    // Restored by its own button it keeps one size, which the screen holds, and it can be maximised again.
    for (const bool maximised : {false, true, false}) {
        // The slot switches between the two states, and the window is maximised when the loop
        // begins, so the expected states run restored, maximised, restored.
        window().onShowMax();
        EXPECT_EQ(window().isMaximized(), maximised);
        if (!maximised) {
            // Equal least and greatest sizes are what keep a widget from being resized, which is
            // how the fixed size is recognised here.
            EXPECT_EQ(window().minimumSize(), window().maximumSize());
            EXPECT_TRUE(available.expandedTo(window().size()) == available);
            // frameGeometry takes in the title bar and borders, which size leaves out. A window
            // that fits by its size alone could still have its frame beyond the screen.
            EXPECT_TRUE(window().screen()->availableGeometry().contains(window().frameGeometry())) << "with its frame";
        }
    }
}

TEST_F(journey, theLeftBarKeepsItsGapsAndClosesUpOverHiddenButtons)
{
    window().resize(1280, 1000);
    settle();
    const auto gap = [this](const char* upper, const char* lower) {
        // QRect's bottom is the last row inside the rectangle, so one more is taken off. A button
        // in rows 0 to 29 with the next starting at 41 gives 41 - 29 - 1 = 11 free rows. Both
        // geometries are relative to the parent, so the two buttons must share one.
        return find(lower)->geometry().top() - find(upper)->geometry().bottom() - 1;
    };
    EXPECT_EQ(gap("actOpenFile", "actOpenDir"), 11);
    // The 14 rows are made of 6 above the line, 2 for the line itself and 6 below it.
    EXPECT_EQ(gap("actAddFiles", "actSaveAs"), 6 + 2 + 6) << "across a line";
    // The buttons hidden between these two must give up their spacing as well as their height;
    // otherwise the gap would come out larger than the plain 11.
    EXPECT_EQ(gap("actSaveAs", "actShare"), 11) << "over the hidden merge and collage buttons";
    EXPECT_EQ(find("pSubToolBarTop")->height(), 21);
    EXPECT_EQ(find("pSubToolBarDown")->height(), 26);

    // On the merge page other buttons are hidden and shown, and the same two distances must come
    // out again between the ones now next to each other.
    goTo(ui::Page::HdrMerge);
    ASSERT_TRUE(find("actSaveAs")->isHidden() && find("actClearHDR")->isVisible());
    EXPECT_EQ(gap("actAddFiles", "actMergeToHDR"), 6 + 2 + 6);
    EXPECT_EQ(gap("actMergeToHDR", "actClearHDR"), 11);
}

TEST_F(journey, onAScreenTooLowForItsColumnsTheyScrollAndNoControlLiesOnAnother)
{
    // What a maximised window has of a 1920 x 1080 screen at 2x, below a title bar.
    window().setMinimumSize(0, 0);
    // The least size has to be lifted first, since a resize is held to it and the window would
    // stay larger than the test needs.
    window().resize(960, 521);
    open({photoFile("a.jpg")});
    // Checks each name against the one after it, so eight names give seven comparisons, and names
    // that are not neighbours in the list are not compared. The rectangles are mapped to the
    // window because the widgets may have different parents.
    const auto apart = [this](const QStringList& names) {
        for (qsizetype upper = 0; upper + 1 < names.size(); ++upper) {
            const QWidget* one = find(names[upper]);
            const QWidget* next = find(names[upper + 1]);
            EXPECT_FALSE(QRect(one->mapTo(&window(), QPoint()), one->size())
                             .intersects(QRect(next->mapTo(&window(), QPoint()), next->size())))
                << qPrintable(names[upper]) << " on " << qPrintable(names[upper + 1]);
        }
    };
    // The one scroll bar of a column, after scrolling it to its end, shows the last control whole.
    const auto reachesTheEnd = [](QScrollArea& column, const QWidget& last) {
        // A greatest value above 0 means that the content is taller than its viewport. The test
        // needs that, for without it the end of the column would be in sight without scrolling and
        // nothing would be proved.
        QScrollBar* bar = column.verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0) << qPrintable(column.objectName()) << " scrolls";
        bar->setValue(bar->maximum());
        // Lets pending layout and scroll events run before the position of the control is read.
        QApplication::processEvents();
        // The control's rectangle is mapped into the viewport's coordinates and must lie in it
        // entirely, so a control cut off at the lower edge fails.
        EXPECT_TRUE(column.viewport()->rect().contains(QRect(last.mapTo(column.viewport(), QPoint()), last.size())))
            << qPrintable(last.objectName());
        // Back to the top, so that the column is left as it was found.
        bar->setValue(0);
    };

    // The merge page changes which buttons the left column holds, so the names listed are the ones
    // expected there, from top to bottom.
    goTo(ui::Page::HdrMerge);
    apart(
        {"actOpenFile", "actOpenDir", "actAddFiles", "actMergeToHDR", "actClearHDR", "actShare", "actInfo", "actHelp"});
    reachesTheEnd(*find<QScrollArea>("leftToolbarArea"), *find("actHelp"));

    goTo(ui::Page::TiltShift);
    apart({"circleTiltShiftPushButton", "lineTiltShiftPushButton"});
    apart({"strengthButton1", "strengthButton5"});
    for (const char* right : {"circleTiltShiftPushButton2", "strengthButton4"})
        apart({right, "tiltShiftBar"});
    reachesTheEnd(*find<QScrollArea>("tiltShiftArea"), *find("hint"));

    goTo(ui::Page::Browse);
    reachesTheEnd(*find<QScrollArea>("fileInfoArea"), *find("sLensLength"));
}

TEST_F(journey, theLeftColumnHoldsTheHdrPagesButtonsWhereItHoldsTheOtherPagesOnes)
{
    // A maximised window at 1.5x or at 144 dpi, below a title bar; the HDR page shows one button more.
    window().setMinimumSize(0, 0);
    // Again the least size is lifted before the resize. The height of 701 is to be just enough for
    // the column on both pages, the merge page with its extra button included.
    window().resize(1280, 701);
    open({photoFile("a.jpg")});
    for (const ui::Page page : {ui::Page::QuickEdit, ui::Page::HdrMerge}) {
        goTo(page);
        QApplication::processEvents();
        // A scroll bar whose greatest value is 0 has nowhere to go, so the whole column fits.
        EXPECT_EQ(find<QScrollArea>("leftToolbarArea")->verticalScrollBar()->maximum(), 0) << int(page);
        const QWidget* help = find("actHelp");
        // The point mapped lies just below the button's last row, so it may equal the height of
        // the area but not exceed it. This checks the drawn place, beside the scroll range checked
        // above.
        EXPECT_LE(help->mapTo(find("leftToolbarArea"), QPoint(0, help->height())).y(),
                  find("leftToolbarArea")->height())
            << int(page);
    }
}

TEST_F(journey, buttonsShowTheirCaptionAndKeyAsTooltip)
{
    // The texts are compared whole, so the spaces between caption and key count too: most have
    // two, actShare has one, and a button without a key has its caption alone.
    const std::pair<const char*, const char*> tips[] = {
        {"actOpenDir", "Open a Folder  Ctrl+Shift+O"},
        {"actOpenFile", "Open Files  Ctrl+O"},
        {"actZoomOriginal", "1:1  ]"},
        {"actZoomin", "Zoom out  Ctrl-"},
        {"actCutDlg", "Show Crop Angle"},
        {"actShare", "Share Ctrl+P"},
        {"actRedo", "Redo  Shift+Ctrl+Z"},
        {"actInfo", "Information"},
    };
    for (const auto& [name, tip] : tips)
        EXPECT_EQ(find<QPushButton>(name)->toolTip(), tip) << name;

    QWidget& panel = *find("FastAdjustWidget");
    EXPECT_EQ(child<QPushButton>(panel, "mousePicker")->toolTip(), "Pick a spot that should be grey");
    EXPECT_EQ(child<QPushButton>(panel, "curveReset")->toolTip(), "reset");
}

/// Three photos are open, and the first is current.
class OpenWindow : public Journey
{
protected:
    // The paths are declared below but are initialised before this body runs, so the three files
    // are on disk when they are opened.
    OpenWindow() { open(paths); }

    void closeTile(int index)
    {
        // The closing is asked for through the signal pool, with the tile itself as the argument.
        // The index counts the tiles present at that moment, so closing tile 0 again and again
        // empties the strip from the front.
        CSignalPool::getSingleton()->emitOncloseThumnail(tiles().at(index));
        settle();
    }

    // All three are wider than high, so that a quarter turn can be told by shape, and the last
    // argument differs so that the pictures can be told apart.
    const QStringList paths{photoFile("a.png", testPhoto({300, 200}, 1)), photoFile("b.png", testPhoto({300, 200}, 2)),
                            photoFile("c.png", testPhoto({300, 200}, 3))};
};

TEST_F(OpenWindow, KeysActOnceAlsoAfterCompareAndFullScreen)
{
    // Two rounds, because keys that were taken over or connected anew each time a view opens would
    // show it only on a second opening. The first round closes the compare view by a click, the
    // second by its key.
    for (int round = 0; round < 2; ++round) {
        press("Ctrl+Shift+C");
        auto* compare = window().findChild<CCompareSrcWidget*>();
        EXPECT_TRUE(compare->isVisible());
        // While the compare view is up, the window's own actions and tool bar are off, and they
        // have to come back when it closes.
        EXPECT_FALSE(isEnabled("actOpenFile") || find<QToolBar>("m_pSubToolBar")->isEnabled());
        if (round == 0) {
            click(compare);
        } else {
            // The view is a window of its own, and the key that opened it closes it.
            compare->activateWindow();
            // The key is sent to the compare view, which has to be the active window for its
            // shortcut to answer.
            ASSERT_TRUE(QTest::qWaitForWindowActive(compare));
            QTest::keySequence(compare, QKeySequence("Ctrl+Shift+C"));
            settle();
        }
        EXPECT_FALSE(compare->isVisible());
        EXPECT_TRUE(find<QToolBar>("m_pSubToolBar")->isEnabled());

        press("Ctrl+Shift+F");
        auto* fullScreen = window().findChild<CFullScreenWidget*>();
        EXPECT_TRUE(fullScreen->isVisible());
        click(fullScreen);
    }
    // After the two rounds each key is pressed once and must act once: one step goes to the second
    // photo, while a doubled one would reach the third. Likewise the turn must give 270 degrees,
    // not 180, and the zoom 110, not 120.
    press("Right");
    EXPECT_EQ(window().getCurrentFile(), paths[1]);
    press("Ctrl+R");
    EXPECT_EQ(canvas().rotation(), 270);
    press("Ctrl+=");
    EXPECT_EQ(window().getZoomSlider()->value(), 110);
}

TEST_F(OpenWindow, TheEffectThumbnailsHearOfEveryRegionTheCanvasShows)
{
    // Keeps the size of each picture the signal carries, so that both whether it was sent and
    // which region came last can be checked.
    QList<QSize> heard;
    const QMetaObject::Connection listening =
        QObject::connect(CSignalPool::getSingleton(), &CSignalPool::signalCurrentImageChangeForEffect,
                         [&heard](const QImage& picture) { heard << picture.size(); });
    // A new photo, a zoom step and a turn each end in a region of the canvas; a slider's own render does not.
    const struct {
        std::function<void()> act;
        bool heard;
    } cases[] = {{[this] { press("Right"); }, true},
                 {[this] { press("Ctrl+="); }, true},
                 {[this] { press("Ctrl+R"); }, true},
                 {[this] {
                      // Sends the client's preview signal by hand with the picture already on the
                      // canvas, which imitates a render asked for by a slider. The canvas region
                      // does not change, so the signal for the thumbnails must stay silent.
                      const QImage shown = canvas().currentImage();
                      emit client().updatePreview(window().state().page(), IPE::CommandId::Render, shown);
                  },
                  false}};
    for (const auto& [act, expected] : cases) {
        // What earlier cases sent is dropped first; otherwise a case that should be silent would
        // find their entries.
        heard.clear();
        act();
        settle();
        EXPECT_EQ(!heard.isEmpty(), expected);
        if (!heard.isEmpty()) {
            // An action may send the signal more than once on its way, so the last one is compared
            // with what the canvas ends up showing.
            EXPECT_EQ(heard.last(), canvas().currentImage().size()) << "the region as shown";
        }
    }
    // The lambda refers to a local list and the signal pool outlives this test, so the connection
    // must go before the list does.
    QObject::disconnect(listening);
}

TEST_F(OpenWindow, OneToOneAsksForTheZoomOnlyWhenTheSliderMoves)
{
    // Counts the previews the client delivers, which stand for the renders that were asked for.
    int rendered = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&client(), &IPE::CIPClient::updatePreview, [&rendered] { ++rendered; });
    // Moves the slider off 100, so that the first press of the 1:1 key has something to change.
    press("Ctrl+=");
    settle();
    ASSERT_NE(window().getZoomSlider()->value(), 100);
    // The first press brings the slider from its other value to 100 and costs one render. The
    // second finds it at 100 already; the value does not change, so no render may follow.
    for (const int expected : {1, 0}) {
        rendered = 0;
        press("]");
        settle();
        EXPECT_EQ(window().getZoomSlider()->value(), 100);
        EXPECT_EQ(rendered, expected);
    }
    // The connected lambda refers to the local counter, so it is cut off before the counter goes
    // out of scope.
    QObject::disconnect(counting);
}

TEST_F(OpenWindow, ArrowsWalkTheMenuBarOnceAltHasGivenItTheKeyboard)
{
    // Alt alone hands the keyboard to the menu bar. From then on the Right key belongs to the
    // menus, so the current photo must stay; after Escape the same key steps through the photos
    // again.
    QTest::keyClick(&window(), Qt::Key_Alt);
    ASSERT_TRUE(window().menuBar()->hasFocus());
    QTest::keyClick(window().menuBar(), Qt::Key_Right);
    settle();
    EXPECT_EQ(window().getCurrentFile(), paths[0]);
    QTest::keyClick(window().menuBar(), Qt::Key_Escape);
    press("Right");
    EXPECT_EQ(window().getCurrentFile(), paths[1]);
}

TEST_F(OpenWindow, CopiesTheWholePictureAsItStandsAndKeepsTheZoom)
{
    press("Ctrl+R");
    // The export of the turned photo is the measure for both ways of copying, taken before the
    // zoom is changed.
    const cv::Mat exported = exportAs();
    for (int step = 0; step < 8; ++step)
        press("Ctrl+=");
    // Read after the eight steps, this is the value that neither copying nor the full screen view
    // may alter.
    const int zoom = window().getZoomSlider()->value();
    const auto copied = [this](const std::function<void()>& copy) {
        // The clipboard is emptied before each copy, so that a copy that does nothing cannot pass
        // on the picture left by the one before.
        QApplication::clipboard()->clear();
        copy();
        settle();
        return imaging::toBgr(QApplication::clipboard()->image());
    };
    EXPECT_EQ(maxDifference(copied([this] { press("Ctrl+C"); }), exported), 0);
    // The second way goes through the signal of the canvas's context menu, emitted directly, and
    // must give the same pixels as the key.
    EXPECT_EQ(
        maxDifference(copied([this] { emit canvas().findChild<CRightKeyWidget*>()->signalCopyImage(); }), exported), 0);
    EXPECT_EQ(window().getZoomSlider()->value(), zoom);

    press("Ctrl+Shift+F");
    click(window().findChild<CFullScreenWidget*>());
    EXPECT_EQ(window().getZoomSlider()->value(), zoom);
}

TEST_F(OpenWindow, AFailedSaveKeepsTheWorkAndTheWindow)
{
    press("Ctrl+R");
    expectDialog("btn_Yes");
    // Not even a privileged user can create a file under /proc, so the save fails after the
    // question and the file dialog were both answered as for a save that works.
    expectFileDialog("/proc/unwritable.png");
    // The close is refused because the work is not saved yet. What follows is the failed save,
    // which has to leave a note, the window and the mark of unsaved work.
    EXPECT_FALSE(window().close());
    settle();
    EXPECT_EQ(fadingNote(), Note::SaveFailed);
    EXPECT_TRUE(window().isVisible() && window().isWindowModified());

    // The close is forgotten: a later export must not carry it out.
    exportAs();
    // The request to close was made before the failed save. If it were still pending, the
    // successful export just done would take the window away.
    EXPECT_TRUE(window().isVisible());
}

TEST_F(OpenWindow, ClosesOnceTheWorkIsSavedOrGivenUp)
{
    press("Ctrl+R");
    // This answer calls off the closing itself, so close returns false and the work remains as it
    // was for the next attempt.
    expectDialog("btn_Close");
    EXPECT_FALSE(window().close());

    // The shown pixels are taken before the save, since the window is gone by the time the file
    // can be compared.
    const cv::Mat shown = shownPixels();
    expectDialog("btn_Yes");
    expectFileDialog(scratchPath("kept.png"));
    // The result of close is left unchecked, because the window may go only when the save has
    // finished; that is waited for on the next line.
    window().close();
    waitUntil([this] { return !window().isVisible(); });
    EXPECT_EQ(maxDifference(pixelsOf(scratchPath("kept.png")), shown), 0);
    EXPECT_FALSE(fadingNote()) << "no word of a save that closing asked for";

    // The same window is shown again and given new work, so that the third answer, to give the
    // work up, can be tried without a restart.
    window().show();
    press("Ctrl+R");
    expectDialog("btn_No");
    EXPECT_TRUE(window().close());
}

TEST_F(OpenWindow, ClosingDuringAnImportStopsItAndTheNextCloseCloses)
{
    // The close has to come while the photo is still being imported, so nothing waits between the
    // click and the check. The assertion stops the test if the import is already over.
    click(tiles().at(1));
    ASSERT_TRUE(client().isImportWorking());
    // This first close stops the import instead of closing. The window therefore stays, without a
    // picture and without a note, and the close at the end finds nothing in its way.
    EXPECT_FALSE(window().close());
    waitUntil([this] { return !client().isImportWorking(); });
    settle();
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(client().wasImportStopped());
    EXPECT_TRUE(shownPixels().empty()) << "the photo was not opened";
    EXPECT_FALSE(fadingNote()) << "nor called unreadable";
    EXPECT_TRUE(window().close());
}

TEST_F(OpenWindow, AfterACloseStoppedAnImportWorkIsAskedAboutAndAGonePhotoCalledUnreadable)
{
    // Brings about the same stopped import as the test before, to see what it leaves behind: it
    // must silence neither a later real failure nor a later question about unsaved work.
    click(tiles().at(1));
    ASSERT_TRUE(client().isImportWorking());
    EXPECT_FALSE(window().close());
    waitUntil([this] { return !client().isImportWorking(); });
    settle();

    // A photo that has gone is still called unreadable.
    QFile::remove(paths[2]);
    expectNote(Note::CannotLoad);
    click(tiles().at(2));
    settle();

    // Goes back to a photo that can still be read and turns it, since only changed work can bring
    // up the question.
    click(tiles().at(0));
    settle();
    press("Ctrl+R");
    expectDialog("btn_Close");
    EXPECT_FALSE(window().close()) << "new work is asked about";
    EXPECT_TRUE(window().isVisible() && window().isWindowModified());
}

TEST_F(OpenWindow, AGivenUpOpenShowsThePhotoWholeAgain)
{
    // The scale at which the photo fits is noted while nothing is zoomed, and both pages must come
    // back to exactly this value.
    const double fit = canvas().getFitScale();
    for (const char* page : {"Browse", "QuickEdit"}) {
        goTo(page == QString("Browse") ? ui::Page::Browse : ui::Page::QuickEdit);
        window().getZoomSlider()->setValue(200);
        settle();
        // Makes sure that the zoom really left the fitting scale, without which the comparison
        // after the dialog would prove nothing.
        ASSERT_NE(canvas().view().zoom(), fit);
        // An empty name stands for a file dialog that is given up. The open then has no file, and
        // the photo that was current stays current.
        expectFileDialog({});
        press("Ctrl+O");
        settle();
        EXPECT_EQ(canvas().view().zoom(), fit) << page;
        EXPECT_EQ(window().getCurrentFile(), paths[0]);
    }
}

TEST_F(OpenWindow, QuitAsksAboutUnsavedWorkAsClosingDoes)
{
    // The entries of the first menu of the menu bar, of which quitting is to be the last.
    const QList<QAction*> file = window().menuBar()->actions().first()->menu()->actions();
    EXPECT_EQ(file.last()->objectName(), "actQuit");

    press("Ctrl+R");
    expectDialog("btn_Close");
    // The first answer calls the quitting off and the window stays. The second gives the work up,
    // so the same key hides it.
    press("Ctrl+Q");
    EXPECT_TRUE(window().isVisible());
    expectDialog("btn_No");
    press("Ctrl+Q");
    EXPECT_FALSE(window().isVisible());
}

TEST_F(OpenWindow, UnsavedWorkStaysMarkedUntilItIsReplaced)
{
    // Four attempts to leave the photo follow, and none may lose the turn: two questions called
    // off, a save whose file dialog is given up, and an open in which the work is given up but no
    // new file is chosen.
    press("Ctrl+R");
    expectDialog("btn_Close");
    clickTile(1);
    expectDialog("btn_Close");
    closeTile(0);
    expectDialog("btn_Yes");
    expectFileDialog({});
    press("Right");
    // Saying no to the save does not yet drop the work. As the file dialog after it is given up
    // too, nothing replaces the photo, and the mark must stay.
    expectDialog("btn_No");
    expectFileDialog({});
    press("Ctrl+O");
    EXPECT_EQ(window().getCurrentFile(), paths[0]);
    EXPECT_EQ(tiles().size(), 3);
    EXPECT_TRUE(window().isWindowModified());

    // Here the answer is no and another photo does come in its place, so now the mark goes away
    // and the canvas shows the third file.
    expectDialog("btn_No");
    clickTile(2);
    EXPECT_LE(meanDifference(shownPixels(), pixelsOf(paths[2])), kNeutralDrift);
    EXPECT_FALSE(window().isWindowModified());
}

TEST_F(OpenWindow, SavingOverTheFirstFileRefreshesItsTileAndNothingElse)
{
    // The second photo is turned and written over the first file, and then turned once more. That
    // second turn is unsaved work, which a needless reload of the current photo would lose.
    clickTile(1);
    press("Ctrl+R");
    exportAs("a.png");
    press("Ctrl+R");
    // The tile of the first file was wider than high. Once it is higher than wide, it has been
    // read anew from the 200 x 300 picture written over it.
    waitUntil([this] { return tiles()[0]->getIconimg().height() > tiles()[0]->getIconimg().width(); });
    settle();
    EXPECT_EQ(window().getCurrentFile(), paths[1]);
    // Each turn to the right takes the angle from 0 to 270 and then to 180, so 180 shows that both
    // turns are still in place.
    EXPECT_EQ(canvas().rotation(), 180);
}

TEST_F(OpenWindow, SixteenBitsFollowTheChosenFilter)
{
    // The second argument chooses the filter in the file dialog, and the ending is the same both
    // times, so the filter alone decides. Qt reports 64 bits a pixel for four channels of 16 bits
    // and 32 for four of 8.
    exportAs("deep.tif", "16-bit");
    exportAs("plain.tif", "Tagged");
    EXPECT_EQ(QImage(scratchPath("deep.tif")).depth(), 64);
    EXPECT_EQ(QImage(scratchPath("plain.tif")).depth(), 32);
}

TEST_F(OpenWindow, ClosingTilesMovesOnAndEndsEmpty)
{
    // Closing the current first tile makes the next photo current. It is now the first of two, so
    // there is a next one but no previous one.
    closeTile(0);
    EXPECT_EQ(window().getCurrentFile(), paths[1]);
    EXPECT_TRUE(isEnabled("actNextImage"));
    EXPECT_FALSE(isEnabled("actPreviousImage"));

    press("Right");
    // The step before led to the last tile. When that is closed there is none after it, and the
    // one before it becomes current.
    closeTile(1);
    EXPECT_EQ(window().getCurrentFile(), paths[1]);

    closeTile(0);
    EXPECT_TRUE(tiles().isEmpty() && canvas().currentImage().isNull());
    EXPECT_FALSE(isEnabled("actSaveAs"));

    // The same path stands twice in one drop and must give a single tile. The strip is empty at
    // this point, so the photo also becomes the current one.
    drop({paths[2], paths[2]});
    EXPECT_EQ(tiles().size(), 1);
    EXPECT_EQ(window().getCurrentFile(), paths[2]);
}

TEST_F(journey, aPhotoDroppedOnTheEmptyColourSplashViewIsImportedAtOnce)
{
    goTo(ui::Page::ColourSplash);
    const QString path = photoFile("a.png");
    QWidget* view = nullptr;
    // The view is looked up by its class name through the meta-object, and its drop is called by
    // name as well, so the test needs no declaration of the class.
    for (QWidget* widget : window().findChildren<QWidget*>()) {
        if (widget->inherits("CColorSpleshViewWidget"))
            view = widget;
    }
    ASSERT_TRUE(view);
    QMetaObject::invokeMethod(view, "dropData", Q_ARG(QStringList, QStringList{path}));
    // The drop is taken on the next turn, and the photo is on its way before its thumbnail is.
    QCoreApplication::processEvents();
    // Events were run just once, so the thumbnail need not be there yet; the photo must already be
    // current and the window busy with it.
    EXPECT_EQ(window().getCurrentFile(), path);
    EXPECT_TRUE(window().state().isBusy());
    settle();
    EXPECT_FALSE(window().getColorSpleshImg()) << "the view holds the photo";
}

TEST_F(journey, theFilmStripCountsItsPhotosAndKeepsRoomBeyondThem)
{
    EXPECT_TRUE(find<QLabel>("label_thumbnail")->text().contains(": 0 ")) << "empty";
    // Three small photos fill less than the strip, so the content is as wide as the viewport and
    // there is nothing to scroll.
    auto* strip = find<QScrollArea>("m_pDirScrollArea");
    const QWidget* content = strip->widget();
    QStringList many;
    for (int index = 0; index < 3; ++index)
        many << photoFile(QString("many/%1.png").arg(index), testPhoto({90, 60}, index));
    open(many);
    EXPECT_EQ(content->width(), strip->viewport()->width()) << "the tiles fit";
    // The tiles stand in the middle of the strip above its bottom margin.
    EXPECT_EQ(strip->viewport()->geometry(), QRect(0, 0, strip->width(), strip->height() - 10));
    EXPECT_EQ(content->geometry().center().y(), strip->viewport()->rect().center().y());

    for (int index = 3; index < 30; ++index)
        many << photoFile(QString("many/%1.png").arg(index), testPhoto({90, 60}, index));
    // The first three are left out of the drop, since a drop that names a photo already in the
    // strip is refused as a whole. With the 27 new ones the strip holds 30.
    drop(many.mid(3));
    settle();
    EXPECT_TRUE(find<QLabel>("label_thumbnail")->text().contains(": 30 "));
    // A rectangle's right is its last column, so one is added to reach the end of the last tile.
    // Beyond it 4 * 93 = 372 pixels are kept free.
    EXPECT_EQ(content->width(), tiles().back()->geometry().right() + 1 + 4 * 93);

    // The wheel goes to the scroll bar, by its own steps.
    QScrollBar* bar = strip->horizontalScrollBar();
    // Starting from 0, the value after the event is just the distance scrolled.
    bar->setValue(0);
    const QPoint inside = strip->viewport()->rect().center();
    // An angle of 120 eighths of a degree is one notch of a usual wheel, here turned towards the
    // user. The wheel turns vertically, yet the horizontal bar must move, by the system's number
    // of lines times the bar's single step.
    QWheelEvent wheel(inside, strip->viewport()->mapToGlobal(inside), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip->viewport(), &wheel);
    EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
}

TEST_F(OpenWindow, DropsAreAppendedUnlessOneIsThereAlready)
{
    const QString fourth = photoFile("d.jpg");
    expectNote(Note::SameNameLoaded);
    // One of the two photos is in the strip already. That refuses the whole drop, so the new one
    // is not taken either and the count stays at three.
    drop({fourth, paths[1]});
    EXPECT_EQ(tiles().size(), 3);

    drop({fourth});
    EXPECT_EQ(tiles().size(), 4);
    // Appended photos do not take the place of the one being worked on.
    EXPECT_EQ(window().getCurrentFile(), paths[0]);
}

TEST_F(OpenWindow, BesideTheCanvasDropsAreTakenOnlyWhileItIsHidden)
{
    // Every drag is welcome, with the action it proposes; the drop decides.
    QMimeData notPictures;
    notPictures.setText("words");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &notPictures, Qt::LeftButton, {});
    QApplication::sendEvent(&window(), &enter);
    EXPECT_TRUE(enter.isAccepted() && enter.dropAction() == Qt::CopyAction);

    const QString fourth = photoFile("d.jpg");
    // The drop is sent in the window's coordinates, so a point inside the strip is mapped to them
    // first.
    const QPoint onStrip = find("m_pDirScrollArea")->mapTo(&window(), QPoint(5, 5));
    drop({fourth}, onStrip);
    EXPECT_EQ(tiles().size(), 3);

    // The same drop at the same point now counts, because this page does not show the canvas.
    goTo(ui::Page::Collage);
    drop({fourth}, onStrip);
    EXPECT_EQ(tiles().size(), 4);
}

TEST_F(OpenWindow, DamagedAndVanishedFilesCanBeSteppedOver)
{
    // Both files are spoilt after the photos were opened, so their tiles exist and the failure
    // comes up only on stepping to them. The photo dropped after them is the sole readable one
    // ahead.
    writeFile("b.png", "no picture");
    QFile::remove(paths[2]);
    drop({photoFile("d.png")});
    // Each step has to move on although the file fails. If the position stayed behind, the third
    // press would try a bad file again instead of reaching d.png.
    for (int step = 0; step < 2; ++step) {
        expectNote(Note::CannotLoad);
        press("Right");
        EXPECT_TRUE(canvas().currentImage().isNull());
        EXPECT_FALSE(isEnabled("actSaveAs"));
    }
    press("Right");
    EXPECT_EQ(window().getCurrentFile(), scratchPath("d.png"));
    EXPECT_TRUE(isEnabled("actSaveAs"));
}

TEST_F(journey, opensAPhotoAmongFilesThatOnlyTheirNamesCallRawAndShowsThemUnreadable)
{
    QStringList paths{photoFile("a.png")};
    for (const auto& [name, content] : junkRawFiles())
        paths << writeFile(name, content);
    // The one real photo stands first and is opened; the others are opened along with it and get
    // tiles, though these hold no picture.
    open(paths);
    ASSERT_EQ(tiles().size(), paths.size());
    EXPECT_EQ(window().getCurrentFile(), paths[0]);
    EXPECT_FALSE(tiles()[0]->getIconimg().isNull());
    // Begins at 1, past the real photo, so that each press of Right lands on the file whose tile
    // was just checked.
    for (int index = 1; index < paths.size(); ++index) {
        SCOPED_TRACE(paths[index].toStdString());
        EXPECT_TRUE(tiles()[index]->getIconimg().isNull());
        expectNote(Note::CannotLoad);
        press("Right");
        EXPECT_TRUE(canvas().currentImage().isNull());
    }
}

TEST_F(journey, anUnreadableFileOpenedInPlaceOfTheRawShownLeavesThatRawShown)
{
    goTo(ui::Page::Raw);
    const QString raw = writeFile("photo.dng", dngFile({240, 160}));
    open({raw});
    // The picture is kept as drawn before any bad file is tried; after each attempt the same
    // pixels must be back.
    const cv::Mat before = shownPixels();
    for (const auto& [name, content] : junkRawFiles()) {
        SCOPED_TRACE(name.toStdString());
        expectFileDialog(writeFile(name, content));
        expectNote(Note::CannotLoad);
        press("Ctrl+O");
        // The file is tried once its thumbnail has come, and the RAW is then imported again.
        waitUntil([&] { return window().getCurrentFile() == raw && !canvas().currentImage().isNull(); });
        settle();
        ASSERT_EQ(tiles().size(), 1);
        // The infinity norm is the largest difference of any single value, so 0 means that the two
        // pictures are identical.
        EXPECT_EQ(cv::norm(shownPixels(), before, cv::NORM_INF), 0);
        EXPECT_TRUE(isEnabled("actSaveAs"));
    }
}

TEST_F(journey, takesFilesThatOnlyTheirNamesCallRawDroppedOnEveryPageThatTakesDrops)
{
    QStringList junk;
    for (const auto& [name, content] : junkRawFiles())
        junk << writeFile(name, content);
    for (const ui::Page page : {ui::Page::Collage, ui::Page::HdrMerge, ui::Page::Text, ui::Page::ColourSplash}) {
        SCOPED_TRACE(int(page));
        // Each page gets a new window, so the strip is empty and the count of tiles comes from
        // this drop alone.
        restart();
        goTo(page);
        drop(QStringList{photoFile("a.png")} + junk);
        ASSERT_EQ(tiles().size(), junk.size() + 1);
        for (int index = 1; index < tiles().size(); ++index)
            EXPECT_TRUE(tiles()[index]->getIconimg().isNull()) << index;
        if (page == ui::Page::Collage || page == ui::Page::HdrMerge) {
            // These pages pick photos from the strip and do not step through it.
            for (int index = 0; index < tiles().size(); ++index)
                clickTile(index);
            for (const char* key : {"Right", "Left"})
                press(key);
        } else {
            // Each step onto a file that cannot be read is refused with a note, after the question of saving the
            // photo that the page counts as changed.
            if (page == ui::Page::ColourSplash)
                expectDialog("btn_No");
            // With three junk files the steps to the right land on tiles 1, 2 and 3, and each
            // brings its own note.
            for (int step = 0; step < junk.size(); ++step) {
                expectNote(Note::CannotLoad);
                press("Right");
            }
            // The way back starts on the last junk file, so there is one failing step fewer: from
            // tile 3 to 2 and 1. The further step to the left reaches the real photo and brings no
            // note.
            for (int step = 1; step < junk.size(); ++step) {
                expectNote(Note::CannotLoad);
                press("Left");
            }
            press("Left");
            EXPECT_EQ(window().getCurrentFile(), tiles()[0]->path());
        }
        EXPECT_EQ(window().getToolPage(), page);
    }
}

TEST_F(OpenWindow, TheBusyStateLeavesClearAllAndTheInfoMenuButtonAsTheyWere)
{
    goTo(ui::Page::HdrMerge);
    EXPECT_TRUE(find("actMergeToHDR")->isVisible() && !isEnabled("actMergeToHDR")) << "shown, off while picking";
    // Two photos are picked, so that the button for clearing them is on before the busy state
    // begins.
    clickTile(0);
    clickTile(1);
    settle();
    ASSERT_TRUE(isEnabled("actClearHDR"));

    window().showWaitMsg();
    // The busy state turns the merge button off but leaves the other two as they were. The
    // information menu button thus still takes a press, which the check below shows to open
    // nothing.
    EXPECT_FALSE(isEnabled("actMergeToHDR"));
    EXPECT_TRUE(isEnabled("actClearHDR") && isEnabled("actInfoMenu"));
    find<QAction>("actInfoMenu")->trigger();
    const auto* menu = window().findChild<QWidget*>("CInfoDlg");
    EXPECT_TRUE(!menu || menu->isHidden()) << "a press does nothing while busy";
}

TEST_F(OpenWindow, AMarkedTileWhoseFileHasGoneKeepsItsMark)
{
    goTo(ui::Page::HdrMerge);
    clickTile(0);
    ASSERT_TRUE(tiles()[0]->getIsSelectedForMergeHdr());
    // The file goes after its tile was marked. A second click would otherwise take the mark away,
    // but the photo can no longer be read, so the note appears and the mark stays.
    ASSERT_TRUE(QFile::remove(paths[0]));
    expectNote(Note::CannotLoad);
    clickTile(0);
    EXPECT_TRUE(tiles()[0]->getIsSelectedForMergeHdr());
}

TEST_F(OpenWindow, AClickOnTheMergePageNamesThePhotoWhetherItJoinsOrLeaves)
{
    goTo(ui::Page::HdrMerge);
    // Each click names its photo, the one whose folder a save starts in and after which it is named.
    for (const int tile : {0, 1, 0, 1}) {
        // The first two clicks add the two photos and the next two take them out again, and both
        // the current file and the path for saving follow each click.
        clickTile(tile);
        settle();
        EXPECT_EQ(window().getCurrentFile(), paths[tile]);
        EXPECT_EQ(CSingleton::getSingleton()->getSavePath(), paths[tile]);
    }
    EXPECT_FALSE(tiles()[0]->getIsSelectedForMergeHdr());
    EXPECT_FALSE(tiles()[1]->getIsSelectedForMergeHdr());
}

TEST_F(OpenWindow, PreviousAndNextAreOfferedOutsideTheMergePageAndStepOnlyWhereOnePhotoIsWorkedOn)
{
    using ui::Page;
    // Whether the buttons are offered and whether a step changes the photo are separate: on the
    // collage page the button is on, yet the key leaves the current file alone.
    const struct {
        Page page;
        bool offered;
        bool steps;
    } cases[] = {{Page::Effects, true, true}, {Page::Collage, true, false}, {Page::HdrMerge, false, false}};
    for (const auto& [page, offered, steps] : cases) {
        // Each case starts from the middle one of the three photos on a page that does open it, so
        // a step to the right has somewhere to go whatever the case before left behind.
        goTo(Page::Effects);
        clickTile(1);
        settle();
        goTo(page);
        EXPECT_EQ(isEnabled("actNextImage"), offered) << int(page);
        const QString before = window().getCurrentFile();
        press("Right");
        EXPECT_EQ(window().getCurrentFile() != before, steps) << int(page);
    }
}

TEST_F(OpenWindow, HidingTheLargePreviewGivesTheWindowBackTheKeyboard)
{
    // Another window takes the activation first. Without it the main window might have the
    // keyboard all along, and its return would not be shown.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The preview is shown and hidden at once through the signal pool, as for the second tile;
    // hiding it has to make the main window active and give it the focus.
    CSignalPool::getSingleton()->emitShowBig(true, tiles()[1]);
    CSignalPool::getSingleton()->emitShowBig(false, tiles()[1]);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
    EXPECT_TRUE(window().hasFocus());
}

TEST_F(OpenWindow, TheInformationButtonOpensAndClosesItsPopup)
{
    auto* popup = window().findChild<CImageInfo*>();
    // The same button opens and closes the popup, so three clicks must leave it open, closed and
    // open.
    for (const bool shown : {true, false, true}) {
        clickButton("actInfo");
        EXPECT_EQ(popup->isVisible(), shown);
    }
    // A click elsewhere in the window closes the popup too, and the key is then checked to open
    // and close it as the button does.
    clickButton("m_pAdjustmentWidget");
    EXPECT_FALSE(popup->isVisible());
    press("Ctrl+I");
    EXPECT_TRUE(popup->isVisible());
    press("Ctrl+I");
    EXPECT_FALSE(popup->isVisible());
    // A step of the zoom takes it away first.
    clickButton("actInfo");
    const int zoom = window().getZoomSlider()->value();
    // Despite its name this button zooms out, as its tooltip says, so the slider goes down by ten.
    // One click must do both: close the popup and take the step.
    clickButton("actZoomin");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(window().getZoomSlider()->value(), zoom - 10);
}

/// The view as it is painted, against the backdrop with nothing but the hint of an empty view on it.
bool showsOnlyTheHint(QWidget& view, bool photosInStrip)
{
    // The picture is made in device pixels: a view of 300 x 200 at a ratio of 2 needs 600 x 400.
    // With the ratio then set on the image, the painter works in the view's own coordinates and
    // the text comes out at the same scale.
    QImage expected(view.size() * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(view.devicePixelRatioF());
    expected.fill(ui::colours().backdrop);
    QPainter painter(&expected);
    ui::paintEmptyHint(painter, view.rect(), photosInStrip);
    // The painter is ended before the image is read, so that the drawing is complete.
    painter.end();
    // The grab is brought to the same format first, since images are compared pixel by pixel; any
    // stray mark on the view makes this false.
    return view.grab().toImage().convertToFormat(expected.format()) == expected;
}

TEST_F(OpenWindow, AnEmptyPageTellsToChooseAPhotoFromTheStrip)
{
    using ui::Page;
    // The merge page opens no photo, and leaving it keeps none.
    goTo(Page::HdrMerge);
    // Coming from the merge page there are tiles but no open photo, so the view must be empty
    // apart from the hint to choose one from the strip.
    goTo(Page::TiltShift);
    EXPECT_TRUE(showsOnlyTheHint(canvas(), true));
    goTo(Page::Text);
    QWidget& textView = *find("FontView");
    EXPECT_TRUE(showsOnlyTheHint(textView, true));
    EXPECT_FALSE(find("applyButton")->isEnabled());

    // The first tile is closed three times, which empties the strip. The hint has to change then,
    // as there is nothing left to choose.
    for (int closed = 0; closed < 3; ++closed)
        closeTile(0);
    EXPECT_TRUE(showsOnlyTheHint(textView, false));
    goTo(Page::TiltShift);
    EXPECT_TRUE(showsOnlyTheHint(canvas(), false));
}

/// Whether a button is painted as exactly the picture of the skin.
bool showsFace(QWidget& button, const QString& picture)
{
    // Both pictures are brought to one pixel format, so that the comparison tells differences in
    // what is painted and not in how it is stored.
    const QImage face = ui::skinPixmap(picture).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return button.grab().toImage().convertToFormat(face.format()) == face;
}

TEST_F(OpenWindow, TheTextStylesAndDirectionsLookDisabledOnlyWhileThePanelIsOff)
{
    using ui::Page;
    // Passing through the merge page leaves no photo open, so the text panel is off when its page
    // comes up and its buttons wear their disabled faces.
    goTo(Page::HdrMerge);
    goTo(Page::Text);
    QWidget& horizontal = *find("hButton");
    QWidget& vertical = *find("vButton");
    QWidget& bold = *find("boldButton");
    EXPECT_TRUE(showsFace(horizontal, "Font/hv_disabled"));
    EXPECT_TRUE(showsFace(vertical, "Font/vBtn_disabled"));
    EXPECT_TRUE(showsFace(bold, "Font/Font Mode/bold_disabled"));

    // The chosen direction is disabled too, so that only the other can be chosen, but it looks chosen.
    clickTile(0);
    ASSERT_TRUE(find("applyButton")->isEnabled());
    // Enabled state and look part ways here: the horizontal direction cannot be pressed while it
    // is chosen, yet it must show the checked face and not the disabled one.
    EXPECT_FALSE(horizontal.isEnabled());
    EXPECT_TRUE(showsFace(horizontal, "Font/hv_checked"));
    EXPECT_TRUE(showsFace(vertical, "Font/vBtn_default"));
    EXPECT_TRUE(showsFace(bold, "Font/Font Mode/bold_default"));
}

TEST_F(OpenWindow, TheSkinIsSwitchedAndRemembered)
{
    auto* pageBar = find<QToolBar>("m_pMainToolBar");
    // Notes where each button of the page bar lies, so that a change of skin can be shown to move
    // none of them.
    const auto placesOnTheBar = [pageBar] {
        QList<QRect> places;
        for (QAction* action : pageBar->actions())
            places << pageBar->widgetForAction(action)->geometry();
        return places;
    };
    const QList<QRect> places = placesOnTheBar();
    find<QAction>("actSkin")->trigger();
    // The button of the skin in use is off, so the gray skin is the current one as this test
    // begins.
    EXPECT_FALSE(find("grayButton")->isEnabled());
    // The pop-ups hang from points of the window itself, whose top its menu bar is part of.
    ASSERT_GT(window().menuBar()->height(), 0);
    const struct {
        const char* action;
        const char* popup;
        int fromRight;
    } drops[] = {{"actSkin", "CSkinChangeDlg", 192}, {"actInfoMenu", "CInfoDlg", 110}};
    for (const auto& [action, popup, fromRight] : drops) {
        find<QAction>(action)->trigger();
        QWidget* shown = window().findChild<QWidget*>(popup);
        ASSERT_TRUE(shown && shown->isVisible()) << popup;
        // The popup is to hang 70 pixels below the window's top and the given distance from its
        // right edge. In a window 1280 wide, 192 from the right is x = 1088; a popup 250 wide
        // would pass the edge there, so it is moved left to 1280 - 250 = 1030.
        const QPoint corner = window().mapToGlobal(QPoint(window().width() - fromRight, 70));
        // The menu, wider than its distance from the edge, keeps its right edge inside the window.
        EXPECT_EQ(shown->y(), corner.y()) << popup;
        EXPECT_EQ(shown->x(),
                  std::min(corner.x(), window().mapToGlobal(QPoint(window().width(), 0)).x() - shown->width()))
            << popup;
    }
    find<QAction>("actSkin")->trigger();
    clickButton("blackButton");
    EXPECT_FALSE(settings::garyTheme.get());
    // A pixel near the left edge of the window shows that the new colour is really painted, beside
    // the setting that remembers the choice.
    EXPECT_EQ(window().grab().toImage().pixelColor(1, 60), ui::kBlackPalette.window);
    EXPECT_EQ(placesOnTheBar(), places);
}

TEST_F(journey, AnExportCarriesTheMetadataOfThePhotoAsItWasOpened)
{
    // Reads the camera's make and model back from a written file, which tells whose metadata that
    // file carries.
    const auto cameraOf = [](const QString& path) {
        IPE::_ExifInfo exif;
        imaging::PictureFile(path).readExifSummary(exif);
        return exif.m_sMakeModel;
    };
    const QString other = photoFile("other.png", testPhoto({300, 200}, 3));
    // This photo is written without the camera's metadata. If an export took its metadata from the
    // file now under that name, the camera would be missing from it.
    writeFile("other.jpg", jpegFile(testPhoto({300, 200}, 2)));
    const struct {
        const char* name;
        std::function<void(const QString&)> change;
    } cases[] = {
        {"replaced",
         [](const QString& path) { writeFile(QFileInfo(path).fileName(), readFile(scratchPath("other.jpg"))); }},
        {"removed", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
        {"cut", [](const QString& path) { ASSERT_TRUE(QFile::resize(path, 300)); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        restart();
        const QString path = writeFile(QString(name) + ".jpg", jpegFile(testPhoto({300, 200}), cameraExif()));
        open({path, other});
        ASSERT_EQ(window().getCurrentFile(), path);
        press("Ctrl+R");
        // The file is replaced, removed or cut short after it was opened and before the export, so
        // the metadata can no longer come whole from the disk and must have been kept from the
        // opening.
        change(path);
        exportAs("exported.jpg");
        EXPECT_EQ(cameraOf(scratchPath("exported.jpg")), "Acme,Box 1");
        if (QString(name) != "replaced")
            continue;
        // The question on leaving the photo saves it with its own metadata too.
        press("Ctrl+R");
        // Leaving the photo saves it while the next one is about to open. The file written then
        // must still carry the metadata of the photo being left.
        expectDialog("btn_Yes");
        expectFileDialog(scratchPath("answered.jpg"));
        press("Right");
        settle();
        EXPECT_EQ(window().getCurrentFile(), other);
        EXPECT_EQ(cameraOf(scratchPath("answered.jpg")), "Acme,Box 1");
    }
}

// Looks for a notice among the top-level widgets that is visible and has no parent. It returns
// null if there is none, so callers check before reading the reason; if several are up, the last
// one found is returned.
CInformationDlg* shownNotice()
{
    CInformationDlg* notice = nullptr;
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (auto* note = qobject_cast<CInformationDlg*>(shown); note && note->isVisible() && !note->parent())
            notice = note;
    return notice;
}

TEST_F(journey, AFailedSaveSaysWhy)
{
    // What the system says is put in the user's words.
    const std::pair<const char*, const char*> words[] = {
        {"Can not save image:/a (b).png (File name too long)", "The file name is too long."},
        {"No space left on device", "There is no space left on the disk."},
        {"Can not save image:/a.png (Permission denied)", "There is no permission to write the file there."},
        {"Can not save image:/a.png (Input/output error)", "Input/output error"},
    };
    // The reason is what stands in the last pair of brackets, as the first row shows with a file
    // name that has brackets too. A message without any is taken whole, and a reason with no
    // wording of its own is passed on as the system gave it.
    for (const auto& [system, said] : words)
        EXPECT_EQ(ui::SaveFlow::failureInWords(system), said) << system;

    open({photoFile("a.png")});
    const struct {
        ui::Page page;
        const char* reason;
    } cases[] = {
        {ui::Page::QuickEdit, "The file is too large for the disk."},
        {ui::Page::Text, "The file is too large for the disk."},
    };
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Going over the limit on file size raises a signal that ends the process by default. With the
    // signal ignored, the write itself fails instead, and the application can report it.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    for (const auto& [page, reason] : cases) {
        SCOPED_TRACE(int(page));
        goTo(page);
        expectFileDialog(scratchPath("full.png"));
        // A limit on the size of files stands in for a full disk.
        const rlimit tight{4096, usual.rlim_max};
        // The limit is 4096 bytes, less than the picture needs. Only the soft limit is lowered and
        // the hard one kept, since an ordinary user may raise the first again but not the second.
        setrlimit(RLIMIT_FSIZE, &tight);
        press("Ctrl+Shift+S");
        settle();
        // The usual limit is back before anything is checked, so that a failed check cannot leave
        // the process unable to write larger files.
        setrlimit(RLIMIT_FSIZE, &usual);
        ASSERT_EQ(fadingNote(), Note::SaveFailed);
        CInformationDlg* notice = shownNotice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->reason(), reason);
        EXPECT_TRUE(notice->findChild<QLabel*>("noteReasonLabel")->isVisible());
        // It is still whole long after the two seconds of a note that only says what happened.
        QTest::qWait(2500);
        // A full opacity after 2.5 seconds shows that a notice with a reason does not fade by
        // itself, so the user has time to read it.
        EXPECT_EQ(notice->windowOpacity(), 1.0);
        // Hidden by hand, so that the next case cannot mistake this notice for its own.
        notice->hide();
    }
    std::signal(SIGXFSZ, handler);

    // A 16-bit TIFF file is written as its rows are made, so the disk can fail it anywhere; the old file stays.
    using platform::WriteFault;
    goTo(ui::Page::QuickEdit);
    // The file exists with known content, so that each failed save can be shown to leave it alone.
    const QString kept = writeFile("kept.tif", "the old file");
    // One failure strikes in the middle of the data, at byte 1000, and the other as the file is
    // closed, when the data has been handed over already. The two errors also lead to different
    // words.
    const std::pair<WriteFault, const char*> failures[] = {
        {{.at = WriteFault::At::Byte, .byte = 1000, .error = ENOSPC}, "There is no space left on the disk."},
        {{.at = WriteFault::At::Close, .error = EIO}, "Input/output error"},
    };
    for (const auto& [fault, reason] : failures) {
        expectFileDialog(kept, "16-bit");
        // Asked whether to replace it.
        expectDialog([](QDialog& box) { static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click(); });
        // The fault is planned just before the save and taken back right after it, ahead of the
        // checks, so it cannot strike any other write.
        platform::planWriteFault(fault);
        press("Ctrl+Shift+S");
        settle();
        platform::planWriteFault({});
        ASSERT_EQ(fadingNote(), Note::SaveFailed);
        CInformationDlg* notice = shownNotice();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->reason(), reason);
        notice->hide();
        // The old content must be there after both failures, so the new data may not touch the
        // file under its own name until writing has fully succeeded.
        EXPECT_EQ(readFile(kept), "the old file");
    }
}

} // namespace

namespace {

/// What the view of the page paints, and the canvas's picture and zoom, to compare before and while a dialog is up.
struct ViewLook {
    // The painted pixels are kept beside the canvas's picture because they can differ alone, for
    // instance when the same picture is drawn at another place.
    QImage painted;
    QSize size;
    QImage picture;
    double zoom = 0;

    static ViewLook of(Journey& journey)
    {
        // The colour splash view is used if it exists and is visible; otherwise the canvas is what
        // the user sees. The null check covers a window in which that view is not found.
        auto* splash = journey.window().findChild<QWidget*>("m_pColorSpleshViewWidget");
        QWidget& view = splash && splash->isVisible() ? *splash : journey.canvas();
        return {view.grab().toImage(), view.size(), journey.canvas().currentImage(), journey.canvas().view().zoom()};
    }
};

TEST_F(journey, TheViewStaysAsItWasBehindAModalDialog)
{
    // At 2400 x 1600 the photo is larger than the small ones used elsewhere.
    const cv::Mat scene = testPhoto({2400, 1600});
    const auto key = [this](const char* keys) { return [this, keys] { press(keys); }; };
    const auto crop = [this] {
        find<QAction>("actCutDlg")->trigger();
        settle();
    };
    const auto zoomIn = [this] {
        window().getZoomSlider()->setValue(200);
        settle();
    };
    // The cases run in this order in one window. An empty start goes on from the state the case
    // before left, such as a zoom or a merged picture, so rows cannot be moved or taken out
    // freely.
    const struct {
        const char* name;
        std::function<void()> start;
        std::function<void()> openDialog;
        const char* firstAnswer;
    } cases[] = {
        {"browse, open", [&] { open({photoFile("a.png", scene)}); }, key("Ctrl+O"), nullptr},
        {"browse zoomed in, open", zoomIn, key("Ctrl+O"), nullptr},
        {"browse, save as", [] {}, key("Ctrl+Shift+S"), nullptr},
        {"edit, crop", [this] { goTo(ui::Page::QuickEdit); }, crop, nullptr},
        {"edit zoomed in, crop", zoomIn, crop, nullptr},
        {"edit, save as", [] {}, key("Ctrl+Shift+S"), nullptr},
        {"effects, crop", [this] { goTo(ui::Page::Effects); }, crop, nullptr},
        {"effects, save as", [] {}, key("Ctrl+Shift+S"), nullptr},
        {"tilt-shift, crop", [this] { goTo(ui::Page::TiltShift); }, crop, nullptr},
        {"tilt-shift, save as", [] {}, key("Ctrl+Shift+S"), nullptr},
        {"colour splash, open", [this] { goTo(ui::Page::ColourSplash); }, key("Ctrl+O"), "btn_No"},
        {"colour splash, crop", [] {}, crop, nullptr},
        {"hdr, open",
         [&] {
             // The merge replaces the photo of the colour splash page, which counts as changed, so
             // the question about saving is answered before the three exposures are merged. They
             // are one scene at 0.45, 1 and 2 times its brightness.
             expectDialog("btn_No");
             merge({photoFile("a.png", scene * 0.45), photoFile("b.png", scene), photoFile("c.png", scene * 2)});
         },
         key("Ctrl+O"), "btn_No"},
        {"hdr, open saving first", [] {}, key("Ctrl+O"), "btn_Yes"},
        {"hdr, save as", [] {}, key("Ctrl+Shift+S"), nullptr},
        {"hdr, new", [] {}, key("Ctrl+N"), nullptr},
        {"hdr, crop", [] {}, crop, nullptr},
    };
    for (const auto& [name, start, openDialog, firstAnswer] : cases) {
        SCOPED_TRACE(name);
        start();
        settle();
        // Taken once the start has settled, so that a late render of the starting page is not
        // blamed on the dialog.
        const ViewLook before = ViewLook::of(*this);
        // Empty until the dialog's handler fills it. If no dialog appears it stays empty, and the
        // assertion below reports that instead of comparing nothing.
        std::optional<ViewLook> during;
        if (firstAnswer)
            expectDialog(firstAnswer);
        // The second look is taken while the dialog is still up. Rejecting it then leaves the work
        // unchanged, which the cases that go on from this one count on. Where a question comes
        // first, its answer is arranged ahead of this handler.
        expectDialog([&](QDialog& dialog) {
            during = ViewLook::of(*this);
            dialog.reject();
        });
        openDialog();
        settle();
        ASSERT_TRUE(during);
        // Size, zoom, picture and painted pixels are compared one by one and exactly, so a failure
        // tells which of them the dialog disturbed.
        EXPECT_EQ(during->size, before.size);
        EXPECT_EQ(during->zoom, before.zoom);
        EXPECT_TRUE(during->picture == before.picture) << "the canvas took another picture";
        EXPECT_TRUE(during->painted == before.painted) << "the view painted another picture";
    }
}

} // namespace
