#pragma once

#include <QGraphicsView>

class CFontGraphicsScene;
class CRightKeyWidget;
class IEditorHub;

/// Shows the text scene fitted, over the photo. Drops and right clicks go on to the canvas.
class CFontGraphicsView : public QGraphicsView
{
public:
    CFontGraphicsView(QGraphicsScene* scene, QWidget* canvas);

    /// Takes the size of the photo as it is to be shown.
    void showPhoto(const QImage& photo, QSize size);

protected:
    void drawBackground(QPainter* painter, const QRectF&) override;
    void wheelEvent(QWheelEvent*) override {}

private:
    QPixmap m_photo;
};

/// The canvas of the text page. It holds the photo at full size and burns the text into it for whoever wants the
/// result.
class CFontWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CFontWidget(IEditorHub& hub, QWidget* parent = nullptr);

    CFontGraphicsScene* getFontGraphicsScene() const { return m_scene; }
    /// The bottom-right corner of the photo, on the screen.
    QPoint getGraphicViewLocation() const;

    /// A null image empties the canvas. The items stay.
    void setCurrentShowImg(const QImage& image);
    /// Whether an empty canvas tells to choose one of the strip's photos, or how to open one.
    void setPhotosInStrip(bool photos);
    void clearFontParam();
    /// A collage has no source file whose metadata would belong to it. Every new photo clears the mark.
    void setSpliceImage(bool collage) { m_collage = collage; }

    QImage getOrgImage() const { return m_photo; }
    /// The photo with the text, at full size.
    QImage getCurrentImage();
    bool saveFontImage(const QString& path, int quality, QString* error = nullptr);
    void onCopyImage();

    /// The photo is always shown fitted; this puts that scale on the zoom slider.
    void reportScale();
    /// The canvas always shows the photo fitted; the value only comes back to the zoom slider at a new layout.
    void setScaled(double scale) { m_scale = scale; }

signals:
    void dropData(const QStringList& paths);
    /// The canvas has been pressed or resized, so a field that is being edited should settle.
    void touched();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void fitPhoto();

    IEditorHub& m_hub;
    CFontGraphicsScene* m_scene;
    CFontGraphicsView* m_view;
    CRightKeyWidget* m_copyPopup;
    QImage m_photo;
    /// The canvas size that the photo was last fitted to.
    QSize m_fittedTo;
    /// The fit scale of the last photo, or the zoom slider's last value.
    double m_scale = 1;
    bool m_collage = false;
    bool m_photosInStrip = false;
};
