/*
 * Drives the real adjustment pages against a recording engine and a fake hub, and checks what a
 * user's action sends out. A test opens a page through the Panels fixture, works its controls by
 * object name and compares the words that RecordingEngine gathered with an exact string. Taking
 * the words empties the list, so a call to take() separates the preparation from the step under
 * test. The hub's flags tell whether a step became undoable and whether the document was marked as
 * changed. Pages number their algorithms differently, so one control gives different ids from page
 * to page.
 */
#include "ui/canvas/render_view_widget.h"
#include "ui/kit/curve_widget.h"
#include "ui/kit/histogram.h"
#include "ui/kit/skin.h"
#include "ui/support/fake_editor_hub.h"
#include "ui/support/ui_test.h"
#include "ui/tools/adjust/fine_edit_panel.h"
#include "ui/tools/adjust/quick_edit_panel.h"
#include "ui/tools/adjust/tone_mapping_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTest>

namespace ui::adjust {
namespace {

using fixtures::child;
using Page = IPE::E_TOOL_PAGE;

/// Notes each command in a word: "7=25", with "?" after one that may be dropped, "-7" and "+7" for off and on.
struct RecordingEngine : PanelEngine, CanvasEngine {
    // Accepts both the lists of integers and the tone vector: 9000 and 826 become "9000,826".
    static QString joined(const auto& values)
    {
        QStringList texts;
        for (const int value : values)
            texts << QString::number(value);
        return texts.join(',');
    }
    // With showCommands on, id 16, value 0, command 4 and a droppable request give "16=0@4?"; with
    // it off, "16=0?".
    void note(const Request& request, const QString& value)
    {
        const QString command = showCommands ? QString("@%1").arg(request.commandId) : QString();
        words << QString("%1=%2%3%4").arg(request.id).arg(value, command, request.droppable ? "?" : "");
    }
    // Words come in the order of the calls, separated by spaces; an empty string means that
    // nothing was sent since the last take().
    QString take() { return std::exchange(words, {}).join(' '); }

    void setValue(const Request& request, int value) override { note(request, QString::number(value)); }
    void setValues(const Request& request, const QList<int>& values) override { note(request, joined(values)); }
    void setPoints(const Request& request, const QList<QPoint>& points) override
    {
        // The list sent is one longer than the curve's own points: a curve whose widget holds 2
        // points is written "2points".
        note(request, QString("%1points").arg(points.size() - 1));
    }
    void enable(Page, int id, bool on) override { words << (on ? "+" : "-") + QString::number(id); }
    void toneMap(Page, const ToneVector& vector) override { words << "map=" + joined(vector); }
    // The second size is not recorded.
    void resize(QSize size, QSize) override { words << QString("size=%1x%2").arg(size.width()).arg(size.height()); }

    // The same size that open() shows on the canvas; the 3:2 proportion carries the numbers of the
    // resize test.
    QSize workingSize() const override { return {3000, 2000}; }
    // Requests for previews, cuts and blends leave no word, so they never disturb the expected
    // strings.
    void requestPreview(Page, const PreviewRequest&, int) override {}
    void requestCut(Page, const QList<double>&) override {}
    void requestBlend(Page, int) override {}

    QStringList words;
    bool showCommands = false; ///< "7=25@4": with the command id
};

// Holds one open page at a time, wired to the recording engine, the fake hub and a real canvas.
class Panels : public fixtures::UiTest
{
protected:
    // Replaces the open page with a new one, unfolded and active. The reference returned is valid
    // until the next open(), which destroys that page.
    template <typename Panel>
    Panel& open(Page page)
    {
        // Set before the page is built, so that a question to the hub during construction already
        // gets the right answer.
        hub.page = page;
        canvas.showSize(0, 3000, 2000, 0, 1);
        auto made = std::make_unique<Panel>(PanelContext{hub, canvas, engine});
        Panel& opened = *made;
        if constexpr (std::is_same_v<Panel, CAlgorithmWidget>)
            opened.openLDRWorkflow();
        panel = std::move(made);
        panel->resize(235, 2000);
        panel->show();
        // Controls in a folded group are hidden and could not be clicked or focused.
        for (Section* section : panel->findChildren<Section*>())
            section->setOpen(true);
        panel->activateWindow();
        // A widget has the keyboard focus just while its window is active, and many tests check
        // hasFocus().
        EXPECT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        return opened;
    }

    // For tests that loop over pages and need no more than the base class. Pages not named here
    // open as CHdrTab.
    AdjustmentPanel& openPage(Page page)
    {
        switch (page) {
        case Page::QuickEdit: return open<CFastAdjustWidget>(page);
        case Page::FineEdit: return open<CAlgorithmWidget>(page);
        case Page::Raw: return open<CRawTab>(page);
        default: return open<CHdrTab>(page);
        }
    }
    // Objects are found by a base name and a suffix: "exposure" leads to "exposureSlider" and
    // "exposureRow". An unknown name throws and so ends the test.
    QSlider* slider(const QString& name) { return child<QSlider>(*panel, name + "Slider"); }
    // The numeric field has no name of its own here; it is the line edit found inside the row.
    QLineEdit* field(const QString& name) { return child(*panel, name + "Row")->findChild<QLineEdit*>(); }
    QPushButton* button(const QString& name) { return child<QPushButton>(*panel, name); }

    // Replaces the text key by key and confirms nothing. A page that follows typing sees "1" and
    // then "10" for "10". An empty text types nothing and leaves the old one selected.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Return confirms the number, which matters on the fine edit page, where typing alone changes
    // nothing.
    void enter(const QString& name, const QString& text)
    {
        type(field(name), text);
        QTest::keyClick(field(name), Qt::Key_Return);
    }
    // The press at (83, 83) on an untouched curve adds a point between its two ends, so the edit
    // is sent as "3points".
    void bendCurve(QPoint to) { fixtures::drag(panel->findChild<CCurveWidget*>(), {{83, 83}, to}); }

