/*
 * Exercises the small building blocks of the user interface: number fields, sliders, swatches,
 * pop-ups, dialogs that can be dragged, hover effects and the grip of a resizable frame. The tests
 * act through clicks, keys and hand-made events, then compare texts, signals, positions or single
 * pixels. Whatever depends on the active window or the focus is waited for, because the window
 * system grants it with a delay. Several tests switch the skin midway to see that a widget already
 * made follows it.
 */
#include "ui/kit/colour_palette.h"
#include "ui/kit/colour_picker.h"
#include "ui/kit/common_button.h"
#include "ui/kit/common_edit.h"
#include "ui/kit/frame_grip.h"
#include "ui/kit/histogram.h"
#include "ui/kit/hover_widgets.h"
#include "ui/kit/right_key_widget.h"
#include "ui/kit/skin.h"
#include "ui/kit/skinned_dialog.h"
#include "ui/kit/slider_field.h"
#include "ui/support/ui_test.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <optional>

namespace {

using namespace fixtures;
using Widgets = UiTest;
using Emitted = QList<QVariantList>;

TEST_F(Widgets, StepsStayWithinTheLimits)
{
    // The 98 is held at 100 where a step of 5 would pass it, and -3.96 at -4. Text that is no
    // number, "nan" included, steps from 0, so it gives one plain step up. The 0.08 must come down
    // to "0" without a sign or a rounding remainder.
    const struct {
        bool real;
        const char* before;
        const char* button;
        const char* after;
    } cases[] = {
        {false, "98", "rightButton", "100"}, {false, "abc", "rightButton", "5"},   {false, "300", "leftButton", "295"},
        {false, "3", "leftButton", "0"},     {true, "0", "leftButton", "-0.08"},   {true, "0.08", "leftButton", "0"},
        {true, "-3.96", "leftButton", "-4"}, {true, "nan", "rightButton", "0.08"},
    };
    for (const auto& [real, before, button, after] : cases) {
        CCommonEdit edit;
        // The overload decides the kind of field: double arguments make one for fractions, int
        // arguments one for whole numbers.
        if (real)
            edit.setMinMax(-4.0, 4.0, 0.0, 0.08);
        else
            edit.setMinMax(0, 100, 0, 5);
        edit.getLineEdit()->setText(before);
        click(child(edit, button));
        EXPECT_EQ(edit.getLineEdit()->text(), after) << before;
    }
}

TEST_F(Widgets, AHeldStepRepeatsAndADisabledFieldKeepsValueAndLook)
{
    CCommonEdit edit;
    edit.setMinMax(0, 3, 0, 1);
    // The button is held, not clicked, so the field has to climb from 0 to its limit of 3 by
    // repetition.
    QTest::mousePress(child(edit, "rightButton"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit.getLineEdit()->text() == "3"; }));
    QTest::mouseRelease(child(edit, "rightButton"), Qt::LeftButton);

    edit.setIsEnabled(false, true);
    click(child(edit, "leftButton"));
    EXPECT_EQ(edit.getLineEdit()->text(), "3");
    edit.show();
    // The switch comes after disabling, and the text must take the disabled colour of the new
    // skin.
    ui::applySkin(false);
    EXPECT_EQ(edit.getLineEdit()->palette().color(QPalette::Text), ui::colours().disabledText);
}

// Stands outside the test because a Qt message handler is a plain function pointer, and a lambda
// used as one cannot capture anything.
QStringList loggedSteps;

TEST_F(Widgets, AWholeStepUpIsLoggedAndAPlainFieldKeepsItsBackground)
{
    CCommonEdit edit;
    edit.setMinMax(0, 100, 7, 1);
    // The handler applies to the whole process, so the previous one is kept and put back before
    // the results are compared.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtDebugMsg)
                loggedSteps << message;
        });
    click(child(edit, "rightButton"));
    click(child(edit, "leftButton"));
    edit.setMinMax(0.0, 1.0, 0.5, 0.1);
    click(child(edit, "rightButton"));
    qInstallMessageHandler(previous);
    // The step from 7 up to 8 is logged. The step back down is not, nor is the step up of a field
    // with fractions.
    EXPECT_EQ(loggedSteps, QStringList{"8"});

    edit.setFixedWidth(58);
    edit.setWidgetDisable();
    edit.show();
    // The box of the background leaves the last rows bare.
    const QImage shown = edit.grab().toImage();
    EXPECT_NE(shown.pixel(2, 9), shown.pixel(2, 18));
}

