/*
 * Lays the photos of the joint strip out in a row or a column, scales them to one common breadth
 * and fits the result into the canvas. Photos added, removed or turned and a new direction go
 * through layOutAtNaturalSize(), which forgets a requested breadth; a new frame width or a
 * requested size goes through layOutAndFit(), which keeps it. With photos present, both reach
 * calPosition(), which places the items and sets the scene rectangle that the zoom, the reported
 * size and the saved image are taken from. Colour and corners need only restyle().
 */
#include "ui/tools/collage/joint_view.h"

#include "ui/kit/editor_hub.h"
#include "ui/tools/collage/joint_scene.h"
#include "ui/tools/collage/tool_dialogs.h"

#include <QScrollBar>

namespace {

constexpr int kFitMargin = 12;
constexpr float kSmallestBreadth = 10;

} // namespace

CSpliceJointView::CSpliceJointView(QWidget* parent, IEditorHub& hub)
    : SceneCollage(parent, hub), m_scene(new CSpliceJointGraphScene(this)),
      m_dialog(new CSpliceJointDialog(parent, hub))
{
    setObjectName("SpliceJointView");
    graphicsView()->setScene(m_scene);
    graphicsView()->horizontalScrollBar()->setObjectName("SpliceJointHoriBar");
    graphicsView()->verticalScrollBar()->setObjectName("SpliceJointVertBar");

    connect(m_scene, &CSpliceJointGraphScene::swapRequested, this, &CSpliceJointView::setReplaceItem);
    connect(m_scene, &CSpliceJointGraphScene::showParaDialog, this,
            [this](bool show) { show ? m_dialog->popUp() : m_dialog->hide(); });

    const auto transformOn = [this](auto signal, const QTransform& transform) {
        connect(m_dialog, signal, this, [this, transform] { transformSelected(transform); });
    };
    transformOn(&CSpliceJointDialog::signalRightRotate, QTransform().rotate(90));
    transformOn(&CSpliceJointDialog::signalLeftRotate, QTransform().rotate(-90));
    transformOn(&CSpliceJointDialog::signalLeftAndRight, QTransform::fromScale(-1, 1));
    transformOn(&CSpliceJointDialog::signalUpAndDown, QTransform::fromScale(1, -1));
    connect(m_dialog, &CSpliceJointDialog::signalDeleteItem, this, [this] {
        if (const CSpliceJointItem* photo = m_scene->selectedPhoto())
            deletePhoto(photo->getPath());
    });
}

void CSpliceJointView::addScene(const QImage& image, const QString& path)
{
    m_items << new CSpliceJointItem(image, path);
    m_scene->addItem(m_items.last());
    // The new item starts with square corners, so the current style is handed out again.
    restyle();
    layOutAtNaturalSize();
}

void CSpliceJointView::removeItem(const QString& path)
{
    // The path must be that of a photo on the strip, as the result is dereferenced as it is; of
    // two photos with the same path the first goes.
    const auto found = std::ranges::find(m_items, path, &CSpliceJointItem::getPath);
    delete *found;
    m_items.erase(found);
    layOutAtNaturalSize();
}

void CSpliceJointView::clearData()
{
    SceneCollage::clearData();
    // The fields are set directly, without the setters that would mark a change; the next
    // addScene() hands colour and corners on through restyle().
    m_direction = Qt::Horizontal;
    m_frameColour = Qt::white;
    m_cornerPercent = 0;
    m_frameWidth = kDefaultFrameWidth;
    emit signalResetColor();
}

void CSpliceJointView::hideToolDialog()
{
    m_dialog->hide();
}

void CSpliceJointView::setJointMode(Qt::Orientation direction)
{
    if (std::exchange(m_direction, direction) == direction)
        return;
    layOutAtNaturalSize();
    markChanged();
}

void CSpliceJointView::updateJointFramColor(const QColor& colour)
{
    m_frameColour = colour;
    restyle();
    markChanged();
}

void CSpliceJointView::updateRounderAngValue(int percent)
{
    m_cornerPercent = percent;
    restyle();
    markChanged();
}

void CSpliceJointView::updateJointFramParam(int width)
{
    m_frameWidth = width;
    layOutAndFit();
    markChanged();
}

void CSpliceJointView::onDoScaled(QSizeF size)
{
    if (!hasPhotos())
        return;
    const QSizeF before = m_scene->sceneRect().size();
    const double across = m_direction == Qt::Vertical ? size.width() : size.height();
    // The requested size includes the frame on both sides: a column 206 wide with a frame of 3
    // leaves 200 for the photos. The size along the strip follows from the photos and is ignored.
    m_requestedBreadth = std::max(kSmallestBreadth, float(across - 2 * m_frameWidth));
    layOutAndFit();
    if (m_scene->sceneRect().size() != before)
        markChanged();
}

