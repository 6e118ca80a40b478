/*
 * Paints on photos in a CColorSpleshViewWidget, steered by a CColorSplesh panel, and checks the
 * saved pixels. The view starts from a grey version of the photo, and brush strokes bring its
 * colour back. Tests press buttons and sliders of the panel, dab or drag in the view, and read the
 * outcome through getSaveImage() or a saved file, with undo state and drops noted in the hub. A
 * photo of one flat colour makes each pixel either orange or grey, so single positions can be
 * compared exactly. Further tests cover the panel alone: its signals, its layout and which
 * controls are enabled.
 */
#include "imaging/core/qimage.h"
#include "ui/kit/skin.h"
#include "ui/support/fake_editor_hub.h"
#include "ui/support/ui_test.h"
#include "ui/tools/splash/splash_panel.h"
#include "ui/tools/splash/splash_view.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <tuple>

using namespace fixtures;

namespace {

const QColor kOrange(200, 100, 50);
// The grey of the orange above by the usual luma weights: 0.299 * 200 + 0.587 * 100 + 0.114 * 50 =
// 124.2.
const QColor kGrey(124, 124, 124);

QImage orangePhoto(QSize size)
{
    QImage photo(size, QImage::Format_RGB888);
    photo.fill(kOrange);
    return photo;
}

/// A 900 x 600 photo fills the view exactly, so view and picture positions are the same.
class Splash : public UiTest
{
protected:
    Splash()
    {
        view.resize(900, 600);
        view.show();
        view.setCurrentShowImg(orangePhoto({900, 600}));
    }

    void dab(QPoint position) { QTest::mouseClick(&view, Qt::LeftButton, {}, position); }
    void choose(const char* button) { click(child(panel, button)); }
    // Builds the whole result anew for each pixel asked for; a loop over many pixels should fetch
    // the image once, as the stroke test does.
    QColor resultAt(int x, int y) { return view.getSaveImage().pixelColor(x, y); }

