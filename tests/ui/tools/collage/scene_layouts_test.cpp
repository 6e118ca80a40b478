/*
 * Checks the strip and the free canvas as wholes: how many photos they hold, when they count as
 * changed, what size and colours they export, and how the panel's fields and controls act on them.
 * Photos are plain red and frames white, so anything else drawn into an exported picture, such as
 * a handle, shows up as a foreign colour. Expected sizes follow from the photos' sizes and a frame
 * of 3 pixels around and between them. Notes to the user are announced with expectNote before the
 * step that raises them.
 */
#include "collage_test.h"
#include "platform/paths.h"
#include "ui/kit/colour_picker.h"
#include "ui/kit/common_edit.h"
#include "ui/tools/collage/descriptions.h"
#include "ui/tools/collage/joint_scene.h"

#include "ui/tools/collage/photo_painting.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace fixtures;
using Outcome = ui::SceneCollage::Outcome;

namespace {

// Names each photo after the number already held, so "0", "1" and so on. The names stay distinct
// only as long as no photo was taken out before: with "4" gone from nine, the next would be "8"
// again.
void add(ui::SceneCollage& canvas, const QList<QSize>& sizes)
{
    for (const QSize size : sizes)
        canvas.getClickedImage(plainPhoto(size), QString::number(canvas.getImagePaths().size()));
}

// Works through key events, so the field's own checks and signals run for each character. An empty
// text just clears the field.
void type(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

/// Whether every pixel is red, white or a blend of the two.
bool showsOnlyPhotosAndFrame(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Blending pure red with white leaves red full and keeps green equal to blue. The
            // limit of 250 leaves room for rounding.
            if (const QRgb pixel = picture.pixel(x, y); qRed(pixel) < 250 || qGreen(pixel) != qBlue(pixel))
                return false;
        }
    }
    // A null picture has no pixels to fail on and must not pass for that reason.
    return !picture.isNull();
}

TEST_F(Collage, SceneLayoutsHoldNinePhotosAndStayUnsavedAfterAFailedSave)
{
    for (const auto mode : {ui::SpliceMode::Joint, ui::SpliceMode::Free}) {
        panel.startLayout(mode);
        // The cast holds only because both modes in the loop have a scene canvas. Template mode
        // must not be added here.
        auto& canvas = static_cast<ui::SceneCollage&>(host.current());
        EXPECT_TRUE(canvas.getCurrentImage().isNull());
        add(canvas, QList<QSize>(9, QSize(60, 40)));
        expectNote(Note::CollageLimit);
        EXPECT_EQ(canvas.getClickedImage(plainPhoto({60, 40}), "tenth"), Outcome::Refused);
        // An empty image together with a known path takes that photo out, which makes room for one
        // more further down.
        EXPECT_EQ(canvas.getClickedImage({}, "4"), Outcome::Removed);
        EXPECT_EQ(canvas.getImagePaths().size(), 8);

        // The folder does not exist, so writing fails, and the change has to stay marked in the
        // canvas and in the window until a save succeeds.
        EXPECT_FALSE(canvas.save(scratchPath("missing") + "/folder/collage.png", 0));
        EXPECT_TRUE(canvas.getIsSave() && hub.modified);
        EXPECT_TRUE(canvas.save(scratchPath("collage.png"), 0));
        EXPECT_FALSE(canvas.getIsSave() || hub.modified);

        // On the free canvas a refused click counts as a change of its own, which the window is not told of.
        ASSERT_EQ(canvas.getClickedImage(plainPhoto({60, 40}), "ninth"), Outcome::Added);
        ASSERT_TRUE(canvas.save(scratchPath("collage.png"), 0));
        expectNote(Note::CollageLimit);
        EXPECT_EQ(canvas.getClickedImage(plainPhoto({60, 40}), "tenth"), Outcome::Refused);
        EXPECT_EQ(canvas.getIsSave(), mode == ui::SpliceMode::Free) << int(mode);
        EXPECT_FALSE(hub.modified);

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile("/a.NEF"), QUrl::fromLocalFile("/b.txt"), QUrl("http://host/c.jpg")});
        dropOn(canvas.graphicsView()->viewport(), {50, 50}, files);
        // The text file is no photo and the last address is not a local file, so one path is left.
        // Taking the list out of the hub also empties it for the next mode.
        EXPECT_EQ(std::exchange(hub.dropped, {}), QStringList({"/a.NEF"}));

        // Taking the photos out one by one leaves a change marked on the free canvas, but not on an emptied strip.
        for (const QString& path : canvas.getImagePaths())
            ASSERT_EQ(canvas.getClickedImage({}, path), Outcome::Removed);
        EXPECT_FALSE(canvas.getIsSave());
        EXPECT_EQ(hub.modified, mode == ui::SpliceMode::Free) << int(mode);
    }
}

