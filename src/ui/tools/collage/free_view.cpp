/*
 * Places photos on the canvas of the free collage, changes their frames and fits the canvas to the
 * room it is given. Photos come in through addScene() and go out through removeItem(); their order
 * and selection are asked of the scene each time. Frame setters go through changeFrames(), which
 * works on the selected photos and then marks the collage as changed. Positions depend on the
 * photos being scaled about their centres, so an item's position is not its visible corner. A new
 * background must reach the scene before refit(), which reads its size.
 */
#include "ui/tools/collage/free_view.h"

#include "platform/paths.h"
#include "ui/tools/collage/descriptions.h"

namespace {

constexpr int kLongestPhotoSide = 1000;
constexpr double kFirstShownSide = 200;
constexpr int kEdgeMargin = 20;
// In degrees; bounded() leaves out its upper end, so tilts run from -20 to 19.
constexpr int kLargestTilt = 20;
constexpr int kVariants = 3;
constexpr double kShareOfHost = 0.95;

} // namespace

CSpliceFreeView::CSpliceFreeView(QWidget* parent, IEditorHub& hub)
    : SceneCollage(parent, hub), m_scene(new CSpliceFreeGraphScene(this))
{
    setObjectName("SpliceFreeView");
    graphicsView()->setScene(m_scene);
    graphicsView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_scene, &CSpliceFreeGraphScene::edited, this, &CSpliceFreeView::markChanged);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, &CSpliceFreeView::signalFramAndRoundValue);
}

CSpliceFreeView::~CSpliceFreeView()
{
    // A scene that is being deleted still reports its selection.
    m_scene->disconnect(this);
}