TEST_F(Widgets, ASliderFieldMovesWithEveryChangeAndConfirmsOnlyByReturn)
{
    QWidget window;
    // The slider counts whole steps of which each shows as 0.08, so its range of -50 to 50 reads
    // as -4 to 4, and position 10 as 0.8.
    ui::SliderField field("Exposure", {.minimum = -50, .maximum = 50, .shownPerStep = 0.08}, &window);
    QLineEdit* text = field.edit()->getLineEdit();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy moved(&field, &ui::SliderField::moved);
    QSignalSpy committed(&field, &ui::SliderField::committed);

    field.setValue(10);
    EXPECT_EQ(text->text(), "0.8");
    click(child(field, "rightButton"));
    // The -99 is cut to the minimum and confirmed. The "abc" changes nothing: the field shows -4
    // again, and neither signal is sent a second time.
    for (const char* typed : {"-99", "abc"}) {
        text->selectAll();
        QTest::keyClicks(text, typed);
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(text->text(), "-4");
    }
    text->setFocus();
    text->selectAll();
    QTest::keyClicks(text, "2");
    text->clearFocus();
    // The typed 2 corresponds to position 2 / 0.08 = 25.
    EXPECT_EQ(field.value(), 25) << "taken when the edit is left, but not confirmed";
    field.slider()->setSliderDown(true);
    field.slider()->setSliderPosition(1);
    field.slider()->setSliderPosition(2);
    field.slider()->setSliderDown(false);

    // The 10 set by setValue() is missing here since the caller knows of it. The 11 is the
    // button's step, -50 the cut entry, 25 the edit left without Return, 1 and 2 the slider's
    // drag.
    EXPECT_EQ(moved, (Emitted{{11}, {-50}, {25}, {1}, {2}}));
    // Dragging and releasing the slider confirms nothing, just as leaving the edit does not.
    EXPECT_EQ(committed, (Emitted{{-50}}));
}

TEST_F(Widgets, TheResetButtonLiesOverTheTitle)
{
    QWidget header;
    const CCommonButton title(&header);
    header.show();
    // The reset button covers columns 187 to 214, so a point at 200 hits it, while one at 100 hits
    // the title itself.
    EXPECT_EQ(header.childAt(200, 14), title.getResetBtn());
    EXPECT_EQ(header.childAt(100, 14), &title);

    // A disabled reset button keeps the picture it has when it can be used.
    QPushButton* reset = title.getResetBtn();
    EXPECT_EQ(reset->geometry(), QRect(187, 1, 28, 27));
    const QImage usable = reset->grab().toImage();
    reset->setEnabled(false);
    EXPECT_EQ(reset->grab().toImage(), usable);
    reset->setEnabled(true);

    // Under the pointer the hover picture shows, pressed or not; the pressed one shows once the pointer has left.
    QTest::mouseMove(reset, {14, 13});
    // The hover picture depends on Qt having noticed the pointer, which happens with a later
    // event.
    ASSERT_TRUE(QTest::qWaitFor([reset] { return reset->underMouse(); }));
    const QImage hover = reset->grab().toImage();
    EXPECT_NE(hover, usable);
    // Set directly, so that the look can be examined without the side effects of a real press.
    reset->setDown(true);
    EXPECT_EQ(reset->grab().toImage(), hover);
    // As the button is held, the pointer leaves it.
    reset->setAttribute(Qt::WA_UnderMouse, false);
    const QImage pressed = reset->grab().toImage();
    EXPECT_NE(pressed, hover);
    EXPECT_NE(pressed, usable);
}

TEST_F(Widgets, TheHistogramOfGreyIsOneShadowedSpike)
{
    CHistogram histogram;
    QImage grey(101, 80, QImage::Format_ARGB32);
    grey.fill(qRgb(128, 128, 128));
    histogram.setHistogramData(grey);
    const auto level = [&](int x, int y) { return histogram.picture().pixelColor(x, y).red(); };
    // Level 128 falls in column 97 and level 255, used further down, in column 193. The spike must
    // fill all 105 rows, as every pixel has the same level.
    for (int y = 0; y < 105; ++y)
        ASSERT_EQ(histogram.picture().pixel(97, y), qRgb(149, 149, 149));
    // A column without any pixels still has a lit bottom row; the row above it is the dark shadow,
    // and the top is plain background.
    EXPECT_THAT((std::array{level(0, 104), level(0, 103), level(0, 0)}), testing::ElementsAre(149, 17, 47));

    grey.fill(Qt::red);
    histogram.setHistogramData(grey);
    // With pure red, the red channel alone has its spike at the highest level, so the column takes
    // the red channel's colour.
    EXPECT_EQ(histogram.picture().pixel(193, 50), qRgb(205, 39, 39));
    histogram.setHistogramData({});
    // Without an image even the lit bottom row is gone.
    EXPECT_EQ(level(0, 104), 47);
}