void CSpliceJointView::setReplaceItem(CSpliceJointItem* target, CSpliceJointItem* dragged)
{
    // Both photos must be in the list. Their sizes stay the same, so new positions are enough and
    // the zoom is left alone.
    m_items.swapItemsAt(m_items.indexOf(target), m_items.indexOf(dragged));
    calPosition();
    markChanged();
}

void CSpliceJointView::transformSelected(const QTransform& transform)
{
    CSpliceJointItem* photo = m_scene->selectedPhoto();
    if (!photo)
        return;
    photo->rotateImage(transform);
    // A quarter turn exchanges width and height and needs a new layout; mirroring keeps the size.
    if (transform.isRotating())
        layOutAtNaturalSize();
    markChanged();
}

void CSpliceJointView::restyle()
{
    m_scene->setBackColor(m_frameColour);
    for (CSpliceJointItem* item : std::as_const(m_items))
        item->setCorners(m_cornerPercent, m_frameColour);
}

void CSpliceJointView::markChanged()
{
    if (hasPhotos())
        setIsSave(true);
}

void CSpliceJointView::calPosition()
{
    // Worked out as for a column; a row is the same with the axes exchanged.
    const auto asColumn = [this](auto value) { return m_direction == Qt::Vertical ? value : value.transposed(); };
    float narrowest = std::numeric_limits<float>::max();
    for (const CSpliceJointItem* item : std::as_const(m_items))
        narrowest = std::min(narrowest, float(asColumn(item->photo().size()).width()));
    // Without a request the narrowest photo sets the breadth, so that none is enlarged.
    const float breadth = m_requestedBreadth.value_or(narrowest);

    const auto frame = float(m_frameWidth);
    float length = frame;
    // In a column with a frame of 3, photos of 400 by 300 and 200 by 100 get a breadth of 200. The
    // first is halved and put at (3, 3), the length becomes 156, the second goes to (3, 156), and
    // the scene ends up 206 by 259.
    for (CSpliceJointItem* item : std::as_const(m_items)) {
        const QSize size = asColumn(item->photo().size());
        const double scale = double(breadth) / size.width();
        item->setLeadingSide(item == m_items.first()       ? Qt::Edges()
                             : m_direction == Qt::Vertical ? Qt::TopEdge
                                                           : Qt::LeftEdge);
        item->setPos(asColumn(QPointF(frame, length)));
        item->setScale(scale);
        length += float(size.height() * scale) + frame;
    }
    m_scene->setSceneRect({QPointF(), asColumn(QSizeF(breadth + 2 * frame, length))});
}

void CSpliceJointView::layOutAndFit()
{
    // calPosition() needs at least one photo, or the breadth would be the largest float. The empty
    // scene takes the size of the canvas, and the hint is placed by its height.
    if (m_items.isEmpty()) {
        m_scene->setSceneRect(rect());
        graphicsView()->resetTransform();
        emit signalImageSize({0, 0});
        return;
    }
    calPosition();
    // A strip of 206 by 776 in a canvas of 600 by 400 gets min(1, 588 / 206, 388 / 776) = 0.5; a
    // small strip is not enlarged.
    m_fitScale =
        std::min({1.0, (width() - kFitMargin) / m_scene->width(), (height() - kFitMargin) / m_scene->height()});
    setZoomFit();
    emit signalImageSize(m_scene->sceneRect().size());
}

void CSpliceJointView::layOutAtNaturalSize()
{
    m_requestedBreadth.reset();
    layOutAndFit();
    emit mapScaleChange(m_scene->sceneRect());
}

void CSpliceJointView::setFitScale(int width, int height)
{
    // Comes first because the layout reads the width and height of the canvas.
    setFixedSize(width, height);
    layOutAndFit();
}

void CSpliceJointView::setScale(double zoom)
{
    if (zoom < 0.0001 || m_items.isEmpty())
        return;
    graphicsView()->setTransform(QTransform::fromScale(zoom, zoom));
    hub().setZoomSliderValue(zoom);
}

void CSpliceJointView::setZoomOriginal()
{
    setScale(1);
    graphicsView()->verticalScrollBar()->setValue(0);
}

QImage CSpliceJointView::getCurrentImage()
{
    // Fractions of a pixel at the right and the bottom are cut off: 206.7 becomes 206.
    const QRect area(0, 0, int(m_scene->width()), int(m_scene->height()));
    return renderScene(QImage(area.size(), QImage::Format_RGB32), area);
}
