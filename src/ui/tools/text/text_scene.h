#pragma once

#include <QGraphicsScene>
#include <QPointer>

#include <memory>

class CTextItem;

/// The text items over the photo. At most one is selected; it is the one that the panel or the pop-up editor edits.
class CFontGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    using QGraphicsScene::QGraphicsScene;

    /// Puts the item in the middle and selects it.
    CTextItem* addGraphItem(std::unique_ptr<CTextItem> item);

    QList<CTextItem*> textItems() const;
    CTextItem* selectedItem() const;

    /// Drops the plain items that have no text.
    void removeEmptyItems();

signals:
    /// The user has pressed an item.
    void itemPressed(CTextItem* item);
    /// The user has moved, turned or scaled an item.
    void itemTransformed(CTextItem* item);
    void itemDeleted();
    /// A press has missed every item, or the last item has gone.
    void resetInterface();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void discard(CTextItem* item);
    /// An item whose delete handle was pressed counts as gone, and goes at the release.
    void finishDeleting();
    /// Only where the item overlaps the photo.
    void showHandles(CTextItem* item);

    QPointer<CTextItem> m_deleting;
};