    fixtures::FakeEditorHub hub;
    RecordingEngine engine;
    CRenderViewWidget canvas{nullptr, &hub, engine};
    // Declared last and so destroyed first, while the hub, the engine and the canvas that it
    // refers to still exist.
    std::unique_ptr<AdjustmentPanel> panel;
};

// Touches one control out of several runs of ids. Brightness, for one, is 4 on quick edit, 0 on
// fine edit and 16 on camera raw.
TEST_F(Panels, EachPageSendsItsOwnIds)
{
    const auto touchEveryRun = [this] {
        for (const char* name : {"brightness", "black", "tint", "smoothAmount", "lensAmount"})
            slider(name)->setValue(9);
        fixtures::click(button("auto1"));
        // Gives the reset something to undo; the word of this move is taken out again, so the
        // string holds the reset alone.
        slider("BY")->setValue(1);
        engine.words.removeLast();
        fixtures::click(button("aberrationReset"));
        return engine.take();
    };
    open<CFastAdjustWidget>(Page::QuickEdit);
    // A group reset reads as its ids switched off, their starting values, the ids switched on and
    // a closing word. For the aberration group of quick edit those are ids 20 and 21, closed by
    // 31=0.
    EXPECT_EQ(touchEveryRun(), "4=9? 11=9? 14=9? 17=9? 22=9? 16=0 -20 -21 20=0 21=0 +20 +21 31=0");
    open<CAlgorithmWidget>(Page::FineEdit);
    EXPECT_EQ(touchEveryRun(), "0=9? 7=9? 10=9? 13=9? 18=9? 12=0 -16 -17 16=0 17=0 +16 +17 21=0");
    open<CRawTab>(Page::Raw);
    EXPECT_EQ(touchEveryRun(), "16=9? 23=9? 33=9? 25=9? 30=9? 35=0 -28 -29 28=0 29=0 +28 +29 39=0");
}

// Compares with the table that the application itself uses, where the test above has the ids
// written out.
TEST_F(Panels, EverySliderOfTheAdjustmentsIsShownAndSendsItsRowsId)
{
    const auto moveEach = [this](Page page) {
        for (const IPE::AdjustmentRow& row : IPE::kAdjustmentRows) {
            // Rows without a slider have nothing to move here.
            if (!row.slider)
                continue;
            QSlider* moved = slider(row.slider->name);
            // One above the start, since a slider set to the value it already has emits nothing.
            moved->setValue(row.slider->initial + 1);
            EXPECT_EQ(engine.take(),
                      QString("%1=%2?").arg(IPE::algorithmFor(page, row.adjustment).id).arg(moved->value()))
                << row.slider->name;
        }
    };
    open<CFastAdjustWidget>(Page::QuickEdit);
    moveEach(Page::QuickEdit);
    open<CAlgorithmWidget>(Page::FineEdit);
    moveEach(Page::FineEdit);
    open<CHdrTab>(Page::HdrMerge);
    moveEach(Page::HdrMerge);
}

// Contrast starts at 0, in the middle of its slider, so a click on the centre does not move the
// handle.
TEST_F(Panels, ADragIsOneStepAndAnUnmovedHandleNone)
{
    open<CFastAdjustWidget>(Page::QuickEdit);
    QSlider* contrast = slider("contrast");
    const QPoint middle = contrast->rect().center();
    fixtures::click(contrast);
    // 120 is one notch of an ordinary wheel; the slider must not react to it.
    QWheelEvent wheel(middle, contrast->mapToGlobal(middle), {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(contrast, &wheel);
    EXPECT_FALSE(hub.canUndo || hub.modified);

    fixtures::drag(contrast, {middle, middle + QPoint(10, 0), middle + QPoint(30, 0)});
    // One word for each of the two moves, and none for the press or the release.
    EXPECT_EQ(engine.words.size(), 2);
    EXPECT_TRUE(hub.modified && hub.toApply && button("basicReset")->isEnabled());
    engine.take();
    // Two values were sent during the drag, yet one undo goes all the way back to 0.
    EXPECT_TRUE(panel->undo());
    EXPECT_EQ(engine.take(), "5=0");
    EXPECT_FALSE(button("basicReset")->isEnabled());
}

TEST_F(Panels, TypedTextIsNeverRewrittenButBadTextIsRestored)
{
    open<CHdrTab>(Page::HdrMerge);
    type(field("tint"), "1");
    // The numbers in these tests fit a slider at 550 + 5.5 times the typed tint, cut to a whole: 1
    // gives 555.5 and so 555. Turning 555 back into a field value would give 0, which is why the
    // field must not be rewritten from its slider.
    EXPECT_EQ(slider("tint")->value(), 555);
    EXPECT_EQ(field("tint")->text(), "1");
    // The lone "-" typed first is not yet a number and must not be replaced, or the rest could not
    // be typed.
    type(field("red"), "-50");
    EXPECT_EQ(field("red")->text(), "-50");

    // An unfinished "1." is tidied to "1" when the field loses the focus; the fine edit page
    // differs, as a later test shows.
    type(field("exposure"), "1.");
    field("white")->setFocus();
    EXPECT_EQ(field("exposure")->text(), "1");

    open<CAlgorithmWidget>(Page::FineEdit);
    type(field("exposure"), "1.55");
    EXPECT_EQ(slider("exposure")->value(), 0) << "fine edit waits for Return";
    QTest::keyClick(field("exposure"), Qt::Key_Return);
    EXPECT_EQ(slider("exposure")->value(), 37);
}

TEST_F(Panels, OneUndoTakesBackAGroupReset)
{
    open<CFastAdjustWidget>(Page::QuickEdit);
    // The radius is off while its amount is 0; the next line moves the amount and thereby frees
    // the radius for typing.
    EXPECT_FALSE(slider("radius")->isEnabled());
    slider("smoothAmount")->setValue(40);
    // The slider counts hundredths: 3 is sent as 300, and the starting 150 stands for 1.5.
    enter("radius", "3");
    engine.take();

    fixtures::click(button("sharpnessReset"));
    EXPECT_EQ(engine.take(), "-17 -18 -19 17=0 18=150 19=0 +17 +18 +19 31=0");
    EXPECT_FALSE(slider("radius")->isEnabled());
    panel->undo();
    // The undo brings back 40 and 300 in one go. Id 19 is switched off and on with the group but
    // gets no value.
    EXPECT_EQ(engine.take(), "-17 -18 -19 17=40 18=300 +17 +18 +19 31=0");
    EXPECT_EQ(field("radius")->text(), "3");
}

// Exposure and curve belong to the same tone group, so an undo that restored the group as a whole
// would lose the exposure set in between.
TEST_F(Panels, UndoingACurveEditRestoresOnlyTheCurve)
{
    open<CHdrTab>(Page::HdrMerge);
    bendCurve({83, 50});
    fixtures::click(button("curveReset"));
    // Resetting the curve leaves the whole group at its start, which switches the group's reset
    // button off again.
    EXPECT_FALSE(button("toneReset")->isEnabled());
    slider("exposure")->setValue(25);
    bendCurve({83, 110});
    engine.take();

    panel->undo();
    // Back to the two ends, sent as the curve alone.
    EXPECT_EQ(engine.take(), "24=2points");
    EXPECT_EQ(panel->findChild<CCurveWidget*>()->points().size(), 2);
    EXPECT_EQ(slider("exposure")->value(), 25);
}

TEST_F(Panels, ClearedHistoryLeadsBackToTheValuesOfThatMoment)
{
    open<CRawTab>(Page::Raw);
    slider("brightness")->setValue(30);
    // The history is dropped but 30 stays and becomes the new starting point, so the undo of 50
    // ends at 30 and not at 0.
    panel->clearHistory();
    slider("brightness")->setValue(50);
    EXPECT_TRUE(panel->undo());
    EXPECT_EQ(slider("brightness")->value(), 30);
}

// Picking has several ways to end: a signal from the canvas and a click on a group's title are
// tried here.
TEST_F(Panels, EyedropperPicksUntilTheCanvasOrAGroupEndsIt)
{
    open<CFastAdjustWidget>(Page::QuickEdit);
    fixtures::click(button("mousePicker"));
    EXPECT_TRUE(canvas.isPicking());
    emit canvas.colorOfPoint(qRgb(0, 0, 255));
    // The same colour again adds no word: two picks, one "15=9000,826?".
    emit canvas.colorOfPoint(qRgb(0, 0, 255));
    EXPECT_EQ(engine.take(), "15=9000,826?") << "a newer pick may take its place";
    hub.modified = false;
    // The click sends just the request 16=0. The colour values arrive later through a signal of
    // the canvas and then go out under id 15.
    fixtures::click(button("auto1"));
    EXPECT_TRUE(hub.modified) << "told before the answer, whatever it is";
    emit canvas.transPostMsg(3000, 500);
    EXPECT_EQ(engine.take(), "16=0 15=3000,500?");

    emit canvas.mouseStyleChange();
    EXPECT_FALSE(canvas.isPicking() || button("mousePicker")->isChecked());
    fixtures::click(button("mousePicker"));
    // A click on the title of another group ends picking as well.
    fixtures::click(button("lensButton"));
    EXPECT_FALSE(canvas.isPicking() || button("mousePicker")->isChecked());
}

TEST_F(Panels, ARightClickOnTheCanvasEndsPickingOnBothPagesOfPhotos)
{
    // The right click below is aimed at (200, 150), so the canvas needs a real size and has to be
    // shown.
    canvas.resize(400, 300);
    canvas.show();
    for (const Page page : {Page::QuickEdit, Page::FineEdit}) {
        if (page == Page::QuickEdit)
            open<CFastAdjustWidget>(page);
        else
            open<CAlgorithmWidget>(page);
        auto* picker = child<QWidget>(*panel, "mousePicker");
        // Quick edit's stays down while picking, fine edit's is off until picking ends.
        const auto held = [&] {
            // On fine edit the picker is no push button, so the cast gives null and being switched
            // off is the sign of picking.
            const auto* button = qobject_cast<QPushButton*>(picker);
            return page == Page::QuickEdit ? button && button->isChecked() : !button && !picker->isEnabled();
        };
        // The attribute is set while a widget has a cursor of its own, so a clear one means that
        // the picker uses its parent's.
        EXPECT_FALSE(picker->testAttribute(Qt::WA_SetCursor));
        fixtures::click(picker);
        ASSERT_TRUE(canvas.isPicking());
        EXPECT_TRUE(held()) << int(page);
        EXPECT_EQ(picker->cursor().shape(), Qt::BitmapCursor) << "the panel's own pen";
        EXPECT_EQ(picker->cursor().hotSpot(), page == Page::QuickEdit ? QPoint(0, 16) : QPoint(3, 3));
        // The switch replaces the cursor: quick edit's hot spot goes from (0, 16) to (3, 3), where
        // fine edit's was from the start.
        ui::applySkin(false);
        EXPECT_EQ(picker->cursor().hotSpot(), QPoint(3, 3)) << "after a skin switch, on both";
        // Back to the first skin, so that the second page begins under the same conditions.
        ui::applySkin(true);

        QTest::mouseClick(&canvas, Qt::RightButton, {}, {200, 150});
        EXPECT_FALSE(canvas.isPicking() || held()) << int(page);
        EXPECT_FALSE(picker->testAttribute(Qt::WA_SetCursor));

        // A second press on the picker, switched off or not, ends picking too.
        fixtures::click(picker);
        ASSERT_TRUE(canvas.isPicking());
        fixtures::click(picker);
        EXPECT_FALSE(canvas.isPicking() || held()) << int(page);
        EXPECT_TRUE(picker->isEnabled());
    }
}

TEST_F(Panels, ToneMappingIsSentOnReleaseAndUndoneToTheStartingKind)
{
    open<CHdrTab>(Page::HdrMerge);
    QSlider* lighting = slider("ltbLight");
    // The last pixel, one short of the full width, stands for 99.
    const QPoint end(lighting->width() - 1, 5);
    QTest::mousePress(lighting, Qt::LeftButton, {}, end);
    // The press alone sends nothing; the request waits for the release.
    EXPECT_EQ(engine.take(), "");
    QTest::mouseRelease(lighting, Qt::LeftButton, {}, end);
    EXPECT_EQ(engine.take(), "2=99");
    EXPECT_EQ(hub.calls.count("showWaitMsg"), 1);

    fixtures::click(button("CompressorRadioButton"));
    fixtures::click(button("tonemappingReset"));
    // The first number of the vector is the kind, here 3 for the compressor. The lighting set to
    // 99 is the third and is back at 45, so the reset covers the sliders of the other kinds as
    // well.
    EXPECT_EQ(engine.take(), "0=3 map=3,58,45,42,0,58,50,100,50,0,0,0,50,50");
    EXPECT_TRUE(button("CompressorRadioButton")->isChecked());

    // The first undo takes back the reset and returns 99; the second takes back the choice of the
    // compressor and is sent as 0=1.
    panel->undo();
    panel->undo();
    EXPECT_EQ(engine.take(), "map=3,58,99,42,0,58,0,0,0,0,0,0,0,0 0=1") << "none for the operator no panel offers";
    // With the first kind chosen again, its sliders are shown again.
    EXPECT_TRUE(lighting->isVisible());
}

TEST_F(Panels, OnlyTheLeftButtonMakesAStepOfASlider)
{
    // A slider at its start, clicked with the right button, and then with the left one on its handle.
    const struct {
        Page page;
        const char* slider;
        const char* reset;
        QString leftClick;
    } cases[] = {
        {Page::Raw, "ltbStrenth", "tonemappingReset", "1=58"},
        {Page::HdrMerge, "ltbLight", "tonemappingReset", "2=45"},
        {Page::FineEdit, "brightness", "basicReset", ""},
    };
    for (const auto& each : cases) {
        // Camera raw has its tone mapping values after initRawTabWidget(); before that this slider
        // stands at 0 and not at 58.
        if (each.page == Page::Raw)
            open<CRawTab>(each.page).initRawTabWidget();
        else
            openPage(each.page);
        QSlider* pressed = slider(each.slider);
        // Computes where the handle stands for the current value, so that a click there does not
        // move it.
        const QPoint handle(
            QStyle::sliderPositionFromValue(pressed->minimum(), pressed->maximum(), pressed->value(), pressed->width()),
            5);
        // Cleared for each case, as opening the page and earlier cases leave their marks.
        hub.canUndo = false;
        hub.calls.clear();
        engine.take();
        QTest::mouseClick(pressed, Qt::RightButton, {}, handle);
        EXPECT_EQ(engine.take(), "") << each.slider;
        EXPECT_FALSE(hub.canUndo || hub.calls.contains("showWaitMsg")) << each.slider;
        EXPECT_FALSE(button(each.reset)->isEnabled()) << each.slider;

        QTest::mouseClick(pressed, Qt::LeftButton, {}, handle);
        // A tone mapping slider sends its value although it did not move, 58 for the strength; the
        // fine edit's brightness sends nothing.
        EXPECT_EQ(engine.take(), each.leftClick) << each.slider;
        // The step is recorded even where nothing was sent.
        EXPECT_TRUE(hub.canUndo) << "the first release is a step, " << each.slider;
    }
}

// The slider and the field are switched off one by one and the row itself stays enabled, since a
// disabled row would gray its caption too.
TEST_F(Panels, TheMidpointSwitchesOffItsSliderAndFieldButNotItsCaption)
{
    for (const Page page : {Page::QuickEdit, Page::FineEdit, Page::Raw, Page::HdrMerge}) {
        openPage(page);
        QWidget* row = child(*panel, "lensMidpointRow");
        const auto steps = row->findChildren<QPushButton*>();
        EXPECT_TRUE(row->isEnabled());
        EXPECT_FALSE(slider("lensMidpoint")->isEnabled() || field("lensMidpoint")->isEnabled()) << int(page);
        // The tone-mapped pages leave its step buttons on; quick edit turns them off, fine edit has none.
        EXPECT_EQ(steps.size(), page == Page::FineEdit ? 0 : 2);
        for (const QPushButton* step : steps)
            EXPECT_EQ(step->isEnabled(), page != Page::QuickEdit) << int(page);
        // The midpoint means something once there is an amount, so moving the amount switches it
        // on.
        slider("lensAmount")->setValue(10);
        EXPECT_TRUE(slider("lensMidpoint")->isEnabled() && field("lensMidpoint")->isEnabled());
        for (const QPushButton* step : steps)
            EXPECT_TRUE(step->isEnabled());
        // The radius goes as a whole, step buttons with it.
        slider("smoothAmount")->setValue(3);
        // Back at 0, fine edit leaves the radius on and HDR merge switches it off, so the step
        // buttons are compared with the slider instead of a fixed state.
        slider("smoothAmount")->setValue(0);
        for (const QPushButton* step : child(*panel, "radiusRow")->findChildren<QPushButton*>())
            EXPECT_EQ(step->isEnabled(), slider("radius")->isEnabled()) << int(page);
        EXPECT_TRUE(child(*panel, "radiusRow")->isEnabled());
    }
}

TEST_F(Panels, TheWhiteBalanceTitleIsAPictureAndTheHistogramTitleKeepsItsOwnWhenFolded)
{
    for (const Page page : {Page::QuickEdit, Page::Raw, Page::HdrMerge}) {
        openPage(page);
        const auto* title = child<QLabel>(*panel, "middle16");
        EXPECT_TRUE(title->text().isEmpty() && !title->pixmap().isNull()) << int(page);
        EXPECT_EQ(title->size(), QSize(56, 25));
    }
    open<CFastAdjustWidget>(Page::QuickEdit);
    QPushButton* histogram = button("histogramButton");
    ASSERT_TRUE(histogram->isCheckable() && histogram->isChecked());
    const QImage open = histogram->grab().toImage();
    // click() from code leaves focus and pointer where they are, so the two pictures can differ
    // just by the checked state.
    histogram->click();
    ASSERT_FALSE(histogram->isChecked());
    EXPECT_EQ(histogram->grab().toImage(), open);
}

TEST_F(Panels, TheCurveTitleIsLargerThanTheOtherTextAndTakesItsSkinsColour)
{
    for (const Page page : {Page::QuickEdit, Page::Raw, Page::HdrMerge}) {
        openPage(page);
        auto* title = child<QLabel>(*panel, "CurveMiddle");
        EXPECT_EQ(title->text(), "Curve");
        EXPECT_EQ(QFontInfo(title->font()).pixelSize(), 14) << int(page);
        // The Gray skin comes last, so the next page opens under the skin that the fixture
        // installed.
        for (const bool gray : {false, true}) {
            ui::applySkin(gray);
            // Applies the style sheet at once; until then the palette could still hold the colour
            // of the previous skin.
            title->ensurePolished();
            EXPECT_EQ(title->palette().color(QPalette::WindowText), gray ? QColor(40, 40, 40) : QColor(243, 243, 243))
                << int(page) << gray;
        }
    }
}

// Picking is switched by the press. If the release switched it too, a full click would cancel
// itself.
TEST_F(Panels, APressOnThePickerButtonTurnsPickingOnAndOff)
{
    open<CHdrTab>(Page::HdrMerge);
    QPushButton* picker = button("mousePicker");
    QTest::mousePress(picker, Qt::LeftButton);
    EXPECT_TRUE(canvas.isPicking() && picker->isChecked());
    EXPECT_FALSE(picker->isDown()) << "the press never reaches the button";
    QTest::mouseRelease(picker, Qt::LeftButton);
    EXPECT_TRUE(canvas.isPicking() && picker->isChecked());
    // The right button neither starts nor ends picking.
    QTest::mouseClick(picker, Qt::RightButton);
    EXPECT_TRUE(canvas.isPicking());
    QTest::mousePress(picker, Qt::LeftButton);
    EXPECT_FALSE(canvas.isPicking() || picker->isChecked());
    QTest::mouseRelease(picker, Qt::LeftButton);
    EXPECT_FALSE(canvas.isPicking() || picker->isChecked());
}

// Checks two ways into a tab. One that was just built has the radius on although the amount is 0;
// one started again through its init method has it off.
TEST_F(Panels, TheToneMappingTabsAreBuiltWithTheRadiusOnUntilTheirAmountMoves)
{
    const auto radiusOn = [this] { return slider("radius")->isEnabled() && field("radius")->isEnabled(); };
    // The start function is passed in because the two tabs name theirs differently.
    const auto check = [&](auto& tab, const auto& start) {
        EXPECT_TRUE(radiusOn());
        EXPECT_FALSE(slider("lensMidpoint")->isEnabled() || field("lensMidpoint")->isEnabled());
        // Another slider must not touch the radius; the amount alone decides.
        slider("brightness")->setValue(5);
        EXPECT_TRUE(radiusOn());
        // Up to 1 and back to 0, because setting 0 at once would be no change and emit nothing.
        slider("smoothAmount")->setValue(1);
        slider("smoothAmount")->setValue(0);
        EXPECT_FALSE(radiusOn());

        // Entering the tab starts it again, with the radius waiting on its amount.
        slider("smoothAmount")->setValue(1);
        start(tab);
        EXPECT_FALSE(radiusOn());
    };
    check(open<CHdrTab>(Page::HdrMerge), [](CHdrTab& hdr) { hdr.initHdrTabWidget(); });
    open<CFastAdjustWidget>(Page::QuickEdit);
    // Quick edit has the radius off from the beginning, unlike the two tabs.
    EXPECT_FALSE(radiusOn());
    check(open<CRawTab>(Page::Raw), [](CRawTab& raw) { raw.initRawTabWidget(); });
}

// How the amount gets to 0 matters here: moved there by the slider it leaves the radius on, typed
// into the field it switches the radius off.
TEST_F(Panels, OnceItsAmountHasMovedTheRadiusOfTheRawAndFineEditPagesStaysOn)
{
    const auto radiusOn = [this] { return slider("radius")->isEnabled() && field("radius")->isEnabled(); };
    const auto check = [&](AdjustmentPanel& panel) {
        EXPECT_FALSE(radiusOn());
        slider("smoothAmount")->setValue(5);
        slider("smoothAmount")->setValue(0);
        EXPECT_TRUE(radiusOn());
        // A typed 0 turns it off, also when the amount is 0 already.
        enter("smoothAmount", "0");
        EXPECT_FALSE(radiusOn());
        // Any typed amount above 0 would do; 7 switches the radius back on.
        enter("smoothAmount", "7");
        EXPECT_TRUE(radiusOn());
        enter("smoothAmount", "0");
        EXPECT_FALSE(radiusOn());

        slider("smoothAmount")->setValue(3);
        fixtures::click(button("sharpnessReset"));
        // The reset switches the radius off, and so does the same reset when it is done again
        // below.
        EXPECT_FALSE(radiusOn());
        panel.undo();
        panel.redo();
        EXPECT_FALSE(radiusOn());
        // The two undos take back the reset and then the move to 3. The amount is 0 once more,
        // this time without being typed, so the radius stays on.
        panel.undo();
        panel.undo();
        EXPECT_EQ(slider("smoothAmount")->value(), 0);
        EXPECT_TRUE(radiusOn());

        // The lens midpoint follows its amount all the same.
        slider("lensAmount")->setValue(4);
        // The midpoint has no such memory and goes off as soon as its amount is back at 0.
        slider("lensAmount")->setValue(0);
        EXPECT_FALSE(slider("lensMidpoint")->isEnabled());
    };
    auto& raw = open<CRawTab>(Page::Raw);
    // Without this call the page would be in the freshly built state, where the radius starts
    // switched on.
    raw.initRawTabWidget();
    check(raw);
    check(open<CAlgorithmWidget>(Page::FineEdit));
}

// Follows camera raw through three states: built with no kind chosen, started with the kind None,
// and started again after formatFilter(true) with None hidden and the balancer chosen.
TEST_F(Panels, OnlyCameraRawCanGoWithoutToneMapping)
{
    auto& raw = open<CRawTab>(Page::Raw);
    for (const char* kind : {"None", "Balancer", "Enhancer", "Compressor"})
        EXPECT_FALSE(button(kind + QString("RadioButton"))->isChecked()) << kind << ", until a file opens";
    EXPECT_EQ(slider("ltcStrenth")->value(), 0);
    EXPECT_EQ(field("ltcStrenth")->text(), "0");
    raw.initRawTabWidget();
    EXPECT_TRUE(button("NoneRadioButton")->isChecked());
    EXPECT_EQ(slider("ltcStrenth")->value(), 58);
    EXPECT_EQ(field("ltcStrenth")->text(), "58");
    // With no tone mapping there is nothing to reset, so the button is hidden.
    EXPECT_FALSE(button("tonemappingReset")->isVisible());
    raw.formatFilter(true);
    raw.initRawTabWidget();
    EXPECT_FALSE(button("NoneRadioButton")->isVisible());
    EXPECT_TRUE(button("BalancerRadioButton")->isChecked());
    // None of these starts may send a command.
    EXPECT_EQ(engine.take(), "");
}

TEST_F(Panels, APressBesideTheControlsEndsTypingOnlyWhereThePageSaysSo)
{
    // The window's own background takes the focus of a click that nothing else takes.
    QWidget window;
    window.setFocusPolicy(Qt::ClickFocus);
    window.resize(235, 2000);
    const auto keepsFocusAfterPress = [&](const QString& name) {
        for (Section* section : panel->findChildren<Section*>())
            section->setOpen(section->isAncestorOf(field(name)));
        field(name)->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return field(name)->hasFocus(); })) << name.toStdString();
        // The click goes to the native window, so Qt finds the widget under the point itself and
        // moves the focus by its usual rules.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, {2, 1990});
        return field(name)->hasFocus();
    };
    open<CRawTab>(Page::Raw);
    panel->setParent(&window);
    // setParent() hides a widget, so the page has to be shown again.
    panel->show();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const char* kept : {"brightness", "exposure", "smoothAmount", "RC"})
        EXPECT_TRUE(keepsFocusAfterPress(kept)) << kept;
    for (const char* cleared : {"tint", "red", "lensAmount", "ltbStrenth"})
        EXPECT_FALSE(keepsFocusAfterPress(cleared)) << cleared;
    // Both the window and the unique_ptr would delete the page; taking it out leaves the
    // unique_ptr as the sole owner.
    panel->setParent(nullptr);

