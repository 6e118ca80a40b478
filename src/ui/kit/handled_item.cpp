#include "ui/kit/handled_item.h"

#include "ui/kit/skin.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

constexpr QRectF kHandleRect(-12, -12, 24, 24);
constexpr QColor kOutlineColour(255, 120, 0);

} // namespace

CToolImageItem::CToolImageItem(Role role, const QString& icon, ui::HandledItem* owner)
    : QGraphicsItem(owner), m_role(role), m_icon(icon), m_owner(owner)
{
    // It turns with its owner and follows the view's zoom, but not the owner's scale (see HandledItem::fitHandles).
    setFlags(ItemIgnoresParentOpacity);
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(role == Role::Rotate ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

QRectF CToolImageItem::boundingRect() const
{
    return kHandleRect;
}

void CToolImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    ui::drawPicture(*painter, kHandleRect.topLeft(), m_icon);
}

void CToolImageItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_pressPosition = event->scenePos();
    m_pressRotation = m_owner->rotation();
    m_pressScale = m_owner->scale();
    emit m_owner->handlePressed(m_role == Role::Delete);
}

void CToolImageItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QLineF before(m_owner->sceneCentre(), m_pressPosition);
    const QLineF now(m_owner->sceneCentre(), event->scenePos());
    if (m_role != Role::Rotate || before.isNull() || now.isNull())
        return;
    m_owner->setScaleValue(m_pressScale * now.length() / before.length());
    m_owner->setRotation(m_pressRotation + before.angle() - now.angle());
    emit m_owner->transformed();
}

void CToolImageItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    if (m_role == Role::Delete)
        emit m_owner->deleteRequested();
}

namespace ui {

HandledItem::HandledItem(const QString& iconFolder)
    : m_outline(new QGraphicsRectItem(this)),
      m_deleteHandle(new CToolImageItem(CToolImageItem::Role::Delete, iconFolder + "/delete", this)),
      m_rotateHandle(new CToolImageItem(CToolImageItem::Role::Rotate, iconFolder + "/rotate", this))
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    QPen pen(kOutlineColour, 2);
    pen.setCosmetic(true);
    m_outline->setPen(pen);
    m_outline->setFlag(ItemIgnoresParentOpacity);
    m_outline->setAcceptedMouseButtons(Qt::NoButton);
    for (QGraphicsItem* decoration : childItems())
        decoration->hide();
}

void HandledItem::setSize(QSizeF size)
{
    prepareGeometryChange();
    m_rect = {{}, size};
    setTransformOriginPoint(m_rect.center());
    m_outline->setRect(m_rect);
    placeHandles();
}

void HandledItem::placeHandles()
{
    const QLineF corners = handleCorners();
    m_deleteHandle->setPos(corners.p1());
    m_rotateHandle->setPos(corners.p2());
}

void HandledItem::fitHandles()
{
    // Undoes the owner's scale, so that a handle is as large as its icon in the scene.
    if (scale() > 0) {
        m_deleteHandle->setScale(1 / scale());
        m_rotateHandle->setScale(1 / scale());
    }
}

QVariant HandledItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemScaleHasChanged)
        fitHandles();
    if (change == ItemSelectedHasChanged) {
        for (QGraphicsItem* decoration : std::array<QGraphicsItem*, 3>{m_outline, m_deleteHandle, m_rotateHandle})
            decoration->setVisible(isSelected());
    }
    return QGraphicsObject::itemChange(change, value);
}

void HandledItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF before = pos();
    QGraphicsObject::mouseMoveEvent(event);
    if (pos() != before)
        emit transformed();
}

} // namespace ui
