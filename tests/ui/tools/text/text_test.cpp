/*
 * Drives the text tool through its real widgets: a panel where text is typed and styled, a canvas
 * that shows the photo with its text items, and a pop-up editor for graphic texts. A shared
 * fixture joins panel and canvas to a fake hub, which records the zoom and whether anything was
 * modified. Tests click, drag, type or emit signals, then read the outcome from the item, the
 * panel, the hub or the pixels of a grabbed picture. Positions are given in scene coordinates and
 * mapped to the viewport at the moment of use. The skin is shared by the whole application, so
 * tests that change it put the gray one back at their end.
 */
#include "imaging/core/qimage.h"
#include "platform/fonts.h"
#include "ui/kit/colour_picker.h"
#include "ui/kit/right_key_widget.h"
#include "ui/kit/skin.h"
#include "ui/support/fake_editor_hub.h"
#include "ui/support/ui_test.h"
#include "ui/tools/text/material_browser.h"
#include "ui/tools/text/pop_editor.h"
#include "ui/tools/text/text_canvas.h"
#include "ui/tools/text/text_item.h"
#include "ui/tools/text/text_panel.h"
#include "ui/tools/text/text_scene.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextEdit>

namespace {

using fixtures::child;

/// The rectangle around everything that is not black.
QRect inkOf(const QImage& picture)
{
    // boundingRect takes the non-zero pixels of a single-channel picture, hence the step to gray.
    // A picture that is black throughout gives an empty rectangle.
    cv::Mat grey;
    cv::cvtColor(imaging::toBgr(picture), grey, cv::COLOR_BGR2GRAY);
    const cv::Rect ink = cv::boundingRect(grey);
    return {ink.x, ink.y, ink.width, ink.height};
}

// The members are built in the order they are declared: the panel needs the hub and the canvas,
// and the scene, view and box are looked up inside widgets that must exist by then. Destruction
// runs the other way, so the panel goes before the canvas it refers to.
class TextPage : public fixtures::UiTest
{
protected:
    // The black photo of 4000 x 3000 fits the 800 x 600 canvas at exactly 0.2, so one scene unit
    // stands for 5 photo pixels. Both widgets are shown because Qt holds back the resize events of
    // hidden ones, while tests read sizes straight after a resize.
    TextPage()
    {
        canvas.resize(800, 600);
        canvas.show();
        panel.show();
        QImage photo(4000, 3000, QImage::Format_RGB888);
        photo.fill(Qt::black);
        canvas.setCurrentShowImg(photo);
    }

    // Goes the user's way, through the text box and the apply button, and relies on the applied
    // item being the selected one afterwards. Tests that want a further item clear the selection
    // first, since text typed while an item is selected goes into that item.
    CTextItem& place(const QString& text)
    {
        box->setPlainText(text);
        fixtures::click(child(panel, "applyButton"));
        return *scene.selectedItem();
    }
    // The mapping follows the view's present scale and size, so a point has to be mapped again
    // after a resize.
    QPoint at(QPointF scenePosition) const { return view->mapFromScene(scenePosition); }
    void press(QPointF scenePosition) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(scenePosition)); }
    // Tiles are counted in the order findChildren gives them; the index is not checked.
    void pressTile(int index) { fixtures::click(panel.findChildren<CSourceThumbnaiWidget*>()[index]); }

    fixtures::FakeEditorHub hub;
    CFontWidget canvas{hub};
    CFontViewWidget panel{hub, canvas};
    CFontGraphicsScene& scene = *canvas.getFontGraphicsScene();
    QGraphicsView* view = canvas.findChild<QGraphicsView*>();
    QTextEdit* box = child<QTextEdit>(panel, "inputTextEdit");
};

// Applying the untouched prompt makes it the item's own text, so a click into the box must leave
// it there. A press on the empty photo at (5, 5) ends the editing; the box then holds a mere
// prompt, which the next click clears.
TEST_F(TextPage, AClickTakesThePromptAwayUnlessItIsTheTextOfTheItemBeingEdited)
{
    fixtures::click(child(panel, "applyButton"));
    CTextItem& prompted = *scene.selectedItem();
    fixtures::click(box->viewport());
    EXPECT_EQ(prompted.getDocString(), box->toPlainText());
    EXPECT_FALSE(prompted.getDocString().isEmpty());

    press({5, 5});
    fixtures::click(box->viewport());
    EXPECT_EQ(box->toPlainText(), "");
}