    FakeEditorHub hub;
    CColorSplesh panel;
    // Holds references to hub and panel, so it has to be declared after both.
    CColorSpleshViewWidget view{hub, panel};
};

TEST_F(Splash, SavesAtTheExactSizeOfALargePhoto)
{
    view.setCurrentShowImg(orangePhoto({4288, 2848}));
    // The view works on a copy reduced to 1800 pixels in width, while saving must still give the
    // full size.
    EXPECT_EQ(view.getCutImage().width(), 1800);
    dab({450, 300});
    choose("showBtn");
    // This button shows the painted area: a painted pixel keeps its red of 200 and loses green and
    // blue.
    EXPECT_EQ(view.grab().toImage().pixelColor(450, 300), QColor(200, 0, 0));

    // The folder does not exist, so saving reports failure.
    EXPECT_FALSE(view.saveColorSplesh(scratchPath("result") + "/missing/a.png", 0));
    ASSERT_TRUE(view.saveColorSplesh(scratchPath("a.png"), 0));
    const QImage saved(scratchPath("a.png"));
    EXPECT_EQ(saved.size(), QSize(4288, 2848));
    // The dab was in the middle of the view, which is the middle of the photo: 4288 / 2 and 2848 /
    // 2. The far corner was never painted.
    EXPECT_EQ(saved.pixelColor(2144, 1424), kOrange);
    EXPECT_EQ(saved.pixelColor(4287, 2847), kGrey);

    // The page's own question packs a PNG by the quality too: at 1 it is stored uncompressed.
    const qint64 rows = qint64(4288 * 3 + 1) * 2848;
    for (const auto& [answering, quality, stored] : {std::tuple{true, 1, true}, {false, 1, false}, {true, 0, false}}) {
        ASSERT_TRUE(view.saveColorSplesh(scratchPath("b.png"), quality, answering));
        EXPECT_EQ(QFileInfo(scratchPath("b.png")).size() >= rows, stored) << answering << quality;
    }
    EXPECT_EQ(QImage(scratchPath("b.png")).pixelColor(2144, 1424), kOrange);
    // At 2 it is interlaced.
    ASSERT_TRUE(view.saveColorSplesh(scratchPath("c.png"), 2, true));
    QFile interlaced(scratchPath("c.png"));
    ASSERT_TRUE(interlaced.open(QIODevice::ReadOnly));
    // A PNG starts with 8 bytes of signature and 8 of chunk length and type; width, height, depth,
    // colour type, compression and filter take the next 12, so byte 28 is the interlace method.
    EXPECT_EQ(interlaced.read(29).at(28), 1);
}

TEST_F(Splash, FastStrokesLeaveNoGapsAndTheGreyBrushTakesThemBack)
{
    // The points lie hundreds of pixels apart, like the few mouse positions of a fast hand, so the
    // view has to fill in the line between them.
    drag(&view, {{100, 100}, {800, 100}, {800, 500}, {400, 100}});
    const QImage result = view.getSaveImage();
    for (int step = 0; step <= 400; ++step) {
        // One point on each of the three segments per step; the last runs from (800, 500) up to
        // (400, 100) and is followed backwards.
        for (const QPoint point : {QPoint(100 + step, 100), QPoint(800, 100 + step), QPoint(400 + step, 100 + step)})
            ASSERT_EQ(result.pixelColor(point), kOrange) << point.x() << ", " << point.y();
    }

    choose("grayscaleBtn");
    dab({200, 100});
    EXPECT_EQ(resultAt(200, 100), kGrey);
    // 100 pixels from the grey dab, outside its brush, so the colour stays.
    EXPECT_EQ(resultAt(300, 100), kOrange);

    choose("clearBtn");
    EXPECT_EQ(resultAt(300, 100), kGrey);
    EXPECT_FALSE(hub.canUndo);
}

TEST_F(Splash, KeepsFiveStepsWhichFollowATurn)
{
    for (int stroke = 1; stroke <= 6; ++stroke)
        dab({stroke * 100, 100});
    // There is nothing to redo yet, and the call must leave the history as it is.
    view.redo();
    // The history has to turn along with the picture, since the steps are undone only after this.
    view.rotate(true);
    int steps = 0;
    for (; hub.canUndo; ++steps)
        view.undo();
    EXPECT_EQ(steps, 5);
    // One undo more than there are steps; the first stroke, which fell out of the history, must
    // survive it.
    view.undo();
    // A clockwise turn of a picture 600 high takes (x, y) to (599 - y, x): the first stroke from
    // (100, 100) to (499, 100), the second from (200, 100) to (499, 200).
    EXPECT_EQ(resultAt(500, 100), kOrange);
    EXPECT_EQ(resultAt(500, 200), kGrey);

    view.redo();
    EXPECT_EQ(resultAt(500, 200), kOrange);
    dab({450, 300});
    // One step was redone and others were still waiting; a new stroke drops them.
    EXPECT_FALSE(hub.canRedo);
}

TEST_F(Splash, CropKeepsThePaintingInPlace)
{
    for (const double angle : {0.0, 5.0}) {
        // The crop replaces the picture, so each angle begins with a new photo.
        view.setCurrentShowImg(orangePhoto({900, 600}));
        dab({450, 300});
        // Places the corner of the crop so that the dab ends up 100 to the right of it and 50
        // below, measured along the turned edges. Without a turn the corner is (350, 250).
        const QPointF corner = QPointF(450, 300) + QTransform().rotate(-angle).map(QPointF(-100, -50));
        view.onCutFinished({corner.x(), corner.y(), 400, 300, angle, 900, 600});
        EXPECT_EQ(view.getSaveImage().size(), QSize(400, 300));
        EXPECT_EQ(resultAt(100, 50), kOrange);
        EXPECT_EQ(resultAt(399, 299), kGrey);
        // Steps from before the crop cannot be taken back afterwards.
        EXPECT_FALSE(hub.canUndo);
    }
}

TEST_F(Splash, SpacePansAZoomedPictureAndInterruptsAStroke)
{
    choose("panBtn");
    // A release of Space that had no press must not switch off the pan tool; the drag after it
    // still paints nothing, and a picture that fits the view does not move.
    QTest::keyRelease(&view, Qt::Key_Space);
    drag(&view, {{100, 100}, {200, 200}});
    EXPECT_EQ(view.pictureRect(), view.rect());
    EXPECT_FALSE(hub.canUndo);

    choose("colorBtn");
    view.setScaled(2);
    QTest::mousePress(&view, Qt::LeftButton, {}, {0, 0});
    moveMouse(&view, {10, 10}, Qt::LeftButton);
    QTest::keyPress(&view, Qt::Key_Space);
    // Pressing Space in the middle of a stroke ends it, so the stroke becomes a step while the
    // mouse button is still down.
    EXPECT_TRUE(hub.canUndo);
    moveMouse(&view, {5000, 5000}, Qt::LeftButton);
    // However far the mouse goes, the corner of the picture stops at the middle of the view.
    EXPECT_EQ(view.pictureRect().topLeft(), QPoint(450, 300));
    QTest::keyRelease(&view, Qt::Key_Space);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, {650, 500});
    // The button was still held when Space came up, so the release paints again. At a zoom of 2
    // with the corner at (450, 300), the view position (650, 500) is (200, 200) / 2 = (100, 100)
    // in the photo.
    EXPECT_EQ(resultAt(100, 100), kOrange);
}