TEST_F(Widgets, TheCopyPopupCopiesOnlyWhenItsButtonIsUsed)
{
    QPushButton owner("Other");
    owner.setGeometry(300, 300, 100, 30);
    owner.show();
    QSignalSpy ownerClicks(&owner, &QPushButton::clicked);
    CRightKeyWidget popup(&owner);
    QSignalSpy copies(&popup, &CRightKeyWidget::signalCopyImage);
    popup.show({40, 50});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    // Showing the pop-up while it is open moves it to the new place and keeps its size.
    popup.show({60, 70});
    EXPECT_EQ(popup.geometry(), QRect(60, 70, 117, 24));

    // The click elsewhere is not swallowed, and losing the focus closes the pop-up.
    QTest::mouseClick(&owner, Qt::LeftButton);
    EXPECT_EQ(ownerClicks.size(), 1);
    owner.windowHandle()->requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.isHidden(); }));
    // Closing by loss of focus must not count as a use of the button.
    EXPECT_EQ(copies.size(), 0);

    popup.show({40, 50});
    click(child(popup, "button"));
    EXPECT_TRUE(popup.isHidden());
    EXPECT_EQ(copies.size(), 1);

    // Made in one skin, it shows the other after a switch, and Return copies.
    ui::applySkin(false);
    EXPECT_TRUE(child(popup, "button")->styleSheet().contains("BlackTheme/ToolBar/rightkey_default"));
    popup.show({40, 50});
    // The key goes to whatever has the focus, so this also shows that the pop-up gives its button
    // the focus on opening.
    QTest::keyClick(popup.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(copies.size(), 2);
}

/// Where the window system was told the watched window stands as it was first shown.
class ShownAt : public QObject
{
public:
    std::optional<QRect> geometry;

protected:
    // A filter sees the event before the widget does, at a time when the native window exists. The
    // first showing alone is recorded, and false lets the event go on its way. It must be
    // installed on a widget, as the cast relies on that.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !geometry)
            geometry = static_cast<QWidget*>(watched)->windowHandle()->geometry();
        return false;
    }
};

TEST_F(Widgets, ADialogOpensInTheMiddleOfTheWindowAlsoWhenItsParentIsHidden)
{
    QWidget window;
    window.setGeometry(100, 80, 900, 700);
    window.show();
    ui::SkinnedDialog hidden("Other/infoWindowBg", &window);
    ui::SkinnedDialog notice("Other/infoWindowBg", &hidden);
    // The same dialog is shown at two places of the window, so it must be centred anew at each
    // showing and not just at the first.
    for (const QPoint place : {QPoint(100, 80), QPoint(300, 120)}) {
        window.move(place);
        notice.show();
        EXPECT_EQ(notice.geometry().center(), window.geometry().center());
        notice.hide();
    }

    // Its window is made where it is to stand, not moved there once shown: a window manager may go on reporting it
    // where it was made, and the lists that it opens would drop from there.
    for (const QPoint place : {QPoint(100, 80), QPoint(300, 120)}) {
        SCOPED_TRACE(place.x());
        window.move(place);
        // Made afresh in each round, because a dialog shown before would already have its native
        // window.
        ui::SkinnedDialog fresh("Other/infoWindowBg", &hidden);
        ShownAt shownAt;
        fresh.installEventFilter(&shownAt);
        fresh.show();
        ASSERT_TRUE(shownAt.geometry);
        EXPECT_EQ(shownAt.geometry->center(), window.geometry().center());
    }

    ui::SkinnedDialog editor("Other/infoWindowBg", &window, Qt::Tool); // placed beside what it edits
    // A tool window keeps the position its owner gave it, where the dialogs above are centred.
    editor.move(window.geometry().topLeft() + QPoint(10, 20));
    editor.show();
    EXPECT_EQ(editor.pos(), window.geometry().topLeft() + QPoint(10, 20));
}

