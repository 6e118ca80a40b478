#pragma once

#include "ui/canvas/canvas_engine.h"
#include "ui/canvas/crop_history.h"
#include "ui/canvas/picture_layers.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class ActionLabel;
class CRightKeyWidget;
class IEditorHub;
class QVector4D;

namespace ui {
class BlendSlider;
class CanvasOverlay;
class CropFrame;
class Eyedropper;
class MergePicker;
class WaitDisplay;
} // namespace ui

/// The canvas: asks the engine for the visible part of the photo, paints it, and carries the tools that work on it.
///
/// Its owner connects the client's `pipelineInfo` to onWaitInfo() and `startLoadTimer` to onStartLoadTimer(), and for
/// every `updatePreview` calls previewArrived() before anything else.
class CRenderViewWidget : public QWidget
{
    Q_OBJECT

public:
    /// Asks `client`, which outlives the canvas.
    CRenderViewWidget(QWidget* parent, IEditorHub* hub, IPE::CIPClient& client);
    CRenderViewWidget(QWidget* parent, IEditorHub* hub, ui::CanvasEngine& engine);
    ~CRenderViewWidget() override;

    // The picture

    /// Tells which request the next picture answers, and ends the wait for a region. Answers whether it is one of the
    /// canvas's own region requests.
    bool previewArrived(int commandId);
    /// Shows a render of the engine, or with `whole` a picture of the entire photo. A null picture empties the canvas.
    void setCurrentShowImg(const QImage& image, bool whole);
    /// The picture last shown; null when the canvas has been emptied since.
    QImage currentImage() const;
    /// Shows a tile's thumbnail until its photo has been imported. Resets the rotation.
    void setCurrentBackgroundImg(ActionLabel* tile, const QImage& thumbnail);
    /// The tile is about to go: its thumbnail goes with it.
    void setCurrentLableNull();
    /// The small preview of the whole photo, which fills in where a sharp picture is still on its way.
    void updateBackImg(const QImage& image);
    /// Empties the canvas; with `noImage` it then tells how to open a photo, or to choose one of the strip's.
    void setNullImg(bool noImage);
    void setPhotosInStrip(bool photos);

    void setLastImage(const QImage& image) { m_lastImage = image; }
    QImage getLastImage() const { return m_lastImage; }
    QPoint getLastImagePoint() const { return m_lastImagePoint; }

    /// The part of the view that the picture covers, as it shows now, without tools.
    QImage displayPicture() const;
    /// The same view of `original`, the uncut and unrotated photo at any size.
    QImage displayPictureOf(const QImage& original) const;

    // The view

    const ui::ViewGeometry& view() const { return m_view; }
    /// The size last given to showSize(), or that of the crop.
    QSize imageSize() const { return m_view.pictureSize(); }
    /// imageSize() as the picture is turned.
    QSize shownSize() const;
    /// Takes the size of the photo and centres it. `skip` is the factor from that size to full size.
    void showSize(int state, int width, int height, int secondState, double skip);
    double skip() const { return m_skip; }

    /// Always asks for the visible region, even at an unchanged zoom: the reply ends the window's busy state.
    void setScale(double zoom, int mode = 0);
    /// As setScale() with the fit zoom, which it also puts on the zoom slider.
    void setFitScale();
    double getFitScale() const;

    /// Degrees counter-clockwise.
    int rotation() const { return m_view.rotation(); }
    /// Stores the rotation without asking for a picture.
    void setRotation(int degrees);
    /// Turns the picture and fits it.
    void setRotateAngle(int degrees);

    /// The page whose workers render what the canvas asks for: its regions, crops and effect strength. The window
    /// tells it each time the page changes; until then it is the browse page.
    void setPage(IPE::E_TOOL_PAGE page) { m_page = page; }

    bool isWaitingForRegion() const { return !m_unanswered.empty(); }
    /// Forgets the region that was asked for, when a page without workers takes over.
    void clearRegionWait();

    // The crop frame

    void displayCutFrame(bool show);
    /// Cuts the photo to the frame.
    void showCut();
    void undoCut();
    void redoCut();
    /// Forgets the crop and its history, and takes the working picture's size from the engine.
    void initCutParam();
    bool hasCut() const;
    void getImageCutParam(QVector4D& crop, bool& hasCrop) const;

    // Waiting

    void showWaitIcon();
    void hideWaitIcon();
    void showSaveInfo();
    void hideSaveInfo();
    void setApplyHDR(bool applying);
    /// Shows a line of text over the photo for a few seconds.
    void showMessage(const QString& text);

