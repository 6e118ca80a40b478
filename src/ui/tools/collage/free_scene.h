#pragma once

#include "ui/kit/handled_item.h"
#include "ui/tools/collage/photo_painting.h"

#include <QGraphicsScene>
#include <QPointer>

namespace ui {

/// What surrounds a photo of the free collage: a border of one colour, or a picture frame in its place.
struct PhotoFrame {
    static constexpr int kNoPicture = -1;

    int width = 7;         ///< of the border, in scene units
    int cornerPercent = 0; ///< of the photo's shorter side
    int pictureId = kNoPicture;
    QColor colour = Qt::white;

    bool isPlain() const { return pictureId == kNoPicture; }
};

} // namespace ui

/// One photo of the free collage, in its own pixels, with its border or frame.
class CImageItem : public ui::HandledItem
{
    Q_OBJECT

public:
    CImageItem(const QImage& photo, const QString& path);

    QString getPath() const { return m_path; }

    const ui::PhotoFrame& frame() const { return m_frame; }
    void setFrame(const ui::PhotoFrame& frame);

    /// The photo under picture frame `id`; as it was when a piece of the frame is missing.
    static QImage setFrame1(const QImage& photo, int id);

    /// Refuses a scale at which the photo would vanish behind its handles.
    void setScaleValue(double scale) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

signals:
    void pressed(Qt::MouseButton button);
    void selectedChanged();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QImage m_source;
    ui::ScalablePhoto m_shown;
    QString m_path;
    ui::PhotoFrame m_frame;
};

/// The scene of the free collage. It keeps the background and the stacking order, and shows handles on a photo only
/// while no other is selected.
class CSpliceFreeGraphScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit CSpliceFreeGraphScene(QObject* parent);
    ~CSpliceFreeGraphScene() override;

    void setBackGroundColor(const QColor& colour);
    void setBackGroundImage(const QImage& picture);

    /// The background at the size of the finished collage.
    QImage background() const { return m_background.image(); }

    /// Lays the photo on top and selects it alone.
    void addGraphItem(CImageItem* photo);

    /// The topmost first.
    QList<CImageItem*> photos() const;
    QList<CImageItem*> selectedPhotos() const;

signals:
    /// The user has raised, moved, turned or scaled a photo.
    void edited();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF&) override;

private:
    void onPressed(CImageItem* photo, Qt::MouseButton button);
    void showHandles();

    ui::ScalablePhoto m_background{QImage()};
    double m_topZ = 0;
    /// The photo whose handles count among the selected items: one just added, or one whose handle was pressed, until
    /// the selection changes or the photo is clicked without being moved.
    QPointer<CImageItem> m_withHandles;
};