TEST_F(Splash, ShowsWhatItWillSaveAtAnyZoom)
{
    view.setCurrentShowImg(imaging::toQImage(testPhoto({900, 600})));
    drag(&view, {{100, 100}, {700, 400}});
    // At this size one view pixel is one photo pixel, so the two must be equal without any
    // tolerance.
    EXPECT_EQ(maxDifference(imaging::toBgr(view.grab().toImage()), imaging::toBgr(view.getSaveImage())), 0);

    for (const double zoom : {0.01, 0.4}) {
        view.setScaled(zoom);
        dab({450, 300});
        // Grabs the rectangle the view reports, so the comparison holds whatever size a zoom leads
        // to.
        const QImage shown = view.grab(view.pictureRect()).toImage();
        const QImage expected = view.getSaveImage().scaled(shown.size(), {}, Qt::SmoothTransformation);
        EXPECT_LT(meanDifference(imaging::toBgr(shown), imaging::toBgr(expected)), 2) << zoom;
    }
}

TEST_F(Splash, TypedDiameterMovesTheSliderAndSettlesOnAClick)
{
    auto* text = panel.findChild<QLineEdit*>();
    auto* slider = child<QSlider>(panel, "diameterSlider");
    QSignalSpy sizes(&panel, &CColorSplesh::signalEllipseParaChange);
    QSignalSpy previews(&panel, &CColorSplesh::sigUpdateBrushWidget);
    panel.show();
    panel.activateWindow();
    // Focus works only in an active window, and the edit settles its number when it loses the
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    text->setFocus();
    text->clear();
    QTest::keyClicks(text, "1005");
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(sizes.count() + previews.count(), 0) << "typing brushes nothing";
    text->clearFocus();
    ASSERT_EQ(sizes.count(), 1);
    // Diameter, softness and opacity; the last two are the defaults, which init() restores as
    // well.
    EXPECT_EQ(sizes.takeFirst(), QVariantList({100, 100, 255}));
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(previews.takeFirst().at(1), true);

    text->clear();
    QTest::keyClicks(text, "5");
    // 5 is below the smallest diameter but stays while it is being typed, otherwise 50 could not
    // be entered.
    EXPECT_EQ(text->text(), "5");
    // The click settles the number at 20 before it paints, so this very dab already has the new
    // size: with a radius of 10, a pixel 12 to the right stays grey.
    dab({450, 300});
    EXPECT_EQ(text->text(), "20");
    EXPECT_EQ(sizes.takeLast(), QVariantList({20, 100, 255}));
    EXPECT_EQ(resultAt(450, 300), kOrange);
    EXPECT_EQ(resultAt(462, 300), kGrey);
}

