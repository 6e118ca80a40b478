/*
 * Draws the photos of the free collage and keeps their stacking, selection and background. A photo
 * holds its source and the picture to show, which setFrame() renews and paint() draws. Signals
 * lead from the photos to the scene: a press goes to onPressed(), which may raise the photo, and a
 * changed selection or transform goes to showHandles(). Press, release and selection share
 * m_withHandles; a change of selection resets it, so it has to be set after the selection.
 */
#include "ui/tools/collage/free_scene.h"

#include "imaging/core/qimage.h"
#include "imaging/effects/fx.h"
#include "platform/paths.h"
#include "ui/tools/collage/descriptions.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

constexpr int kSmallestSide = 24;

// Serves fx() as the loader for the pieces of a frame; a piece that cannot be read becomes an
// empty matrix.
cv::Mat readFrameIplImage1(imaging::effects::_EffectType, const std::string& name)
{
    const QImage piece(platform::resourcePath("Frame/" + QString::fromStdString(name)));
    return piece.isNull() ? cv::Mat() : imaging::toBgra(piece);
}

} // namespace

CImageItem::CImageItem(const QImage& photo, const QString& path)
    : HandledItem("/Splice/Freesplice"), m_source(photo), m_shown(photo), m_path(path)
{
    setSize(photo.size());
    // The whole photo moves with the pointer; its handles show their own cursors.
    setCursor(Qt::SizeAllCursor);
}

void CImageItem::setFrame(const ui::PhotoFrame& frame)
{
    // The effect runs only when the picture changes, and from m_source, so that one frame is not
    // laid over another. Width, corners and colour need no more than the repaint, since paint()
    // reads them.
    if (frame.pictureId != m_frame.pictureId)
        m_shown = ui::ScalablePhoto(frame.isPlain() ? m_source : setFrame1(m_source, frame.pictureId));
    m_frame = frame;
    update();
}

QImage CImageItem::setFrame1(const QImage& photo, int id)
{
    cv::Mat pixels = imaging::toBgr(photo);
    imaging::effects::fx(pixels, pixels, -1, {}, "3,0.3,F" + std::to_string(id), readFrameIplImage1);
    return imaging::toQImage(pixels).convertToFormat(QImage::Format_RGB32);
}

void CImageItem::setScaleValue(double scale)
{
    // Measured on the shorter side: for a photo of 1000 x 600, a scale of 0.05 leaves 30 and is
    // taken, while 0.03 leaves 18 and the old scale stays. Callers of setScale() bypass this
    // limit.
    if (std::min(m_source.width(), m_source.height()) * scale > kSmallestSide)
        setScale(scale);
}

void CImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF whole = boundRect();
    if (!m_frame.isPlain())
        return m_shown.draw(*painter, whole);

    const double shorterSide = std::min(whole.width(), whole.height());
    // The painter works in the photo's own pixels, so dividing by the scale keeps the border
    // equally wide in the scene: width 7 at scale 0.2 becomes 35 pixels here, shown as 7. The
    // corners are a share of the photo and do scale with it.
    const double border = std::min(m_frame.width / scale(), shorterSide * scale());
    const auto inset = [&whole](double margin) { return whole.adjusted(margin, margin, -margin, -margin); };
    painter->fillRect(whole, m_frame.colour);
    // A photo too small for its border shows as a plain patch of the border's colour.
    if (inset(border + 2).isEmpty())
        return;
    m_shown.draw(*painter, inset(border + 2));
    ui::coverCorners(*painter, inset(border), m_frame.cornerPercent * 0.01 * shorterSide, m_frame.colour);
}

QVariant CImageItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    const QVariant result = HandledItem::itemChange(change, value);
    if (change == ItemSelectedHasChanged)
        emit selectedChanged();
    return result;
}

void CImageItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The base class goes first, so that onPressed() finds the selection as the press has left it.
    HandledItem::mousePressEvent(event);
    emit pressed(event->button());
}

CSpliceFreeGraphScene::CSpliceFreeGraphScene(QObject* parent) : QGraphicsScene(parent)
{
    setItemIndexMethod(NoIndex);
    connect(this, &QGraphicsScene::selectionChanged, this, [this] { m_withHandles = nullptr; });
    setBackGroundColor({78, 78, 78});
}

