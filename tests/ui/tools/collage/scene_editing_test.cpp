/*
 * Drives the free and the joint layout with pointer events and panel controls, then checks the
 * scene, the panel and the exported picture. Positions are given in scene coordinates and mapped
 * to the viewport just before each event. The fixtures start their layout in the constructor, and
 * the joint one also loads three photos whose places the tests rely on. Where a test asks whether
 * a step changed the collage, it first clears the mark of a change with setIsSave(false).
 */
#include "collage_test.h"
#include "ui/kit/colour_picker.h"
#include "ui/tools/collage/free_panel.h"

#include <QGraphicsSceneDragDropEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace fixtures;

namespace {

/// Works the pointer on the current layout, in scene coordinates.
class SceneEditing : public Collage
{
protected:
    // Looked up on each call, because the view belongs to whichever layout is current.
    QGraphicsView* view() const { return host.current().findChild<QGraphicsView*>(); }
    QWidget* viewport() const { return view()->viewport(); }
    QPoint at(QPointF position) const { return view()->mapFromScene(position); }

    void clickAt(QPointF position, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, keys, at(position));
    }
};

class FreeLayout : public SceneEditing
{
protected:
    FreeLayout() { panel.startLayout(ui::SpliceMode::Free); }

    /// Adds a blue photo, which shows as 200 x 150, and lays it straight.
    CImageItem& place(const QString& path, QPointF centre)
    {
        // The newest photo lies on top and comes first in photos(), which is how it is found again
        // here. The rotation is set to 0 so that the expected positions can be worked out.
        board.getClickedImage(plainPhoto({400, 300}, Qt::blue), path);
        CImageItem& photo = *board.scene()->photos().first();
        photo.setRotation(0);
        photo.moveCentreTo(centre);
        return photo;
    }

    /// Moves over a colour board, then clicks the colour or leaves.
    void tryColour(const char* swatch, const QColor& colour, bool keep)
    {
        CColorPickerWidget* picker = child<CColorPaletteTwo>(controls, swatch)->getColorPicker();
        emit picker->colorChange(colour);
        // The signal's argument asks for the earlier look to be put back, so it is the opposite of
        // keeping the colour.
        emit picker->signalSrcColor(!keep);
    }

    QAbstractButton* tile(const char* name) const { return child<QAbstractButton>(controls, name); }

    // Both members are set before the constructor body starts the layout, so the panel must
    // already hold this widget by then. The slider is looked up in controls and has to be declared
    // after it.
    CSpliceAdjustFreeWidget& controls = *panel.findChild<CSpliceAdjustFreeWidget*>();
    QSlider* widthSlider = child<QSlider>(controls, "frameWidthSlider");
};

TEST_F(FreeLayout, PhotosKeepTheirPlaceWhenTheHostIsResized)
{
    const CImageItem& photo = place("a", {300, 200});
    board.setFitScale(512, 384);
    // The new size is half of 1024 x 768, so the centre and the scale are halved too. A photo 400
    // wide that shows as 200 has scale 0.5, which becomes 0.25.
    EXPECT_EQ(photo.sceneCentre(), QPointF(150, 100));
    EXPECT_DOUBLE_EQ(photo.scale(), 0.25);
}