TEST_F(Splash, ReleasingTheDiameterSliderEndsThePreviewAndThenSendsTheBrush)
{
    auto* slider = child<QSlider>(panel, "diameterSlider");
    QStringList told;
    QObject::connect(&panel, &CColorSplesh::sigStopBrushWidget, &panel, [&] { told << "stop"; });
    QObject::connect(&panel, &CColorSplesh::signalEllipseParaChange, &panel,
                     [&](int diameter, int, int) { told << QString::number(diameter); });
    slider->setSliderDown(true);
    slider->setSliderPosition(40);
    // Forgets what pressing and moving sent, so that the list holds the signals of the release
    // alone.
    told.clear();
    slider->setSliderDown(false);
    EXPECT_EQ(told, (QStringList{"stop", "40"}));
}

TEST_F(Splash, OnlyTheOtherViewCanBeChosenAndAnEmptyPageLeavesTheDiameterEditAlone)
{
    QSignalSpy views(&panel, &CColorSplesh::signalBeforOrNext);
    const auto clickView = [this](const char* name) {
        QWidget* button = child(panel, name);
        // Clicks the window at the centre of the button, so Qt finds the receiver as for a real
        // click and a disabled button does not react.
        QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(button->window(), button->rect().center()));
    };
    // Names each view button that is checked or disabled. A result with a single name thus also
    // says that the other button is enabled and not checked.
    const auto active = [this] {
        QStringList shown;
        for (const char* name : {"beforBtn", "showBtn"}) {
            const auto* button = child<QAbstractButton>(panel, name);
            if (button->isChecked() || !button->isEnabled())
                shown << QString("%1%2%3").arg(name, button->isChecked() ? " checked" : "",
                                               button->isEnabled() ? "" : " off");
        }
        return shown.join(", ");
    };
    panel.show();
    EXPECT_EQ(active(), "beforBtn checked off");
    clickView("beforBtn");
    EXPECT_EQ(views.count(), 0);
    clickView("showBtn");
    EXPECT_EQ(active(), "showBtn checked off");
    // The shown view has its button disabled, so the second click sends nothing and the count
    // stays at 1.
    clickView("showBtn");
    ASSERT_EQ(views.count(), 1);
    EXPECT_EQ(views.takeFirst().at(0).value<ColorVer>(), COLORVER_SELECTION);
    clickView("beforBtn");
    ASSERT_EQ(views.count(), 1);
    EXPECT_EQ(views.takeFirst().at(0).value<ColorVer>(), COLORVER_RESULT);

    // A reset tells the result once, and once more when it switches to it from the painted area.
    for (const auto& [from, told] : {std::pair{"beforBtn", 1}, std::pair{"showBtn", 2}}) {
        // Brings the panel to the view this row starts from; a click on the button already checked
        // would do nothing.
        if (!child<QAbstractButton>(panel, from)->isChecked())
            clickView(from);
        views.clear();
        panel.init();
        EXPECT_EQ(views.count(), told) << from;
        for (const QList<QVariant>& emitted : views)
            EXPECT_EQ(emitted.at(0).value<ColorVer>(), COLORVER_RESULT);
    }

    view.setCurrentShowImg({});
    EXPECT_FALSE(child(panel, "diameterSlider")->isEnabled());
    EXPECT_FALSE(child(panel, "showBtn")->isEnabled());
    // The row around the slider remains enabled although the slider in it is off.
    EXPECT_TRUE(child(panel, "diameterWidget")->isEnabled());
    // A picture again turns on only the view that is not shown.
    view.setCurrentShowImg(orangePhoto({900, 600}));
    EXPECT_EQ(active(), "beforBtn checked off");
    EXPECT_TRUE(child<QAbstractButton>(panel, "colorBtn")->isChecked() && child(panel, "colorBtn")->isEnabled());
}