    // The eyedropper

    /// The eyedropper of the current page, which stays the page's; null takes it off.
    void setEyedropper(ui::Eyedropper* eyedropper);
    ui::Eyedropper* eyedropper() const { return m_eyedropper; }
    /// Until it is left, a click reports the colour under the pointer through the eyedropper's signals.
    void startPicking();
    bool isPicking() const;
    /// Leaves the picking mode.
    void initMouseStyle();
    /// The colour of the picture shown under a point of the view; none beside it, or while the picture shown does not
    /// yet follow a turn.
    std::optional<QRgb> colourAt(QPointF position) const;
    /// The cursor where nothing else takes the pointer: by default the open hand of a pan.
    void setRestingCursor(Qt::CursorShape shape);

    // The effect-blend slider

    /// Whether the slider may show; asked whenever the pointer moves over the canvas.
    void setBlendCondition(std::function<bool()> condition);
    void setFxBelndWidgetShow(bool show);
    void hideFXBlendWidget();
    void resetFXBlendValue();
    void initFXBlendValue();

    // What the tools put on the canvas

    /// Shows an overlay, which stays the caller's; null takes it off.
    void setOverlay(ui::CanvasOverlay* overlay);
    /// Embeds the merge source picker, hidden. Its page shows and works it; while it shows, it covers the canvas, takes
    /// the pictures dropped on it and the merge's progress.
    void setMergePicker(ui::MergePicker* picker);

public slots:
    /// A progress message of the engine; (100, 100, "") resets the display.
    void onWaitInfo(int commandId, int channel, const QString& message);
    void onStartLoadTimer(bool start);
    void onCopyImage();
    void onSwitchThemeSignal();

signals:
    void dropData(const QStringList& paths);
    void colorOfPoint(QRgb colour);
    void colorOfRawPoint(QRgb colour);
    void colorOfHdrPoint(QRgb colour);
    /// Picking ended on the quick-edit or the fine-edit page.
    void mouseStyleChange();
    void rawMouseStyleChange();
    void hdrMouseStyleChange();
    void transPostMsg(int temperature, int tint);
    void transRawMsg(int temperature, int tint);
    void transHdrMsg(int temperature, int tint);
    /// The crop history has a new step.
    void insetCutValue();
    void rotationChanged();
    void cutFrameShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void resizeCanvase();
    void takePictureSize(QSize size);
    void requestRegion();
    /// Catches up with a pan or a resize, unless the window is waiting for a result that a preview would pass for.
    void refreshRegion();
    void noteLastImage();
    QImage paintedOnGrey(const std::function<void(QPainter&)>& paint) const;

    void recordCut(const QRect& cut);
    void sendCut();

    bool pickerShown() const;
    ui::CanvasOverlay* activeOverlay() const;
    void updateCursor(QPointF position);

    void onBlendChanged(int strength);

    IEditorHub* m_hub;
    std::unique_ptr<ui::CanvasEngine> m_ownEngine; ///< unless the engine was handed in
    ui::CanvasEngine& m_engine;
    IPE::E_TOOL_PAGE m_page = IPE::E_TOOL_PAGE::Browse;
    ui::ViewGeometry m_view;
    ui::PictureLayers m_layers;
    double m_skip = 1;
    bool m_fitted = true;
    bool m_noImage = true;
    bool m_photosInStrip = false;
    QImage m_lastImage;
    QPoint m_lastImagePoint;

    int m_nextCommandId;
    std::map<int, ui::PreviewRequest> m_unanswered; ///< by command id
    ui::PreviewRequest m_lastRequest;
    std::optional<ui::PreviewRequest> m_rendered; ///< what the engine renders until it is asked for another region
    bool m_answersRequest = false;
    QTimer m_refreshTimer;

    ui::Eyedropper* m_eyedropper = nullptr;
    Qt::CursorShape m_restingCursor = Qt::OpenHandCursor;
    std::optional<QPointF> m_panFrom;
    bool m_draggingOverlay = false;
    ui::CanvasOverlay* m_overlay = nullptr;
    std::unique_ptr<ui::CropFrame> m_cropFrame;
    ui::CropHistory m_cuts;

    ui::BlendSlider* m_blendSlider;
    ui::WaitDisplay* m_waitDisplay;
    CRightKeyWidget* m_copyPopup;
    QPointer<ui::MergePicker> m_picker;
};