// The burnt picture is compared with the photo's own size, not the canvas's. HEH is used because
// its letters are flat at top and bottom, so the height of the ink is the font's cap height.
TEST_F(TextPage, BurnsTextInAtFullSizeWithoutHandlesWhateverTheWindowDoes)
{
    auto* families = child<QComboBox>(panel, "fontComboBox");
    // Plain text starts in the face that the platform gives for sans-serif, not in the list's first, which is a script
    // face on some systems.
    QFont sans(QStringList{"sans-serif"});
    // The hint matters where no family is called sans-serif: Qt then picks a face of that style.
    sans.setStyleHint(QFont::SansSerif);
    EXPECT_EQ(families->currentText(), QFontInfo(sans).family());
    // The exact height checked below depends on the face, so the test picks the interface font
    // instead of the platform's default.
    families->setCurrentIndex(families->findText(QFontInfo(platform::interfaceFont()).family()));
    CTextItem& item = place("HEH");
    EXPECT_EQ(item.boundRect().height(), 47);
    EXPECT_TRUE(hub.modified && hub.toApply);

    const QImage burnt = canvas.getCurrentImage();
    ASSERT_EQ(burnt.size(), QSize(4000, 3000));
    const QRect ink = inkOf(burnt);
    // The text is laid out at a scale of 0.2 and burnt in at 1 / 0.2 = 5 times that size. The
    // tolerance of 5 photo pixels is one scene unit. Handles left in the picture would make the
    // ink larger.
    EXPECT_NEAR(ink.height(), 5 * QFontMetricsF(item.style().font).capHeight(), 5);
    EXPECT_NEAR(ink.center().x(), 2000, 25);

    // The photo now fits at 0.1 (400 / 4000) and then at 0.3 (900 / 3000), yet the ink must stay
    // the same to the pixel, so the scaling of the items has to cancel out that of the window.
    for (const QSize size : {QSize(400, 500), QSize(1500, 900)}) {
        canvas.resize(size);
        EXPECT_EQ(inkOf(canvas.getCurrentImage()), ink);
    }
    QImage clear(400, 300, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    canvas.setCurrentShowImg(clear);
    EXPECT_EQ(canvas.getCurrentImage().pixelColor(0, 0).alpha(), 0) << "a copy keeps the photo's transparency";
}

// The rows build on one another: each resize starts from the size and layout that the row before
// left, so their order matters.
TEST_F(TextPage, TheCanvasLaysOutAgainOnlyForAResizeOfMoreThanAPixel)
{
    const auto shown = [this] { return view->size(); };
    ASSERT_EQ(shown(), QSize(800, 600));
    // At 798 x 600 the width decides: 798 / 4000 = 0.1995, and 3000 * 0.1995 = 598.5 gives a
    // height of 598. The next row moves by one pixel each way, so that layout stays. Only the
    // first element names std::pair; the others take their type from it.
    for (const auto& [size, expected] : {std::pair{QSize(799, 600), QSize(800, 600)},
                                         {QSize(800, 601), QSize(800, 600)},
                                         {QSize(798, 600), QSize(798, 598)},
                                         {QSize(799, 599), QSize(798, 598)},
                                         {QSize(400, 300), QSize(400, 300)}}) {
        canvas.resize(size);
        EXPECT_EQ(shown(), expected) << size.width() << " x " << size.height();
    }
    // The view is at 400 x 300 by now, a scale of 0.1, but a resize does not report its scale to
    // the hub.
    EXPECT_DOUBLE_EQ(hub.zoom, 0.2) << "the scale of the last photo";
    // The zoom slider's value comes back at the next layout, since the canvas always shows the photo fitted.
    canvas.setScaled(1.5);
    canvas.resize(800, 600);
    EXPECT_EQ(shown(), QSize(800, 600));
    EXPECT_DOUBLE_EQ(hub.zoom, 1.5);
    // The same photo set again counts as new: the canvas is back at 800 x 600, so the reported
    // scale returns from 1.5 to 0.2.
    canvas.setCurrentShowImg(canvas.getOrgImage());
    EXPECT_DOUBLE_EQ(hub.zoom, 0.2) << "a new photo brings the fit scale";
}

TEST_F(TextPage, HandleTurnsAndScalesWithinLimitsAndThePanelFollows)
{
    CTextItem& item = place("Hi");
    const QPointF centre = item.sceneCentre();
    // The vector from the item's centre to its handle. Turning the handle moves this arm's
    // direction, and pulling it changes its length.
    const QPointF arm = item.getRotateItem()->scenePos() - centre;
    hub.modified = false;
    // With y pointing down, (x, y) to (-y, x) is a quarter turn clockwise, and the factor 2
    // doubles the distance. One drag therefore asks for 90 degrees and twice the size.
    fixtures::drag(view->viewport(), {at(centre + arm), at(centre + 2 * QPointF(-arm.y(), arm.x()))});
    // The remainder makes equal angles compare equal: -270 and 450 both become 90. The tolerances
    // here and below allow for mouse positions being whole pixels.
    EXPECT_NEAR(std::remainder(item.rotation(), 360), 90, 2);
    EXPECT_NEAR(item.scale(), 2, 0.1);
    EXPECT_NEAR(child<QComboBox>(panel, "sizeComboBox")->currentText().toInt(), 60, 3);
    EXPECT_TRUE(hub.modified);

    // Asking for 10 shows the upper limit: the scale stops at 5.
    item.setScaleValue(10);
    EXPECT_EQ(item.scale(), 5);
}

// Covers how panel and scene stay in step when the pressed item belongs to a section that is not
// open, in which case the panel must switch sections without writing its prompt into the item.
TEST_F(TextPage, PressedItemIsShownAndEditedEvenWithItsSectionClosed)
{
    // Another button shows the item's kind but leaves it unselected, and so resets the panel.
    CTextItem& pressedAside = place("aside");
    fixtures::click(child(panel, "gTextBtn"));
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at(pressedAside.sceneCentre()));
    EXPECT_FALSE(canvas.findChild<CRightKeyWidget*>()->isVisible()) << "no copying over an item";
    EXPECT_TRUE(child<QPushButton>(panel, "sTextBtn")->isChecked());
    EXPECT_EQ(scene.selectedItem(), nullptr);
    EXPECT_EQ(box->toPlainText(), CFontViewWidget::tr("Please input plain text..."));

    // Nothing is selected here, so the button sets the style for the next item. Pressing the empty
    // photo afterwards unchecks it, which lets the later check show that the state came from the
    // item.
    fixtures::click(child(panel, "boldButton"));
    CTextItem& item = place("first");
    press({5, 5});
    EXPECT_FALSE(child<QPushButton>(panel, "boldButton")->isChecked());
    fixtures::click(child(panel, "gTextBtn"));

    // The section that opens shows its prompt; the item keeps its text until the user types.
    hub.modified = false;
    press(item.sceneCentre());
    EXPECT_FALSE(hub.modified);
    EXPECT_TRUE(child<QPushButton>(panel, "boldButton")->isChecked());
    EXPECT_EQ(box->toPlainText(), CFontViewWidget::tr("Please input plain text..."));
    EXPECT_EQ(item.getDocString(), "first");
    // The first key typed ties box and item together again: from here on the item's text is what
    // the box holds. Pressing away and back then shows that text in place of the prompt.
    QTest::keyClicks(box, " line");
    EXPECT_EQ(item.getDocString(), box->toPlainText());
    EXPECT_TRUE(hub.modified);
    press({5, 5});
    press(item.sceneCentre());
    EXPECT_EQ(box->toPlainText(), item.getDocString());

    // Families are told apart by case.
    auto* families = child<QComboBox>(panel, "fontComboBox");
    int mixedCase = 0;
    // Finds a family whose name has a capital letter, so that its lower-case form differs from the
    // entry. It counts on the list having one.
    while (families->itemText(mixedCase) == families->itemText(mixedCase).toLower())
        ++mixedCase;
    auto style = item.style();
    style.font.setFamily(families->itemText(mixedCase).toLower());
    item.setStyle(style);
    press({5, 5});
    press(item.sceneCentre());
    // An index of -1 means that no entry is chosen: the lower-case name must not be matched to the
    // entry that differs only by case.
    EXPECT_EQ(families->currentIndex(), -1);

    // Clearing the box empties the selected item, which stays in the scene until the press
    // elsewhere ends its editing.
    box->clear();
    press({5, 5});
    EXPECT_EQ(scene.textItems(), QList{&pressedAside}) << "an emptied text is swept away";
}