TEST_F(Widgets, ADropDownTakesTheFocusAndClosesWhenItLosesItWithoutSwallowingTheClick)
{
    QWidget window;
    window.setGeometry(100, 80, 600, 400);
    auto* other = new QPushButton("Other", &window);
    other->setGeometry(400, 300, 100, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy otherClicks(other, &QPushButton::clicked);

    ui::SkinnedDialog menu("ToolBar/skinBackground", &window, Qt::Popup);
    auto* first = new QPushButton(&menu);
    auto* second = new QPushButton(&menu);
    for (QPushButton* button : {first, second})
        button->setFocusPolicy(Qt::TabFocus);
    // Answers whether the menu became the active window with the focus inside it, which the
    // following steps rely on.
    const auto open = [&] {
        menu.move(window.geometry().topLeft() + QPoint(10, 20));
        menu.show();
        return QTest::qWaitFor([&] { return menu.isActiveWindow() && menu.isAncestorOf(QApplication::focusWidget()); });
    };
    ASSERT_TRUE(open());
    EXPECT_EQ(menu.pos(), window.geometry().topLeft() + QPoint(10, 20)); // placed by its owner, not centred

    // The arrows walk the buttons, and that keeps the menu open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(second->hasFocus());
    // From the last button the arrow goes round to the first.
    QTest::keyClick(second, Qt::Key_Down);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_TRUE(menu.isVisible());

    // A click elsewhere acts, and the menu closes as its window stops being active.
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_EQ(otherClicks.size(), 1);
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isHidden(); }));

    // Likewise with the focus on the menu itself, which moving it elsewhere in the menu does not close.
    QTest::qWait(350);
    ASSERT_TRUE(open());
    menu.setFocus();
    first->setFocus();
    EXPECT_TRUE(menu.isVisible());
    menu.setFocus();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isHidden(); }));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));

    // The click on its opener that took the focus away does not open it again; a later one does.
    menu.show();
    // Shown right after the loss of focus, the menu stays hidden. After 350 milliseconds the same
    // request succeeds.
    EXPECT_TRUE(menu.isHidden());
    QTest::qWait(350);
    EXPECT_TRUE(open());
}

