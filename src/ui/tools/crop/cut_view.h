#pragma once

#include "ui/kit/history.h"
#include "ui/tools/crop/crop_geometry.h"
#include "ui/tools/crop/cut_minview.h"

class QLabel;
class QPushButton;

/// The crop dialog's canvas. Each cut becomes the picture shown, but is always made from the source, so that turning
/// twice resamples once.
class CCutView : public QWidget
{
    Q_OBJECT

public:
    explicit CCutView(QWidget* parent = nullptr);

    /// `exportSize`, when given, is the size that the whole picture has when it is saved: the sizes shown are in
    /// its pixels, for a page that edits a reduced copy. The crop result stays in the picture's own pixels.
    void initCutView(const QImage& picture, QSize exportSize = {});
    /// The frame's size as shown, in the pixels of what is saved.
    QSize shownFrameSize() const;

    const ui::crop::CropGeometry& cropGeometry() const { return m_geometry; }
    QImage shownImage() const { return m_reductions.first(); }
    bool isDoneCut() const { return m_history.canUndo(); }
    /// {x, y, width, height, angle, source width, source height} of all cuts together.
    QList<double> cropResult() const;

    /// While straightening, the frame follows the angle and not the pointer.
    void setRotateMode(bool rotating);
    double getImgRatio() const;
    void setConstrainScale(double ratio, bool keepSize);

    void onCutWidthChange(int width);
    void onCutHeightChange(int height);
    void onRotate(double degrees);
    void setZoomStep(int step);
    void onZoomIn() { setZoomStep(m_geometry.zoomIndex() + 1); }
    void onZoomOut() { setZoomStep(m_geometry.zoomIndex() - 1); }
    void onMinImgRectChanged(QPointF displacement);
    void onMinviewWheelEvt(int steps, QPointF anchor);

    void onCut();
    void onUndo();
    void onRedo();
    void onReset();

signals:
    void sigCutSizeChange(int width, int height);
    void sigSetMaxSize(int width, int height);
    void sigInitZoomSlider(int steps);
    void sigUpdateZoomSlider(int step);
    void sigInitMinView(const QImage& miniature);
    void sigUpdateMinView(const QRectF& visible);
    void sigUpdateUndo(bool canUndo, bool canRedo);
    /// Another picture is shown, with a free frame and no angle.
    void sigInitCutDlg();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Drag {
        Qt::Edges handle;
        QPointF from;
    };

    void setCutImgShow(bool opening = false);
    void showGeometry();
    void showCursor(QPointF position);
    /// The shown picture, halved as often as it stays sharp at this scale.
    const QImage& reducedFor(double scale);
    void drawFrame(QPainter& painter, const QRectF& frame) const;
    int shown(int pixels, Qt::Orientation side) const;
    int inPicture(int shownPixels, Qt::Orientation side) const;

    QImage m_srcImage;
    QList<QImage> m_reductions{QImage()};
    ui::crop::CropGeometry m_geometry;
    ui::History<undoData> m_history;
    double m_navScale = 1;
    QSizeF m_exportScale{1, 1}; ///< saved pixels per picture pixel
    QSize m_typed;              ///< the sides last typed, as shown; kept while they still mean the frame's size
    bool m_rotating = false;
    std::optional<Drag> m_drag;
    ui::crop::WheelSteps m_wheel;

    QLabel* m_sizeLabel;
    QPushButton* m_cutButton;
};
