/*
 * Draws the photos of the joint strip and turns mouse input on them into signals. The scene paints
 * the frame as one filled rectangle, each item draws its photo on top and covers the corners in
 * the frame's colour, and the selection outline or the hint comes last. A press selects a photo,
 * the first move after it starts a drag, and a drop reads that selection to know which photo is
 * being moved. The scene reorders nothing itself; it asks for the swap by a signal.
 */
#include "ui/tools/collage/joint_scene.h"

#include "ui/kit/skin.h"
#include "ui/tools/collage/collage_canvas.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

CSpliceJointItem::CSpliceJointItem(const QImage& photo, const QString& path) : m_photo(photo), m_path(path)
{
    setFlag(ItemIsSelectable);
}

void CSpliceJointItem::rotateImage(const QTransform& transform)
{
    // The bounding rectangle comes from the image, so the scene must be told before the image is
    // replaced.
    prepareGeometryChange();
    // A new ScalablePhoto also drops the halved copies of the photo as it was before the turn.
    m_photo = ui::ScalablePhoto(photo().transformed(transform));
    update();
}

void CSpliceJointItem::setCorners(int percent, const QColor& frameColour)
{
    m_cornerPercent = percent;
    m_frameColour = frameColour;
    update();
}

// In pixels of the photo: 10 percent of a 400 by 300 photo gives 30.
double CSpliceJointItem::radius() const
{
    return m_cornerPercent * 0.01 * std::min(photo().width(), photo().height());
}

void CSpliceJointItem::setLeadingSide(Qt::Edges side)
{
    if (std::exchange(m_leadingSide, side) != side)
        update();
}

QRectF CSpliceJointItem::rounded() const
{
    // A 100 by 50 photo with its top side leading spans from (-1, 0) to (101, 51).
    return boundingRect().adjusted(m_leadingSide & Qt::LeftEdge ? 0 : -1, m_leadingSide & Qt::TopEdge ? 0 : -1, 1, 1);
}

QPainterPath CSpliceJointItem::getPainterPath() const
{
    QPainterPath outline;
    outline.addRoundedRect(rounded(), radius(), radius());
    return mapToScene(outline);
}

void CSpliceJointItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // On whole pixels, so that no seam shows between photos that touch and no rim of photo around a covered corner.
    const QRectF exact = painter->transform().mapRect(boundingRect());
    const QRectF area(exact.topLeft().toPoint(), exact.bottomRight().toPoint());
    // Device pixels for one pixel of the photo; it carries the growth and the radius over to
    // device coordinates.
    const double pixel = exact.width() / photo().width();
    const QRectF grown = rounded();
    const QRectF outline =
        area.adjusted(grown.left() * pixel, grown.top() * pixel, (grown.right() - boundingRect().right()) * pixel,
                      (grown.bottom() - boundingRect().bottom()) * pixel);
    painter->save();
    // The rectangles are in device coordinates by now, so the painter's transform must not be
    // applied again.
    painter->setTransform({});
    m_photo.draw(*painter, area);
    ui::coverCorners(*painter, outline, radius() * pixel, m_frameColour, true);
    painter->restore();
}

CSpliceJointGraphScene::CSpliceJointGraphScene(QWidget* canvas) : QGraphicsScene(canvas), m_canvas(canvas)
{
    setItemIndexMethod(NoIndex);
}

void CSpliceJointGraphScene::setBackColor(const QColor& colour)
{
    m_frameColour = colour;
    update();
}

CSpliceJointItem* CSpliceJointGraphScene::selectedPhoto() const
{
    return qgraphicsitem_cast<CSpliceJointItem*>(selectedItems().value(0));
}

CSpliceJointItem* CSpliceJointGraphScene::photoAt(QPointF position) const
{
    return qgraphicsitem_cast<CSpliceJointItem*>(itemAt(position, {}));
}

void CSpliceJointGraphScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    CSpliceJointItem* photo = photoAt(event->scenePos());
    m_pressed = photo && event->button() == Qt::LeftButton;
    clearSelection();
    if (m_pressed)
        photo->setSelected(true);
    event->setAccepted(m_pressed);
    // Closed and shown again, so that the tools come to the front.
    emit showParaDialog(false);
    if (m_pressed)
        emit showParaDialog(true);
}

void CSpliceJointGraphScene::mouseMoveEvent(QGraphicsSceneMouseEvent*)
{
    // Clearing the flag here lets one press start one drag at most.
    if (!std::exchange(m_pressed, false) || !selectedPhoto())
        return;
    ui::dragPhoto(m_canvas, selectedPhoto()->photo());
    emit showParaDialog(selectedPhoto() != nullptr);
}

void CSpliceJointGraphScene::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    m_pressed = false;
}

void CSpliceJointGraphScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    CSpliceJointItem* target = photoAt(event->scenePos());
    CSpliceJointItem* dragged = selectedPhoto();
    // The selected photo counts as the dragged one, so only drags that began on this canvas are
    // taken.
    if (event->source() == m_canvas && target && dragged && target != dragged)
        emit swapRequested(target, dragged);
}

void CSpliceJointGraphScene::drawBackground(QPainter* painter, const QRectF& exposed)
{
    painter->fillRect(exposed, ui::colours().backdrop);
    if (!items().isEmpty()) {
        const QRectF exact = painter->transform().mapRect(sceneRect());
        painter->save();
        painter->setTransform({});
        // Rounded to whole pixels in the same way as the photos.
        painter->fillRect(QRectF(exact.topLeft().toPoint(), exact.bottomRight().toPoint()), m_frameColour);
        painter->restore();
    }
}

void CSpliceJointGraphScene::drawForeground(QPainter* painter, const QRectF&)
{
    if (items().isEmpty()) {
        const char* hint = "/Splice/tips";
        ui::drawPicture(*painter, {100, sceneRect().height() - ui::skinPixmap(hint).deviceIndependentSize().height()},
                        hint);
    } else if (const CSpliceJointItem* photo = selectedPhoto()) {
        QPen pen(ui::kCollageSelectionColour, 3);
        // Cosmetic, so that the outline stays 3 pixels wide at any zoom.
        pen.setCosmetic(true);
        painter->strokePath(photo->getPainterPath(), pen);
    }
}