TEST_F(FreeLayout, ThePointerRaisesMovesTurnsScalesAndDeletes)
{
    CImageItem& photo = place("under", {300, 300});
    place("over", {400, 300});
    board.setIsSave(false);
    // The upper photo starts at x = 300, so a press at 220 meets only the lower one. The pointer
    // travels by (20, 30), which takes the centre from (300, 300) to (320, 330).
    drag(viewport(), {at({220, 300}), at({230, 310}), at({240, 330})});
    EXPECT_EQ(board.scene()->photos().first(), &photo);
    EXPECT_EQ(photo.sceneCentre(), QPointF(320, 330));
    EXPECT_TRUE(hub.modified);

    const auto pullHandleTo = [&](QPointF offset) {
        drag(viewport(), {at(photo.getRotateItem()->scenePos()), at(photo.sceneCentre() + offset)});
    };
    // The handle starts at the corner (100, 75) from the centre, 125 away at about 37 degrees. The
    // target is 250 away at about 127 degrees, hence twice the scale, 0.5 to 1, and a turn of 90
    // degrees. The tolerances allow for pointer positions in whole pixels.
    pullHandleTo({-150, 200});
    EXPECT_NEAR(std::remainder(photo.rotation(), 360), 90, 1);
    EXPECT_NEAR(photo.scale(), 1, 0.02);
    // This offset points along the unturned diagonal, so the rotation returns to 0. Its length is
    // only 10, which would shrink the photo to a scale of 0.04, and the scale is expected to stay
    // as it was.
    pullHandleTo({8, 6});
    EXPECT_NEAR(std::remainder(photo.rotation(), 360), 0, 1);
    EXPECT_NEAR(photo.scale(), 1, 0.02) << "too small to be taken hold of again";

    const QSignalSpy deleted(&board, &CSpliceFreeView::photoDeleted);
    clickAt(photo.getDeleteItem()->scenePos());
    EXPECT_EQ(deleted.value(0), QVariantList{"under"});
    EXPECT_EQ(board.getImagePaths(), QStringList{"over"});
    EXPECT_EQ(board.scene()->photos().size(), 1);
}

TEST_F(FreeLayout, APhotoShowsTheFourArrowsWhereItCanBeDragged)
{
    const CImageItem& photo = place("a", {300, 300});
    const auto cursorAt = [this](QPointF position) {
        QTest::mouseMove(viewport(), at(position));
        return viewport()->cursor().shape();
    };
    EXPECT_EQ(cursorAt({300, 300}), Qt::SizeAllCursor);
    EXPECT_EQ(cursorAt({250, 280}), Qt::SizeAllCursor);
    // The handle is 24 across and centred on the corner, so 4 pixels off its centre is still on
    // it.
    EXPECT_EQ(cursorAt(photo.getRotateItem()->scenePos() + QPointF(4, 4)), Qt::OpenHandCursor);
    EXPECT_NE(cursorAt({700, 600}), Qt::SizeAllCursor);
}

TEST_F(FreeLayout, HandlesShowOnlyOnASinglePhotoWithinTheCanvas)
{
    const CImageItem& first = place("a", {200, 200});
    const CImageItem& second = place("b", {600, 200});
    // Adding the second photo left it as the only one selected, so this click adds the first to
    // it. The same click on the second photo later takes that one out again.
    clickAt({200, 200}, Qt::ControlModifier);
    ASSERT_EQ(board.scene()->selectedPhotos().size(), 2);
    EXPECT_FALSE(first.getDeleteItem()->isVisible() || second.getRotateItem()->isVisible());
    clickAt({600, 200}, Qt::ControlModifier);
    EXPECT_TRUE(first.getDeleteItem()->isVisible());
    // The photo is 200 wide, so with its centre at -105 it spans -205 to -5 and lies wholly off
    // the canvas.
    drag(viewport(), {at({200, 200}), at({-105, 200})});
    EXPECT_FALSE(first.getRotateItem()->isVisible());
}

TEST_F(FreeLayout, HandlesTurnWithThePhotoAndFollowTheZoomButNotItsScale)
{
    CImageItem& photo = place("a", {300, 300});
    photo.setRotation(30);
    const CToolImageItem* handle = photo.getRotateItem();
    EXPECT_EQ(handle->scenePos(), photo.mapToScene(photo.boundRect().bottomRight()));
    const QLineF across(handle->mapToScene(QPointF(-12, 0)), handle->mapToScene(QPointF(12, 0)));
    EXPECT_NEAR(across.length(), 24, 1e-9);
    // QLineF counts angles anticlockwise and an item's rotation runs clockwise, so a turn of 30
    // reads as 330.
    EXPECT_NEAR(across.angle(), 330, 1e-9);

    // Straightened first, because the bounding rectangle of a turned handle is wider than the
    // handle itself.
    photo.setRotation(0);
    view()->scale(0.5, 0.5);
    EXPECT_DOUBLE_EQ(view()->transform().mapRect(handle->sceneBoundingRect()).width(), 12);
}

