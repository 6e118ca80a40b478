#include "journey.h"

#include "ui/kit/signal_pool.h"

#include "ui/tools/collage/free_view.h"
#include "ui/tools/collage/joint_view.h"
#include "ui/tools/collage/template_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMessageBox>

#include <QDrag>
#include <QMimeData>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace fixtures;

namespace {

/// Drops the film-strip tile of a photo in the first cell of the template, and returns the point where it went.
QPoint dropTileInFirstCell(CSpliceView& cells, const QString& path)
{
    QMimeData tile;
    tile.setImageData(QImage(path));
    tile.setText("fromthumbnail#" + path);
    const QPoint inFirstCell(cells.width() / 4, cells.height() / 2);
    QDragEnterEvent enter(inFirstCell, Qt::MoveAction, &tile, Qt::LeftButton, {});
    QDropEvent release(inFirstCell, Qt::MoveAction, &tile, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&cells, &enter);
    QCoreApplication::sendEvent(&cells, &release);
    return inFirstCell;
}

/// Leaves a socket file at the path.
bool bindSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (socket >= 0)
        ::close(socket);
    return bound;
}

TEST_F(journey, collage)
{
    const QStringList paths{photoFile("photos/a#1.png", flatPicture({400, 300}, 255, 0, 0)),
                            photoFile("photos/b.png", flatPicture({200, 100}, 0, 255, 0)),
                            photoFile("photos/c.png", flatPicture({300, 300}, 0, 0, 255))};
    open(paths);
    // A tile offers itself to a drag on the collage page alone.
    int offered = 0;
    const QObject watch;
    QObject::connect(tiles()[0], &ActionLabel::dragImage, &watch, [&offered] { ++offered; });
    const auto dragTile = [this] { drag(tiles()[0], {{10, 30}, {40, 30}, {40, -80}}); };
    dragTile();
    // Only a report on the collage page itself offers a new collage.
    CSignalPool::getSingleton()->emitShowActNewBuild(true);
    EXPECT_FALSE(window().state().collage().canStartNew);
    goTo(ui::Page::Collage);
    dragTile();
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(isEnabled("actSaveAs") || isEnabled("actNewSplice"));

    // A template takes a dragged tile, and of two colours chosen in a row the second stays.
    auto* cells = find<CSpliceView>("SpliceView");
    const QPoint inFirstCell = dropTileInFirstCell(*cells, paths[0]);
    cells->setBackgroundTexture(Qt::cyan);
    cells->setBackgroundTexture(Qt::yellow);
    waitUntil([cells] {
        const QImage shown = cells->getCurrentImage();
        return !shown.isNull() && shown.pixelColor(5, 5) == Qt::yellow;
    });
    drag(cells, {inFirstCell});
    clickButton("hFlipBtn");
    EXPECT_TRUE(window().isWindowModified());
    const auto [unchosen, middle, best] = exportAtEachQuality();
    EXPECT_EQ(maxDifference(unchosen, middle), 0) << "Middle unless chosen";
    EXPECT_GT(maxDifference(unchosen, best), 0);
    const cv::Mat filled = exportAs("template.png");
    ASSERT_EQ(filled.size(), cv::Size(1440, 1000));
    EXPECT_EQ(rgbAt(filled, 300, 500), cv::Vec3i(255, 0, 0));
    EXPECT_FALSE(window().isWindowModified());

    // The photo comes along into the strip, and clicks on tiles add to it.
    clickButton("imageJointBtn");
    clickTile(1);
    clickTile(2);
    clickButton("verticalJointBtn");
    auto* strip = find<CSpliceJointView>("SpliceJointView");
    EXPECT_EQ(strip->getImagePaths(), paths);
    const QSize stripSize = strip->getCurrentImage().size();
    const cv::Mat joined = exportAs("strip.png");
    ASSERT_EQ(joined.size(), cv::Size(stripSize.width(), stripSize.height()));
    EXPECT_EQ(rgbAt(joined, 1, 1), cv::Vec3i(255, 255, 255));
    EXPECT_EQ(rgbAt(joined, 10, joined.rows - 10), cv::Vec3i(0, 0, 255));

    // In the free layout the delete handle takes the topmost photo out, so that its tile adds it again.
    clickButton("pbtFreeSplice");
    clickButton("pbtRandom_1");
    auto* board = find<CSpliceFreeView>("SpliceFreeView");
    QGraphicsView* view = board->graphicsView();
    drag(view->viewport(), {view->mapFromScene(board->scene()->photos().first()->getDeleteItem()->scenePos())});
    EXPECT_EQ(board->getImagePaths(), paths.first(2));
    clickTile(2);
    EXPECT_EQ(board->getImagePaths(), paths);
    // Also while the window is busy, a tile leaves and joins again.
    auto& state = const_cast<ui::DocumentState&>(window().state());
    state.setActivity(ui::Activity::Saving);
    click(tiles()[2]);
    EXPECT_EQ(board->getImagePaths(), paths.first(2));
    click(tiles()[2]);
    state.setActivity(ui::Activity::Idle);
    EXPECT_EQ(board->getImagePaths(), paths);

    // A new collage offers to save this one first, and the program goes on.
    expectDialog("btn_Yes");
    expectFileDialog(scratchPath("free.png"));
    clickButton("actNewSplice");
    waitUntil([board] { return !board->hasPhotos(); });
    EXPECT_EQ(pixelsOf(scratchPath("free.png")).size(), cv::Size(1024, 768));
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(window().isWindowModified() || isEnabled("actSaveAs"));
}