TEST_F(TextPage, AnItemOffThePhotoLosesItsHandlesAndItsDeleteHandleActsAtThePress)
{
    CTextItem& item = place("gone");
    const QPointF centre = item.sceneCentre();
    // One full scene width to the right takes the centre from the middle of the photo to half a
    // width beyond its edge.
    const QPointF away(scene.sceneRect().width(), 0);
    fixtures::drag(view->viewport(), {at(centre), at(centre + away)});
    EXPECT_FALSE(item.getDeleteItem()->isVisible() || item.getRotateItem()->isVisible());
    // The handles have to come back, because the rest of the test presses one of them.
    fixtures::drag(view->viewport(), {at(centre + away), at(centre)});
    ASSERT_TRUE(item.getDeleteItem()->isVisible() && item.getRotateItem()->isVisible());

    box->setPlainText("typed");
    // Read after the text has changed, since another text can give the item another width and so
    // move its handle.
    const QPoint handle = at(item.getDeleteItem()->scenePos());
    // Press and release are sent apart to tell their effects apart. The press takes the item out
    // of the scene's list and resets the panel, but the item is hidden only at the release, even
    // though that comes 40 pixels away from the handle. The object must outlive the release, as it
    // is still read there.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, handle);
    EXPECT_TRUE(scene.textItems().isEmpty());
    EXPECT_TRUE(item.isVisible());
    EXPECT_EQ(box->toPlainText(), CFontViewWidget::tr("Please input plain text..."));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, handle + QPoint(40, 40));
    EXPECT_FALSE(item.isVisible());
}