    open<CAlgorithmWidget>(Page::FineEdit);
    field("exposure")->setFocus();
    // On fine edit a press on the page's own background is enough to end typing.
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, {2, 2});
    EXPECT_FALSE(field("exposure")->hasFocus());
}

TEST_F(Panels, ResizeKeepsProportionsAndItsLimits)
{
    open<CFastAdjustWidget>(Page::QuickEdit);
    auto* width = child<QLineEdit>(*panel, "resizeWidthEdit");
    auto* height = child<QLineEdit>(*panel, "resizeHeightEdit");
    const auto fields = [&] { return width->text() + 'x' + height->text(); };
    // From here on a number typed in one field changes the other, at 3:2.
    child<QCheckBox>(*panel, "resizeCheckBox")->click();

    type(width, "1001");
    QTest::keyClick(width, Qt::Key_Return);
    // 1001 / 1.5 is 667.3, rounded to 667; 667 * 1.5 is 1000.5, cut to 1000.
    EXPECT_EQ(fields(), "1000x667") << "the rounded height gives the width back, cut to whole pixels";
    // Queued before the typing, as 6000 opens the note at once. The width is then cut to 5000, and
    // 5000 / 1.5 gives 3333.
    expectNote(Note::WrongSize);
    type(width, "6000");
    EXPECT_EQ(fields(), "5000x3333");
    // Too small a number raises no note while typing, since more digits may follow; OK refuses it.
    type(width, "49");
    expectNote(Note::WrongSize);
    fixtures::click(button("resizeOKButton"));

    type(width, "1000");
    // 2000 / 3 is 666.67: the field shows it cut to 666, while the size sent is rounded to 667.
    EXPECT_EQ(fields(), "1000x666");
    fixtures::click(button("resizeOKButton"));
    EXPECT_EQ(engine.take(), "size=1000x667");
    hub.canUndo = false;
    fixtures::click(button("resizeOKButton"));
    EXPECT_EQ(engine.take(), "size=1000x667") << "the same size again is sent again";
    EXPECT_TRUE(hub.canUndo);
    hub.modified = false;
    fixtures::click(button("resizeReset"));
    EXPECT_FALSE(hub.modified) << "going back to the first size leaves the marks alone";
    // The first undo takes back the reset, the second the repeated OK. Both lead to 1000x667,
    // which is why that size appears twice after the reset's 3000x2000.
    panel->undo();
    panel->undo();
    EXPECT_EQ(engine.take(), "size=3000x2000 size=1000x667 size=1000x667");
    EXPECT_EQ(canvas.imageSize(), QSize(1000, 667));
}