TEST_F(journey, aCollageSaveAsksForTheTileOfItsFileAgainWhateverItsOutcome)
{
    const QStringList paths{photoFile("photos/a.png", flatPicture({400, 300}, 255, 0, 0)),
                            photoFile("photos/b.png", flatPicture({200, 100}, 0, 255, 0))};
    open(paths);
    goTo(ui::Page::Collage);
    dropTileInFirstCell(*find<CSpliceView>("SpliceView"), paths[0]);
    QStringList asked;
    const QObject watch;
    QObject::connect(&client(), &IPE::CIPClient::updateIcon, &watch,
                     [&asked](int, const QImage&, int error) { asked << (error < 0 ? "failed" : "read"); });

    // A socket where the file was makes the save fail.
    for (const bool fails : {false, true}) {
        if (fails) {
            ASSERT_TRUE(QFile::remove(paths[1]));
            ASSERT_TRUE(bindSocket(paths[1]));
        }
        asked.clear();
        expectFileDialog(paths[1]);
        expectDialog([](QDialog& dialog) { click(qobject_cast<QMessageBox*>(&dialog)->button(QMessageBox::Yes)); });
        press("Ctrl+Shift+S");
        waitUntil([&asked] { return !asked.isEmpty(); });
        EXPECT_EQ(asked, QStringList({fails ? "failed" : "read"}));
        EXPECT_EQ(fadingNote(), fails ? Note::SaveFailed : Note::Saved);
    }
}

TEST_F(journey, aChangeOfWindowStateClosesTheTextPopUpsButNotTheCollageTools)
{
    const QString path = photoFile("photos/a.png", flatPicture({400, 300}, 255, 0, 0));
    open({path});
    goTo(ui::Page::Text);
    auto* family = find<QComboBox>("fontComboBox");
    family->showPopup();
    ASSERT_TRUE(family->view()->isVisible());
    window().showMaximized();
    settle();
    EXPECT_FALSE(family->view()->isVisible());
    window().showNormal();
    settle();

    goTo(ui::Page::Collage);
    auto* cells = find<CSpliceView>("SpliceView");
    const QPoint inFirstCell = dropTileInFirstCell(*cells, path);
    drag(cells, {inFirstCell});
    QWidget* tools = find("SpliceToolDialog");
    ASSERT_TRUE(tools->isVisible());
    window().showMaximized();
    settle();
    EXPECT_TRUE(tools->isVisible());
}

} // namespace
