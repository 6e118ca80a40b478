#pragma once

#include "ui/tools/splash/splash_picture.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class CColorSplesh;
class CRightKeyWidget;
class IEditorHub;

namespace ui {
class WaitDisplay;
}

/// The colour-splash canvas: shows a photo in grey and lets the user paint its colours back.
class CColorSpleshViewWidget : public QWidget
{
    Q_OBJECT

public:
    CColorSpleshViewWidget(IEditorHub& hub, CColorSplesh& panel, QWidget* parent = nullptr);

    const ui::SplashPicture& picture() const { return m_picture; }

    /// Starts afresh on a photo; a null one empties the tool.
    void setCurrentShowImg(const QImage& image);

    /// Empty the tool and wait for a photo, showing meanwhile a picture as it stood, or a thumbnail enlarged to fit.
    void setRenderImageAndPoint(const QImage& image, QPoint position);
    void setMapChangeImage(const QImage& thumbnail);
    /// Without a photo, the view tells to choose one from the strip when it holds photos, else to open one.
    void setPhotosInStrip(bool photos);

    /// View pixels per pixel of the working copy.
    void setScaled(double scale);
    void zoomToFit();
    double getFitScale() const;

    /// Where the picture lies in the view; it may reach outside.
    QRect pictureRect() const;

    void undo();
    void redo();
    void rotate(bool clockwise);

    /// The result at working size, to which the values of onCutFinished refer.
    QImage getCutImage();
    void onCutFinished(const QList<double>& data);

    /// The result at full size.
    QImage getSaveImage() const { return m_picture.fullResult(); }
    /// `answering` is true for the save that the page's own question asked for, whose quality packs every format.
    [[nodiscard]] bool saveColorSplesh(const QString& path, int quality, bool answering = false,
                                       QString* error = nullptr);
    void onCopyImage();

signals:
    void dropData(const QStringList& paths);
    /// The wheel asks for the zoom slider to be moved.
    void zoomStepped(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectPanel();
    void paintPicture(QPainter& painter, const QRect& exposed) const;
    void showBrushPreview(const QPixmap& brush);
    void showWait(const QString& text);
    void markModified();
    void historyChanged();

    bool isPanning() const { return m_spaceDown || m_paintObject == PAINT_OBJECT_PAN; }
    void setSpaceDown(bool down);
    void updateCursor();
    void paintLine(QPoint from, QPoint to);
    void endStroke();
    void pan(QPoint offset);

    IEditorHub& m_hub;
    CColorSplesh& m_panel;
    ui::WaitDisplay* m_wait;
    CRightKeyWidget* m_copyPopup;

    ui::SplashPicture m_picture;
    ColorVer m_colorVer = COLORVER_RESULT;
    double m_scale = 1;
    bool m_fitted = true;
    QPoint m_pan; ///< of the picture, away from the middle of the view
    int m_wheelRest = 0;

    ui::Brush m_brush; ///< its diameter is in view pixels
    PaintObject m_paintObject = PAINT_OBJECT_COLOR;
    bool m_spaceDown = false;
    std::optional<QPoint> m_dragPoint; ///< where the pointer was last, while the left button is held

    QPixmap m_brushPreview;
    QTimer m_previewTimer;
    QImage m_placeholder;
    QPoint m_placeholderPosition;
    bool m_dimmed = false;
    bool m_photosInStrip = false;
};
