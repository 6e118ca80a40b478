/*
 * Drives a CEffectTab with simulated clicks and keys against a FakeEditorHub and checks what the
 * tab sends out. The fixture's spies record its looks, vignette strengths and thumbnail requests,
 * while the hub holds the undo state, the flags and the calls made to it. Tests on choices and
 * strengths open a section, pick tiles or move the slider, and several compare the recorded
 * signals as whole lists, so a stray or doubled signal fails as surely as a lost one. Tests on
 * thumbnails also play the renderer and answer requests in the order they came. The last test
 * drives a ui::ThumbnailQueue without a tab.
 */
#include "ui/tools/effects/effect_tab.h"

#include "ui/support/fake_editor_hub.h"
#include "ui/support/ui_test.h"
#include "ui/tools/effects/effect_thumnail.h"
#include "ui/tools/effects/thumbnail_queue.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using fixtures::child;
using fixtures::click;
using Sent = QList<QVariantList>;

class EffectTab : public fixtures::UiTest
{
protected:
    EffectTab()
    {
        hub.page = IPE::E_TOOL_PAGE::Effects;
        tab.resize(235, 600);
        // The tab has to be shown, because shownTiles() goes by isVisible(), which is false for
        // every child of a hidden window.
        tab.show();
    }

    QList<CEffectThumnail*> shownTiles() const
    {
        QList<CEffectThumnail*> tiles = tab.findChildren<CEffectThumnail*>();
        // A tile inside a hidden section or category is not visible either, so what remains are
        // the tiles of the open one.
        tiles.removeIf([](const QWidget* tile) { return !tile->isVisible(); });
        return tiles;
    }

    void open(const char* section) { click(child(tab, section)); }

    // Looks among the visible tiles only, since an id such as -1 belongs to a tile in more than
    // one category. An id without a tile fails the test, but FAIL() leaves just this function and
    // the caller runs on.
    void choose(int id)
    {
        for (CEffectThumnail* tile : shownTiles()) {
            if (tile->id() == id)
                return click(tile);
        }
        FAIL() << "no tile " << id;
    }

    /// Answers the next thumbnail request with a picture of one colour.
    void answerThumbnail(const QColor& colour)
    {
        // Requests are answered strictly in order: m_answered is the index of the next one, so
        // this waits until the spy holds more entries than have been answered.
        ASSERT_TRUE(QTest::qWaitFor([this] { return thumbnails.size() > m_answered; }));
        QImage image(76, 76, QImage::Format_RGB32);
        image.fill(colour);
        // The reply carries the id that the request had as its first argument.
        tab.onUpdateEffectIcon(thumbnails[m_answered++][0].toInt(), image);
        QApplication::processEvents();
    }

    fixtures::FakeEditorHub hub;
    // Takes the address of hub and is watched by the spies below, so it must stay declared between
    // them.
    CEffectTab tab{nullptr, &hub};
    QSignalSpy looks{&tab, &CEffectTab::lookRequested};
    QSignalSpy vignettes{&tab, &CEffectTab::vignetteRequested};
    QSignalSpy thumbnails{&tab, &CEffectTab::thumbnailRequested};

private:
    int m_answered = 0;
};

TEST_F(EffectTab, OneSectionAndOneCategoryShowAtATime)
{
    open("FXPushButton");
    const std::pair<const char*, int> categories[] = {{"classicButton", 12},    {"lomoButton", 20},
                                                      {"blackWhiteButton", 10}, {"darkCornerButton", 10},
                                                      {"artButton", 18},        {"oldButton", 18}};
    for (const auto& [button, count] : categories) {
        click(child(tab, button));
        EXPECT_EQ(shownTiles().size(), count) << button;
    }
    // The art button was clicked just before this one and is still checked, so choosing the old
    // category does not release it, and a second click on the old button unchecks it.
    auto* old = child<QPushButton>(tab, "oldButton");
    EXPECT_TRUE(old->isChecked() && child<QPushButton>(tab, "artButton")->isChecked()) << "a button of no group";
    click(old);
    EXPECT_FALSE(old->isChecked());

    // The third number is the frame: 7 selects the tile at index 7 once the frame section opens,
    // and the area has scrolled down to it.
    tab.setEffectParam(-1, 0, 7);
    open("framePushButton");
    EXPECT_FALSE(tab.getShowBlendWidget());
    ASSERT_EQ(shownTiles().size(), 24);
    EXPECT_TRUE(shownTiles()[7]->isSelected());
    EXPECT_EQ(child<QScrollArea>(tab, "frameScrollArea")->verticalScrollBar()->value(), 315);
}