// The positions are relative to the parent of each control, so moving one into another container
// changes its numbers.
TEST_F(Panels, ResizeFormLaysOutItsPicturesAndFields)
{
    open<CFastAdjustWidget>(Page::QuickEdit);
    const QWidget* form = child<QWidget>(*panel, "resizeWidget");
    EXPECT_EQ(form->size(), QSize(235, 135));
    const std::pair<const char*, QRect> places[] = {
        {"chainlabel", {35, 20, 65, 46}},        {"resizeWidthEdit", {123, 19, 84, 19}},
        {"resizeHeightEdit", {123, 50, 84, 19}}, {"resizeCheckBox", {56, 82, 16, 16}},
        {"ratiolabel", {82, 82, 78, 13}},        {"resizeOKButton", {135, 100, 71, 25}},
    };
    for (const auto& [name, place] : places)
        EXPECT_EQ(child<QWidget>(*form, name)->geometry(), place) << name;
    EXPECT_FALSE(child<QLabel>(*form, "chainlabel")->pixmap().isNull());
    EXPECT_FALSE(child<QLabel>(*form, "ratiolabel")->pixmap().isNull());
    // Both labels directly in the form are the pictures checked above.
    EXPECT_TRUE(form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size() == 2) << "no captions in words";
}

// The level is sent first and can be refused afterwards; the refusal has to remove the step as
// well as the mark on the button.
TEST_F(Panels, RefusedEnhancementLeavesNoLevelAndNoStep)
{
    auto& quick = open<CFastAdjustWidget>(Page::QuickEdit);
    fixtures::click(button("imageMiddleButton"));
    EXPECT_EQ(engine.take(), "0=50");
    quick.enhancementRefused();
    EXPECT_FALSE(button("imageMiddleButton")->isChecked() || hub.canUndo || hub.canRedo);
    // redo() answers true even when there is nothing to do again, so the empty list of words is
    // the real check.
    EXPECT_TRUE(quick.redo());
    EXPECT_EQ(engine.take(), "");
    EXPECT_TRUE(button("imageMiddleButton")->isEnabled());
}