TEST_F(Collage, StripScalesPhotosToACommonBreadth)
{
    panel.startLayout(ui::SpliceMode::Joint);
    add(strip, {{400, 300}, {200, 100}, {300, 300}});
    click(strip.graphicsView()->viewport());
    // At the least height, 100, the widths are 133, 200 and 100. Four frame strips of 3 pixels
    // make it 445 wide, and two make it 106 high.
    EXPECT_EQ(strip.getCurrentImage().size(), QSize(445, 106));
    click(strip.graphicsView()->viewport());
    // The clicks on the canvas must leave no trace of a selection in the exported picture.
    EXPECT_TRUE(showsOnlyPhotosAndFrame(strip.getCurrentImage()));

    click(child(panel, "verticalJointBtn"));
    // Upright, the least width counts: at 200 the heights are 150, 100 and 200, and four strips of
    // 3 make 462.
    EXPECT_EQ(strip.getCurrentImage().size(), QSize(206, 462));
    // The height of 0 is left to follow from the width. The photos grow to 400 while the frame
    // stays at 3, so the height is 300 + 200 + 400 + 12 = 912.
    strip.onDoScaled({406, 0});
    EXPECT_EQ(strip.getCurrentImage().size(), QSize(406, 912));
    add(strip, {{200, 97}});
    // Adding a photo drops the chosen size and goes back to the natural one: 450 + 97 + 5 * 3 =
    // 562.
    EXPECT_EQ(strip.getCurrentImage().size(), QSize(206, 562));

    strip.setIsSave(false);
    QWidget* controls = child(panel, "imageConjuctionWidget");
    QLineEdit* frameWidth = child<CCommonEdit>(*controls, "frameWidget")->getLineEdit();
    type(frameWidth, "99");
    EXPECT_EQ(frameWidth->text(), "40");
    EXPECT_TRUE(hub.modified);
    child<QSlider>(*controls, "roundAngSlider")->setValue(30);
    // With a frame of 40 the photo starts at (40, 40) and its corner circle of radius 30 is
    // centred on (70, 70). The pixel is about 39.6 from there, outside the circle, so the frame's
    // white covers it.
    EXPECT_EQ(strip.getCurrentImage().pixelColor(42, 42), Qt::white);
}

TEST_F(Collage, StripPhotosAreOutlinedAPixelOutsideSaveOnTheSideThatFollowsTheOneBefore)
{
    panel.startLayout(ui::SpliceMode::Joint);
    add(strip, {{200, 100}, {200, 100}});
    // The first photo starts at 3 and ends at 203, and its outline runs from 2 to 204. The second
    // starts at 206 and its outline starts there too, but ends a pixel beyond the photo at 407.
    const struct {
        Qt::Orientation direction;
        QRectF first, second;
    } cases[] = {{Qt::Horizontal, {2, 2, 202, 102}, {206, 2, 201, 102}},
                 {Qt::Vertical, {2, 2, 202, 102}, {2, 106, 202, 101}}};
    for (const auto& [direction, first, second] : cases) {
        strip.setJointMode(direction);
        QList<QRectF> outlines;
        // Ascending order lists the lowest item first, which here matches the order in which the
        // photos were added. The cast yields null for other kinds of item, so these are skipped.
        for (QGraphicsItem* item : strip.graphicsView()->scene()->items(Qt::AscendingOrder))
            if (const auto* photo = qgraphicsitem_cast<CSpliceJointItem*>(item))
                outlines << photo->getPainterPath().boundingRect();
        EXPECT_EQ(outlines, QList({first, second})) << direction;
    }
}

TEST(CoveredCorners, OfAStripPhotoAreOutlinedByAPixelOfTheFrame)
{
    const auto covered = [](bool outlined) {
        QImage photo(100, 100, QImage::Format_ARGB32);
        photo.fill(Qt::red);
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::coverCorners(painter, photo.rect(), 30, Qt::white, outlined);
        // The painter has to let go of the image before it is returned.
        painter.end();
        return photo;
    };
    // Red has no green and white has it in full, so the sum of green measures how much white
    // covers the photo.
    const auto whiteness = [](const QImage& photo) {
        qint64 sum = 0;
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                sum += photo.pixelColor(x, y).green();
        return sum;
    };
    const QImage plain = covered(false);
    const QImage outlined = covered(true);
    for (const QImage& photo : {plain, outlined}) {
        EXPECT_EQ(photo.pixelColor(0, 0), Qt::white);
        EXPECT_EQ(photo.pixelColor(99, 99), Qt::white);
        EXPECT_EQ(photo.pixelColor(50, 50), Qt::red);
        // The middle of a side stays red, so the outline follows the rounded corners and not the
        // straight edges.
        EXPECT_EQ(photo.pixelColor(50, 0), Qt::red);
    }
    // The pen reaches half a pixel into the photo along each quarter circle.
    EXPECT_GT(whiteness(outlined), whiteness(plain) + 4 * 30 * 255 / 4);
}