TEST_F(EffectTab, UndoReplaysPairsAndResetsTheBlendOnlyForAnotherEffect)
{
    // Counts the blend resets. Choosing effect 4 makes one; adding frame 5 and undoing it both
    // leave effect 4 in place, so the count is still 1 afterwards.
    QSignalSpy blendResets(&tab, &CEffectTab::effectChanged);
    open("FXPushButton");
    click(child(tab, "lomoButton"));
    choose(-1);
    EXPECT_FALSE(hub.modified);
    choose(4);
    // Choosing the selected tile again sends no look and makes no step: {4, 0} stands once at the
    // head of the list below.
    choose(4);
    EXPECT_TRUE(tab.offersBlend());
    open("framePushButton");
    choose(5);

    hub.modified = hub.toApply = false;
    // undo() returns true when nothing is left to take back. Here {4, 5} goes back to {4, 0} with
    // one step remaining, the next call reaches {-1, 0}, and the third has nothing to do and sends
    // nothing.
    EXPECT_FALSE(tab.undo());
    EXPECT_FALSE(hub.modified || hub.toApply) << "a pair given back by the history marks nothing";
    EXPECT_EQ(blendResets.size(), 1);
    EXPECT_TRUE(tab.undo());
    EXPECT_TRUE(tab.undo());
    EXPECT_FALSE(tab.redo());
    EXPECT_EQ(looks, (Sent{{4, 0}, {4, 5}, {4, 0}, {-1, 0}, {4, 0}}));
    // One wait message for each of the five looks, replayed ones included.
    EXPECT_EQ(hub.calls.count("showWaitMsg"), 5);
}

TEST_F(EffectTab, AReplayedNoEffectShowsTheFirstNoneTile)
{
    open("FXPushButton");
    click(child(tab, "lomoButton"));
    choose(4);
    choose(-1);
    // Each category begins with a tile of id -1, and this is the one the click has just selected.
    CEffectThumnail* lomoNone = shownTiles().front();
    ASSERT_TRUE(lomoNone->id() == -1 && lomoNone->isSelected());
    open("framePushButton");
    choose(5);
    EXPECT_FALSE(tab.undo());
    EXPECT_EQ(looks.last(), (QVariantList{-1, 0}));
    const QList<CEffectThumnail*> all = tab.findChildren<CEffectThumnail*>();
    // A look holds just the two numbers, not the category the choice came from, so the replay
    // selects the first tile of id -1 among all tiles, hidden ones included.
    const auto classicNone = std::ranges::find(all, -1, &CEffectThumnail::id);
    ASSERT_NE(classicNone, all.end());
    EXPECT_TRUE((*classicNone)->isSelected());
    EXPECT_FALSE(lomoNone->isSelected());
}

