/*
 * Places text on a black photo, edits it, turns it and carries it to the quick-edit page,
 * measuring the result from the bounds of the lit pixels in each export. Two more journeys send
 * mouse events to whole windows instead of single widgets, to check how the text pop-up closes and
 * how the font and size lists take a click.
 */
#include "journey.h"

#include "ui/kit/skin.h"

#include "ui/tools/text/pop_editor.h"
#include "ui/tools/text/text_canvas.h"
#include "ui/tools/text/text_item.h"
#include "ui/tools/text/text_scene.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <opencv2/imgproc.hpp>

using namespace fixtures;

namespace {

// Gives the smallest box around the pixels that aren't black, so it measures text on a black photo
// alone. A picture that is black throughout gives an empty box.
cv::Rect inkOf(const cv::Mat& picture)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    return cv::boundingRect(grey);
}

TEST_F(journey, text)
{
    open({photoFile("night.png", flatPicture({1600, 1200}, 0, 0, 0))});
    goTo(ui::Page::Text);
    // The canvas always shows the photo fitted, and the slider keeps what was chosen.
    window().getZoomSlider()->setValue(150);
    EXPECT_EQ(window().getZoomSlider()->value(), 150);
    // The panel keeps its settings from one visit to the next.
    clickButton("vButton");
    for (const ui::Page away : {ui::Page::Browse, ui::Page::QuickEdit}) {
        goTo(away);
        goTo(ui::Page::Text);
        EXPECT_TRUE(find<QAbstractButton>("vButton")->isChecked()) << int(away);
    }
    // The width comparisons below count on a line that runs across.
    clickButton("hButton");
    auto* words = find<QTextEdit>("inputTextEdit");
    words->setPlainText("Hi");
    clickButton("applyButton");
    EXPECT_TRUE(window().isWindowModified());
    const cv::Rect placed = inkOf(exportAs());
    const auto [unchosen, middle, best] = exportAtEachQuality();
    EXPECT_EQ(maxDifference(unchosen, middle), 0) << "Middle unless chosen";
    EXPECT_GT(maxDifference(unchosen, best), 0);

    auto* view = window().findChild<CFontWidget*>()->findChild<QGraphicsView*>();
    click(view->viewport());
    words->setPlainText("Hi there, world");
    const cv::Rect edited = inkOf(exportAs());
    // "Hi" has 2 characters and the new text 15. If the first was 40 pixels wide, the second must
    // be at least 161.
    EXPECT_GT(edited.width, 4 * placed.width);

    click(view->viewport());
    CTextItem* item = window().findChild<CFontWidget*>()->getFontGraphicsScene()->selectedItem();
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->sceneCentre();
    const QPointF arm = item->getRotateItem()->scenePos() - centre;
    // Swapping the arm's parts and negating one turns it a quarter about the centre at the same
    // length: (100, -40) becomes (40, 100), clockwise on screen as y grows downwards.
    drag(view->viewport(), {view->mapFromScene(centre + arm), view->mapFromScene(centre + QPointF(-arm.y(), arm.x()))});
    const cv::Mat turned = exportAs();
    // After a quarter turn the former width is the height, give or take a tenth: 500 allows 450 to
    // 550.
    EXPECT_NEAR(inkOf(turned).height, edited.width, edited.width / 10);

    expectDialog("btn_Yes");
    goTo(ui::Page::QuickEdit);
    EXPECT_LE(maxDifference(exportAs(), turned), 1);
}

TEST_F(journey, aPressOfAnyButtonBesideTheTextPopUpClosesIt)
{
    open({photoFile("night.png", flatPicture({400, 300}, 0, 0, 0))});
    goTo(ui::Page::Text);
    auto* editor = window().findChild<CFontPopDialog*>();
    ASSERT_TRUE(editor);
    auto* pageBar = find<QToolBar>("m_pMainToolBar");
    // Between the page buttons and the two on the right.
    const QPoint beside = pageBar->mapTo(&window(), QPoint(pageBar->width() - 200, pageBar->height() / 2));
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        // Shown anew for each button, since the press before has closed it.
        editor->show();
        QTest::mousePress(window().windowHandle(), button, {}, beside);
        QTest::mouseRelease(window().windowHandle(), button, {}, beside);
        settle();
        EXPECT_FALSE(editor->isVisible()) << button;
    }
}

TEST_F(journey, aClickOnAnEntryOfTheFontOrSizeListChoosesIt)
{
    open({photoFile("night.png", flatPicture({400, 300}, 0, 0, 0))});
    goTo(ui::Page::Text);
    find<QTextEdit>("inputTextEdit")->setPlainText("Hi");
    clickButton("applyButton");
    CTextItem* item = window().findChild<CFontWidget*>()->getFontGraphicsScene()->selectedItem();
    ASSERT_NE(item, nullptr);
    auto* family = find<QComboBox>("fontComboBox");
    auto* size = find<QComboBox>("sizeComboBox");
    // With a single family there would be no other entry to change to.
    ASSERT_GT(family->count(), 1);
    for (const bool gray : {true, false}) {
        ui::applySkin(gray);
        // The press and the release reach the list's own window, as a real click does, so the window sees the press.
        for (auto [list, entry] : {std::pair(family, family->currentIndex() == 0 ? 1 : 0),
                                   std::pair(size, size->findText(gray ? "20" : "44"))}) {
            list->showPopup();
            QAbstractItemView* entries = list->view();
            ASSERT_TRUE(entries->isVisible()) << list->objectName().toStdString();
            // An entry scrolled out of sight has its rectangle outside the viewport, and a click
            // there would miss it, so the scrolling comes before the measuring.
            entries->scrollTo(entries->model()->index(entry, 0));
            const QRect place = entries->visualRect(entries->model()->index(entry, 0));
            QWindow* shown = entries->window()->windowHandle();
            // The list is a window of its own, so the point goes from the viewport to the screen
            // and from there into that window.
            const QPoint at = shown->mapFromGlobal(entries->viewport()->mapToGlobal(place.center()));
            QTest::mouseClick(shown, Qt::LeftButton, {}, at);
            settle();
            EXPECT_FALSE(entries->isVisible()) << list->objectName().toStdString();
            EXPECT_EQ(list->currentIndex(), entry) << list->objectName().toStdString() << " gray " << gray;
        }
        // The item placed at the start is still selected, so it must have taken on both choices.
        EXPECT_EQ(item->shownSize(), gray ? 20 : 44);
        EXPECT_EQ(item->style().font.family(), family->currentText());
    }
}

} // namespace
