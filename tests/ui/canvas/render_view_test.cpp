/*
 * Drives the canvas widget and its photo tiles with Qt events and checks what they request, show
 * and signal. The fixture joins the canvas to a fake hub and to an engine that merely notes
 * requests; a picture arrives when a test calls `answer()`, which cuts the requested region out of
 * a four-coloured photo and hands it back. As each quarter has its own colour, one pixel of a grab
 * tells which part of the photo lies there. Every test on the fixture starts with the photo fitted
 * at zoom 0.5 and one request sent and answered.
 */
#include "ui/canvas/action_label.h"
#include "ui/canvas/compare_src_widget.h"
#include "ui/canvas/eyedropper.h"
#include "ui/canvas/render_view_widget.h"
#include "ui/canvas/wait_display.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/singleton.h"
#include "ui/support/fake_editor_hub.h"
#include "ui/support/ui_test.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

using fixtures::child;
using Page = IPE::E_TOOL_PAGE;

/// Red and green above, blue and white below.
QImage quarters()
{
    QImage photo(1200, 800, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter painter(&photo);
    painter.fillRect(0, 0, 600, 400, Qt::red);
    painter.fillRect(600, 0, 600, 400, Qt::green);
    painter.fillRect(0, 400, 600, 400, Qt::blue);
    return photo;
}

// Keeps requests in the order they come and replies to none, so that a test decides when a reply
// arrives and which request it belongs to.
struct RecordingEngine : ui::CanvasEngine {
    QList<std::pair<ui::PreviewRequest, int>> previews;
    QList<QList<double>> cuts;
    QList<int> blends;

    QSize workingSize() const override { return {1200, 800}; }
    void requestPreview(Page, const ui::PreviewRequest& request, int id) override { previews.append({request, id}); }
    // The four values kept are the crop's x, y, width and height in photo pixels; the list must
    // hold at least four.
    void requestCut(Page, const QList<double>& values) override { cuts.append(values.first(4)); }
    void requestBlend(Page, int share) override { blends.append(share); }
};

class Canvas : public fixtures::UiTest
{
protected:
    Canvas()
    {
        hub.page = Page::QuickEdit;
        canvas.resize(600, 400);
        canvas.show();
        canvas.showSize(0, 1200, 800, 0, 1);
        canvas.setFitScale();
        answer();
    }

    /// Renders one of the requests, by default the last, and delivers it as the window does.
    void answer(qsizetype index = -1, std::optional<int> commandId = {})
    {
        // `commandId` replaces the id the request was sent with, for a reply that comes under
        // another one.
        const auto [request, id] = engine.previews[index < 0 ? engine.previews.size() - 1 : index];
        canvas.previewArrived(commandId.value_or(id));
        canvas.setCurrentShowImg(
            quarters().copy(request.region).scaled(request.output).transformed(QTransform().rotate(-request.rotation)),
            false);
    }

    QColor shownAt(int x, int y) { return canvas.grab().toImage().pixelColor(x, y); }
    QString waitText() const { return child<ui::WaitDisplay>(canvas, "waitDisplay")->text(); }

    fixtures::FakeEditorHub hub;
    RecordingEngine engine;
    // Declared last because it is built on the hub and the engine, and so it is also destroyed
    // before them.
    CRenderViewWidget canvas{nullptr, &hub, engine};
};

TEST_F(Canvas, AsksAgainAtAnUnchangedZoomUnderANewId)
{
    // The fit of 1200 x 800 in 600 x 400 is 0.5 already, so the second request equals the first in
    // all but its id.
    canvas.setScale(0.5);
    ASSERT_EQ(engine.previews.size(), 2);
    EXPECT_EQ(engine.previews[0].first, engine.previews[1].first);
    EXPECT_GT(engine.previews[1].second, engine.previews[0].second);
    EXPECT_EQ(hub.zoom, 0.5);
}

TEST_F(Canvas, ShowsTheLastPictureTurnedAndMovedUntilTheRegionComes)
{
    canvas.setRotateAngle(90);
    // A turn by 90 goes anticlockwise and brings the photo's top right quarter, the green one, to
    // the top left. The check comes before `answer()`, so the canvas must have turned the picture
    // it already had.
    EXPECT_EQ(shownAt(200, 20), Qt::green);
    answer();
    EXPECT_EQ(shownAt(200, 20), Qt::green);

    canvas.setScale(2);
    answer();
    // The drag moves the photo's centre from (300, 200) to (890, 590), so the whole view lies in
    // the green quarter. The region answered last now reaches into the view just from (590, 390)
    // on, yet (5, 5) must be green as well.
    fixtures::drag(&canvas, {{0, 0}, {590, 390}});
    EXPECT_TRUE(canvas.isWaitingForRegion());
    EXPECT_EQ(shownAt(5, 5), Qt::green);
    EXPECT_EQ(shownAt(590, 390), Qt::green);
}

TEST_F(Canvas, ALateReplyIsPlacedWhereItsOwnRegionLies)
{
    canvas.setScale(2);
    // Request 1 was made before this drag, for the region around the photo's centre. The drag
    // moves that centre to x = 500, so the border of red and green must appear there and not at
    // 300, where the region lay when it was requested.
    fixtures::drag(&canvas, {{300, 200}, {500, 200}});
    for (const std::optional<int> commandId : {std::optional<int>(), std::optional(4)}) {
        answer(1, commandId);
        EXPECT_EQ(shownAt(490, 100), Qt::red);
        EXPECT_EQ(shownAt(510, 100), Qt::green);
    }
}

TEST_F(Canvas, ResizingRefitsButSendsNothingWhileTheWindowWaits)
{
    canvas.showWaitIcon();
    canvas.resize(300, 400);
    // Gives a delayed request time to go out, so that the count below shows it was held back and
    // not just late.
    QTest::qWait(80);
    EXPECT_EQ(engine.previews.size(), 1);
    EXPECT_EQ(hub.zoom, 0.25);

    canvas.hideWaitIcon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.previews.size() == 2; }));
    // The narrower view sets the zoom to 300 / 1200 = 0.25, which makes the output 300 x 200.
    EXPECT_EQ(engine.previews[1].first.output, QSize(300, 200));
}