// Two colours are kept apart: the one the swatch shows, which follows the pressed item, and the
// one the user last chose, which new items take.
TEST_F(TextPage, NewTextTakesTheColourLastChosenNotThatOfAPressedItem)
{
    // The pop-up editor of graphic texts has a swatch of its own.
    const auto swatches = panel.findChildren<CColorPaletteTwo*>();
    // Takes the swatch whose window is the panel itself; one in the pop-up has the pop-up as its
    // window.
    CColorPaletteTwo* swatch = *std::ranges::find(swatches, &panel, &QWidget::window);
    CColorPickerWidget* board = swatch->getColorPicker();
    // The two signals are emitted as a pair each time to act as a choice made in the colour board.
    emit board->colorChange(Qt::red);
    emit board->signalSrcColor(false);
    CTextItem& first = place("first");
    emit board->colorChange(Qt::blue);
    emit board->signalSrcColor(false);
    EXPECT_EQ(first.style().colour, QColor(Qt::blue)) << "the selected item follows the swatch";
    // With nothing selected, green becomes the choice for new text while the first item stays
    // blue.
    scene.clearSelection();
    emit board->colorChange(Qt::green);
    emit board->signalSrcColor(false);

    press(first.sceneCentre());
    EXPECT_EQ(swatch->color(), QColor(Qt::blue)) << "shows the pressed one";
    scene.clearSelection();
    EXPECT_EQ(place("second").style().colour, QColor(Qt::green));

    // The two resets differ: this one keeps the chosen green, while initFontParam goes back to
    // white.
    panel.resetKeepingChoices();
    scene.clearSelection();
    EXPECT_EQ(place("kept").style().colour, QColor(Qt::green));
    panel.initFontParam();
    scene.clearSelection();
    EXPECT_EQ(place("after reset").style().colour, QColor(Qt::white));
}

// Changes of font, underline or direction bring an item back if its centre lies off the photo;
// changes of colour, opacity or shadow leave it there. An item whose centre is on the photo keeps
// its position in both cases.
TEST_F(TextPage, AStyleChangeKeepsTheItemWhereItIsAndOnlyALostItemComesBack)
{
    using Style = CTextItem::TextStyle;
    struct Case {
        const char* change;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*apply)(Style&);
        bool bringsBack;
    };
    const Case cases[] = {
        {"bold", [](Style& style) { style.font.setBold(true); }, true},
        {"family", [](Style& style) { style.font.setFamily("DejaVu Serif"); }, true},
        {"underline", [](Style& style) { style.underline = true; }, true},
        {"direction", [](Style& style) { style.horizontal = false; }, true},
        {"colour", [](Style& style) { style.colour = Qt::red; }, false},
        {"opacity", [](Style& style) { style.opacity = 0.5; }, false},
        {"shadow", [](Style& style) { style.shadow = true; }, false},
    };
    const QRectF photo = scene.sceneRect();
    for (const Case& change : cases) {
        // Inside the photo, then dragged so far to the right that its centre is off it.
        for (const QPointF start : {QPointF(100, 100), QPointF(photo.width() - 20, 100)}) {
            scene.clearSelection();
            CTextItem& item = place("Wide words");
            item.setPos(start);
            // Worked out before the style changes, as the change may alter the item's size and
            // with it the centre.
            const bool lost = !photo.contains(item.sceneCentre());
            Style style = item.style();
            change.apply(style);
            item.setStyle(style);
            EXPECT_EQ(item.style(), style) << change.change;
            // A lost item returns with its centre on the photo's centre, so the check is on the
            // centre; otherwise the position itself must be untouched, even if the text has become
            // wider.
            if (lost && change.bringsBack)
                EXPECT_EQ(item.sceneCentre(), photo.center()) << change.change;
            else
                EXPECT_EQ(item.pos(), start) << change.change << (lost ? " off the photo" : "");
        }
    }
}