TEST_F(EffectTab, OnlyAReleaseOrAReturnMakesAStrengthStep)
{
    open("vignetPushButton");
    auto* slider = child<QSlider>(tab, "vignetEffectSlider");
    auto* edit = child<QLineEdit>(tab, "lineEdit");
    // Maps a strength to a point on the slider: its share of the width, one pixel further to the
    // right.
    const auto at = [slider](int strength) { return QPoint(strength * slider->width() / 100 + 1, 8); };
    // Whether what `act` does is a new step.
    const auto recorded = [this](const std::function<void()>& act) {
        // Cleared first, so that a true afterwards can only come from act().
        hub.canUndo = false;
        act();
        return hub.canUndo;
    };
    const auto clickAt = [&](QPoint where) { return [=] { QTest::mouseClick(slider, Qt::LeftButton, {}, where); }; };
    const auto type = [&](const char* keys) {
        return [=] {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, keys);
        };
    };
    const auto confirm = [&] { QTest::keyClick(edit, Qt::Key_Return); };

    EXPECT_TRUE(recorded(clickAt({0, 8}))) << "the first confirmed strength, although it is the one there was";
    EXPECT_FALSE(recorded(clickAt({0, 8})));
    EXPECT_TRUE(recorded(clickAt(at(50))));
    // The handle now stands at 50, so the next click, at 58, is a near one: its press sends 60 and
    // its release 58, which is why both stand in the list below.
    EXPECT_EQ(slider->value(), 50);
    // Near the handle a press is the slider's own, and the release puts the strength under the pointer.
    EXPECT_TRUE(recorded(clickAt(at(58))));
    EXPECT_EQ(slider->value(), 58);

    EXPECT_TRUE(recorded([&] {
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Left);
    })) << "a key is a step by itself";
    // The arrow button does change the strength, from 57 to 58, but makes no step, so the undo
    // list further down has no second 58.
    EXPECT_FALSE(recorded([&] { click(child(tab, "rightButton")); }));
    EXPECT_FALSE(recorded(type("150")));
    // The last digit is refused, as 150 is out of range; the edit has sent 1 and then 15.
    EXPECT_EQ(edit->text(), "15");
    EXPECT_FALSE(recorded([&] { tab.setFocus(); })) << "leaving the edit keeps the number and confirms nothing";
    EXPECT_TRUE(recorded([&] {
        edit->setFocus();
        confirm();
    })) << "typed before";
    EXPECT_FALSE(recorded(confirm));
    EXPECT_TRUE(recorded([&] {
        type("7")();
        confirm();
    }));
    EXPECT_EQ(vignettes,
              (Sent{{50, true}, {60, true}, {58, true}, {57, true}, {58, true}, {1, true}, {15, true}, {7, true}}));

    vignettes.clear();
    // Runs until undo() reports that it has reached the first step. The confirmed strengths were
    // 0, 50, 58, 57, 15 and 7, so five calls give back 15, 57, 58, 50 and 0.
    while (!tab.undo()) {
    }
    EXPECT_EQ(vignettes, (Sent{{15, true}, {57, true}, {58, true}, {50, true}, {0, true}}));
    EXPECT_EQ(edit->text(), "0");
    EXPECT_FALSE(hub.calls.contains("showWaitMsg"));

    // A release at the strength confirmed last is no step, and the slider keeps what its own press made of it.
    EXPECT_TRUE(recorded(clickAt(at(50))));
    type("45")();
    EXPECT_FALSE(recorded([&] {
        QTest::mousePress(slider, Qt::LeftButton, {}, at(50));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, at(50));
    }));
    EXPECT_NE(slider->value(), 50);
    EXPECT_FALSE(slider->isSliderDown());
    EXPECT_EQ(edit->text(), QString::number(slider->value()));

    // Emptied, the edit says 0 and waits for the next digit with nothing selected.
    type("")();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(EffectTab, AFarPressMovesTheHandleThereAndStartsNoDrag)
{
    open("vignetPushButton");
    auto* slider = child<QSlider>(tab, "vignetEffectSlider");
    const auto at = [slider](int strength) { return QPoint(strength * slider->width() / 100 + 1, 8); };
    QTest::mousePress(slider, Qt::LeftButton, {}, at(40));
    EXPECT_EQ(slider->value(), 40);
    // The press has moved the handle without grabbing it, so the mouse move that follows cannot
    // drag it.
    EXPECT_FALSE(slider->isSliderDown());
    QTest::mouseMove(slider, at(70));
    EXPECT_EQ(slider->value(), 40) << "the handle waits for the release";
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at(70));
    EXPECT_EQ(slider->value(), 70);
    EXPECT_EQ(vignettes, (Sent{{40, true}, {70, true}}));
    EXPECT_TRUE(hub.canUndo);
    vignettes.clear();
    // One undo leads from 70 straight to 0: the 40 of the press was sent as a signal but never
    // became a step.
    EXPECT_TRUE(tab.undo());
    EXPECT_EQ(vignettes, (Sent{{0, true}}));
}

