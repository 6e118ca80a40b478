#pragma once

#include "ui/tools/collage/collage_canvas.h"

#include <optional>

class CSpliceJointDialog;
class CSpliceJointGraphScene;
class CSpliceJointItem;

/// The canvas of the joint strip: photos edge to edge in a row or a column, in a frame of one colour.
class CSpliceJointView : public ui::SceneCollage
{
    Q_OBJECT

public:
    static constexpr int kDefaultFrameWidth = 3;

    /// The photo tools float in `parent`.
    CSpliceJointView(QWidget* parent, IEditorHub& hub);

    int getJointItemCount() const { return int(m_items.size()); }

    void setJointMode(Qt::Orientation direction);
    void updateJointFramColor(const QColor& colour);
    void updateRounderAngValue(int percent);
    void updateJointFramParam(int width);

    /// Gives a column this width, or a row this height, until a photo comes, goes or is turned or the direction
    /// changes.
    void onDoScaled(QSizeF size);

    void setReplaceItem(CSpliceJointItem* target, CSpliceJointItem* dragged);

    void setScale(double zoom);
    void setZoomFit() { setScale(m_fitScale); }
    void setZoomOriginal();

    QImage getCurrentImage() override;
    void clearData() override;
    void setFitScale(int width, int height) override;
    void hideToolDialog() override;

signals:
    /// The size of the picture that would be saved; 0 x 0 without photos.
    void signalImageSize(QSizeF size);
    /// The strip has taken a new natural size.
    void mapScaleChange(const QRectF& area);
    /// Direction, frame and corners are back at their defaults.
    void signalResetColor();

protected:
    void addScene(const QImage& image, const QString& path) override;
    void removeItem(const QString& path) override;

private:
    void transformSelected(const QTransform& transform);
    void restyle();
    void markChanged();

    void calPosition();
    void layOutAndFit();
    void layOutAtNaturalSize();

    CSpliceJointGraphScene* m_scene;
    CSpliceJointDialog* m_dialog;
    QList<CSpliceJointItem*> m_items; ///< from the left or the top
    Qt::Orientation m_direction = Qt::Horizontal;
    QColor m_frameColour = Qt::white;
    int m_cornerPercent = 0;
    int m_frameWidth = kDefaultFrameWidth;
    std::optional<float> m_requestedBreadth; ///< of the photos, across the strip
    double m_fitScale = 1;
};