// The button of the direction in use is checked and disabled, so it cannot be clicked off, and the
// other is the only one open to a click.
TEST_F(TextPage, OnlyTheOtherWritingDirectionCanBeChosen)
{
    auto* horizontal = child<QPushButton>(panel, "hButton");
    auto* vertical = child<QPushButton>(panel, "vButton");
    EXPECT_TRUE(horizontal->isChecked() && !horizontal->isEnabled() && vertical->isEnabled());
    fixtures::click(vertical);
    EXPECT_TRUE(vertical->isChecked() && !vertical->isEnabled() && horizontal->isEnabled());
    EXPECT_FALSE(place("down").style().horizontal);
    // The vertical choice outlives this reset but not initFontParam.
    panel.resetKeepingChoices();
    EXPECT_TRUE(vertical->isChecked() && !vertical->isEnabled() && horizontal->isEnabled());
    panel.initFontParam();
    EXPECT_TRUE(horizontal->isChecked() && !horizontal->isEnabled() && vertical->isEnabled());
}

TEST_F(TextPage, VerticalWritingKeepsIdeographsUprightAndTheFirstLineLeftmost)
{
    fixtures::click(child(panel, "vButton"));
    // The character is a single level stroke, so upright it is much wider than high, and turned on
    // its side it would be the reverse. The line break adds an empty second column, which pushes
    // the first one off the middle: left of 2000 if columns run from left to right.
    place("一\n");
    const QRect stroke = inkOf(canvas.getCurrentImage());
    EXPECT_GT(stroke.width(), 4 * stroke.height());
    EXPECT_LT(stroke.center().x(), 2000);
}

TEST_F(TextPage, GraphicTextIsEditedInThePopUpUntilItIsDeleted)
{
    fixtures::click(child(panel, "gTextBtn"));
    // Two presses give two items. The second stays selected and is deleted later; the first is
    // there to show that it remains unaffected.
    pressTile(2);
    pressTile(2);
    ASSERT_EQ(scene.textItems().size(), 2);
    CTextItem& item = *scene.selectedItem();
    EXPECT_EQ(item.textBox(), QRect(266, 274, 520, 450));
    EXPECT_DOUBLE_EQ(item.scale(), 250.0 / 1024);

    auto style = item.style();
    // In floating point 0.57 * 100 comes out just under 57, so cutting off the fraction would show
    // 56 on the slider. The style is compared again below to make sure that filling in the
    // editor's controls does not write back to the item.
    style.opacity = 0.57;
    item.setStyle(style);
    press(item.sceneCentre());
    auto* editor = panel.findChild<CFontPopDialog*>();
    ASSERT_TRUE(editor->isVisible());
    // The first key typed goes into the editor's words, not to the window under it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    EXPECT_EQ(QApplication::focusWidget(), child(*editor, "gTextEdit"));
    QTest::keyClicks(QApplication::focusWidget(), "Go");
    EXPECT_EQ(item.getDocString(), "Go") << "the words typed take the place of the prompt";
    EXPECT_EQ(child(*editor, "pushButton")->pos(), QPoint(14, 7));
    // The window's opacity may come back rounded to one of 255 steps.
    EXPECT_NEAR(editor->windowOpacity(), 0.95, 1.0 / 255);
    // The controls may sit inside nested widgets, so their places are mapped to the editor before
    // they are compared.
    const auto placeIn = [editor](const QWidget* part) { return QRect(part->mapTo(editor, QPoint()), part->size()); };
    // The skin holds sliders at 16 pixels high at least, one more than the editor leaves for this one.
    EXPECT_EQ(placeIn(child(*editor, "opacitySlider")).adjusted(0, 0, 0, -1), QRect(70, 162, 91, 15));
    EXPECT_EQ(placeIn(child(*editor, "lineEditWidget")), QRect(165, 159, 58, 19));
    EXPECT_EQ(editor->findChild<QSlider*>()->value(), 57);
    EXPECT_EQ(item.style(), style);
    child<QTextEdit>(*editor, "gTextEdit")->setPlainText("Hello");
    EXPECT_EQ(item.getDocString(), "Hello");

    press(item.getDeleteItem()->scenePos());
    // Carries out deletions queued with deleteLater now, so that the text set next meets the state
    // after the item has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor->isVisible());
    // The hidden editor no longer has an item: text set in it must not reach the one that is left,
    // which still shows the prompt.
    child<QTextEdit>(*editor, "gTextEdit")->setPlainText("nobody's");
    EXPECT_EQ(scene.textItems().first()->getDocString(), CFontPopDialog::prompt());
}