void CSpliceFreeView::addScene(const QImage& image, const QString& path)
{
    const QImage fitted =
        std::max(image.width(), image.height()) > kLongestPhotoSide
            ? image.scaled(kLongestPhotoSide, kLongestPhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : image;
    // The longer side is shown at 200 at most: 1000 pixels give a scale of 0.2, while a photo of
    // 150 keeps 1.
    const double scale = std::min(1.0, kFirstShownSide / std::max(fitted.width(), fitted.height()));
    const auto somewhere = [&](int canvasSide, int photoSide) {
        // How far the centre may stray from the middle of the canvas. With a canvas side of 800
        // and a photo side of 1000 at scale 0.2, it is 400 - 100 - 20 = 280, so the visible edge,
        // before the tilt, stays 20 from the border. Without any reach the photo is centred, as
        // bounded() needs a range that is not empty.
        const int reach = int(canvasSide / 2 - photoSide * scale / 2 - kEdgeMargin);
        return (canvasSide - photoSide) / 2 + (reach > 0 ? m_random.bounded(-reach, reach) : 0);
    };

    auto* photo = new CImageItem(fitted, path);
    photo->setScale(scale);
    photo->setX(somewhere(width(), fitted.width()));
    photo->setY(somewhere(height(), fitted.height()));
    photo->setRotation(m_random.bounded(-kLargestTilt, kLargestTilt));
    connect(photo, &CImageItem::deleteRequested, this, [this, path] { deletePhoto(path); });
    m_scene->addGraphItem(photo);
}

void CSpliceFreeView::removeItem(const QString& path)
{
    for (CImageItem* photo : m_scene->photos()) {
        if (photo->getPath() == path) {
            // Its own delete handle may be the caller.
            m_scene->removeItem(photo);
            // The scene gives up ownership with removeItem(), so the view takes the photo over
            // until the deferred deletion.
            photo->setParent(this);
            photo->deleteLater();
        }
    }
}

void CSpliceFreeView::setBackGroundColor(const QColor& colour)
{
    m_scene->setBackGroundColor(colour);
    refit(false);
    markChanged();
}

void CSpliceFreeView::setBackGroundImage(const QImage& picture)
{
    m_scene->setBackGroundImage(picture);
    refit(false);
    markChanged();
}

std::optional<ui::PhotoFrame> CSpliceFreeView::selectedFrame() const
{
    // value(0) yields a null pointer when nothing is selected.
    const CImageItem* photo = m_scene->selectedPhotos().value(0);
    return photo ? std::optional(photo->frame()) : std::nullopt;
}

void CSpliceFreeView::setFramId(int id)
{
    changeFrames([id](ui::PhotoFrame& frame) { frame.pictureId = id; });
    emit signalFramAndRoundValue();
}

void CSpliceFreeView::setFramWidth(int width)
{
    // Under a picture frame the new width is stored but not seen until the frame is plain again.
    changeFrames([width](ui::PhotoFrame& frame) { frame.width = width; });
}

void CSpliceFreeView::setRoundAngValue(int percent)
{
    changeFrames([percent](ui::PhotoFrame& frame) { frame.cornerPercent = percent; });
}

void CSpliceFreeView::setRoundAngColor(const QColor& colour)
{
    for (const CImageItem* photo : m_scene->selectedPhotos()) {
        // Only the first colour of a trial stores the frame. When red and then blue are tried over
        // picture frame 5, restoring brings back frame 5, not red.
        if (!m_framesBeforeTrial.contains(photo->getPath()))
            m_framesBeforeTrial.insert(photo->getPath(), photo->frame());
    }
    changeFrames([&colour](ui::PhotoFrame& frame) {
        frame.colour = colour;
        frame.pictureId = ui::PhotoFrame::kNoPicture;
    });
}

void CSpliceFreeView::settleFrameColour(bool restore)
{
    if (restore) {
        // Covers every photo, since the selection may have changed during the trial; one without a
        // stored frame gets its own back.
        for (CImageItem* photo : m_scene->photos())
            photo->setFrame(m_framesBeforeTrial.value(photo->getPath(), photo->frame()));
    }
    // Ends the trial. Entries left here would make the next one restore outdated frames.
    m_framesBeforeTrial.clear();
    emit signalFramAndRoundValue();
}

void CSpliceFreeView::changeFrames(const std::function<void(ui::PhotoFrame&)>& change)
{
    for (CImageItem* photo : m_scene->selectedPhotos()) {
        ui::PhotoFrame frame = photo->frame();
        change(frame);
        photo->setFrame(frame);
    }
    // Also with no photo selected.
    markChanged();
}

void CSpliceFreeView::markChanged()
{
    // A new background on an empty canvas does not count as a change.
    if (hasPhotos())
        setIsSave(true);
}

void CSpliceFreeView::setRandomArrange()
{
    const QList<CImageItem*> photos = m_scene->photos();
    // The layout file is chosen by the number of photos and the variant: four photos and variant 2
    // read data-4-2.xml. Without places nothing moves and the variant stays.
    const QList<ui::PhotoPlace> places = ui::getXmlData(
        platform::resourcePath(QString("freeSpliceRandom/data-%1-%2.xml").arg(photos.size()).arg(m_nextVariant)));
    if (places.isEmpty())
        return;

    const double across = double(width()) / ui::kFreeCanvasSize.width();
    const double down = double(height()) / ui::kFreeCanvasSize.height();
    // The first place goes to the topmost photo.
    for (int index = 0; index < std::min(photos.size(), places.size()); ++index) {
        const QRect box = places[index].box;
        const QSize size = photos[index]->boundRect().size().toSize();
        // The smaller ratio fits the whole photo into its box without distortion; a small photo
        // may be enlarged.
        const double scale = std::min(box.width() * across / size.width(), box.height() * down / size.height());
        // The photo is scaled about its centre, so its position is not its visible corner.
        const auto position = [scale](double corner, int canvasSide, int photoSide) {
            // Puts the visible corner, before rotation, at the corner of the box. For corner 50,
            // canvas 800 and photo 1000 at scale 0.2, the result is 50 - 100 - 300 = -350; the
            // centre is then at 150 and the visible edge at 150 - 100 = 50.
            return int(corner) + (canvasSide - photoSide) / 2 - int(canvasSide / 2 - 0.5f * float(photoSide * scale));
        };
        photos[index]->setPos(position(box.x() * across, width(), size.width()),
                              position(box.y() * down, height(), size.height()));
        photos[index]->setScale(scale);
        photos[index]->setRotation(places[index].rotation);
    }
    // Runs 1, 2, 3 and back to 1, whatever the number of photos.
    m_nextVariant = m_nextVariant % kVariants + 1;
    markChanged();
}

void CSpliceFreeView::setFitScale(int width, int height)
{
    m_room = {width, height};
    refit(true);
}

void CSpliceFreeView::refit(bool rescale)
{
    // Before the first setFitScale() there is no room to fit into.
    if (m_room.isEmpty())
        return;
    const QSizeF full = m_scene->background().size();
    // Has to be read before setSceneRect() replaces it, as the photos are moved by the ratio of
    // new to old.
    const QSizeF before = m_scene->sceneRect().size();
    // Shrinks but never enlarges. A background of 1000 x 800 in a room of 800 x 600 allows 0.76
    // and 0.7125; the smaller gives an area of 712.5 x 570.
    const QSizeF area = full * std::min({1.0, kShareOfHost * m_room.width() / full.width(),
                                         kShareOfHost * m_room.height() / full.height()});
    setFixedSize(int(area.width()), int(area.height() + 2));
    m_scene->setSceneRect({QPointF(), area});
    // A new background reshapes the area under the photos, which stay as they are.
    if (!rescale)
        return;
    const double across = area.width() / before.width();
    const double down = area.height() / before.height();
    for (CImageItem* photo : m_scene->photos()) {
        const QPointF centre = photo->sceneCentre();
        photo->moveCentreTo({centre.x() * across, centre.y() * down});
        // One factor for both directions keeps the photo's proportions.
        photo->setScale(photo->scale() * std::min(across, down));
    }
}

QImage CSpliceFreeView::getCurrentImage()
{
    return renderScene(m_scene->background(), m_scene->sceneRect());
}