TEST_F(EffectTab, UndoingAChoiceKeepsAStrengthThatWasNeverConfirmed)
{
    open("vignetPushButton");
    auto* edit = child<QLineEdit>(tab, "lineEdit");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "30");
    // One signal for each digit typed, 3 and then 30, and no Return to confirm them.
    ASSERT_EQ(vignettes.size(), 2);
    open("FXPushButton");
    click(child(tab, "lomoButton"));
    choose(4);
    vignettes.clear();
    EXPECT_TRUE(tab.undo());
    EXPECT_EQ(looks.last(), (QVariantList{-1, 0}));
    EXPECT_TRUE(vignettes.isEmpty());
    EXPECT_EQ(edit->text(), "30");
}

TEST_F(EffectTab, ComingBackBeforeTheReplyStillRendersEveryThumbnailAnew)
{
    tab.loadThumbnailEffect(true);
    // A full pass is 70 thumbnails. After 69 replies the last request is still open when the tab
    // is left and entered again.
    for (int reply = 0; reply < 69; ++reply)
        answerThumbnail(Qt::red);
    ASSERT_TRUE(QTest::qWaitFor([this] { return thumbnails.size() == 70; }));
    tab.loadThumbnailEffect(false);
    tab.loadThumbnailEffect(true);
    // This late red reply belongs to the first pass and must not count for the second, which asks
    // for all 70 again: 70 + 70 = 140 requests.
    answerThumbnail(Qt::red);
    for (int reply = 0; reply < 70; ++reply)
        answerThumbnail(Qt::blue);

    EXPECT_EQ(thumbnails.size(), 140);
    EXPECT_EQ(thumbnails.mid(70, 2), (Sent{{-1, true, 1.0}, {75, false, 1.0}}));
    for (const CEffectThumnail* tile : child(tab, "effectWidget")->findChildren<CEffectThumnail*>())
        EXPECT_EQ(tile->image().pixelColor(0, 0), Qt::blue);
}

TEST_F(EffectTab, ARefusedOrPausedThumbnailIsAskedForAgain)
{
    tab.loadThumbnailEffect(true);
    answerThumbnail(Qt::red);
    ASSERT_TRUE(QTest::qWaitFor([this] { return thumbnails.size() == 2; }));
    tab.stopTimer(true);
    // Stands for a request that ended without a picture. While the timer is stopped nothing may be
    // asked, hence the wait before the count is checked again.
    tab.onExitThread();
    QTest::qWait(30);
    EXPECT_EQ(thumbnails.size(), 2);
    tab.stopTimer(false);
    ASSERT_TRUE(thumbnails.wait());
    // The same request is repeated with equal arguments; the queue has not moved on to the next
    // id.
    EXPECT_EQ(thumbnails[2], thumbnails[1]);
}

TEST(ThumbnailQueue, AsksForAndShowsThePixelsOfASharperScreen)
{
    ui::ThumbnailQueue queue({-1, 75});
    QSignalSpy requests(&queue, &ui::ThumbnailQueue::requested);
    QSignalSpy shown(&queue, &ui::ThumbnailQueue::rendered);
    queue.start(2);
    ASSERT_TRUE(requests.wait());
    EXPECT_EQ(requests.first(), (QVariantList{-1, true, 2.0}));
    queue.takeReply(-1, QImage(152, 152, QImage::Format_RGB32));
    ASSERT_EQ(shown.size(), 1);
    const QImage tile = shown.first()[1].value<QImage>();
    // 152 pixels at a ratio of 2 are 76 units, so the tile keeps its size on the screen and gains
    // sharpness.
    EXPECT_EQ(tile.deviceIndependentSize(), QSizeF(76, 76));
}

} // namespace