/// The editor's background with the skin's pictures laid on it at their places.
QImage laidOut(const std::vector<std::pair<QString, QPoint>>& pictures)
{
    // Takes the pictures of the skin in force, so it has to be called after applySkin. They are
    // drawn at their own size and in the order given, later ones over earlier ones.
    QImage laid = ui::skinImage("Font/BG").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&laid);
    for (const auto& [name, corner] : pictures)
        painter.drawImage(corner, ui::skinImage(name));
    return laid;
}

/// How many pixels of `part` differ between the two by more than a rounding step.
int differing(const QImage& shown, const QImage& expected, const QRect& part)
{
    // A pixel counts when its worst channel is off by 3 or more; 2 passes. The part must lie
    // inside both pictures, and QRect's right and bottom are inclusive, hence the <=.
    int count = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor have = shown.pixelColor(x, y);
            const QColor want = expected.pixelColor(x, y);
            count += std::max({std::abs(have.red() - want.red()), std::abs(have.green() - want.green()),
                               std::abs(have.blue() - want.blue())}) > 2;
        }
    }
    return count;
}

/// The pixels of `part` that stand out from what is expected there: the words. Gives the colour of the one that
/// stands out most, and where they lie.
std::pair<QColor, QRect> inkOf(const QImage& shown, const QImage& expected, const QRect& part)
{
    // Two measures are taken in one pass: the area takes in pixels more than 40 apart in
    // lightness, while the strongest colour may come from any difference. If nothing differs, the
    // colour is invalid and the rectangle null.
    QColor strongest;
    int most = 0;
    QRect covered;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const int difference = std::abs(shown.pixelColor(x, y).lightness() - expected.pixelColor(x, y).lightness());
            if (difference > 40)
                covered |= QRect(x, y, 1, 1);
            if (difference > most) {
                most = difference;
                strongest = shown.pixelColor(x, y);
            }
        }
    }
    return {strongest, covered};
}