TEST_F(Canvas, ComparesTheSameViewOfAnOriginalOfAnySize)
{
    canvas.setRotateAngle(270);
    answer();
    // An original of a quarter of the size must come out as large as the edited picture: turned,
    // the fit is 400 / 1200, and 800 / 3 rounds to 267.
    const QImage before = canvas.displayPictureOf(quarters().scaled(300, 200));
    const QImage after = canvas.displayPicture();
    // The turned picture fills the height of the view; the grey beside it is left out.
    ASSERT_EQ(before.size(), QSize(267, 400));
    ASSERT_EQ(after.size(), before.size());
    for (const QPoint point : {QPoint(2, 2), QPoint(200, 20), QPoint(260, 390), QPoint(100, 380)})
        EXPECT_EQ(before.pixel(point), after.pixel(point));
    // Equal pixels could also mean background in both pictures, so one of them must differ from
    // the grey.
    EXPECT_NE(before.pixelColor(2, 2), QColor(64, 64, 64));

    CCompareSrcWidget view(&canvas);
    QSignalSpy cancelled(&view, &CCompareSrcWidget::cancelFullSrc);
    view.setCompareImage(before, after);
    view.resize(800, 600);
    view.show();
    // Each side is as high as the screen allows, also where that is more than the canvas had.
    const QImage screen = view.grab().toImage();
    int pictureRows = 0;
    // The column at a quarter of the width runs through the left picture; its rows that are not
    // grey give the height of that picture.
    for (int y = 0; y < screen.height(); ++y)
        pictureRows += screen.pixelColor(screen.width() / 4, y) != QColor(64, 64, 64);
    EXPECT_GT(pictureRows, screen.height() * 3 / 4) << screen.height();
    view.showFullScreen();
    fixtures::click(&view);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(cancelled.size(), 1);
}