TEST_F(Widgets, ADialogIsDraggedOnlyWhereItsRulesAllow)
{
    ui::SkinnedDialog dialog("Other/infoWindowBg", nullptr);
    dialog.show();
    dialog.move(200, 150);
    const QRect desktop = dialog.screen()->virtualGeometry();
    // Sends a press, the given moves and a release straight to the dialog and answers its final
    // position. The positions are made up, so they may lie off the desktop, where a real pointer
    // could not go.
    const auto dragBy = [&dialog](QPoint from, const QList<QPoint>& globals) {
        const QPoint start = dialog.mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, from, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
        for (const QPoint& global : globals) {
            QMouseEvent move(QEvent::MouseMove, dialog.mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&dialog, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, from, start, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &release);
        return dialog.pos();
    };
    // Without rules nothing holds the dialog back. Its corner follows the pointer less the offset
    // (5, 40) of the press, hence 305 and 340.
    EXPECT_EQ(dragBy({5, 40}, {desktop.topLeft() - QPoint(300, 300)}), desktop.topLeft() - QPoint(305, 340));

    dialog.move(200, 150);
    dialog.setDragging({.gripHeight = 29, .keptOnDesktop = true});
    // The press at row 40 lies outside the grip of 29 rows and moves nothing; row 10 below is
    // inside it.
    EXPECT_EQ(dragBy({5, 40}, {{100, 100}}), QPoint(200, 150)) << "below the grip";
    EXPECT_EQ(dragBy({5, 10}, {desktop.topLeft() - QPoint(300, 300)}), desktop.topLeft());
    // The bottomRight() of a QRect is its last pixel, one short of the far edge, so (1, 1) is
    // added before the size is taken off.
    EXPECT_EQ(dragBy({5, 10}, {desktop.bottomRight() + QPoint(300, 300)}),
              desktop.bottomRight() + QPoint(1, 1) - QPoint(dialog.width(), dialog.height()));

    dialog.move(200, 150);
    dialog.setDragging({.stopAreas = {QRect(0, 60, 50, 10)}});
    const QPoint inStopArea = dialog.mapToGlobal(QPoint(10, 65));
    // Entering the stop area ends the drag: the second move, far outside it, has no effect either.
    // The press at row 40 works again because each setDragging() replaces the earlier rules as a
    // whole.
    EXPECT_EQ(dragBy({5, 40}, {inStopArea, inStopArea + QPoint(100, 100)}), QPoint(200, 150));

    dialog.move(200, 150);
    dialog.setDragging({.bottomMargin = 10});
    const int floor = QGuiApplication::primaryScreen()->availableGeometry().height() - 10;
    // The first move is one row above the limit and counts: floor - 1 less the offset of 40 gives
    // floor - 41. The two moves at or below the limit are ignored, sideways as well.
    EXPECT_EQ(dragBy({5, 40}, {{400, floor - 1}, {600, floor}, {900, floor + 200}}), QPoint(395, floor - 41))
        << "held where it was last moved once the pointer nears the bottom";
}

TEST_F(Widgets, TheSwatchKeepsAClickedColourAndRestoresOtherwise)
{
    // Declared before its children on the stack, so that they are destroyed first and have left it
    // by the time it would delete them.
    QWidget panel;
    CColorPaletteTwo swatch(&panel, CColorPaletteTwo::Placement::Right);
    swatch.move(200, 10);
    swatch.initColor(Qt::blue);
    panel.show();
    // The colour fills 27 x 7 from (10, 8) inside an outline of the pen that a painter starts with.
    const QImage shown = swatch.grab().toImage();
    const QRgb outline = swatch.palette().color(QPalette::WindowText).rgb();
    // The outline of a rectangle drawn by QPainter reaches one pixel further right and down than
    // its size says, so its far corner is (37, 15) and the colour ends at (36, 14).
    EXPECT_EQ((std::array{shown.pixel(10, 8), shown.pixel(37, 15), shown.pixel(11, 9), shown.pixel(36, 14)}),
              (std::array{outline, outline, qRgb(0, 0, 255), qRgb(0, 0, 255)}));
    // Until the pointer or a skin change gives it a frame, the swatch is its colour alone, and it has no faded face.
    const QRgb blank = panel.palette().color(QPalette::Window).rgb();
    EXPECT_EQ((std::array{shown.pixel(0, 0), shown.pixel(60, 12), shown.pixel(76, 23)}),
              (std::array{blank, blank, blank}));
    swatch.onSwitchThemeSignal();
    const QImage framed = swatch.grab().toImage();
    EXPECT_NE(framed.pixel(60, 12), blank);
    swatch.setEnabled(false);
    const QImage disabled = swatch.grab().toImage();
    // The frame and the colour must look the same disabled as enabled.
    EXPECT_EQ((std::array{disabled.pixel(60, 12), disabled.pixel(20, 11)}),
              (std::array{framed.pixel(60, 12), framed.pixel(20, 11)}));
    swatch.setEnabled(true);
    CColorPickerWidget* picker = swatch.getColorPicker();
    QSignalSpy outcomes(&swatch, &CColorPaletteTwo::resetColor);

    click(&swatch);
    // The board opens directly below the swatch with the right edges in line.
    EXPECT_EQ(picker->geometry().topRight(), swatch.mapToGlobal(QPoint(76, 24)));
    moveMouse(picker, {1, 1});
    // So close to the corner the board has no colour to offer, and the swatch keeps its own.
    EXPECT_EQ(swatch.color(), QColor(Qt::blue));
    moveMouse(picker, {4, 50});
    EXPECT_EQ(swatch.color(), QColor(Qt::red));
    moveMouse(picker, {-20, 50});
    // Hovering is a mere preview: once the pointer is off the board, the colour from before it
    // opened returns.
    EXPECT_EQ(swatch.color(), QColor(Qt::blue));
    moveMouse(picker, {4, 50});
    QTest::mousePress(picker, Qt::LeftButton, {}, {4, 50});
    EXPECT_TRUE(picker->isHidden());

    click(&swatch);
    moveMouse(picker, {60, 30});
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_EQ(swatch.color(), QColor(Qt::red));
    // The values stand for the pointer leaving the board, the press that kept red, and Escape:
    // true where the former colour returned, false where the new one stayed.
    EXPECT_EQ(outcomes, (Emitted{{true}, {false}, {true}}));

    // A click elsewhere is not swallowed; the focus going there closes the board, and the press that took it from
    // the board on its own swatch does not open it again.
    QPushButton other(&panel);
    QSignalSpy otherClicks(&other, &QPushButton::clicked);
    click(&swatch);
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    moveMouse(picker, {60, 30});
    QTest::mouseClick(&other, Qt::LeftButton);
    EXPECT_EQ(otherClicks.size(), 1);
    panel.windowHandle()->requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker->isHidden(); }));
    EXPECT_EQ(swatch.color(), QColor(Qt::red));
    click(&swatch);
    EXPECT_TRUE(picker->isHidden());

    // The block on opening again lasts a short while, and the board itself tells when it is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->justLostFocus(); }));
    click(&swatch); // and goes while its pop-up is open
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(Widgets, ThePaletteReportsPresetsAndBoardColours)
{
    CColorpalette palette(nullptr);
    palette.show();
    QSignalSpy changes(&palette, &CColorpalette::colorChange);
    const auto presets = child(palette, "colorWidgetContainer")->findChildren<ColorWidget*>();
    auto* current = child<ColorWidget>(palette, "selectColorWidget");

    click(presets[0]);
    click(presets[7]);
    // White comes from the top row of the colour board. Picking there leaves the last preset
    // selected.
    QTest::mouseClick(child(palette, "colorLabel"), Qt::LeftButton, {}, {30, 0});
    EXPECT_FALSE(presets[0]->isSelected());
    EXPECT_TRUE(presets[7]->isSelected());
    click(current);
    EXPECT_TRUE(palette.isHidden());
    // Clicking the current colour closes the palette and reports nothing more.
    EXPECT_EQ(changes, (Emitted{{QColor(Qt::black)}, {QColor(Qt::red)}, {QColor(Qt::white)}}));
}