CSpliceFreeGraphScene::~CSpliceFreeGraphScene()
{
    // The photos tell of the selection as they go, which the base class would let them do after this part is gone.
    clear();
}

void CSpliceFreeGraphScene::setBackGroundColor(const QColor& colour)
{
    QImage plain(ui::kFreeCanvasSize, QImage::Format_RGB32);
    plain.fill(colour);
    setBackGroundImage(plain);
}

void CSpliceFreeGraphScene::setBackGroundImage(const QImage& picture)
{
    // The former background stays, because the view divides by its size, which must not become
    // empty.
    if (picture.isNull())
        return;
    m_background = ui::ScalablePhoto(picture.convertToFormat(QImage::Format_RGB32));
    update();
}

void CSpliceFreeGraphScene::addGraphItem(CImageItem* photo)
{
    connect(photo, &CImageItem::pressed, this, [this, photo](Qt::MouseButton button) { onPressed(photo, button); });
    connect(photo, &CImageItem::selectedChanged, this, &CSpliceFreeGraphScene::showHandles);
    connect(photo, &CImageItem::transformed, this, &CSpliceFreeGraphScene::showHandles);
    connect(photo, &CImageItem::transformed, this, &CSpliceFreeGraphScene::edited);
    connect(photo, &CImageItem::handlePressed, this, [this, photo] { m_withHandles = photo; });
    clearSelection();
    addItem(photo);
    photo->setZValue(++m_topZ);
    photo->setSelected(true);
    // Comes last, because selecting the photo emits selectionChanged, which clears this pointer.
    m_withHandles = photo;
}

QList<CImageItem*> CSpliceFreeGraphScene::photos() const
{
    QList<CImageItem*> photos;
    for (QGraphicsItem* item : items()) {
        if (auto* photo = qobject_cast<CImageItem*>(item->toGraphicsObject()))
            photos << photo;
    }
    // selectedPhotos() keeps this order, and the view relies on it to find the topmost selected
    // photo.
    std::ranges::sort(photos, std::greater(), &CImageItem::zValue);
    return photos;
}

QList<CImageItem*> CSpliceFreeGraphScene::selectedPhotos() const
{
    QList<CImageItem*> selected = photos();
    selected.removeIf([](const CImageItem* photo) { return !photo->isSelected(); });
    return selected;
}

void CSpliceFreeGraphScene::onPressed(CImageItem* photo, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        photo->setZValue(++m_topZ);
        emit edited();
    } else if (button == Qt::RightButton && photo->isSelected()) {
        // The two handles count as selected items. A lone photo just added makes 1 + 2 = 3 and is
        // deselected by a right click; after a plain click on it the count is 1 and it stays
        // selected.
        const qsizetype handles = m_withHandles && m_withHandles->isSelected() ? 2 : 0;
        if (selectedItems().size() + handles > 1)
            clearSelection();
    }
}

void CSpliceFreeGraphScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // A click that leaves a photo where it was selects it alone.
    const bool clicked =
        event->button() == Qt::LeftButton && event->scenePos() == event->buttonDownScenePos(Qt::LeftButton);
    // Has to be checked before the base class handles the release, which ends the mouse grab.
    if (clicked && m_withHandles && mouseGrabberItem() == m_withHandles.data())
        m_withHandles = nullptr;
    QGraphicsScene::mouseReleaseEvent(event);
}

void CSpliceFreeGraphScene::showHandles()
{
    const QList<CImageItem*> selected = selectedPhotos();
    for (CImageItem* photo : selected) {
        // A lone photo also loses its handles once it lies wholly outside the scene's area.
        const bool shown = selected.size() == 1 && photo->sceneBoundingRect().intersects(sceneRect());
        photo->getDeleteItem()->setVisible(shown);
        photo->getRotateItem()->setVisible(shown);
    }
}

void CSpliceFreeGraphScene::drawBackground(QPainter* painter, const QRectF&)
{
    m_background.draw(*painter, sceneRect());
}
