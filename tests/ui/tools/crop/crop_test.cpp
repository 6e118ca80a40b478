/*
 * Checks cropping from the arithmetic up to the dialog: the zoom levels, drags and ratios of
 * CropGeometry, the navigator CCutMinview by pixels and mouse events, the whole CCutDlg by typing
 * and clicking, and the line equations of CLine. The geometry and line tests need no widgets. The
 * dialog tests start from a fixture that opens a 1200 x 800 photo and compare the view's picture
 * or cropResult with the source, so their steps build on each other and their order matters.
 */
#include "imaging/core/qimage.h"
#include "ui/support/ui_test.h"
#include "ui/tools/crop/cut_dlg.h"
#include "ui/tools/crop/cut_minview.h"
#include "ui/tools/crop/cut_view.h"
#include "ui/tools/crop/line.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <tuple>

namespace {

using fixtures::child;
using testing::DoubleNear;
using testing::Pointwise;
using ui::crop::CropGeometry;

TEST(CropGeometry, ZoomLevelsEndAtDoubleSizeOrAt3000PixelsWhenOpening)
{
    CropGeometry geometry({434, 350});
    geometry.setPicture({1536, 1000}, false);
    ASSERT_EQ(geometry.zoomLevels().size(), 21);
    // The lowest level fits the picture with 25 pixels free at either side: (434 - 50) / 1536 =
    // 0.25.
    EXPECT_THAT(geometry.zoomLevels().first(5), Pointwise(DoubleNear(1e-9), {0.25, 0.28, 0.32, 0.36, 0.40}));
    EXPECT_EQ(geometry.zoomLevels().last(), 2);

    const QPointF anchor(150, 175);
    // The picture point under the anchor before zooming. It must still be there afterwards, or the
    // picture would slide away from the pointer.
    const QPointF held = geometry.pictureToView().inverted().map(anchor);
    geometry.zoomTo(10, anchor);
    EXPECT_LT(QLineF(geometry.pictureToView().map(held), anchor).length(), 0.01);
    // An index below the first level ends at the lowest one, where the frame starts at the margin
    // of 25.
    geometry.zoomTo(-1, anchor);
    EXPECT_EQ(geometry.frameInView().left(), 25);

    geometry.setPicture({4000, 3000}, true);
    // The longer side may reach 3000 pixels, and 3000 / 4000 = 0.75. The last level may lie a
    // little below that but not above it.
    EXPECT_THAT(geometry.zoomLevels().last(), testing::AllOf(testing::Gt(0.65), testing::Le(0.75)));
}

TEST(CropGeometry, DraggingKeepsToThePictureTheRatioAndFortyPixels)
{
    // Frames are given from the picture's corner. Ratio 0 is free, and no handle moves the whole
    // frame. At ratio 1 the start is (50, 0, 200, 200): pulling its left side in by 30 holds the
    // bottom right corner, and pushing its right side out changes nothing because the height is
    // used up. At ratio 2 the start is (0, 25, 300, 150), and the shorter side stops at 40, giving
    // 80 x 40 above the held corner (0, 175).
    const struct {
        double ratio;
        Qt::Edges handle;
        QPointF distance;
        QRectF frame;
    } cases[] = {
        {0, Qt::LeftEdge, {50, 30}, {50, 0, 250, 200}},
        {0, Qt::TopEdge | Qt::LeftEdge, {900, 900}, {260, 160, 40, 40}},
        {0, Qt::BottomEdge | Qt::RightEdge, {900, -50}, {0, 0, 300, 150}},
        {1, {}, {-900, 20}, {0, 0, 200, 200}},
        {1, Qt::LeftEdge, {30, 0}, {80, 30, 170, 170}},
        {1, Qt::RightEdge, {40, 0}, {50, 0, 200, 200}},
        {2, Qt::TopEdge | Qt::RightEdge, {-900, 0}, {0, 135, 80, 40}},
    };
    for (const auto& each : cases) {
        CropGeometry geometry({400, 300});
        geometry.setPicture({300, 200}, true);
        geometry.setRatio(each.ratio, false);
        geometry.beginDrag();
        geometry.drag(each.handle, each.distance);
        // The 300 x 200 picture stands in the middle of the 400 x 300 view, at (50, 50), which the
        // shift takes off. The message is the number of the row.
        EXPECT_EQ(geometry.frameInView().translated(-50, -50), each.frame) << &each - cases;
    }
}

TEST(CropGeometry, ASideFollowsTheRatioOnlyWhereItFitsInWholePixels)
{
    // A ratio chosen, a width typed and then one side typed; or a free frame of the starting size locked to a ratio.
    const struct {
        const char* what;
        double ratio;
        bool locked;
        QSizeF start;
        Qt::Orientation typedSide = Qt::Horizontal;
        double typed = 0;
        QSizeF frame;
    } cases[] = {
        {"square, widened within the picture", 1, false, {120, 0}, Qt::Horizontal, 180, {180, 180}},
        {"square, widened past the bottom", 1, false, {120, 0}, Qt::Horizontal, 250, {250, 120}},
        {"heightened to a width that rounds to the picture's", 1.5015, false, {150, 0}, Qt::Vertical, 200, {300, 200}},
        {"heightened to a width a pixel past the picture", 1.503, false, {150, 0}, Qt::Vertical, 200, {150, 200}},
        {"locked on a wide frame", 3, true, {100, 50}, {}, {}, {100, 100 / 3.0}},
        {"locked on a tall frame that the ratio would take past the side", 2.5, true, {100, 150}, {}, {}, {100, 150}},
    };
    for (const auto& each : cases) {
        CropGeometry geometry({400, 300});
        geometry.setPicture({300, 200}, true);
        if (each.locked) {
            // The sides are set while the frame is still free, so that setRatio meets a frame not
            // yet of its ratio and has to adapt it.
            geometry.setFrameWidth(each.start.width());
            geometry.setFrameHeight(each.start.height());
            geometry.setRatio(each.ratio, true);
        } else {
            geometry.setRatio(each.ratio, false);
            geometry.setFrameWidth(each.start.width());
            if (each.typedSide == Qt::Horizontal)
                geometry.setFrameWidth(each.typed);
            else
                geometry.setFrameHeight(each.typed);
        }
        EXPECT_EQ(geometry.frameInView().size(), each.frame) << each.what;
        EXPECT_TRUE(QRectF(50, 50, 300, 200).contains(geometry.frameInView())) << each.what;
    }
}

using Navigator = fixtures::UiTest;

TEST_F(Navigator, TheDarkeningCoversTheOuterHalfOfTheFrame)
{
    CCutMinview navigator;
    navigator.setFixedSize(120, 80);
    QImage white(100, 60, QImage::Format_RGB32);
    white.fill(Qt::white);
    navigator.initCutMinView(white);
    // The rectangle counts from the picture's corner, so in the widget it covers (30, 20) to (70,
    // 50).
    navigator.onUpdateMinView({20, 10, 40, 30});
    const QImage shown = navigator.grab().toImage();
    // The picture starts at (10, 10), so the frame's left edge runs between columns 29 and 30.
    const int outer = qGray(shown.pixel(29, 35)), inner = qGray(shown.pixel(30, 35));
    EXPECT_LT(outer, 128) << "the line's outer half lies under the darkening";
    EXPECT_GT(inner, 200);
    EXPECT_EQ(qGray(shown.pixel(45, 35)), 255) << "the visible part stays clear";
    // Column 15 is on the picture but left of the frame, so it is darkened.
    EXPECT_LT(qGray(shown.pixel(15, 35)), 128);
}

TEST_F(Navigator, APressBesideThePictureNeitherStartsNorEndsADrag)
{
    CCutMinview navigator;
    QSignalSpy moved(&navigator, &CCutMinview::sigPositonChanged);
    navigator.show();
    // Before any picture, nothing is hit.
    QTest::mousePress(&navigator, Qt::LeftButton, {}, {87, 45});
    QTest::mouseMove(&navigator, {90, 45});
    QTest::mouseRelease(&navigator, Qt::LeftButton, {}, {90, 45});
    EXPECT_EQ(moved.count(), 0);

    QImage miniature(100, 60, QImage::Format_RGB32);
    miniature.fill(Qt::white);
    navigator.initCutMinView(miniature);
    navigator.onUpdateMinView({20, 10, 40, 30});
    // The picture spans (37, 15) to (137, 75).
    QTest::mousePress(&navigator, Qt::LeftButton, {}, {10, 45});
    EXPECT_EQ(moved.count(), 0);
    QTest::mouseRelease(&navigator, Qt::LeftButton, {}, {10, 45});
    QTest::mousePress(&navigator, Qt::LeftButton, {}, {87, 45});
    ASSERT_EQ(moved.count(), 1);
    // The visible part has its middle at (40, 25) and the press is at (50, 30) in the picture. The
    // signal carries the middle minus the press, so pointing right and down gives negative values.
    EXPECT_EQ(moved.takeFirst().at(0).toPointF(), QPointF(-10, -5));
    // Another button pressed beside the picture during the drag must not end it.
    QTest::mousePress(&navigator, Qt::RightButton, {}, {5, 5});
    QTest::mouseMove(&navigator, {160, 80});
    ASSERT_EQ(moved.count(), 1) << "the drag goes on, also beyond the picture";
    // The pointer is at (123, 65) from the picture's corner, and 40 - 123 = -83, 25 - 65 = -40.
    // Both signals count from the same middle because no onUpdateMinView came in between.
    EXPECT_EQ(moved.takeFirst().at(0).toPointF(), QPointF(-83, -40));
}

// Opens the dialog on a photo and shows it before each test. The members below are built before
// the constructor's body runs, so it can use both photo and dialog.
class CropDialog : public fixtures::UiTest
{
protected:
    CropDialog()
    {
        dialog.initCutDlg(imaging::toQImage(photo));
        dialog.show();
    }