TEST_F(Widgets, HoverWidgetsRestyleThemselvesAndTheirCompanions)
{
    // Sends the enter and leave events by hand, so the result does not depend on where the real
    // pointer is.
    const auto hover = [](QWidget& widget, bool entered) {
        QEnterEvent enter({}, {}, {});
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, entered ? &enter : &leave);
    };
    QWidget companion;
    CCustomButton button;
    button.setWidget(&companion);
    button.setEnterImagePath("color: red");
    button.setBtnEnterImagePath("color: blue");
    // While this is false, leaving keeps the hover style on both widgets; once true, leaving
    // clears them.
    button.setIsLeave(false);
    hover(button, true);
    hover(button, false);
    // Joined in this order, the texts also show that the first style went to the companion and the
    // second to the button.
    EXPECT_EQ(companion.styleSheet() + button.styleSheet(), "color: redcolor: blue");
    button.setIsLeave(true);
    hover(button, false);
    EXPECT_EQ(companion.styleSheet() + button.styleSheet(), "");

    CCustomLabel label;
    label.setSuccessLblEnterImagePath("color: green");
    label.setIsSuccess(true);
    hover(label, true);
    label.setEnabled(false);
    hover(label, false);
    // Disabled in the meantime, the label keeps its style when the pointer leaves.
    EXPECT_EQ(label.styleSheet(), "color: green");
}

TEST(FrameGrip, APressTakesTheEdgesWithinReachAndTheCursorFollows)
{
    const QRectF frame(100, 100, 200, 100);
    // No value means the press is out of reach, and empty edges mean it is inside and away from
    // the border. With a reach of 5, x = 95 still takes the left edge at 100 while 94 does not.
    // The press at {103, 97} is 3 from both the left and the top edge and takes the two together.
    const struct {
        QPointF press;
        std::optional<Qt::Edges> edges;
        Qt::CursorShape cursor;
    } cases[] = {
        {{200, 150}, Qt::Edges(), Qt::ArrowCursor},
        {{95, 150}, Qt::LeftEdge, Qt::SizeHorCursor},
        {{200, 204}, Qt::BottomEdge, Qt::SizeVerCursor},
        {{103, 97}, Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
        {{305, 195}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
        {{298, 102}, Qt::RightEdge | Qt::TopEdge, Qt::SizeBDiagCursor},
        {{94, 150}, std::nullopt, Qt::ArrowCursor},
        {{200, 206}, std::nullopt, Qt::ArrowCursor},
    };
    for (const auto& [press, edges, cursor] : cases) {
        SCOPED_TRACE(testing::Message() << press.x() << "," << press.y());
        EXPECT_EQ(ui::edgesNear(frame, press, 5), edges);
        // The cursor is checked for presses that take at least one edge; the optional is tested
        // first, as it may hold nothing.
        if (edges && *edges) {
            EXPECT_EQ(ui::resizeCursor(*edges), cursor);
        }
    }
}

} // namespace
