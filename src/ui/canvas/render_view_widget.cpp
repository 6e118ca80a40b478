/*
 * Turns the state of the view into numbered requests to the engine and the replies into painted
 * layers. A change of zoom asks for a region at once, while resizes and the end of a wait go
 * through a short timer; each request is remembered under its id until its reply or a later one
 * arrives. previewArrived() must run before setCurrentShowImg(), since it leaves behind which
 * region the picture covers and whether the canvas had asked for it. A new picture size voids the
 * waiting requests, and the old view is held until a fitting frame comes.
 */
#include "ui/canvas/render_view_widget.h"

#include "ui/canvas/action_label.h"
#include "ui/canvas/blend_slider.h"
#include "ui/canvas/crop_frame.h"
#include "ui/canvas/eyedropper.h"
#include "ui/canvas/merge_picker.h"
#include "ui/canvas/wait_display.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/right_key_widget.h"
#include "ui/kit/skin.h"

#include <QPainter>

#include <utility>

namespace {

using namespace std::chrono_literals;
/// Every preview has a command id of its own, above all that mean something, so that its reply tells its region.
constexpr int kFirstPreviewId = 1'000'000;
// Bounds the map of waiting requests should replies fail to come; the oldest then goes first.
constexpr size_t kMostUnanswered = 1024;

constexpr int kWhiteBalanceCommand = 4;
constexpr int kMergeCommand = 20;
constexpr int kResetCommand = 100;

constexpr QColor kCompareGrey(64, 64, 64);

} // namespace

CRenderViewWidget::CRenderViewWidget(QWidget* parent, IEditorHub* hub, IPE::CIPClient& client)
    : CRenderViewWidget(parent, hub, *ui::CanvasEngine::over(client).release())
{
    // The delegated constructor can only bind the reference, so ownership of the released engine
    // is taken up here.
    m_ownEngine.reset(&m_engine);
}

CRenderViewWidget::CRenderViewWidget(QWidget* parent, IEditorHub* hub, ui::CanvasEngine& engine)
    : QWidget(parent), m_hub(hub), m_engine(engine), m_nextCommandId(kFirstPreviewId),
      m_blendSlider(new ui::BlendSlider(this)), m_waitDisplay(new ui::WaitDisplay(this)),
      m_copyPopup(new CRightKeyWidget(this))
{
    setAccessibleName(tr("Photo"));
    // Qt no longer clears the background, so paintEvent() has to fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Brings moves without a pressed button, on which the cursor and the blend slider depend.
    setMouseTracking(true);
    setAcceptDrops(true);

    // Each start() begins the 30 ms anew, so a run of resizes ends in one request after the last
    // of them.
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(30ms);
    connect(&m_refreshTimer, &QTimer::timeout, this, &CRenderViewWidget::refreshRegion);
    connect(m_blendSlider, &ui::BlendSlider::changed, this, &CRenderViewWidget::onBlendChanged);
    connect(m_copyPopup, &CRightKeyWidget::signalCopyImage, this, &CRenderViewWidget::onCopyImage);
    ui::followSkin(this, [this] { onSwitchThemeSignal(); });
}

// Defined here because the header only declares CropFrame, and its unique_ptr needs the full type
// to delete it.
CRenderViewWidget::~CRenderViewWidget() = default;

// Ids only grow, so the map's order is the order of asking. With 1000000 to 1000002 waiting, a
// reply to 1000001 removes the first two and leaves 1000002. An unknown id leaves the waiting
// requests and the rendered region untouched.
bool CRenderViewWidget::previewArrived(int commandId)
{
    const auto answered = m_unanswered.find(commandId);
    m_answersRequest = answered != m_unanswered.end();
    if (!m_answersRequest)
        return false;
    m_rendered = answered->second;
    // Older requests were replaced and get no reply.
    m_unanswered.erase(m_unanswered.begin(), std::next(answered));
    return true;
}

