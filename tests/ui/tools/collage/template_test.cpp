/*
 * Checks the collage from its data up to its widgets: reading template descriptions, mapping a
 * cell's frame to its photo, and driving cells, host, panel and cell tools by drops, clicks and
 * slider moves. The widget tests share the fixture's cells, host, panel, hub and commandIds, and
 * mostly begin with setTemplateMap, since photos need cells to go into. Effects are read back from
 * getImagePaths, the cell records, hub.modified and the ids of the commands sent. Calls number the
 * cells from 1 because record 0 is the canvas, while getImagePaths has cell 1 at index 0.
 */
#include "collage_test.h"
#include "platform/paths.h"
#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"
#include "ui/tools/collage/cell_frame.h"
#include "ui/tools/collage/descriptions.h"
#include "ui/tools/collage/template_panel.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QSlider>
#include <QTest>

using namespace fixtures;

namespace {

// Builds the list that setTemplateMap takes: record 0 carries just the 800 x 600 canvas, and each
// area follows as one cell that accepts drops. The order of the areas is the order of the cells,
// which decides who wins where they overlap.
QList<IPE::spliceParam> templateOf(const QList<QRect>& areas)
{
    QList<IPE::spliceParam> records(1);
    records[0].width = 800;
    records[0].height = 600;
    for (const QRect& area : areas) {
        IPE::spliceParam cell;
        cell.frameID = 0;
        cell.drop = true;
        // getRect writes through pointers, so the four fields must stay of type qreal.
        QRectF(area).getRect(&cell.x, &cell.y, &cell.width, &cell.height);
        records << cell;
    }
    return records;
}

// Cells 1 and 2 share the strip x 250 to 300, y 0 to 200. Of the points used below, (100, 100) is
// in cell 1 alone, (400, 100) in cell 2 alone, (100, 500) in cell 3, and (700, 500) in none.
const QList<QRect> kThreeCells{{0, 0, 300, 200}, {250, 0, 300, 300}, {0, 350, 200, 200}};

// Valid although Y is left out. Each value that the faults below replace occurs once, so one
// replacement spoils one thing.
const QByteArray kDescription =
    "<Splice><BackgroundGraphic><W>800</W><H>600</H></BackgroundGraphic><GraphicsList><GraphicsItem>"
    "<ImageName>a.png</ImageName><ImageID>1</ImageID><Drop>2</Drop><X>10.1</X><W>300</W><H>200</H>"
    "</GraphicsItem></GraphicsList></Splice>";

TEST(CollageDescriptions, AreReadOrRefusedWhole)
{
    writeFile("kit/template3/data.xml", kDescription);
    const QList<IPE::spliceParam> records = ui::readXML(scratchPath("kit"), "template3");
    ASSERT_EQ(records.size(), 2);
    EXPECT_TRUE(records[0].renderable && records[1].drop);
    // The expected value is 10.1 at float precision, about 10.1000004, so comparing with the
    // double 10.1 would fail.
    EXPECT_EQ(records[1].x, double(10.1f));
    // ImageID counts from 1 and frameID from 0.
    EXPECT_EQ(records[1].frameID, 0);

    // Each pair spoils one part of the good description: a missing end tag, a zero, fractional or
    // huge canvas side, an empty or non-numeric cell side, an ImageID of 7 with a single item, and
    // image names that lead out of the template's folder. One fault must empty the whole list, not
    // just drop the cell.
    const std::pair<const char*, const char*> faults[] = {
        {"</Splice>", ""},  {"800", "0"},          {"800", "800.5"},
        {"600", "2000000"}, {"300", "0"},          {"<ImageID>1", "<ImageID>7"},
        {"200", "nan"},     {"a.png", "../a.png"}, {"a.png", "/tmp/a.png"}};
    for (const auto& [good, bad] : faults) {
        writeFile("kit/template3/data.xml", QByteArray(kDescription).replace(good, bad));
        EXPECT_TRUE(ui::readXML(scratchPath("kit"), "template3").isEmpty()) << good << " as " << bad;
    }

    // A name without an id of its own gives 0.
    for (const auto& [name, id] : {std::pair{"template3", 912}, {"Journey1_3", 952}, {"template17", 0}})
        EXPECT_EQ(ui::templateStatisticsId(name), id);
}

TEST(CollageDescriptions, ShippedTemplatesAndLayoutsAreComplete)
{
    const QString resources = platform::resourcePath({});
    ASSERT_EQ(ui::countTemplates(resources), 16);
    for (int position = 0; position < 16; ++position) {
        const QList<IPE::spliceParam> records = ui::readXML(resources, ui::templateName(position));
        // Three records are the canvas and at least two cells. It is an assertion because
        // records[0] is read next.
        ASSERT_GE(records.size(), 3) << position;
        const QRectF canvas(0, 0, records[0].width, records[0].height);
        EXPECT_EQ(records[0].texture.size(), canvas.size());
        for (const IPE::spliceParam& cell : records.mid(1))
            EXPECT_TRUE(!cell.image.isNull() && canvas.contains({cell.x, cell.y, cell.width, cell.height})) << position;
    }
    for (int photos = 1; photos <= 9; ++photos) {
        for (int variant = 1; variant <= 3; ++variant) {
            const QString name = QString("freeSpliceRandom/data-%1-%2.xml").arg(photos).arg(variant);
            // The file name promises the number of photos, and the list must be exactly that long,
            // with no extra record for a canvas.
            EXPECT_EQ(ui::getXmlData(platform::resourcePath(name)).size(), photos) << qPrintable(name);
        }
    }
}

TEST(CellFrame, MapsTheFrameToThePhoto)
{
    ui::CellFrame frame({1200, 900}, {0, 0, 1200, 900}, 1);
    EXPECT_EQ(frame.rect(), QRect(0, 0, 148, 111));
    frame.setZoom(2);
    // At zoom 2 the crop is half the photo each way, 600 x 450. One navigator pixel stands for
    // 1200 / 148, about 8.1 photo pixels, so the top lands at 223 and not at the exactly centred
    // 225.
    EXPECT_EQ(frame.crop(), QRect(300, 223, 600, 450));

    frame.turn();
    EXPECT_EQ(frame.navigatorSize(), QSize(99, 133));
    // The widest 4:3 frame in the upright navigator is 99 x 74, and (133 - 74) / 2 = 29.5 puts it
    // at 29.
    EXPECT_EQ(frame.rect(), QRect(0, 29, 99, 74));

    // The previews of a drag cut the fractions that the end of the drag rounds.
    frame = {{1200, 900}, {41, 41, 405, 405}, 1};
    EXPECT_EQ(frame.rect(), QRect(5, 5, 50, 50));
    // The frame's 5 navigator pixels are 5 x 1200 / 148 = 40.5 photo pixels, which is 41 rounded
    // and 40 cut. Its 50 pixels are 405.4, so the size is 405 either way.
    EXPECT_EQ(frame.crop(), QRect(41, 41, 405, 405));
    EXPECT_EQ(frame.crop(false), QRect(40, 40, 405, 405));

    frame = {{148, 111}, {10, 20, 50, 40}, 1};
    frame.mirror(true);
    // At one photo pixel per navigator pixel the frame's distance from the right becomes its
    // distance from the left: 148 - 10 - 50 = 88.
    EXPECT_EQ(frame.rect().x(), 88);
}

TEST(CellFrame, DragsKeepProportionsBoundsAndMinimum)
{
    const QRect start(40, 30, 60, 30);
    // The press picks the part that is dragged: the inside moves the frame, a corner or side
    // resizes it at 2:1, and a press outside does nothing. Resizing holds the opposite corner:
    // pulling the top left far out stops at x 0 with 100 x 50, as (100, 60) stays, and pushing it
    // in stops at 40 x 20. The bottom side grows to 148 - 40 = 108 wide, hence 54 high.
    const struct {
        QPoint press;
        QPoint movement;
        QRect expected;
    } cases[] = {
        {{70, 45}, {500, -500}, {88, 0, 60, 30}},
        {{40, 30}, {-500, -400}, {0, 10, 100, 50}},
        {{40, 30}, {500, 400}, {60, 40, 40, 20}},
        {{100, 30}, {20, -3}, {40, 20, 80, 40}},
        {{40, 60}, {-10, 0}, {30, 30, 70, 35}},
        {{70, 60}, {0, 500}, {40, 30, 108, 54}},
        {{10, 10}, {20, 20}, start},
    };
    for (const auto& [press, movement, expected] : cases) {
        ui::CellFrame frame({148, 111}, start, 1);
        // The movement is the whole way since the press, applied to the rectangle as it was then.
        frame.drag(start, frame.zoneAt(press), movement);
        EXPECT_EQ(frame.rect(), expected) << press.x() << ", " << press.y();
    }
}

TEST_F(Collage, DroppedPhotosFillTheLastCellHitAndCanBeMovedAndSwapped)
{
    cells.setTemplateMap(templateOf(kThreeCells));
    QMimeData tile;
    tile.setImageData(plainPhoto({1000, 1000}));
    // The path is everything after the first #, so a name that contains # itself survives.
    tile.setText("fromthumbnail#a#b.jpg");
    // No cell lies under this point, so the drop must leave no photo and no mark.
    dropOn(&cells, {700, 500}, tile);
    EXPECT_FALSE(cells.hasPhotos() || hub.modified);

    // Cells 1 and 2 overlap here.
    dropOn(&cells, {270, 100}, tile);
    EXPECT_EQ(cells.getImagePaths(), QStringList({"", "a#b.jpg", ""}));
    EXPECT_TRUE(hub.modified && hub.toApply);

    // A drag from a cell that is given up must not make the next drop a move.
    drag(&cells, {{400, 100}, {450, 150}});
    tile.setText("fromthumbnail#c.jpg");
    dropOn(&cells, {100, 100}, tile);
    EXPECT_EQ(cells.getImagePaths(), QStringList({"c.jpg", "a#b.jpg", ""}));
    // A square photo in a 3:2 cell keeps its full width and 1000 / 1.5 = 666.7 rows. The margin
    // above is 166.7, and both values are cut.
    EXPECT_EQ(cells.cells()[1].cropRect, QRect(0, 166, 1000, 666));

    // Moving to the empty cell 3 leaves c, none, a#b. The next move meets c.jpg in cell 1, so the
    // two change places.
    cells.movePhoto(2, 3);
    cells.movePhoto(3, 1);
    EXPECT_EQ(cells.getImagePaths(), QStringList({"a#b.jpg", "", "c.jpg"}));

    cells.setTemplateMap(templateOf({kThreeCells[0]}));
    // One cell is left, so it keeps the first photo and c.jpg is given up.
    EXPECT_EQ(cells.getImagePaths(), QStringList({"a#b.jpg"}));
}

TEST_F(Collage, CopyTakesTheTemplateAsRenderedAndTheOtherLayoutsOnlyWithPhotos)
{
    cells.setTemplateMap(templateOf(kThreeCells));
    QGuiApplication::clipboard()->clear();
    host.onCopyImage();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(800, 600));

