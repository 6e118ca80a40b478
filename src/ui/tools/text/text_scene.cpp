/*
 * Manages the text items of the scene and spreads the deletion of one over a press and a release.
 * Pressing the delete handle only notes the item in m_deleting, from which moment textItems leaves
 * it out; the release, or failing that the next press, hides it and schedules its destruction.
 * Signals of single items are passed on with the item attached.
 */
#include "ui/tools/text/text_scene.h"

#include "ui/tools/text/text_item.h"

#include <array>

CTextItem* CFontGraphicsScene::addGraphItem(std::unique_ptr<CTextItem> item)
{
    CTextItem* added = item.release();
    // Deselecting the rest first keeps the new item the only selected one.
    clearSelection();
    addItem(added);
    added->moveCentreTo(sceneRect().center());
    added->setSelected(true);

    // Connected only after the item is placed and selected, so setting it up does not reach the
    // panel as a user's change.
    connect(added, &CTextItem::pressed, this, [this, added] { emit itemPressed(added); });
    connect(added, &CTextItem::transformed, this, [this, added] {
        showHandles(added);
        emit itemTransformed(added);
    });
    connect(added, &CTextItem::handlePressed, this, [this, added](bool deleteHandle) {
        if (!deleteHandle)
            return;
        // Set before textItems is asked, so deleting the only item yields an empty list and resets
        // the panel at once.
        m_deleting = added;
        added->setSelected(false);
        if (textItems().isEmpty())
            emit resetInterface();
    });
    return added;
}

QList<CTextItem*> CFontGraphicsScene::textItems() const
{
    QList<CTextItem*> found;
    for (QGraphicsItem* item : items(Qt::AscendingOrder)) {
        if (auto* text = qobject_cast<CTextItem*>(item->toGraphicsObject());
            text && text->isVisible() && text != m_deleting)
            found << text;
    }
    return found;
}

CTextItem* CFontGraphicsScene::selectedItem() const
{
    const QList<QGraphicsItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : qobject_cast<CTextItem*>(selected.first()->toGraphicsObject());
}

void CFontGraphicsScene::removeEmptyItems()
{
    for (CTextItem* item : textItems()) {
        if (!item->isGraphic() && item->getDocString().isEmpty())
            discard(item);
    }
}

void CFontGraphicsScene::discard(CTextItem* item)
{
    // The item may be in the middle of an event of its own.
    item->hide();
    item->deleteLater();
}

void CFontGraphicsScene::finishDeleting()
{
    // The pointer is emptied before itemDeleted goes out, so the same item cannot be finished
    // twice.
    if (CTextItem* item = std::exchange(m_deleting, nullptr)) {
        discard(item);
        emit itemDeleted();
    }
}

void CFontGraphicsScene::showHandles(CTextItem* item)
{
    const bool shown = item->isSelected() && item->sceneBoundingRect().intersects(sceneRect());
    for (QGraphicsItem* handle : std::array<QGraphicsItem*, 2>{item->getDeleteItem(), item->getRotateItem()}) {
        // Hiding the handle that is being dragged would end the drag.
        if (handle != mouseGrabberItem())
            handle->setVisible(shown);
    }
}

void CFontGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A release that went elsewhere still ends a deletion.
    finishDeleting();
    QGraphicsScene::mousePressEvent(event);
    // Pressing a delete handle deselects its item, which without the first test would pass for a
    // press that missed everything.
    if (!m_deleting && !selectedItem())
        emit resetInterface();
}

void CFontGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
    finishDeleting();
}