TEST_F(Collage, StripToolsTurnAndDeleteTheClickedPhoto)
{
    panel.startLayout(ui::SpliceMode::Joint);
    add(strip, {{200, 100}});
    const QSignalSpy deleted(&strip, &ui::SceneCollage::photoDeleted);
    QWidget* viewport = strip.graphicsView()->viewport();
    QWidget* tools = child(host, "SpliceJointDialog");
    // Only pressed, not released, because the tools are expected as soon as the button goes down.
    QTest::mousePress(viewport, Qt::LeftButton, {}, viewport->rect().center());
    ASSERT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->pos(), QPoint(100, 150));
    EXPECT_EQ(child(*tools, "pbtDelete")->geometry(), QRect(153, 5, 16, 16));
    EXPECT_EQ(child(*tools, "pbtRightRotate")->geometry(), QRect(30, 41, 27, 24));
    // QRect::right() is the last column inside the rectangle, hence the - 1.
    EXPECT_EQ(child(*tools, "pbtLeftAndRight")->geometry().right(), 30 + 141 - 1);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, viewport->rect().center());
    click(child(host, "pbtRightRotate"));
    // Turned, the photo is 100 x 200, and the frame adds 3 at the top and at the bottom.
    EXPECT_EQ(child<QLineEdit>(panel, "heightEdit")->text(), "206");
    click(child(host, "pbtDeleteItem"));
    EXPECT_EQ(deleted.size(), 1);
    EXPECT_EQ(child<QLineEdit>(panel, "heightEdit")->text(), "0");
    // The turn was a change, but a strip with no photos left has nothing to save and no photo for
    // the tools to act on.
    EXPECT_FALSE(hub.modified || child(host, "SpliceJointDialog")->isVisible());
}

TEST_F(Collage, StripSizeFieldsFollowEachOtherWithinLimits)
{
    panel.startLayout(ui::SpliceMode::Joint);
    add(strip, QList<QSize>(3, QSize(600, 600)));
    click(child(panel, "verticalJointBtn"));
    auto* width = child<QLineEdit>(panel, "widthEdit");
    auto* height = child<QLineEdit>(panel, "heightEdit");
    const auto shown = [&] { return width->text() + " x " + height->text(); };

    type(width, "");
    panel.onResetSize();
    // Three photos of 600 make 1800, plus four strips of 3. The width has two strips, which gives
    // 606.
    EXPECT_EQ(shown(), "606 x 1812");
    type(width, "1206");
    // The fields give the size with the frame: 1206 leaves photos of 1200, so the height is 3 *
    // 1200 + 12.
    EXPECT_EQ(shown(), "1206 x 3612");
    expectNote(Note::WrongSize);
    type(width, "2006");
    // A width of 2006 would need a height of 6012, so the height stops at 5000. Each photo then
    // gets (5000 - 12) / 3 = 1662.67, and with 6 for the frame the width is cut to 1668.
    EXPECT_EQ(shown(), "1668 x 5000");
    click(child(panel, "okButton"));
    EXPECT_EQ(shown(), "1668 x 5000");
    EXPECT_EQ(strip.getCurrentImage().size(), QSize(1668, 5000));

    type(width, "20");
    // Too small a width raises its note at the button and not while typing, since a longer number
    // such as 2006 also passes through 20.
    expectNote(Note::WrongSize);
    click(child(panel, "okButton"));
    EXPECT_EQ(strip.getCurrentImage().width(), 50);
}