    QAbstractButton* button(const QString& name) { return child<QAbstractButton>(dialog, name); }
    cv::Mat shown() const { return imaging::toBgr(view.shownImage()); }

    // Types over the old text key by key, so the field's checks see each character. The returned
    // text is what the field made of the keys, which can differ from them.
    QString type(const QString& name, const QString& keys)
    {
        auto* field = child<QLineEdit>(dialog, name);
        field->selectAll();
        QTest::keyClicks(field, keys);
        return field->text();
    }

    const cv::Mat photo = fixtures::testPhoto({1200, 800});
    CCutDlg dialog;
    // Bound to a part of dialog, so it has to be declared after it.
    const CCutView& view = dialog.cutView();
};

TEST_F(CropDialog, StraighteningLeavesNoEmptyCornersAndUndoesExactly)
{
    EXPECT_FALSE(button("pbtConfirm")->isEnabled());
    button("pbtShowRotate")->click();
    type("rotateEdit", "5");
    button("pbtDoRotate")->click();
    // The result lists the frame's top left corner in the source, its size, the angle and the size
    // of the source. The largest 3:2 frame at 5 degrees is 800 / (1200 sin 5 + 800 cos 5) = 0.887
    // of the photo, which is 1065 x 710.
    EXPECT_THAT(view.cropResult(), Pointwise(DoubleNear(0.1), {38.7, 92.8, 1065.0, 710.0, 5.0, 1200.0, 800.0}));
    const QImage cut = view.shownImage();
    for (const QPoint corner : {QPoint(0, 0), {1064, 0}, {0, 709}, {1064, 709}})
        EXPECT_GT(cut.pixelColor(corner).alpha(), 0);

    type("rotateEdit", "-3");
    QTest::keyClick(&dialog, Qt::Key_Return);
    // Angles add up: 5 - 3 = 2. Return does the rotation here, as no button has the focus.
    EXPECT_EQ(view.cropResult()[4], 2);
    const cv::Mat twice = shown();
    button("pbtUndo")->click();
    // Undo must give back the very same picture. Turning back by calculation would blur it and
    // fail this comparison.
    EXPECT_EQ(view.shownImage(), cut);
    button("pbtRedo")->click();
    EXPECT_EQ(fixtures::maxDifference(shown(), twice), 0);

    button("pbtReset")->click();
    EXPECT_EQ(fixtures::maxDifference(shown(), photo), 0);
    // Reset leaves nothing to confirm and nothing to redo.
    EXPECT_FALSE(button("pbtConfirm")->isEnabled() || button("pbtRedo")->isEnabled());
}

TEST_F(CropDialog, ReturnPressesTheFocusedButtonAndCutsOnlyWhenNoneHasTheFocus)
{
    button("pbtShowCut")->click();
    const QImage before = view.shownImage();
    for (const auto& [name, key] : {std::pair("constrainBtn2", Qt::Key_Return), {"pbtShowRotate", Qt::Key_Enter}}) {
        // The list holds the pressed button alone, so the key neither reached a second button nor
        // cut.
        EXPECT_EQ(fixtures::pressOnFocused(button(name), key), QStringList{name});
        EXPECT_EQ(view.shownImage(), before) << name;
    }
    EXPECT_TRUE(child(dialog, "rotateEdit")->isVisible());
    EXPECT_EQ(fixtures::pressOnFocused(button("pbtCancel"), Qt::Key_Return), QStringList{"pbtCancel"});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(CropDialog, ToolStripAndColumnSitWhereTheFormPutsThem)
{
    EXPECT_EQ(dialog.windowTitle(), "Dialog");
    const std::pair<const char*, QPoint> places[] = {
        {"pbtUndo", {35, 392}},     {"pbtRedo", {71, 392}},     {"pbtReset", {106, 392}},  {"pbtAdjust", {154, 392}},
        {"pbtZoomOut", {273, 391}}, {"zoomSlider", {306, 397}}, {"pbtZoomIn", {429, 391}},
    };
    for (const auto& [name, place] : places)
        EXPECT_EQ(child<QWidget>(dialog, name)->mapTo(&dialog, QPoint()), place) << name;

    // The crop layout's frame keeps a height of its own in each layout, and the lock box stays inside the column.
    const QWidget* back = child<QWidget>(dialog, "cutWidgetBack");
    EXPECT_EQ(back->height(), 347);
    const QWidget* column = child<QWidget>(dialog, "paramWidget");
    EXPECT_EQ(column->geometry(), QRect(469, 40, 195, 317));
    const QWidget* lock = child<QWidget>(dialog, "cbLock");
    // The lower end of the box, measured in the column, must not pass the column's own height.
    EXPECT_LE(lock->mapTo(column, QPoint(0, lock->height())).y(), column->height());
    for (const char* layout : {"cutWidget", "rotateWidget"}) {
        for (const QLabel* label : child<QWidget>(dialog, layout)->findChildren<QLabel*>())
            EXPECT_TRUE(label->text().isEmpty() && !label->pixmap().isNull()) << qPrintable(label->objectName());
    }
    const QWidget* border = child<QWidget>(dialog, "minviewborder");
    EXPECT_EQ(border->size(), QSize(178, 92));
    EXPECT_EQ(child<QWidget>(dialog, "cutMinview")->geometry(), QRect(2, 2, 174, 90));
    EXPECT_EQ(child<QWidget>(dialog, "cutMinview")->parentWidget(), border);
    EXPECT_TRUE(button("cbLock")->text().isEmpty());
    EXPECT_EQ(button("cbLock")->size(), QSize(15, 16));
    EXPECT_EQ(button("pbtDoRotate")->size(), QSize(140, 24));
    button("pbtShowRotate")->click();
    // The frame's height follows the layout shown, 248 for rotating and 347 for cropping, and must
    // come back on return.
    EXPECT_EQ(back->height(), 248);
    button("pbtShowCut")->click();
    EXPECT_EQ(back->height(), 347);
}

TEST_F(CropDialog, CutsAddUpAndAreNeverEmpty)
{
    button("pbtCut")->click();
    // The frame still covers the whole picture, so there is nothing to cut off and no step is
    // recorded.
    EXPECT_FALSE(view.isDoneCut());

    button("constrainBtn1")->click();
    // The square can be no wider than the photo is high, so the typed width ends at 800.
    EXPECT_EQ(type("widthEdit", "99999"), "800");
    type("widthEdit", "300");
    button("pbtCut")->click();
    // The largest square starts at x (1200 - 800) / 2 = 200. Narrowing it to 300 keeps that top
    // left corner.
    EXPECT_EQ(fixtures::maxDifference(shown(), photo({200, 0, 300, 300})), 0);
    EXPECT_TRUE(button("constrainBtn0")->isChecked());

    auto* canvas = child(dialog, "cutView");
    const QPoint corner = view.cropGeometry().frameInView().topLeft().toPoint();
    // The press is 4 pixels outside the corner and still takes hold of it. The way is (100, 50),
    // which moves the frame to (300, 50) in the photo and leaves 300 - 50 = 250 rows. The typed
    // width of 1 is raised to 2.
    fixtures::drag(canvas, {corner - QPoint(4, 4), corner + QPoint(96, 46)});
    type("widthEdit", "1");
    button("pbtCut")->click();
    EXPECT_EQ(fixtures::maxDifference(shown(), photo({300, 50, 2, 250})), 0);
}

TEST_F(CropDialog, FieldsTakeOnlyWhatMakesSense)
{
    button("cbLock")->click();
    EXPECT_EQ(type("heightEdit", "400"), "400");
    // The lock keeps 3:2, so height 400 makes the width 600. A 0 is refused, and that width stays
    // in the field.
    EXPECT_EQ(type("widthEdit", "0"), "600");

    button("pbtShowRotate")->click();
    EXPECT_FALSE(button("cbLock")->isChecked() || button("pbtZoomIn")->isEnabled());
    // Keys, the text that remains and the angle in force. Angles stop at 10 either way, a second
    // decimal and stray characters are dropped, and an unfinished "5." keeps its point while
    // already counting as 5.
    const std::tuple<QString, QString, double> cases[] = {
        {"15", "10", 10}, {"-12", "-10", -10},    {"2.55", "2.5", 2.5}, {"2.3", "2.3", 2.3},
        {"5.", "5.", 5},  {"-0.5", "-0.5", -0.5}, {"1x-", "1", 1},
    };
    for (const auto& [keys, text, angle] : cases) {
        EXPECT_EQ(type("rotateEdit", keys), text);
        // The angle applies while typing, before the rotate button is pressed.
        EXPECT_DOUBLE_EQ(view.cropGeometry().angle(), angle) << keys.toStdString();
    }

    // An emptied field shows again the angle in force when it is left.
    auto* angleField = child<QLineEdit>(dialog, "rotateEdit");
    angleField->clear();
    QFocusEvent left(QEvent::FocusOut);
    // The event is sent straight to the field, so the check does not depend on which window is
    // active.
    QCoreApplication::sendEvent(angleField, &left);
    EXPECT_EQ(angleField->text(), "1");
    EXPECT_DOUBLE_EQ(view.cropGeometry().angle(), 1);
}

} // namespace

TEST_F(CropDialog, TheLargestFrameOfARatioHoldsOnlyWholePixels)
{
    dialog.initCutDlg(imaging::toQImage(fixtures::testPhoto({1000, 667})));
    button("constrainBtn2")->click();
    // 3:2 fits 1000 x 666.7, of which 666 rows are whole.
    EXPECT_EQ(type("heightEdit", "99999"), "666");
    // The width follows the whole rows, 666 x 1.5 = 999, and does not stay at 1000.
    EXPECT_EQ(child<QLineEdit>(dialog, "widthEdit")->text(), "999");
}

TEST_F(CropDialog, AReducedCopyShowsTheSizesItIsSavedAt)
{
    // The page edits 1200 x 800 of a picture saved at 1380 x 920.
    dialog.initCutDlg(imaging::toQImage(photo), {1380, 920});
    const auto label = [&] { return child<QLabel>(dialog, "sizeLabel")->text(); };
    // Saved sizes are 1380 / 1200 = 1.15 times those of the copy.
    EXPECT_EQ(label(), "1380*920");
    EXPECT_EQ(child<QLineEdit>(dialog, "widthEdit")->text(), "1380");
    EXPECT_EQ(type("widthEdit", "99999"), "1380");

    // Typed sizes stay as typed, though two of them may share a pixel of the copy.
    EXPECT_EQ(type("widthEdit", "450"), "450");
    EXPECT_EQ(label(), "450*920");
    // 450 / 1.15 = 391.3, so the frame is 391 pixels of the copy.
    EXPECT_EQ(view.cropGeometry().frameSize().width(), 391);
    button("pbtCut")->click();
    EXPECT_EQ(view.cropResult()[2], 391) << "the result stays in the copy's pixels";
    EXPECT_EQ(label(), "450*920");
}

TEST(CropLine, OrientsEdgesAndKeepsVerticalLinesUpright)
{
    // The outline of a 4 x 2 picture, clockwise on screen: inside is negative for every edge.
    const QPointF corners[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    for (int edge = 0; edge < 4; ++edge) {
        const CLine line(corners[edge], corners[(edge + 1) % 4]);
        SCOPED_TRACE(edge);
        EXPECT_EQ(line.getPointLocation({2, 1}),
                  edge == 3 ? 1 : -1); // the left edge is vertical: positive to its right
        EXPECT_EQ(line.getPointLocation(corners[edge]), 0);
    }

    const CLine down({3, 0}, {3, 5}), up({3, 5}, {3, 0});
    // Both directions give x - 3 = 0, so the side of a vertical line does not depend on the order
    // of its ends. Its slope reads 0, as a horizontal line's does, so b = 0 is what tells them
    // apart.
    for (const CLine& vertical : {down, up}) {
        EXPECT_EQ(std::tuple(vertical.a(), vertical.b(), vertical.c(), vertical.slope()),
                  std::tuple(1.0, 0.0, -3.0, 0.0));
        EXPECT_EQ(vertical.getPointLocation({4, 9}), 1);
        // A point that is not a number lies on no side, and -2 keeps it apart from -1, 0 and 1.
        EXPECT_EQ(vertical.getPointLocation({std::nan(""), 0}), -2);
    }

    // Two equal points define no line, which shows as three zero coefficients.
    const CLine point({1, 1}, {1, 1});
    EXPECT_EQ(std::tuple(point.a(), point.b(), point.c()), std::tuple(0.0, 0.0, 0.0));
}

TEST(CropLine, MeetsOtherLinesAndMovesParallel)
{
    const CLine rising({0, 0}, {2, 1});
    EXPECT_EQ(rising.slope(), 0.5);
    EXPECT_EQ(rising.getIntersection(CLine({3, -9}, {3, 9})), QPointF(3, 1.5));
    // Parallel lines have no meeting point, so the result is empty.
    EXPECT_EQ(rising.getIntersection(CLine({0, 1}, {2, 2})), std::nullopt);

    // c moves by the distance times the length of (a, b): y = 0 as -5y = 0 moves to y = 2 or y = -2.
    const CLine floor({0, 0}, {5, 0});
    const CLine upright({1, -9}, {1, 9});
    // The line has b = -5 and the length 5, so c becomes 2 x 5 = 10, and -5y + 10 = 0 gives y = 2.
    // The opposite sign gives -5y - 10 = 0 and y = -2.
    EXPECT_EQ(floor.getMaxBoderLine(2, 1).getIntersection(upright), QPointF(1, 2));
    EXPECT_EQ(floor.getMaxBoderLine(2, -1).getIntersection(upright), QPointF(1, -2));
    EXPECT_EQ(floor.getMaxBoderLine(2, 1).intercept(), 2);
    // Side 0 names no direction to move in and gives the same zero line as two equal points.
    const CLine none = floor.getMaxBoderLine(2, 0);
    EXPECT_EQ(std::tuple(none.a(), none.b(), none.c()), std::tuple(0.0, 0.0, 0.0));
}