TEST_F(Canvas, EyedropperReportsByPageAndEndsAtARightClick)
{
    // The page chooses the signals, as the RAW page does.
    ui::Eyedropper rawPage(canvas, {&CRenderViewWidget::colorOfRawPoint, &CRenderViewWidget::rawMouseStyleChange,
                                    &CRenderViewWidget::transRawMsg});
    canvas.setEyedropper(&rawPage);
    QSignalSpy quickEdit(&canvas, &CRenderViewWidget::colorOfPoint);
    QSignalSpy raw(&canvas, &CRenderViewWidget::colorOfRawPoint);
    QSignalSpy ended(&canvas, &CRenderViewWidget::rawMouseStyleChange);
    canvas.setScale(0.25);
    answer();
    canvas.startPicking();

    // At zoom 0.25 the photo covers 300 x 200 in the middle of the view, from (150, 100). The
    // click at (10, 10) misses it and reports nothing; (200, 250) is photo point (200, 600), in
    // the blue quarter.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, {10, 10});
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, {200, 250});
    QTest::mouseClick(&canvas, Qt::RightButton);
    ASSERT_EQ(raw.size(), 1);
    EXPECT_EQ(raw[0][0].toUInt(), qRgb(0, 0, 255));
    EXPECT_TRUE(quickEdit.isEmpty());
    EXPECT_EQ(ended.size(), 1);
    // The right click ends the picking and must not open a menu as well.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Canvas, TellsProgressFromTheWhiteBalanceAnswer)
{
    ui::Eyedropper quickEditPage(canvas, {&CRenderViewWidget::colorOfPoint, &CRenderViewWidget::mouseStyleChange,
                                          &CRenderViewWidget::transPostMsg});
    canvas.setEyedropper(&quickEditPage);
    QSignalSpy balance(&canvas, &CRenderViewWidget::transPostMsg);
    // The text becomes the two numbers of one signal. The next call carries no text and must not
    // emit a second one, and no wait text may be left after the two.
    canvas.onWaitInfo(4, 10, "-12,30");
    canvas.onWaitInfo(4, 4, "");
    EXPECT_EQ(balance, (QList<QVariantList>{{-12, 30}}));
    EXPECT_EQ(waitText(), "");

    canvas.onWaitInfo(2, 10, "");
    EXPECT_EQ(waitText(), "Rendering…");
    answer();
    EXPECT_EQ(waitText(), "");

    // With the wait icon on, the final call falls back to a general text instead of clearing it.
    canvas.showWaitIcon();
    canvas.onWaitInfo(-1, 3, "40");
    EXPECT_EQ(waitText(), "Tone mapping… 40%");
    canvas.onWaitInfo(100, 100, "");
    EXPECT_EQ(waitText(), "Processing…");
}

TEST_F(Canvas, CropsAddUpAndCanBeUndone)
{
    QSignalSpy recorded(&canvas, &CRenderViewWidget::insetCutValue);
    canvas.displayCutFrame(true);
    // The frame starts a tenth inside the picture, from (120, 80) to (1080, 720). At zoom 0.5 its
    // lower right corner is at (540, 360), and dragging it to (310, 240) puts it at photo point
    // (620, 480): a crop of 500 x 400.
    fixtures::drag(&canvas, {{540, 360}, {310, 240}});
    canvas.showCut();
    canvas.displayCutFrame(true);
    // The new frame is again a tenth inside, now of the 500 x 400 crop: 50 and 40 are added to its
    // corner at (120, 80), which gives (170, 120) and a size of 400 x 320.
    canvas.showCut();
    canvas.undoCut();
    canvas.undoCut();
    EXPECT_FALSE(canvas.hasCut());
    canvas.redoCut();

    EXPECT_EQ(
        engine.cuts,
        (QList<QList<double>>{
            {120, 80, 500, 400}, {170, 120, 400, 320}, {120, 80, 500, 400}, {0, 0, 1200, 800}, {120, 80, 500, 400}}));
    EXPECT_EQ(canvas.imageSize(), QSize(500, 400));
    // Undo and redo send cuts to the engine but record no new ones.
    EXPECT_EQ(recorded.size(), 2);
}

TEST_F(Canvas, BlendSliderShowsOnlyWhenAllowedAndResetsSilently)
{
    bool allowed = false;
    canvas.setBlendCondition([&] { return allowed; });
    auto* slider = child<QSlider>(canvas, "FXBlendSlider");
    fixtures::moveMouse(&canvas, {50, 50});
    EXPECT_FALSE(slider->isVisible());
    allowed = true;
    fixtures::moveMouse(&canvas, {60, 50});
    EXPECT_TRUE(slider->isVisible());

    // The engine gets the opposite share, 100 - 70 = 30. The reset after it moves the slider back
    // to 100% and must not add a second request.
    slider->setValue(70);
    canvas.initFXBlendValue();
    EXPECT_EQ(engine.blends, QList{30});
    EXPECT_EQ(child<QLabel>(canvas, "FXBlendValue")->text(), "100%");
    EXPECT_TRUE(hub.modified && hub.toApply);
}