// The chosen level is switched off while the other two stay on, and an undo frees it again.
TEST_F(Panels, TheChosenEnhancementLevelCannotBeChosenAgain)
{
    open<CFastAdjustWidget>(Page::QuickEdit);
    fixtures::click(button("imageMiddleButton"));
    EXPECT_FALSE(button("imageMiddleButton")->isEnabled());
    EXPECT_TRUE(button("imageSeekButton")->isEnabled() && button("imageStrongButton")->isEnabled());
    EXPECT_TRUE(panel->undo());
    EXPECT_TRUE(button("imageMiddleButton")->isEnabled() && !button("imageMiddleButton")->isChecked());
}

TEST_F(Panels, AToneMappingSliderSendsAtEveryReleaseOfItsHandle)
{
    open<CHdrTab>(Page::HdrMerge);
    QSlider* lighting = slider("ltbLight");
    // Where the handle stands on a scale of 0 to 100: at 45, that is 45 hundredths of the width.
    const QPoint handle(lighting->value() * lighting->width() / 100, 5);
    // Two identical rounds: both send 45 and show the wait message, but the second adds no step.
    for (const bool steps : {true, false}) {
        hub.canUndo = false;
        QTest::mousePress(lighting, Qt::LeftButton, {}, handle);
        ASSERT_TRUE(lighting->isSliderDown());
        QTest::mouseRelease(lighting, Qt::LeftButton, {}, handle);
        EXPECT_EQ(engine.take(), "2=45") << "also the value sent last";
        EXPECT_EQ(hub.canUndo, steps) << "only its first release is a step";
    }
    EXPECT_EQ(hub.calls.count("showWaitMsg"), 2);
}

TEST_F(Panels, AControlsFirstReleaseIsAStepOnThePagesThatSaySo)
{
    // Clicks the centre of a slider standing at 0, which leaves it unmoved, and answers whether
    // that counted as a step.
    const auto releaseSteps = [this](const QString& name) {
        hub.canUndo = false;
        fixtures::click(slider(name));
        return hub.canUndo;
    };
    for (const Page page : {Page::QuickEdit, Page::FineEdit, Page::Raw, Page::HdrMerge}) {
        if (page == Page::QuickEdit)
            open<CFastAdjustWidget>(page);
        else if (page == Page::FineEdit)
            open<CAlgorithmWidget>(page);
        else if (page == Page::Raw)
            open<CRawTab>(page);
        else
            open<CHdrTab>(page);
        const bool firstSteps = page != Page::QuickEdit;
        EXPECT_EQ(releaseSteps("contrast"), firstSteps) << int(page);
        EXPECT_FALSE(releaseSteps("contrast")) << int(page);
        // Moves a neighbour in the same group, so that the reset has something to put back.
        slider("brightness")->setValue(4);
        fixtures::click(button("basicReset"));
        EXPECT_EQ(releaseSteps("contrast"), firstSteps) << "again after its group's reset, on page " << int(page);
        // The one "?" belongs to the move of brightness to 4; the words of the reset carry none.
        EXPECT_EQ(engine.take().count('?'), 1) << "an unmoved slider sends nothing";
    }
}