TEST_F(Splash, TheToolsSitUnderTheViewPairAndAboveTheBrushSize)
{
    panel.show();
    const auto place = [this](const char* name) {
        const QWidget* control = child(panel, name);
        return QRect(control->mapTo(&panel, QPoint()), control->size());
    };
    // From the lower edge of the first to the upper edge of the second.
    for (const auto& [upper, lower, gap] :
         {std::tuple{"beforBtn", "colorBtn", 4}, std::tuple{"showBtn", "grayscaleBtn", 4},
          std::tuple{"panBtn", "imagelabel", 9}, std::tuple{"clearBtn", "imagelabel", 9}})
        EXPECT_EQ(place(lower).top() - place(upper).bottom() - 1, gap) << upper << " " << lower;
    EXPECT_EQ(place("colorBtn").left(), 30);
    EXPECT_EQ(panel.width() - 1 - place("clearBtn").right(), 30);
    EXPECT_EQ(place("beforBtn").width() + place("showBtn").width(), 233);
}

TEST_F(Splash, HiddenSoftnessAndOpacityRowsShapeTheBrush)
{
    auto* softness = child<QSlider>(panel, "softnessSlider");
    auto* opacity = child<QSlider>(panel, "opacitySlider");
    for (const char* hidden : {"label_2", "softnessSlider", "label_4", "label_3", "opacitySlider", "label_8"})
        EXPECT_TRUE(child<QWidget>(panel, hidden)->isHidden()) << hidden;
    // The labels show percentages: a softness of 100 out of 200 is 50, and an opacity of 255 is
    // 100.
    EXPECT_EQ(child<QLabel>(panel, "label_4")->text(), "50");
    EXPECT_EQ(child<QLabel>(panel, "label_8")->text(), "100");

    // The slider is hidden but still feeds the brush: at opacity 0 a dab leaves the grey as it
    // was.
    opacity->setValue(0);
    EXPECT_EQ(child<QLabel>(panel, "label_8")->text(), "0");
    dab({450, 300});
    EXPECT_EQ(resultAt(450, 300), kGrey);

    // The default softness fades out over the outer half of the radius; the hardest brush does not fade.
    opacity->setValue(255);
    dab({200, 300});
    // 30 pixels from the centre lies in the fading part of the brush, so the colour is no longer
    // the full orange; with softness at 200 the same distance gives it in full.
    EXPECT_NE(resultAt(230, 300), kOrange);
    softness->setValue(200);
    dab({600, 300});
    EXPECT_EQ(resultAt(630, 300), kOrange);

    panel.init();
    EXPECT_EQ(softness->value(), 100);
    EXPECT_EQ(opacity->value(), 255);
}

TEST_F(Splash, AnEmptyPageSaysHowToGetAPhoto)
{
    const auto drawnPixels = [this] {
        // The photo is of one colour and fills the view.
        const QImage shown = view.grab().toImage();
        int drawn = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                drawn += shown.pixel(x, y) != shown.pixel(0, 0);
        }
        return drawn;
    };
    EXPECT_EQ(drawnPixels(), 0) << "covered by the photo";
    view.setCurrentShowImg({});
    EXPECT_GT(drawnPixels(), 1000);

    // With photos in the strip it tells to choose one of them, as the other pages do.
    const auto hint = [this](bool photosInStrip) {
        QImage painted(view.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(ui::colours().backdrop);
        QPainter painter(&painted);
        ui::paintEmptyHint(painter, painted.rect(), photosInStrip);
        return painted;
    };
    // Two images of different formats never compare equal, so the grab is converted to the format
    // hint() paints in.
    const auto shown = [this] { return view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    EXPECT_EQ(shown(), hint(false));
    view.setPhotosInStrip(true);
    EXPECT_EQ(shown(), hint(true));
}

TEST_F(Splash, PassesOnDroppedPicturesOnly)
{
    QObject::connect(&view, &CColorSpleshViewWidget::dropData,
                     [this](const QStringList& paths) { hub.dropped = paths; });
    QMimeData data;
    // The upper case ending of a raw photo has to be accepted too, while the text file is left out
    // of the paths passed on.
    data.setUrls({QUrl("file:///photo.jpg"), QUrl("file:///IMG.CR2"), QUrl("file:///notes.txt")});
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &enter);
    QCoreApplication::sendEvent(&view, &drop);
    EXPECT_EQ(hub.dropped, QStringList({"/photo.jpg", "/IMG.CR2"}));
}

} // namespace