// Builds the expected picture from the skin's own images and compares it with a grab of the
// editor, first without words for the background, then with words for their colour and place. Both
// skins go through the same steps.
TEST_F(TextPage, ThePopUpEditorWearsTheSkinsPicturesAndColours)
{
    fixtures::click(child(panel, "gTextBtn"));
    pressTile(2);
    press(scene.selectedItem()->sceneCentre());
    auto* editor = panel.findChild<CFontPopDialog*>();
    ASSERT_TRUE(editor->isVisible());
    auto* frame = editor->findChild<QFrame*>("frame");
    ASSERT_NE(frame, nullptr);
    auto* words = child<QTextEdit>(*editor, "gTextEdit");
    auto* fonts = child<QComboBox>(*editor, "gfontComboBox");
    EXPECT_EQ(frame->geometry(), QRect(20, 30, 205, 76));
    EXPECT_EQ(words->parentWidget(), frame);
    EXPECT_EQ(words->size(), QSize(200, 70));
    EXPECT_EQ(fonts->geometry(), QRect(18, 120, 124, 24));
    // Without focus the text area draws no blinking cursor, which would count as a differing
    // pixel.
    words->clearFocus();

    const QRect field(20, 30, 205, 76);
    const QRect list(18, 120, 124, 24);
    // The button ends flush with the list: right() is 18 + 124 - 1 = 141, so it covers columns 115
    // to 141. That leaves 124 - 27 = 97 columns for the words, the width used in the checks below.
    const QRect button(list.right() - 26, list.top(), 27, 24);
    for (const auto& [gray, wordsColour, listColour] : {std::tuple{true, QColor(40, 40, 40), QColor(40, 40, 40)},
                                                        {false, QColor(242, 242, 242), QColor(200, 200, 200)}}) {
        ui::applySkin(gray);
        const QString skin = gray ? "Gray" : "Black";
        EXPECT_EQ(words->font().pixelSize(), 13) << qPrintable(skin);
        EXPECT_EQ(fonts->font().pixelSize(), 10) << qPrintable(skin);
        // The pictures are drawn unscaled, so one of another size would spoil the expected
        // picture; this stops the test before that confuses the comparisons.
        ASSERT_EQ(ui::skinImage("Font/input").size(), field.size());
        ASSERT_EQ(ui::skinImage("Font/fontComboBox").size(), list.size());
        ASSERT_EQ(ui::skinImage("Font/combo_default").size(), button.size());
        const QImage expected = laidOut({{"Font/input", field.topLeft()},
                                         {"Font/fontComboBox", list.topLeft()},
                                         {"Font/combo_default", button.topLeft()}});

        // Without words, the text area shows the frame's picture through it; the list shows its own picture above and
        // below its words, and the button its own.
        words->setPlainText("");
        QImage shown = editor->grab().toImage();
        EXPECT_EQ(differing(shown, expected, field), 0) << qPrintable(skin);
        // Only the top and bottom 5 rows are compared, because the font's name is written between
        // them.
        EXPECT_EQ(differing(shown, expected, {list.left(), list.top(), 97, 5}), 0) << qPrintable(skin);
        EXPECT_EQ(differing(shown, expected, {list.left(), list.bottom() - 4, 97, 5}), 0) << qPrintable(skin);
        EXPECT_EQ(differing(shown, expected, button), 0) << qPrintable(skin);

        words->setPlainText("Wide words");
        shown = editor->grab().toImage();
        // The wordless picture is still the expected one, so whatever stands out from it now is
        // the words.
        const auto [wordsInk, wordsArea] = inkOf(shown, expected, field);
        const auto [listInk, listArea] = inkOf(shown, expected, {list.topLeft(), QSize(97, 24)});
        // The small words of the list never quite reach their colour.
        for (const auto& [have, want] : {std::pair{wordsInk, wordsColour}, {listInk, listColour}}) {
            EXPECT_LE(std::abs(have.red() - want.red()) + std::abs(have.blue() - want.blue()), 30)
                << qPrintable(skin) << ' ' << qPrintable(have.name()) << " for " << qPrintable(want.name());
        }
        EXPECT_EQ(words->palette().color(QPalette::Text), wordsColour) << qPrintable(skin);
        EXPECT_EQ(fonts->palette().color(QPalette::Text), listColour) << qPrintable(skin);
        EXPECT_TRUE(field.adjusted(2, 2, -2, -2).contains(wordsArea)) << qPrintable(skin);
        // The list's words start after its padding of 4 pixels, where a letter's own side bearing may add one or two.
        EXPECT_GE(listArea.left() - list.left(), 4) << qPrintable(skin);
        EXPECT_LE(listArea.left() - list.left(), 7) << qPrintable(skin);

        // Open, the list marks the chosen font in a blue of its own, and the Black skin's list has light words on
        // gray. A row's colour shows left of its words.
        fonts->setCurrentIndex(1);
        fonts->showPopup();
        QAbstractItemView* open = fonts->view();
        ASSERT_TRUE(open->isVisible()) << qPrintable(skin);
        const QImage rows = open->viewport()->grab().toImage();
        const auto rowColour = [&](int row) {
            const QRect area = open->visualRect(fonts->model()->index(row, 0));
            return rows.pixelColor(area.left() + 3, area.center().y()).rgb();
        };
        EXPECT_EQ(rowColour(1), QColor(0, 128, 255).rgb()) << qPrintable(skin);
        if (!gray) {
            EXPECT_EQ(rowColour(0), QColor(76, 76, 76).rgb());
            EXPECT_EQ(open->palette().color(QPalette::Text), QColor(243, 243, 243));
        }
        // Closed again so that the next round starts from the same state under the other skin.
        fonts->hidePopup();
    }
    ui::applySkin(true);
}