TEST_F(Panels, OpeningAGroupScrollsItIntoView)
{
    for (const Page page : {Page::QuickEdit, Page::HdrMerge}) {
        if (page == Page::QuickEdit)
            open<CFastAdjustWidget>(page);
        else
            open<CHdrTab>(page);
        // Much lower than its contents, so that the page has to scroll.
        panel->resize(235, 250);
        for (Section* section : panel->findChildren<Section*>())
            section->setOpen(false);
        // Lets the layout settle; the positions and the range of the bar read below would
        // otherwise be those from before the folding.
        QApplication::processEvents();
        QScrollBar* bar = panel->findChild<QScrollArea*>()->verticalScrollBar();
        // The title button sits two levels below its section.
        const auto* lens = qobject_cast<Section*>(button("lensButton")->parentWidget()->parentWidget());
        ASSERT_TRUE(lens);
        const int top = lens->y(), height = lens->bodyHeight(), scrolled = bar->value(), maximum = bar->maximum();
        ASSERT_GE(top - scrolled, height) << "the case that scrolls by the height of the group";

        fixtures::click(button("lensButton"));
        EXPECT_EQ(bar->maximum(), maximum + height + 20) << int(page);
        // A group 100 high in an unscrolled page would bring the bar to 170 on quick edit and to
        // 110 on HDR merge, or to its maximum if that is less.
        EXPECT_EQ(bar->value(), std::min(bar->maximum(), scrolled + height + (page == Page::QuickEdit ? 70 : 10)));
    }
}

TEST_F(Panels, AFineEditFieldTakesTheFocusFromItsSliderAndKeepsAnUnfinishedNumber)
{
    open<CFastAdjustWidget>(Page::QuickEdit);
    EXPECT_EQ(field("exposure")->text(), "0");
    auto& fine = open<CAlgorithmWidget>(Page::FineEdit);
    EXPECT_EQ(field("exposure")->text(), "0.0") << "until its slider first moves";
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::pair{fine.minimumWidth(), fine.maximumWidth()}), (std::pair{200, 202}));
    // A page of its own that was never shown or resized, so this is the size it is built with.
    EXPECT_EQ(CAlgorithmWidget({hub, canvas, engine}).size(), QSize(202, 1678));

    slider("contrast")->setFocus();
    // The arrow key goes to the slider, and the field of the same row then holds the focus.
    QTest::keyClick(slider("contrast"), Qt::Key_Right);
    EXPECT_TRUE(field("contrast")->hasFocus());

    // Frees the radius, whose field is switched off while the amount is 0.
    slider("smoothAmount")->setValue(10);
    engine.take();
    type(field("radius"), "2.");
    field("contrast")->setFocus();
    EXPECT_EQ(field("radius")->text(), "2.");
    EXPECT_EQ(engine.take(), "");
    // Types nothing and just selects the text, so that the next key deletes all of it.
    type(field("radius"), "");
    QTest::keyClick(field("radius"), Qt::Key_Backspace);
    field("contrast")->setFocus();
    EXPECT_EQ(field("radius")->text(), "2.") << "the deletion taken back";
    EXPECT_EQ(engine.take(), "");
}

TEST_F(Panels, TheFineEditResetAllPutsBackOnlyWhatWasChanged)
{
    auto& fine = open<CAlgorithmWidget>(Page::FineEdit);
    // A number typed and not confirmed before the reset is dropped, not taken once the field loses the focus.
    type(field("brightness"), "40");
    // Nothing has been changed yet, so the reset sends nothing and shows no wait message.
    fine.resetAllDeal();
    field("contrast")->setFocus();
    EXPECT_EQ(engine.take(), "");
    EXPECT_EQ(field("brightness")->text(), "0");
    EXPECT_EQ(slider("brightness")->value(), 0);
    EXPECT_FALSE(hub.calls.contains("showWaitMsg"));

    enter("brightness", "30");
    // Picking is left on deliberately, as the reset has to end it and switch the picker back on.
    fixtures::click(child<QWidget>(*panel, "mousePicker"));
    engine.take();
    fine.resetAllDeal();
    EXPECT_EQ(slider("brightness")->value(), 0);
    // The values go back without a single word to the engine, but this time with a wait message.
    EXPECT_EQ(engine.take(), "");
    EXPECT_EQ(hub.calls.count("showWaitMsg"), 1);
    EXPECT_FALSE(hub.canUndo || canvas.isPicking());
    EXPECT_TRUE(child<QWidget>(*panel, "mousePicker")->isEnabled());
    // undo() answers true although the reset left no step; the value stays at 0.
    EXPECT_TRUE(fine.undo());
    EXPECT_EQ(slider("brightness")->value(), 0);
}

TEST_F(Panels, TheToneMappingKindsStandApartOnBothPages)
{
    const auto gaps = [this] {
        const QRect balancer = button("BalancerRadioButton")->geometry();
        const QRect enhancer = button("EnhancerRadioButton")->geometry();
        // QRect::right() is the last pixel inside, hence the -1: a button from 10 to 69 and the
        // next at 75 stand 5 apart.
        return enhancer.left() - balancer.right() - 1;
    };
    open<CRawTab>(Page::Raw);
    const int raw = gaps();
    EXPECT_GT(raw, 0);
    open<CHdrTab>(Page::HdrMerge);
    EXPECT_EQ(gaps(), raw);
    const QRect enhancer = button("EnhancerRadioButton")->geometry();
    EXPECT_EQ(button("CompressorRadioButton")->geometry().left() - enhancer.right() - 1, raw);
}