TEST_F(FreeLayout, ARightPressClearsASelectionOfMoreThanOneItem)
{
    // A photo that was just added is selected together with its handles.
    const CImageItem& photo = place("a", {300, 300});
    const auto rightPress = [&] { QTest::mouseClick(viewport(), Qt::RightButton, {}, at({300, 300})); };
    rightPress();
    EXPECT_FALSE(photo.isSelected());
    // A plain click leaves the photo as the only selected item, without its handles, so the right
    // press that follows keeps it.
    clickAt({300, 300});
    rightPress();
    EXPECT_TRUE(photo.isSelected());

    // So is one whose handle was taken hold of.
    drag(viewport(), {at(photo.getRotateItem()->scenePos()), at(photo.getRotateItem()->scenePos() + QPointF(1, 1))});
    rightPress();
    EXPECT_FALSE(photo.isSelected());
}

TEST_F(FreeLayout, APictureFrameGivesWayOnlyToAColourThatIsKept)
{
    const CImageItem& photo = place("a", {475, 380});
    tryColour("framColorWidget", Qt::green, true);
    click(tile("frame3"));
    EXPECT_FALSE(widthSlider->isEnabled());
    tryColour("framColorWidget", Qt::red, false);
    EXPECT_EQ(photo.frame().pictureId, 3);
    EXPECT_TRUE(tile("frame3")->isChecked());

    tryColour("framColorWidget", Qt::red, true);
    EXPECT_FALSE(tile("frame3")->isChecked());
    EXPECT_TRUE(widthSlider->isEnabled());
    const QImage collage = board.getCurrentImage();
    // The left edge at 375 on a board 972 wide comes out near 395 in the picture, which is 1024
    // wide. Column 398 therefore lies in the frame and 406 in the photo behind it.
    EXPECT_EQ(collage.pixelColor(398, 400), Qt::red);
    EXPECT_EQ(collage.pixelColor(406, 400), Qt::blue);
}

TEST_F(FreeLayout, ADismissedColourLeavesEachSelectedPhotoItsOwnFrame)
{
    const CImageItem& framed = place("framed", {200, 200});
    click(tile("frame2"));
    const CImageItem& green = place("green", {600, 200});
    tryColour("framColorWidget", Qt::green, true);
    // The green photo was selected when it was added, so both are selected now and the colour is
    // tried on two different frames at once.
    clickAt({200, 200}, Qt::ControlModifier);

    tryColour("framColorWidget", Qt::red, false);
    EXPECT_EQ(framed.frame().pictureId, 2);
    EXPECT_TRUE(green.frame().isPlain());
    EXPECT_EQ(green.frame().colour, Qt::green);
}

TEST_F(FreeLayout, ABackgroundGivesWayOnlyToAColourThatIsKept)
{
    place("a", {475, 380});
    const QImage first = board.getCurrentImage();
    click(tile("background16"));
    const QImage last = board.getCurrentImage();
    EXPECT_NE(last, first);
    tryColour("backColorWidget", Qt::red, false);
    EXPECT_EQ(board.getCurrentImage(), last);

    tryColour("backColorWidget", Qt::red, true);
    EXPECT_FALSE(tile("background16")->isChecked());
    EXPECT_EQ(board.getCurrentImage().pixelColor(1023, 767), Qt::red);
    // Resetting the panel has to bring back the background of the start, and the comparison of
    // whole pictures shows that the photo stayed put.
    controls.initUi();
    EXPECT_EQ(board.getCurrentImage(), first);
}