void CRenderViewWidget::setCurrentShowImg(const QImage& image, bool whole)
{
    if (image.isNull()) {
        setNullImg(true);
        return;
    }
    m_noImage = false;
    m_waitDisplay->renderEnded();
    // The mark from previewArrived() counts for one picture only. A picture that answers no region
    // request is taken as a change of the photo itself.
    const bool edited = !std::exchange(m_answersRequest, false);

    // The size is the proof that the picture is the requested region. Any other picture is taken
    // to cover the whole photo.
    if (!whole && m_rendered && image.size() == m_rendered->turnedOutput()) {
        m_layers.setFrame({image, m_rendered->region, m_rendered->rotation}, m_view, edited);
    } else {
        m_layers.setFrame({image, QRect({}, imageSize()), rotation()}, m_view, edited);
        // A picture of other proportions cannot lie over the photo without distortion, so it is
        // shown alone as a placeholder. The canvas is not live then, and can be neither panned nor
        // worked on.
        if (!ui::sameShape(image.size(), ui::turned(imageSize(), rotation())))
            m_layers.setPlaceholder(image, std::max(image.width(), image.height()));
    }
    noteLastImage();
    update();
}

QImage CRenderViewWidget::currentImage() const
{
    return m_layers.frame().image;
}

void CRenderViewWidget::noteLastImage()
{
    // This copy outlives setNullImg(), which empties the layers but not the last image.
    m_lastImage = currentImage();
    m_lastImagePoint = m_layers.frame().placeIn(m_view).topLeft();
}

void CRenderViewWidget::setCurrentBackgroundImg(ActionLabel* tile, const QImage& thumbnail)
{
    // The thumbnail takes the size at which the photo will come.
    int side = std::max(thumbnail.width(), thumbnail.height());
    // A property that is not set reads as 0 and so loses to the thumbnail. A thumbnail of 160 x
    // 120 with a source of 6000 x 4000 gives a side of 6000.
    if (tile)
        side = std::max({side, tile->property("src_width").toInt(), tile->property("src_height").toInt()});
    m_layers.setPlaceholder(thumbnail, side);
    m_noImage = false;
    setRotation(0);
    update();
}

void CRenderViewWidget::setCurrentLableNull()
{
    m_layers.setPlaceholder({}, 0);
    update();
}

void CRenderViewWidget::updateBackImg(const QImage& image)
{
    m_layers.setSmallPreview(image);
    m_waitDisplay->renderEnded();
}

void CRenderViewWidget::setPhotosInStrip(bool photos)
{
    // The strip only matters to the hint on the empty canvas, so otherwise no repaint is needed.
    if (std::exchange(m_photosInStrip, photos) != photos && m_noImage)
        update();
}

void CRenderViewWidget::setNullImg(bool noImage)
{
    m_layers.clear();
    m_noImage = noImage;
    m_panFrom.reset();
    m_waitDisplay->renderEnded();
    hideFXBlendWidget();
    unsetCursor();
    update();
}