// Checks the full wording of a group reset, its undo and its redo, with command ids and the mark
// for droppable requests. The redo must repeat the reset word for word, while the undo may differ
// in both.
TEST_F(Panels, AGroupResetIsUndoneAsAWholeAndDoneAgainAsItWas)
{
    struct Case {
        Page page;
        const char* moved; ///< set to 40 before the reset
        const char* group;
        const char* reset;
        const char* undo;
    };
    // In the undo, quick edit closes with 0 and the other pages repeat the last value sent: HDR
    // merge ends with 39=150 after 26=150. An untouched curve is switched off and on with its
    // group but gets no value.
    const Case cases[] = {
        {Page::QuickEdit, "smoothAmount", "sharpness", "-17 -18 -19 17=0@4 18=150@4 19=0@4 +17 +18 +19 31=0@4",
         "-17 -18 -19 17=40@4 18=150@4 +17 +18 +19 31=0@4"},
        {Page::QuickEdit, "black", "tone",
         "-7 -8 -9 -10 -11 -12 7=0@4 8=0@4 9=0@4 10=0@4 11=0@4 12=2points@4 +7 +8 +9 +10 +11 +12 31=2points@4",
         "-7 -8 -9 -10 -11 -12 7=0@4 8=0@4 9=0@4 10=0@4 11=50@4 +7 +8 +9 +10 +11 +12 31=0@4"},
        {Page::HdrMerge, "saturation", "basic", "-16 -17 -18 16=0@4 17=0@4 18=0@4 +16 +17 +18 39=0@4",
         "-16 -17 -18 16=0@4 17=0@4 18=40@4 +16 +17 +18 39=40@4"},
        {Page::HdrMerge, "smoothAmount", "sharpness", "-25 -26 -27 25=0@4 26=150@4 27=0@4 +25 +26 +27 39=0@4",
         "-25 -26 -27 25=40@4 26=150@4 +25 +26 +27 39=150@1"},
        {Page::Raw, "black", "tone",
         "-19 -20 -21 -22 -23 -24 19=0@4 20=0@4 21=0@4 22=0@4 23=0@4 24=2points@4 +19 +20 +21 +22 +23 +24 "
         "39=2points@4",
         "-19 -20 -21 -22 -23 -24 19=0@4? 20=0@4? 21=0@4? 22=0@4? 23=50@4? +19 +20 +21 +22 +23 +24 39=50@1"},
        {Page::Raw, "lensAmount", "lens", "-30 -31 30=0@4 31=0@4 +30 +31 39=0@4",
         "-30 -31 30=40@4? 31=0@4? +30 +31 39=0@1"},
        {Page::FineEdit, "smoothAmount", "sharpness", "-13 -14 -15 13=0@4 14=150@4 15=0@4 +13 +14 +15 21=0@4",
         "-13 -14 -15 13=40@4? 14=150@4? 15=0@4? +13 +14 +15 21=0@4"},
        {Page::FineEdit, "tint", "color", "-9 -10 9=4500@4 10=550@4 +9 +10 21=0@4",
         "-9 -10 9=4500@4? 10=770@4? +9 +10 21=770@4"},
    };
    engine.showCommands = true;
    for (const Case& each : cases) {
        AdjustmentPanel& opened = openPage(each.page);
        enter(each.moved, "40");
        // Read back from the slider, as fields and sliders count differently: 40 typed for black
        // becomes 50, and 40 for tint becomes 770.
        const int moved = slider(each.moved)->value();
        engine.take();
        fixtures::click(button(each.group + QString("Reset")));
        EXPECT_EQ(engine.take(), each.reset) << each.group << " on page " << int(each.page);
        opened.undo();
        EXPECT_EQ(engine.take(), each.undo) << each.group << " on page " << int(each.page);
        EXPECT_EQ(slider(each.moved)->value(), moved);
        opened.redo();
        EXPECT_EQ(engine.take(), each.reset) << "done again, on page " << int(each.page);
    }
}

// The light of the enhancer is the fifth number of the vector: 0 after the reset, 30 after the
// undo. The last eight numbers are zeros in the undo and have their starting values in the reset
// and the redo.
TEST_F(Panels, AToneMappingResetIsUndoneWithoutTheHiddenOperatorAndDoneAgainWhole)
{
    auto& hdr = open<CHdrTab>(Page::HdrMerge);
    fixtures::click(button("EnhancerRadioButton"));
    enter("lteLight", "30");
    engine.take();
    fixtures::click(button("tonemappingReset"));
    EXPECT_EQ(engine.take(), "map=2,58,45,42,0,58,50,100,50,0,0,0,50,50");
    hdr.undo();
    EXPECT_EQ(engine.take(), "map=2,58,45,42,30,58,0,0,0,0,0,0,0,0");
    hdr.redo();
    EXPECT_EQ(engine.take(), "map=2,58,45,42,0,58,50,100,50,0,0,0,50,50");
    // One for each action that was sent: choosing the kind, entering 30, the reset, the undo and
    // the redo.
    EXPECT_EQ(hub.calls.count("showWaitMsg"), 5);
}

// While dragging, a newer curve may replace an older one that still waits. The final one must
// arrive, so it goes without the "?".
TEST_F(Panels, TheReleaseOfACurveEditSendsItOnceMoreAndNotToBeDropped)
{
    const std::pair<Page, int> curveIds[] = {
        {Page::QuickEdit, 12}, {Page::FineEdit, 8}, {Page::Raw, 24}, {Page::HdrMerge, 24}};
    for (const auto& [page, id] : curveIds) {
        openPage(page);
        auto* curve = panel->findChild<CCurveWidget*>();
        fixtures::drag(curve, {{83, 83}, {83, 70}, {83, 60}});
        const QStringList sent = engine.take().split(' ');
        // At least one word from the moves and one from the release.
        ASSERT_GE(sent.size(), 2) << int(page);
        EXPECT_EQ(sent.last(), QString("%1=3points").arg(id)) << int(page);
        for (const QString& word : sent.mid(0, sent.size() - 1))
            EXPECT_EQ(word, QString("%1=3points?").arg(id)) << "while dragging, on page " << int(page);
        // A release that moves nothing sends nothing.
        fixtures::drag(curve, {{83, 60}, {83, 60}});
        // The press lands on the point left at (83, 60) and the drag ends where it began, so the
        // curve is unchanged.
        EXPECT_EQ(engine.take(), "") << int(page);
    }
}

TEST_F(Panels, AConfirmedToneMappingValueIsSentEvenWhenUnchangedAndTheResetTakesTheFocus)
{
    for (const Page page : {Page::Raw, Page::HdrMerge}) {
        AdjustmentPanel& opened = openPage(page);
        if (page == Page::Raw) {
            auto& raw = static_cast<CRawTab&>(opened);
            // Hides the kind None and makes the balancer the chosen one, so that its controls can
            // be used on this page.
            raw.formatFilter(true);
            raw.initRawTabWidget();
            for (Section* section : panel->findChildren<Section*>())
                section->setOpen(true);
        }
        hub.calls.clear();
        // 58 is the value that the field already has; confirming it still sends it and shows the
        // wait message.
        enter("ltbStrenth", "58");
        EXPECT_EQ(engine.take(), "1=58") << int(page);
        enter("ltbStrenth", "58");
        EXPECT_EQ(engine.take(), "1=58") << "again, on page " << int(page);
        EXPECT_EQ(hub.calls.count("showWaitMsg"), 2);

        // Gives the focus to a field, so that its loss can be put down to the click on the reset.
        field("ltbLight")->setFocus();
        ASSERT_TRUE(field("ltbLight")->hasFocus());
        fixtures::click(button("tonemappingReset"));
        const QString sent = engine.take();
        EXPECT_TRUE(sent.startsWith("map=1,58,45")) << int(page) << sent.toStdString();
        EXPECT_FALSE(field("ltbLight")->hasFocus()) << int(page);
    }
}