// Checks the line breaks and the drawing together, since the size found by the wrapping is what
// the drawing uses. The third text shows that a run of spaces counts as one break and that a word
// too long for the box is split inside.
TEST_F(TextPage, BoxedTextFillsTheWidthOfItsBoxAndBreaksAtSpaces)
{
    using ui::text::wrapIntoBox;
    const QFont font("DejaVu Sans");
    const QRect box(100, 100, 520, 450);
    struct Case {
        QString text;
        QStringList lines;
    };
    for (const auto& [text, lines] :
         {Case{"Snow and speed", {"Snow", "and", "speed"}}, Case{"Please enter text", {"Please", "enter", "text"}},
          Case{"a  Supercalifragilistic", {"a", "Supercalifr", "agilistic"}}}) {
        const ui::text::BoxedText wrapped = wrapIntoBox(text, box.size(), font, 72);
        EXPECT_EQ(wrapped.lines, lines) << qPrintable(text);

        QImage sheet(800, 800, QImage::Format_RGB32);
        sheet.fill(Qt::black);
        QPainter painter(&sheet);
        ui::text::drawBoxedText(painter, wrapped, box, {.font = font});
        const QRect ink = inkOf(sheet);
        // The text starts 8 pixels inside the box, at 108. The tolerance grows with the letter
        // size, as does the empty margin that a glyph has on its left.
        EXPECT_NEAR(ink.left(), box.left() + 8, wrapped.pixelSize / 8 + 2) << qPrintable(text);
        // Two thirds of 520 is 346: a text left much smaller than the box allows would fail here.
        EXPECT_GT(ink.width(), box.width() * 2 / 3) << qPrintable(text);
    }

    EXPECT_EQ(wrapIntoBox("W", box.size(), font, 72).pixelSize, 250) << "never larger";
    // An empty text still gives one line, an empty one, not an empty list.
    EXPECT_EQ(wrapIntoBox("", box.size(), font, 72).lines, QStringList{""});
    // Text without spaces may be broken between its characters, but joining the lines must give it
    // back whole.
    EXPECT_EQ(wrapIntoBox("生日快乐", {800, 200}, font, 72).lines.join(""), "生日快乐");
    // Nothing fits a width of 2 pixels, so the size passed as the last argument is returned.
    EXPECT_EQ(wrapIntoBox("far too much for a sliver", {2, 200}, font, 37).pixelSize, 37) << "keeps the last size";
}

TEST_F(TextPage, TheGraphicTextTilesLieOnTheBackgroundInGrayAndOnDarkInBlack)
{
    auto* browser = panel.findChild<CMaterialBroswer*>();
    // Gives the browser the size it asks for, so that its tiles are laid out before it is grabbed.
    browser->resize(browser->sizeHint());
    // A corner of the first tile, where its picture leaves a margin.
    const auto behindTheTiles = [browser] { return browser->grab().toImage().pixelColor(1, 1); };
    EXPECT_GT(behindTheTiles().lightness(), 200);
    ui::applySkin(false);
    EXPECT_EQ(behindTheTiles(), QColor(30, 30, 30));
    ui::applySkin(true);
    EXPECT_GT(behindTheTiles().lightness(), 200);
}

TEST_F(TextPage, ATallPanelKeepsEachCaptionOverItsControl)
{
    // Far more height than the controls need: the spare room must not open up between a caption
    // and its control.
    panel.resize(panel.width(), 1400);
    // Lets pending layout work finish before positions are read.
    QCoreApplication::processEvents();
    QWidget* caption = nullptr;
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->text() == CFontViewWidget::tr("Opacity"))
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    const auto top = [this](const QWidget* widget) { return widget->mapTo(&panel, QPoint()).y(); };
    // The slider is looked up next to the caption, as the pop-up editor has one with the same
    // object name. The gap runs from the caption's lower edge to the slider's top.
    EXPECT_LT(top(child(*caption->parentWidget(), "opacitySlider")) - (top(caption) + caption->height()), 12);
}

// The file's ending decides the outcome: Qt has a built-in writer for BMP but none for GIF, so the
// first call must report failure instead of passing silently.
TEST_F(TextPage, SaveTellsWhetherItWorked)
{
    place("Hi");
    EXPECT_FALSE(canvas.saveFontImage(fixtures::scratchPath("text.gif"), 0));
    EXPECT_TRUE(canvas.saveFontImage(fixtures::scratchPath("text.bmp"), 0));
}

} // namespace