QImage CRenderViewWidget::paintedOnGrey(const std::function<void(QPainter&)>& paint) const
{
    // Only where the picture lies, so that whoever shows it can make the most of the room.
    QRect shown = m_view.pictureRect().toRect() & rect();
    if (shown.isEmpty())
        shown = rect();
    // Sized in device pixels: an area of 400 x 300 at a ratio of 2 gives 800 x 600. With the ratio
    // set on the image below, the painter still works in widget units.
    QImage picture(shown.size() * devicePixelRatioF(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.setDevicePixelRatio(devicePixelRatioF());
    picture.fill(kCompareGrey);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the corner of the shown area to the image's origin, so that `paint` can use the
    // canvas's own coordinates.
    painter.translate(-shown.topLeft());
    paint(painter);
    return picture;
}

QImage CRenderViewWidget::displayPicture() const
{
    return paintedOnGrey([this](QPainter& painter) { m_layers.paint(painter, m_view); });
}

QImage CRenderViewWidget::displayPictureOf(const QImage& original) const
{
    return paintedOnGrey([&](QPainter& painter) {
        // `original` is uncut, so with a crop its scale must be taken from the working picture and
        // not from the size of the crop.
        const QSizeF uncut = hasCut() ? m_engine.workingSize() : imageSize();
        if (original.isNull() || uncut.isEmpty())
            return;
        const ui::PreviewRequest request = m_view.request();
        const auto toOriginal =
            QTransform::fromScale(original.width() / uncut.width(), original.height() / uncut.height());
        // The view counts from the corner of the crop, `original` from that of the photo. With a
        // crop at (100, 50), a region at (10, 20) starts at (110, 70); in an original twice as
        // large that is (220, 140).
        const QRectF region = request.region.translated(m_cuts.current().topLeft());
        const QRect part = toOriginal.mapRect(region).toRect() & original.rect();
        if (part.isEmpty())
            return;
        const QImage scaled =
            original.copy(part).scaled(request.output, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The region goes in without the crop's offset, since the view knows only the cropped
        // picture. The rotation stays 0 because the part was taken from an unturned photo.
        ui::Frame{scaled, request.region}.paint(painter, m_view);
    });
}

void CRenderViewWidget::showSize(int, int width, int height, int, double skip)
{
    m_skip = skip;
    takePictureSize({width, height});
}

void CRenderViewWidget::takePictureSize(QSize size)
{
    if (size != imageSize()) {
        // Must come before the new size is set, as it keeps the view in which the present pictures
        // still fit. Regions asked for or rendered so far are in pixels of the old size, so they
        // are forgotten, and the crop frame made for that size goes too.
        m_layers.hold(m_view);
        m_rendered.reset();
        clearRegionWait();
        displayCutFrame(false);
    }
    m_view.setPictureSize(size);
    update();
}

void CRenderViewWidget::setScale(double zoom, int)
{
    // The fit zoom compared below depends on the size of the view, so that is brought up to date
    // first.
    resizeCanvase();
    m_view.setZoom(zoom);
    // Remembers whether the picture is fitted, so that resizeEvent() can keep it so.
    m_fitted = qFuzzyCompare(zoom, m_view.fitZoom());
    requestRegion();
    update();
}

void CRenderViewWidget::setFitScale()
{
    const double zoom = getFitScale();
    m_hub->setZoomSliderValue(zoom);
    setScale(zoom);
}

double CRenderViewWidget::getFitScale() const
{
    // Works on a copy with the widget's present size, so the answer is right even before the view
    // has taken that size over.
    ui::ViewGeometry view = m_view;
    view.setViewSize(size(), devicePixelRatioF());
    return view.fitZoom();
}

void CRenderViewWidget::resizeCanvase()
{
    m_view.setViewSize(size(), devicePixelRatioF());
}

void CRenderViewWidget::setRotation(int degrees)
{
    const int before = rotation();
    if (degrees != before)
        m_layers.hold(m_view);
    m_view.setRotation(degrees);
    if (rotation() != before)
        emit rotationChanged();
}

void CRenderViewWidget::setRotateAngle(int degrees)
{
    const int before = rotation();
    m_view.setRotation(degrees);
    // Also asks for the region of the turned view. The signal comes after it, so receivers find
    // rotation and zoom settled.
    setFitScale();
    if (rotation() != before)
        emit rotationChanged();
}

QSize CRenderViewWidget::shownSize() const
{
    return ui::turned(imageSize(), rotation());
}

void CRenderViewWidget::requestRegion()
{
    if (imageSize().isEmpty())
        return;
    if (m_unanswered.size() == kMostUnanswered)
        m_unanswered.erase(m_unanswered.begin());
    const int commandId = m_nextCommandId++;
    m_lastRequest = m_view.request();
    // Noted before the engine is asked, so that even an immediate reply would find its request.
    m_unanswered[commandId] = m_lastRequest;
    m_engine.requestPreview(m_page, m_lastRequest, commandId);
}

void CRenderViewWidget::refreshRegion()
{
    // Skips a view that was already asked for. What is skipped because the display is busy is
    // caught up by the timer that hideWaitIcon() and hideSaveInfo() start.
    if (m_layers.isLive() && !m_waitDisplay->isBusy() && m_view.request() != m_lastRequest)
        requestRegion();
}

void CRenderViewWidget::clearRegionWait()
{
    // A reply still on its way is then unknown to previewArrived(), which answers false.
    m_unanswered.clear();
}

void CRenderViewWidget::showWaitIcon()
{
    m_waitDisplay->setWaiting(true);
    update();
}

void CRenderViewWidget::hideWaitIcon()
{
    m_waitDisplay->setWaiting(false);
    m_refreshTimer.start();
    update();
}

void CRenderViewWidget::showSaveInfo()
{
    m_waitDisplay->setSaving(true);
}

void CRenderViewWidget::hideSaveInfo()
{
    m_waitDisplay->setSaving(false);
    m_refreshTimer.start();
}

void CRenderViewWidget::setApplyHDR(bool applying)
{
    m_waitDisplay->setApplying(applying);
}

void CRenderViewWidget::showMessage(const QString& text)
{
    m_waitDisplay->showMessage(text);
}

void CRenderViewWidget::onStartLoadTimer(bool start)
{
    if (start)
        showWaitIcon();
    else
        hideWaitIcon();
}

void CRenderViewWidget::onWaitInfo(int commandId, int channel, const QString& message)
{
    // The order matters: merge progress goes to the picker only while that shows, and to the wait
    // display otherwise. A white-balance message counts as a result only if it has a comma:
    // "5200,12" gives 5200 and 12. Without one it is ordinary progress.
    if (commandId == kResetCommand) {
        m_waitDisplay->clearProgress();
    } else if (commandId == kMergeCommand && pickerShown()) {
        m_picker->setMsgAndProcessValue(message, channel);
        initCutParam();
    } else if (commandId == kWhiteBalanceCommand && message.contains(',')) {
        if (m_eyedropper)
            m_eyedropper->estimated(message.section(',', 0, 0).toInt(), message.section(',', 1).toInt());
    } else {
        m_waitDisplay->report(channel, message);
    }
}

void CRenderViewWidget::onCopyImage()
{
    // Only the window can have the whole picture rendered.
    if (m_hub && !currentImage().isNull())
        m_hub->setCopy();
}

void CRenderViewWidget::onSwitchThemeSignal()
{
    update();
    if (m_picker)
        m_picker->switchTheme();
}

void CRenderViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colours().backdrop);
    // The picker covers the canvas, so nothing but the backdrop is painted under it.
    if (pickerShown())
        return;

    if (m_noImage && !m_waitDisplay->isBusy())
        ui::paintEmptyHint(painter, rect(), m_photosInStrip);
    m_layers.paint(painter, m_view);
    // Painted last, so that the tool lies over the picture.
    if (const ui::CanvasOverlay* overlay = activeOverlay())
        overlay->paint(painter, m_view);
}

void CRenderViewWidget::resizeEvent(QResizeEvent*)
{
    resizeCanvase();
    // A fitted picture stays fitted at the new size; a zoom chosen by hand is kept. The slider
    // follows only while a live picture is on screen.
    if (m_fitted) {
        m_view.setZoom(m_view.fitZoom());
        if (m_layers.isLive() && isVisible())
            m_hub->setZoomSliderValue(m_view.zoom());
    }
    // The sharp region for the new size is asked for once resizing pauses; until then the present
    // layers are painted into the new view.
    m_refreshTimer.start();

    m_waitDisplay->place();
    m_blendSlider->place();
    if (m_picker) {
        m_picker->setGeometry(rect());
        if (pickerShown() || m_layers.isEmpty())
            m_picker->updateLayoutAndImageLabelSize();
    }
    m_hub->resetAdjustMask();
}