TEST_F(Panels, AFineEditSliderLetGoFarFromItsValueGoesThereAndItsColourFieldsShowWhatTheyTook)
{
    auto& fine = open<CAlgorithmWidget>(Page::FineEdit);
    QSlider* contrast = slider("contrast");
    const QPoint middle = contrast->rect().center();
    QTest::mousePress(contrast, Qt::LeftButton, {}, middle);
    // No move is sent between press and release, so the jump to the far end comes from the release
    // alone.
    QTest::mouseRelease(contrast, Qt::LeftButton, {}, {contrast->width() - 2, middle.y()});
    const int far = contrast->value();
    EXPECT_GT(far, 80);
    EXPECT_FALSE(contrast->isSliderDown());
    // Sent once, with the value that the slider took.
    EXPECT_EQ(engine.take(), QString("1=%1?").arg(far));
    EXPECT_TRUE(fine.undo());
    EXPECT_EQ(contrast->value(), 0);
    // Within a page of its value the release is the slider's own.
    QTest::mousePress(contrast, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(contrast, Qt::LeftButton, {}, middle + QPoint(3, 0));
    EXPECT_LE(std::abs(contrast->value()), 10);

    // 550 + 5.5 * 33 is 731.5, cut to 731; going back, 181 / 5.5 is 32.9 and shows as 32.
    enter("tint", "33");
    EXPECT_EQ(field("tint")->text(), "32") << "as its slider took it";
    EXPECT_TRUE(field("tint")->hasFocus());
    enter("brightness", "33");
    EXPECT_EQ(field("brightness")->text(), "33");
    // After Return the brightness field gives up the focus, while the tint field above keeps it.
    EXPECT_FALSE(field("brightness")->hasFocus());
}

TEST_F(Panels, TheRowsAndToolsHaveTheSizesOfTheirForms)
{
    struct Case {
        Page page;
        int editX; ///< of the numeric field in its row
        QSize picker, automatic;
    };
    const Case cases[] = {
        {Page::QuickEdit, 129, {32, 32}, {58, 19}},
        {Page::Raw, 129, {32, 32}, {58, 19}}, // off the panel's edge, as on the quick edit
        {Page::HdrMerge, 129, {32, 32}, {58, 19}},
    };
    for (const Case& each : cases) {
        openPage(each.page);
        for (const char* name : {"brightness", "exposure", "tint", "radius", "lensMidpoint"}) {
            EXPECT_EQ(slider(name)->size(), QSize(114, 15)) << name << " on page " << int(each.page);
            // The field sits in a wrapper, so the position of the wrapper is converted to the
            // coordinates of the row.
            EXPECT_EQ(field(name)->parentWidget()->mapTo(child(*panel, name + QString("Row")), QPoint()).x(),
                      each.editX)
                << name << " on page " << int(each.page);
        }
        EXPECT_EQ(child<QWidget>(*panel, "mousePicker")->size(), each.picker) << int(each.page);
        EXPECT_EQ(button("auto1")->size(), each.automatic) << int(each.page);
    }

    open<CAlgorithmWidget>(Page::FineEdit);
    // Fine edit's picker is a label, which is why tests that cover this page look it up as a
    // QWidget and not through button().
    EXPECT_TRUE(qobject_cast<QLabel*>(child<QWidget>(*panel, "mousePicker")));
    EXPECT_EQ(child<QWidget>(*panel, "mousePicker")->size(), QSize(31, 31));
    EXPECT_EQ(button("auto1")->size(), QSize(36, 15));
    EXPECT_EQ(button("basicButton")->size(), QSize(169, 32));
    for (const char* reset : {"basicReset", "aberrationReset", "lensReset", "curveReset"})
        EXPECT_EQ(button(reset)->size(), QSize(24, 24)) << reset;
    EXPECT_TRUE(button("aberrationReset")->toolTip().isEmpty());
    EXPECT_FALSE(button("basicReset")->toolTip().isEmpty());
    EXPECT_GE(slider("brightness")->width(), 121);
    EXPECT_LE(slider("brightness")->width(), 126);
    EXPECT_LE(slider("contrast")->width(), 145);
}

TEST_F(Panels, TheGroupsStandBelowTheirTitlesAsTheirFormsPlaceThem)
{
    struct Case {
        Page page;
        const char* row;
        QPoint body; ///< the group's body in its section, below the title
        int rowY;    ///< the row's top in the body
    };
    const Case cases[] = {
        {Page::QuickEdit, "brightness", {0, 29}, 0}, {Page::QuickEdit, "exposure", {0, 35}, 0},
        {Page::QuickEdit, "RC", {0, 35}, 0},         {Page::QuickEdit, "lensAmount", {0, 35}, 0},
        {Page::Raw, "brightness", {0, 29}, 0},       {Page::Raw, "exposure", {0, 29}, 1},
        {Page::Raw, "smoothAmount", {0, 35}, 1},     {Page::Raw, "RC", {0, 35}, 20},
        {Page::Raw, "lensAmount", {0, 35}, 1},       {Page::HdrMerge, "brightness", {0, 29}, 6},
        {Page::HdrMerge, "exposure", {0, 29}, 12},   {Page::HdrMerge, "smoothAmount", {0, 29}, 7},
        {Page::HdrMerge, "RC", {0, 29}, 6},          {Page::HdrMerge, "lensAmount", {0, 29}, 7},
    };
    for (const Case& each : cases) {
        openPage(each.page);
        QWidget* row = child(*panel, each.row + QString("Row"));
        // The parent of a row is the body of its group, so its position in the section shows how
        // far below the title the group begins.
        EXPECT_EQ(row->parentWidget()->pos(), each.body) << each.row << " on page " << int(each.page);
        EXPECT_EQ(row->y(), each.rowY) << each.row << " on page " << int(each.page);
    }

    // The histogram stands at the left of the quick edit's row, and in the middle of the others'.
    const std::pair<Page, QPoint> histograms[] = {
        {Page::QuickEdit, {10, 9}}, {Page::Raw, {20, 0}}, {Page::HdrMerge, {20, 0}}};
    for (const auto& [page, place] : histograms) {
        openPage(page);
        EXPECT_EQ(panel->findChild<CHistogram*>()->pos(), place) << int(page);
    }
    openPage(Page::QuickEdit);
    // The three buttons touch: 31 + 58 is 89, and 89 + 58 is 147.
    const std::pair<const char*, QPoint> levels[] = {
        {"imageSeekButton", {31, 9}}, {"imageMiddleButton", {89, 9}}, {"imageStrongButton", {147, 9}}};
    for (const auto& [name, place] : levels)
        EXPECT_EQ(button(name)->geometry(), QRect(place, QSize(58, 35))) << name;

    const std::pair<Page, QSize> headings[] = {
        {Page::QuickEdit, {235, 29}}, {Page::Raw, {235, 27}}, {Page::HdrMerge, {235, 27}}, {Page::FineEdit, {169, 32}}};
    for (const auto& [page, size] : headings) {
        openPage(page);
        EXPECT_EQ(button("histogramButton")->size(), size) << int(page);
        // The container of the title is exactly as high as its button, with no margin above or
        // below.
        EXPECT_EQ(button("histogramButton")->parentWidget()->height(), size.height()) << int(page);
    }
    // The fine edit's slider ends, the last page opened.
    int ends = 0;
    for (const QLabel* end : child(*panel, "brightnessRow")->findChildren<QLabel*>()) {
        // The caption of the row is a label too, but has no picture.
        if (!end->pixmap().isNull()) {
            EXPECT_EQ(end->size(), QSize(28, 20));
            ++ends;
        }
    }
    EXPECT_EQ(ends, 2);
}

// Compares how an undone or repeated step is sent: some pages mark it as droppable and others do
// not, and camera raw marks the undo of brightness but not its redo.
TEST_F(Panels, ReplayedStepsGoAsEachPageSendsThem)
{
    struct Case {
        Page page;
        const char* undoPick; ///< of a picked white balance
        const char *undoTint, *redoTint;
        const char *undoBrightness, *redoBrightness;
    };
    const Case cases[] = {
        {Page::QuickEdit, "15=4500,550", "15=4500,555", "15=4500,605", "4=1", "4=10"},
        {Page::FineEdit, "11=4500,550?", "10=550", "10=605", "0=0?", "0=10"},
        {Page::Raw, "34=4500,550", "34=4500,555", "34=4500,605", "16=1?", "16=10"},
        {Page::HdrMerge, "34=4500,550", "34=4500,555", "34=4500,605", "16=1", "16=10"},
    };
    // The live pages take each typed digit as a step, the fine edit only the confirmed number.
    for (const Case& each : cases) {
        AdjustmentPanel& opened = openPage(each.page);
        // Pure blue stands for a picked colour; its undo leads back to the neutral pair 4500 and
        // 550.
        opened.onSetRGB(qRgb(0, 0, 255));
        engine.take();
        opened.undo();
        EXPECT_EQ(engine.take(), each.undoPick) << int(each.page);
        // On the live pages the digits make two steps, 555 and 605, so one undo stops at 555. On
        // fine edit the confirmed 10 is a single step, and the undo returns to 550.
        enter("tint", "10");
        engine.take();
        opened.undo();
        EXPECT_EQ(engine.take(), each.undoTint) << int(each.page);
        opened.redo();
        EXPECT_EQ(engine.take(), each.redoTint) << int(each.page);
        // The same with brightness: back to 1 on the live pages and to 0 on fine edit.
        enter("brightness", "10");
        engine.take();
        opened.undo();
        EXPECT_EQ(engine.take(), each.undoBrightness) << int(each.page);
        opened.redo();
        EXPECT_EQ(engine.take(), each.redoBrightness) << int(each.page);
    }
}

} // namespace
} // namespace ui::adjust