/// A red, a green and a blue photo, which span x = 3 to 136, 139 to 339 and 342 to 442.
class JointLayout : public SceneEditing
{
protected:
    // The least height, 100, sets the common one, so the widths become 133, 200 and 100. A frame
    // of 3 goes around and between them, which gives the spans named above.
    JointLayout()
    {
        panel.startLayout(ui::SpliceMode::Joint);
        strip.getClickedImage(plainPhoto({400, 300}, Qt::red), "red");
        strip.getClickedImage(plainPhoto({200, 100}, Qt::green), "green");
        strip.getClickedImage(plainPhoto({300, 300}, Qt::blue), "blue");
    }

    QColor outputAt(int x, int y) { return strip.getCurrentImage().pixelColor(x, y); }

    void drop(QWidget* source, QPointF position)
    {
        // The event goes straight to the scene, so no real drag has to run. The source tells the
        // scene which widget the drag came from.
        QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
        event.setSource(source);
        event.setScenePos(position);
        QCoreApplication::sendEvent(view()->scene(), &event);
    }
};

TEST_F(JointLayout, LeavesNoSeamWithoutAFrame)
{
    strip.updateJointFramParam(0);
    const QImage picture = strip.getCurrentImage();
    // Without a frame the width is 133 + 200 + 100 = 433. The first photo's exact width is 133.3,
    // so an edge drawn at a fraction of a pixel would show as a blended column.
    ASSERT_EQ(picture.size(), QSize(433, 100));
    for (int x = 0; x < picture.width(); ++x)
        ASSERT_THAT(picture.pixelColor(x, 0), testing::AnyOf(Qt::red, Qt::green, Qt::blue)) << x;
}

TEST_F(JointLayout, ToolsTurnAndMirrorTheClickedPhoto)
{
    strip.clearData();
    QImage marked = plainPhoto({200, 100}, Qt::blue);
    QPainter(&marked).fillRect(0, 0, 50, 50, Qt::red);
    strip.getClickedImage(marked, "marked");

    // The steps build on each other, so the order of the rows matters. The mark starts at the top
    // left and goes to the top right, then the bottom right. The right turn takes it to the bottom
    // left of an upright photo, and the left turn brings it back.
    const std::pair<const char*, QPoint> markAfter[] = {{"pbtLeftAndRight", {190, 10}},
                                                        {"pbtUpAndDown", {190, 90}},
                                                        {"pbtRightRotate", {10, 190}},
                                                        {"pbtLeftRotate", {190, 90}}};
    for (const auto& [button, mark] : markAfter) {
        clickAt({50, 50});
        click(child(host, button));
        EXPECT_EQ(outputAt(mark.x(), mark.y()), Qt::red) << button;
    }
}

TEST_F(JointLayout, OnlyADragFromAnotherOfItsPhotosSwaps)
{
    strip.setIsSave(false);
    // The press on the red photo makes it the one that is dragged in the drops that follow.
    clickAt({50, 50});
    drop(nullptr, {400, 50});
    drop(&strip, {60, 50});
    // This lies in the frame between green, which ends at 339, and blue, which starts at 342.
    drop(&strip, {340.5, 50});
    EXPECT_FALSE(strip.getIsSave());

    const QSignalSpy sizes(&strip, &CSpliceJointView::signalImageSize);
    drop(&strip, {400, 50});
    EXPECT_TRUE(strip.getIsSave());
    // A swap keeps the total size at 445 x 106, so no new size is announced.
    EXPECT_EQ(sizes.size(), 0);
    // Blue now spans 3 to 103, green 106 to 306 and red 309 to 442.
    EXPECT_EQ(outputAt(50, 50), Qt::blue);
    EXPECT_EQ(outputAt(400, 50), Qt::red);
}

} // namespace
