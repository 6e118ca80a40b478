#pragma once

#include <QGraphicsObject>

namespace ui {
class HandledItem;
}

/// The delete or the rotate handle at a corner of a selected item. It turns with its owner, keeps its size in the scene
/// whatever the owner's scale, and passes the pointer's doings on to its owner.
class CToolImageItem : public QGraphicsItem
{
public:
    enum class Role { Delete = 1, Rotate = 2 };

    CToolImageItem(Role role, const QString& icon, ui::HandledItem* owner);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Role m_role;
    QString m_icon;
    ui::HandledItem* m_owner;
    QPointF m_pressPosition;
    double m_pressRotation = 0;
    double m_pressScale = 1;
};

namespace ui {

/// A scene item that is moved by dragging, and while selected has an outline, a handle that deletes it and one that
/// turns and scales it about its centre. Clear the selection before rendering a scene for export.
class HandledItem : public QGraphicsObject
{
    Q_OBJECT

public:
    /// `iconFolder` holds the pictures "delete" and "rotate".
    explicit HandledItem(const QString& iconFolder);

    /// The item's own rectangle, with its top-left corner at the origin.
    QRectF boundRect() const { return m_rect; }
    QRectF boundingRect() const override { return m_rect; }
    QPointF sceneCentre() const { return mapToScene(m_rect.center()); }
    void moveCentreTo(QPointF scenePosition) { setPos(scenePosition - m_rect.center()); }

    /// The scale that is asked for; a subclass may limit it.
    virtual void setScaleValue(double scale) { setScale(scale); }

    CToolImageItem* getDeleteItem() const { return m_deleteHandle; }
    CToolImageItem* getRotateItem() const { return m_rotateHandle; }

signals:
    /// The user has moved, turned or scaled the item.
    void transformed();
    /// Emitted from the handle's event: delete the item with deleteLater().
    void deleteRequested();
    /// The pointer went down on the delete handle or on the rotate handle.
    void handlePressed(bool deleteHandle);

protected:
    /// The top-left corner stays where it is in item coordinates.
    void setSize(QSizeF size);

    /// Where the delete handle and the rotate handle sit.
    virtual QLineF handleCorners() const { return {m_rect.topLeft(), m_rect.bottomRight()}; }
    void placeHandles();
    void fitHandles();

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QRectF m_rect;
    QGraphicsRectItem* m_outline;
    CToolImageItem* m_deleteHandle;
    CToolImageItem* m_rotateHandle;
};

} // namespace ui