TEST_F(Collage, FreeCanvasPlacesArrangesAndExportsPhotos)
{
    panel.startLayout(ui::SpliceMode::Free);
    EXPECT_FALSE(hub.modified);
    EXPECT_EQ(board.size(), QSize(972, 731));
    // A fixed seed makes the scattering of new photos the same on every run.
    board.seed(1);
    add(board, {{3000, 2000}, {150, 100}, {300, 200}});
    // The topmost photo comes first in photos(), so the one added first is the last.
    const CImageItem* first = board.scene()->photos().last();
    // The longer side is brought down to 1000, and 666.67 is cut to 666. A scale of 0.2 then shows
    // the photo 200 wide.
    EXPECT_EQ(first->boundRect().size(), QSizeF(1000, 666));
    EXPECT_EQ(first->scale(), 0.2);

    // The variant goes on counting when the number of photos changes.
    board.setRandomArrange();
    board.setRandomArrange();
    add(board, {{1000, 666}});
    board.setRandomArrange();
    // The name stands for four photos and the third arrangement, since two came before with three
    // photos. Its first place belongs to the topmost photo.
    const ui::PhotoPlace place = ui::getXmlData(platform::resourcePath("freeSpliceRandom/data-4-3.xml")).first();
    const CImageItem* top = board.scene()->photos().first();
    EXPECT_EQ(top->rotation(), place.rotation);
    // The places are laid out for a width of 1024 and have to be brought to the board's 972. The
    // photo is 1000 wide, so its scale times 1000 is the width it shows.
    EXPECT_NEAR(top->scale() * 1000, place.box.width() * 972 / 1024.0, 0.01);
    EXPECT_NEAR(top->sceneCentre().x() - top->scale() * 500, place.box.x() * 972 / 1024.0, 1.5);

    // A background of other proportions reshapes the area under the photos; a resize of the host moves them along.
    const QPointF centre = top->sceneCentre();
    const double scale = top->scale();
    board.setBackGroundImage(plainPhoto({800, 800}).convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(board.size(), QSize(729, 731));
    EXPECT_EQ(top->sceneCentre(), centre);
    EXPECT_EQ(top->scale(), scale);
    board.setBackGroundColor(Qt::white);
    EXPECT_EQ(board.size(), QSize(972, 731));
    EXPECT_EQ(top->sceneCentre(), centre);
    EXPECT_EQ(top->scale(), scale);
    // The handles must be showing for the next checks to prove that they are left out of the
    // exported picture.
    ASSERT_TRUE(top->getDeleteItem()->isVisible());
    const QImage picture = board.getCurrentImage();
    EXPECT_EQ(picture.size(), QSize(1024, 768));
    EXPECT_TRUE(showsOnlyPhotosAndFrame(picture));

    // No room to scatter in.
    board.setFitScale(253, 700);
    add(board, {{200, 100}});
    EXPECT_NEAR(board.scene()->photos().first()->sceneCentre().x(), 120, 1);
}

TEST_F(Collage, FreePanelHasTheSizesOfItsForm)
{
    panel.startLayout(ui::SpliceMode::Free);
    QWidget* controls = child(panel, "SpliceAdjustFreeWidget");
    for (const int page : {0, 1}) {
        // The page has to be opened first, because widgets on a page that is not shown would fail
        // the check for visibility.
        click(child(*controls, page == 0 ? "pbtBackGround" : "pbtFram"));
        // In the panel's pixels: the pages keep the style's margin of nine pixels at the sides and open with the
        // caption of their colour in the empty row of 24 pixels, which leaves the rows below it where they were.
        const struct {
            const char* name;
            QRect area;
        } cases[][8] = {{{"pbtBackGround", {25, 6, 89, 24}},
                         {"widget", {10, 64, 180, 25}},
                         {"backColorWidget", {10, 64, 77, 24}},
                         {"pbtRandom_1", {87, 64, 103, 24}},
                         {"label_2", {10, 95, 220, 20}},
                         {"scrollArea_back", {10, 121, 212, 327}},
                         {"pbtFram", {121, 6, 89, 24}},
                         {"backColorLabel", {10, 40, 124, 20}}},
                        {{"widget_2", {10, 64, 180, 24}},
                         {"framColorLabel", {10, 40, 120, 20}},
                         {"frameWidthSlider", {10, 122, 114, 15}},
                         {"frameWidget", {134, 120, 58, 19}},
                         {"roundAngSlider", {10, 173, 114, 15}},
                         {"roundAngWidget", {134, 171, 58, 19}},
                         {"line", {10, 196, 215, 1}},
                         {"scrollArea_2", {10, 203, 212, 187}}}};
        for (const auto& [name, area] : cases[page]) {
            QWidget* widget = child(*controls, name);
            // The widgets sit at different depths, so each position is mapped to the panel before
            // it is compared.
            EXPECT_EQ(QRect(widget->mapTo(controls, QPoint()), widget->size()), area) << name;
            EXPECT_TRUE(widget->isVisible()) << name;
        }
    }
    click(child(*controls, "pbtBackGround"));
    QWidget* viewport = child<QScrollArea>(*controls, "scrollArea_back")->viewport();
    // This rectangle is relative to the scroll area, so the 2 is its border: 327 - 2 - 2 leaves
    // 323 for the height.
    EXPECT_EQ(viewport->geometry(), QRect(2, 2, 194, 323));
}

TEST_F(Collage, FreePanelShowsTheSelectionWithoutChangingIt)
{
    panel.startLayout(ui::SpliceMode::Free);
    QWidget* controls = child(panel, "SpliceAdjustFreeWidget");
    auto* width = child<QSlider>(*controls, "frameWidthSlider");
    EXPECT_FALSE(width->isEnabled());
    add(board, {{300, 200}, {300, 200}});
    // Kept as a list of its own, topmost first, so the indexes go on meaning the same photos: 0 is
    // the newer one, which is selected after it was added.
    const QList<CImageItem*> photos = board.scene()->photos();
    QLineEdit* frameWidth = child<CCommonEdit>(*controls, "frameWidget")->getLineEdit();
    // Too thin a frame is put back to the thinnest when the field is left, and sent again although it stood there.
    board.setIsSave(false);
    // A width below 7 is not passed on while it is being typed.
    type(frameWidth, "3");
    EXPECT_FALSE(hub.modified);
    QTest::keyClick(frameWidth, Qt::Key_Return);
    EXPECT_EQ(frameWidth->text(), "7");
    EXPECT_TRUE(width->value() == 7 && hub.modified);
    type(frameWidth, "12");
    // Two digits at most, and no leading zero.
    QLineEdit* corners = child<CCommonEdit>(*controls, "roundAngWidget")->getLineEdit();
    type(corners, "100");
    EXPECT_EQ(corners->text(), "10");
    type(corners, "07");
    EXPECT_EQ(corners->text(), "0");
    // An emptied field stays empty, so that the next digit is taken.
    type(corners, "5");
    type(corners, "");
    EXPECT_EQ(corners->text(), "");
    EXPECT_EQ(child<QSlider>(*controls, "roundAngSlider")->value(), 0);
    QTest::keyClicks(corners, "4");
    EXPECT_EQ(corners->text(), "4");

    board.setIsSave(false);
    photos[1]->setSelected(true);
    // With two photos selected neither shows its handles. They come back once a single one is
    // left.
    EXPECT_FALSE(photos[0]->getRotateItem()->isVisible() || photos[1]->getRotateItem()->isVisible());
    photos[0]->setSelected(false);
    EXPECT_TRUE(photos[1]->getRotateItem()->isVisible());
    // The slider now follows the older photo, which kept 7 while 12 was typed for the newer one.
    // Showing this value must not write it to a photo or mark a change.
    EXPECT_EQ(width->value(), 7);
    EXPECT_EQ(photos[0]->frame().width, 12);
    EXPECT_FALSE(hub.modified);

    auto* tile = child<QAbstractButton>(*controls, "frame3");
    click(tile);
    EXPECT_TRUE(tile->isChecked() && !width->isEnabled() && hub.modified);
    // Only the selected photo takes the picture frame, so the other one stays plain.
    EXPECT_TRUE(photos[0]->frame().isPlain());
    // The frame that the photo has already is not sent again.
    board.setIsSave(false);
    click(tile);
    EXPECT_FALSE(hub.modified);

    // A colour that is only pointed at gives way to the picture frame again.
    CColorPickerWidget* colours = child<CColorPaletteTwo>(*controls, "framColorWidget")->getColorPicker();
    emit colours->colorChange(Qt::blue);
    EXPECT_TRUE(photos[1]->frame().isPlain());
    // True puts back what was there before the colour was pointed at.
    emit colours->signalSrcColor(true);
    EXPECT_EQ(photos[1]->frame().pictureId, 3);

    // A frame chosen with no photo selected changes none, yet counts as a change of the collage.
    board.scene()->clearSelection();
    board.setIsSave(false);
    click(child<QAbstractButton>(*controls, "frame5"));
    EXPECT_EQ(photos[1]->frame().pictureId, 3);
    EXPECT_TRUE(hub.modified);

    const QImage photo = plainPhoto({300, 200});
    EXPECT_NE(CImageItem::setFrame1(photo, 3), photo);
    // An id without a picture frame gives the photo back unchanged.
    EXPECT_EQ(CImageItem::setFrame1(photo, 99), photo);
}

} // namespace
