#include "ui/tools/text/text_scene.h"

#include "ui/tools/text/text_item.h"

CTextItem* CFontGraphicsScene::addGraphItem(std::unique_ptr<CTextItem> item)
{
    CTextItem* added = item.release();
    clearSelection();
    addItem(added);
    added->moveCentreTo(sceneRect().center());
    added->setSelected(true);

    connect(added, &CTextItem::pressed, this, [this, added] { emit itemPressed(added); });
    connect(added, &CTextItem::transformed, this, [this, added] { emit itemTransformed(added); });
    connect(added, &CTextItem::deleteRequested, this, [this, added] {
        discard(added);
        emit itemDeleted();
        if (textItems().isEmpty())
            emit resetInterface();
    });
    return added;
}

QList<CTextItem*> CFontGraphicsScene::textItems() const
{
    QList<CTextItem*> found;
    for (QGraphicsItem* item : items(Qt::AscendingOrder)) {
        if (auto* text = qobject_cast<CTextItem*>(item->toGraphicsObject()); text && text->isVisible())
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

void CFontGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mousePressEvent(event);
    if (!selectedItem())
        emit resetInterface();
}
