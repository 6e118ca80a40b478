#pragma once

#include "ui/tools/collage/photo_painting.h"

#include <QGraphicsItem>
#include <QGraphicsScene>

/// One photo of the joint strip, in its own pixels; the strip scales and places it.
class CSpliceJointItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };

    CSpliceJointItem(const QImage& photo, const QString& path);

    QImage photo() const { return m_photo.image(); }
    QString getPath() const { return m_path; }

    /// Turns or mirrors the photo for good.
    void rotateImage(const QTransform& transform);

    /// `percent` is the radius of the corners, of the shorter side; they are covered in the frame's colour.
    void setCorners(int percent, const QColor& frameColour);

    /// The side that touches the photo before this one, if there is one; the rounded outline keeps to it.
    void setLeadingSide(Qt::Edges side);

    /// The rounded outline, in scene coordinates: the photo grown by a pixel, except on its leading side.
    QPainterPath getPainterPath() const;

    int type() const override { return Type; }
    QRectF boundingRect() const override { return m_photo.image().rect(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    double radius() const;
    QRectF rounded() const;

    ui::ScalablePhoto m_photo;
    QString m_path;
    int m_cornerPercent = 0;
    QColor m_frameColour = Qt::white;
    Qt::Edges m_leadingSide;
};

/// The scene of the joint strip. It paints the frame behind the photos, the outline of the selected one and the hint of
/// the empty strip, and lets one photo be dragged onto another.
class CSpliceJointGraphScene : public QGraphicsScene
{
    Q_OBJECT

public:
    /// Drags start from `canvas`, which owns the scene.
    explicit CSpliceJointGraphScene(QWidget* canvas);

    void setBackColor(const QColor& colour);
    CSpliceJointItem* selectedPhoto() const;

signals:
    /// True for a left click on a photo, false for any other press.
    void showParaDialog(bool show);
    void swapRequested(CSpliceJointItem* target, CSpliceJointItem* dragged);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& exposed) override;
    void drawForeground(QPainter* painter, const QRectF&) override;

private:
    CSpliceJointItem* photoAt(QPointF position) const;

    QWidget* m_canvas;
    QColor m_frameColour = Qt::white;
    bool m_pressed = false; ///< the left button is down on the selected photo
};