TEST_F(Canvas, TakesOnlyLocalPicturesFromADrop)
{
    QSignalSpy dropped(&canvas, &CRenderViewWidget::dropData);
    QMimeData data;
    // Dropped in turn are a capital ending, which counts, a web address, a text file and a repeat
    // of the first; one path is left.
    data.setUrls({QUrl("file:///a.JPG"), QUrl("http://host/b.jpg"), QUrl("file:///c.txt"), QUrl("file:///a.JPG")});
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent drop({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&canvas, &enter);
    QApplication::sendEvent(&canvas, &drop);
    EXPECT_EQ(dropped, (QList<QVariantList>{{QStringList{"/a.JPG"}}}));
}

TEST_F(Canvas, ATileOfAnExtremeShapeShowsTheMiddleOfItsPhoto)
{
    // Thumbnails as a 65500 x 100 and a 100 x 65500 photo give them: red, with a blue middle.
    for (const QSize size : {QSize(1000, 2), QSize(2, 1000)}) {
        QImage thumbnail(size, QImage::Format_RGB32);
        thumbnail.fill(Qt::red);
        if (size.width() > size.height())
            QPainter(&thumbnail).fillRect(QRect(480, 0, 40, 2), Qt::blue);
        else
            QPainter(&thumbnail).fillRect(QRect(0, 480, 2, 40), Qt::blue);

        ActionLabel tile(nullptr, &hub, "JPG");
        tile.updateImg(thumbnail);
        // The picture in a tile is 52 high and at most four times, at least half, as wide; the
        // tile adds 10.
        EXPECT_EQ(tile.width(), size.width() > size.height() ? 4 * 52 + 10 : 52 / 2 + 10) << size.width();
        const QImage shown = ActionLabel::fitted(thumbnail, 1);
        EXPECT_EQ(shown.size(), QSize(tile.width() - 10, 52));
        EXPECT_EQ(shown.pixelColor(shown.rect().center()), QColor(Qt::blue)) << size.width();
    }
}

TEST_F(Canvas, TileKeepsItsLargeThumbnailAndOffersItToACollage)
{
    ActionLabel tile(nullptr, &hub, "JPG");
    tile.setProperty("src_path", "/photos/a.jpg");
    QSignalSpy widths(CSignalPool::getSingleton(), &CSignalPool::signalItemWidthChange);
    QSignalSpy clicks(&tile, &ActionLabel::pressClicked);
    QStringList drags;
    QObject::connect(&tile, &ActionLabel::dragImage, [&](QDrag* drag) {
        drags << drag->mimeData()->text();
        // The drag carries the thumbnail at its full size, although the tile shows it 78 x 52.
        EXPECT_EQ(drag->mimeData()->imageData().value<QImage>().size(), QSize(1200, 800));
    });
    tile.updateImg(quarters());
    tile.show();
    // 52 * 1200 / 800 = 78, and 10 more make 88.
    EXPECT_EQ(widths, (QList<QVariantList>{{88}}));

    fixtures::drag(&tile, {{10, 30}, {40, 30}});
    tile.setOffersDrag(true);
    fixtures::drag(&tile, {{10, 30}, {40, 30}, {40, -80}});
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(drags, QStringList{"fromthumbnail#/photos/a.jpg"});
}

TEST_F(Canvas, LeavingATileHidesTheCollagePopUpsAndTheLargePreview)
{
    ActionLabel tile(nullptr, &hub, "JPG");
    tile.updateImg(quarters());
    CSingleton::getSingleton()->setCMainWindow(&hub);
    // Counted beforehand, so that just the calls made by the leave event matter.
    const qsizetype hidden = hub.calls.count("hideDialog");
    QList<bool> large;
    const QMetaObject::Connection heard = QObject::connect(CSignalPool::getSingleton(), &CSignalPool::signalShowBig,
                                                           [&large](bool show, ActionLabel*) { large << show; });
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&tile, &leave);
    // The signal pool outlives the test and the lambda refers to the local `large`, so the
    // connection has to end here; the main window is reset for the same reason, as `hub` goes with
    // the fixture.
    QObject::disconnect(heard);
    CSingleton::getSingleton()->setCMainWindow(nullptr);
    EXPECT_EQ(hub.calls.count("hideDialog"), hidden + 1);
    EXPECT_EQ(large, QList<bool>{false});
}

} // namespace