    click(child(panel, "pbtFreeSplice"));
    // The clipboard held the template's picture until the layout changed, so a null image here
    // means it was emptied, not merely left alone.
    host.onCopyImage();
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(Collage, AnotherBackgroundColourMarksASavedCollage)
{
    cells.setTemplateMap(templateOf(kThreeCells));
    cells.getClickedImage(plainPhoto({300, 200}), "a.jpg", 1);
    // Unmarked, closing would not ask, and the colour would be lost.
    const struct {
        // The second blue equals the colour already set and so must not mark the collage, yet its
        // command is still sent.
        QColor colour;
        bool marked;
    } cases[] = {{Qt::blue, true}, {Qt::blue, false}, {Qt::white, true}};
    for (const auto& [colour, marked] : cases) {
        // Takes away the mark of the previous round, without which the unchanged blue could not be
        // told from a change.
        cells.setIsSave(false);
        commandIds.clear();
        cells.setBackgroundTexture(colour);
        EXPECT_EQ(hub.modified, marked) << colour.name().toStdString();
        EXPECT_EQ(commandIds, QList({-1}));
    }
}

TEST_F(Collage, NoChangeOfTemplateUnmarksTheCollage)
{
    // Cells that refuse drops take no photo from the earlier template either, so the photo is lost
    // in this case and the mark must still stay.
    QList<IPE::spliceParam> noRoom = templateOf(kThreeCells);
    for (IPE::spliceParam& cell : noRoom)
        cell.drop = false;
    const struct {
        QList<IPE::spliceParam> records;
        QStringList paths;
    } cases[] = {{templateOf(kThreeCells), {"a.jpg", "", ""}}, {noRoom, {"", "", ""}}, {{}, {}}};
    for (const auto& [records, paths] : cases) {
        cells.setTemplateMap(templateOf(kThreeCells));
        cells.getClickedImage(plainPhoto({300, 200}), "a.jpg", 1);
        ASSERT_TRUE(hub.modified);
        // Drops the commands that loading the photo sent, leaving those of the change of template.
        commandIds.clear();
        cells.setTemplateMap(records);
        EXPECT_EQ(cells.getImagePaths(), paths);
        EXPECT_TRUE(hub.modified) << records.size();
        // Compared as a standard vector: comparing an emptied list with a fresh one hands a null pointer to memcmp.
        EXPECT_EQ(std::vector(commandIds.begin(), commandIds.end()),
                  records.isEmpty() ? std::vector<int>() : std::vector({0}));
    }
}

TEST_F(Collage, ClearingTheViewKeepsTheCellsAndTheirTemplate)
{
    cells.setTemplateMap(templateOf(kThreeCells));
    cells.getClickedImage(plainPhoto({300, 200}), "a.jpg", 2);
    cells.clearView();
    EXPECT_EQ(cells.size(), QSize(0, 0));
    EXPECT_TRUE(cells.getCurrentImage().isNull());
    EXPECT_EQ(cells.getImagePaths(), QStringList({"", "a.jpg", ""}));
    // Resizing the host normally fits the canvas anew, but a cleared view has to stay at zero size
    // until a template is set.
    host.resize(900, 700);
    EXPECT_EQ(cells.size(), QSize(0, 0));
    cells.setTemplateMap(templateOf(kThreeCells));
    EXPECT_EQ(cells.size(), QSize(800, 600));
    // Photos are dealt out again from the first cell, so the one from cell 2 arrives in cell 1.
    EXPECT_EQ(cells.getImagePaths(), QStringList({"a.jpg", "", ""}));
}

TEST_F(Collage, AnEmptyCanvasShowsItsHintUnderItselfInTheHostsCorner)
{
    const struct {
        ui::SpliceMode mode;
        QString hint;
    } cases[] = {{ui::SpliceMode::Template, "/GrayTheme/Splice/standardTip"},
                 {ui::SpliceMode::Free, "/Splice/freetips"}};
    for (const auto& [mode, hint] : cases) {
        panel.startLayout(mode);
        cells.setTemplateMap(templateOf(kThreeCells));
        host.resize(1300, 700);
        const QSize size = ui::skinPixmap(hint).deviceIndependentSize().toSize();
        const QImage shown = host.grab().toImage();
        // The reference picture holds the backdrop and the hint alone, in the host's lower left
        // corner and in the format of the grab, so pixels compare directly.
        QImage alone(host.size(), shown.format());
        alone.fill(ui::colours().backdrop);
        QPainter painter(&alone);
        ui::drawPicture(painter, QPointF(0, host.height() - size.height()), hint);
        painter.end();
        // The canvas stands in the middle, and the part of the hint beside it shows.
        const QRect canvas = host.current().geometry();
        int shownPixels = 0;
        for (int y = host.height() - size.height(); y < host.height(); ++y) {
            for (int x = 0; x < std::min(size.width(), canvas.left()); ++x) {
                ASSERT_EQ(shown.pixel(x, y), alone.pixel(x, y)) << x << ", " << y;
                // Counts pixels that differ from the backdrop. Without this, an empty hint or a
                // canvas covering the strip would pass the comparison unnoticed.
                shownPixels += alone.pixelColor(x, y) != ui::colours().backdrop;
            }
        }
        EXPECT_GT(shownPixels, 0) << qPrintable(hint);
    }
}

TEST_F(Collage, TheTemplateFitsTheWholeHostAndItsBarFoldsByTheCountOfClicks)
{
    cells.setTemplateMap(templateOf(kThreeCells));
    host.resize(600, 900);
    // The width decides: 600 / 800 = 0.75, and 0.75 x 600 = 450.
    EXPECT_EQ(cells.size(), QSize(600, 450));

    QAbstractButton* bar = child<QAbstractButton>(panel, "templateBtn");
    QWidget* controls = child(panel, "bigWidget");
    const auto shown = [&] { return bar->isChecked() && controls->isVisible(); };
    click(bar);
    EXPECT_FALSE(shown());
    click(bar);
    EXPECT_TRUE(shown());

    // Back from another layout by the bar, the first click keeps the controls open.
    click(child(panel, "pbtFreeSplice"));
    click(bar);
    ASSERT_TRUE(shown());
    click(bar);
    EXPECT_TRUE(shown());
    click(bar);
    EXPECT_FALSE(shown());
}

TEST_F(Collage, CellToolsEditAndEmptyTheSelectedCell)
{
    cells.setTemplateMap(templateOf(kThreeCells));
    cells.getClickedImage(plainPhoto({900, 600}), "a.jpg", 1);
    QWidget* tools = child(host, "SpliceToolDialog");
    // Cell 2 is empty, and an empty cell does not open the tools.
    drag(&cells, {{400, 100}});
    EXPECT_FALSE(tools->isVisible());
    drag(&cells, {{100, 100}});
    ASSERT_TRUE(tools->isVisible());

    commandIds.clear();
    takeLogged();
    child<QSlider>(*tools, "zoomSlider")->setValue(115);
    // Setting the value from code does not emit sliderReleased, so the test lets go of the slider
    // itself.
    emit child<QSlider>(*tools, "zoomSlider")->sliderReleased();
    click(child(*tools, "rotateClockwiseBtn"));
    // Selecting the same cell again must leave the slider alone and send nothing, as the list of
    // ids below shows.
    drag(&cells, {{100, 100}});
    EXPECT_EQ(child<QSlider>(*tools, "zoomSlider")->value(), 115);
    EXPECT_EQ(cells.cells()[1].image.size(), QSize(600, 900));
    // Rounded: cut, 1.15 times 100 would give 114, and each turn would take a little of the zoom.
    EXPECT_EQ(cells.cells()[1].zoom, 1.15);
    // The zoom is sent as it moves and again when it is let go; a turn sends the zoom, then the turned cell.
    EXPECT_EQ(commandIds, QList({101, 102, 103, 104}));
    // Each edit is logged with its id, the released zoom with its value, and each drawing of the frame with its place.
    tools->grab();
    const QStringList logged = takeLogged();
    EXPECT_EQ(logged.filter("icmid"), QStringList({"icmid::101", "icmid::102", "icmid::103", "icmid::104"}));
    EXPECT_TRUE(logged.contains("115"));
    EXPECT_FALSE(logged.filter(QRegularExpression("^\\d+ \\d+ \\d+ \\d+$")).isEmpty());

    // The rows of the form, which share the spare height of the panel evenly.
    const std::pair<const char*, QRect> rows[] = {
        {"closePushButton", {15, 4, 26, 17}},      {"navigationBackWidget", {0, 35, 195, 156}},
        {"rotateClockwiseBtn", {18, 196, 27, 24}}, {"hFlipBtn", {150, 196, 27, 24}},
        {"zoomSlider", {33, 241, 128, 15}},        {"deleteImageBtn", {15, 266, 164, 25}}};
    for (const auto& [name, area] : rows)
        EXPECT_EQ(child(*tools, name)->geometry(), area) << name;
    // The navigator gets its place from the layout, which has to run before the geometry is read.
    child(*tools, "navigationBackWidget")->layout()->activate();
    const QRect navigator = child(*tools, "navigation")->geometry();
    // In the middle of the well, to a pixel.
    EXPECT_LE(std::abs(2 * navigator.x() + navigator.width() - 195), 1);
    EXPECT_LE(std::abs(2 * navigator.y() + navigator.height() - 156), 1);

    // A drop on the navigator is taken and changes nothing.
    QMimeData tile;
    tile.setImageData(plainPhoto({300, 300}));
    QDragEnterEvent enter({5, 5}, Qt::MoveAction, &tile, Qt::LeftButton, {});
    QCoreApplication::sendEvent(child(*tools, "navigation"), &enter);
    EXPECT_TRUE(enter.isAccepted());
    commandIds.clear();
    dropOn(child(*tools, "navigation"), {5, 5}, tile);
    EXPECT_TRUE(commandIds.isEmpty());
    EXPECT_EQ(cells.cells()[1].image.size(), QSize(600, 900));

    // A cell loaded at another zoom moves the slider, which sends the cell once.
    cells.getClickedImage(plainPhoto({900, 600}), "b.jpg", 3);
    commandIds.clear();
    drag(&cells, {{100, 500}});
    EXPECT_EQ(child<QSlider>(*tools, "zoomSlider")->value(), 100);
    EXPECT_EQ(commandIds, QList({105}));

    drag(&cells, {{100, 100}});
    click(child(*tools, "deleteImageBtn"));
    cells.movePhoto(3, 1);
    // The first deletion emptied cell 1, and b.jpg has since moved there from cell 3, so this one
    // removes the last photo. Without photos the collage counts as unmodified and the tools close.
    click(child(*tools, "deleteImageBtn"));
    EXPECT_FALSE(cells.hasPhotos() || hub.modified || tools->isVisible());
}

TEST_F(Collage, AnUnreadableTemplateKeepsThePhotosAndTheListWorking)
{
    writeFile("kit/template1/data.xml", kDescription);
    writeFile("kit/template2/data.xml", "<Splice>");
    writeFile("kit/template3/data.xml", QByteArray(kDescription).replace("800", "700"));
    ui::TemplatePanel list(cells, scratchPath("kit"));
    list.showTemplate();
    cells.getClickedImage(plainPhoto({300, 200}), "a.jpg", 1);

    click(child(list, "template2"));
    // The broken template2 is refused, so the selection stays with the template still on the
    // canvas.
    EXPECT_TRUE(child<CSpliceTemplate>(list, "template1")->isSelected());
    click(child(list, "template3"));
    // 700 wide tells template3 from template1, so the refusal before it did not block later
    // clicks.
    EXPECT_EQ(cells.getCurrentImage().size(), QSize(700, 600));
    EXPECT_EQ(cells.getImagePaths(), QStringList({"a.jpg"}));
    EXPECT_FALSE(CSingleton::getSingleton()->IsSpliceModelCal());
}

TEST_F(Collage, TheThemeTagWaitsInItsHiddenGroupAndItsListClosesWithThePointer)
{
    QWidget* group = child(panel, "templateTypeWidget");
    auto* tag = group->findChild<CTemplateTypeBtn*>("m_pTemplateTypeBtn");
    ASSERT_NE(tag, nullptr);
    // isHidden tells whether a widget was hidden itself. The tag is invisible merely because its
    // group is, and showing the group would bring it up.
    EXPECT_TRUE(group->isHidden());
    EXPECT_FALSE(tag->isHidden());
    EXPECT_EQ(tag->size(), QSize(159, 26));

    auto* list = panel.findChild<CTemplateTypeScrollArea*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->pos(), QPoint(19, 145));
    for (const QEvent::Type type : {QEvent::Leave, QEvent::MouseButtonPress}) {
        tag->setChecked(true);
        // The list is opened by hand, so closing is tested without relying on what a click on the
        // tag does.
        list->show();
        if (type == QEvent::Leave) {
            QEvent leave(type);
            QCoreApplication::sendEvent(&panel, &leave);
        } else {
            QTest::mouseClick(&panel, Qt::LeftButton, {}, {5, panel.height() - 5});
        }
        EXPECT_TRUE(list->isHidden() && !tag->isChecked()) << type;
    }
}

} // namespace
