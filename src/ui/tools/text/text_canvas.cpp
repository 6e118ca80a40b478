/*
 * Shows the photo scaled down to the canvas with the text scene over it, and renders that scene
 * into a full-size copy for saving and the clipboard. setCurrentShowImg() keeps the photo,
 * fitPhoto() works out its shown size, and the view paints a scaled copy behind the items. The
 * scene rectangle always stands for the whole photo, which ties the positions on screen to those
 * in the result.
 */
#include "ui/tools/text/text_canvas.h"

#include "ui/kit/editor_hub.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/picture_save.h"
#include "ui/kit/right_key_widget.h"
#include "ui/kit/skin.h"
#include "ui/tools/text/text_scene.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include <utility>

CFontGraphicsView::CFontGraphicsView(QGraphicsScene* scene, QWidget* canvas) : QGraphicsView(scene, canvas)
{
    setObjectName("fontGraphicsView");
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHint(QPainter::Antialiasing);
    // Italics and shadows reach beyond their items.
    setViewportUpdateMode(FullViewportUpdate);
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(false);
}

void CFontGraphicsView::showPhoto(const QImage& photo, QSize size)
{
    // Scaled to device pixels: a size of 400 by 300 at a ratio of 2 needs 800 by 600, or the photo
    // would look soft.
    m_photo =
        QPixmap::fromImage(photo.scaled(size * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    setFixedSize(size);
    // Replaces the last transform instead of adding to it: a scene 400 wide in a view 600 wide is
    // shown at 1.5.
    setTransform(QTransform::fromScale(size.width() / sceneRect().width(), size.height() / sceneRect().height()));
    viewport()->update();
}

void CFontGraphicsView::drawBackground(QPainter* painter, const QRectF&)
{
    painter->save();
    // The painter arrives in scene coordinates, but the pixmap fills the viewport. The transform
    // is restored for the items drawn next.
    painter->resetTransform();
    painter->drawPixmap(viewport()->rect(), m_photo);
    painter->restore();
}

CFontWidget::CFontWidget(IEditorHub& hub, QWidget* parent)
    : QWidget(parent), m_hub(hub), m_scene(new CFontGraphicsScene(this)), m_view(new CFontGraphicsView(m_scene, this)),
      m_copyPopup(new CRightKeyWidget(this))
{
    setObjectName("FontView");
    setAcceptDrops(true);
    m_view->hide();
    connect(m_copyPopup, &CRightKeyWidget::signalCopyImage, this, &CFontWidget::onCopyImage);
}

QPoint CFontWidget::getGraphicViewLocation() const
{
    return mapToGlobal(m_view->geometry().bottomRight());
}

void CFontWidget::setCurrentShowImg(const QImage& image)
{
    m_photo = image;
    // Cleared here, so setSpliceImage(true) has to come after this call.
    m_collage = false;
    m_view->setVisible(!image.isNull());
    fitPhoto();
    if (!image.isNull())
        reportScale();
    m_hub.enabledActSaveAs(!image.isNull());
}

void CFontWidget::clearFontParam()
{
    m_scene->clear();
}

void CFontWidget::fitPhoto()
{
    if (m_photo.isNull())
        return;
    m_fittedTo = size();
    // Bounding by the photo's own size keeps a small photo from being enlarged. A 4000 by 3000
    // photo on a 1000 by 900 canvas becomes 1000 by 750; one of 4000 by 2 would get a height of 0,
    // hence the minimum of 1.
    const QSize fitted =
        m_photo.size().scaled(m_photo.size().boundedTo(size()), Qt::KeepAspectRatio).expandedTo({1, 1});
    // Once there are items the scene keeps its size and only the view scales, so they keep their place on the photo.
    if (m_scene->textItems().isEmpty())
        m_scene->setSceneRect({{}, fitted});
    m_view->showPhoto(m_photo, fitted);
    m_view->move((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
}

void CFontWidget::reportScale()
{
    m_scale = m_photo.isNull() ? 1 : double(m_view->width()) / m_photo.width();
    // A hidden canvas notes its scale but leaves the shared slider alone.
    if (isVisible())
        m_hub.setZoomSliderValue(m_scale);
}

QImage CFontWidget::getCurrentImage()
{
    m_scene->clearSelection();
    QImage result = m_photo.convertToFormat(QImage::Format_ARGB32);
    if (!result.isNull()) {
        QPainter painter(&result);
        // The view's background is not part of a scene render, so only the scene is added to the
        // copy. A scene 1000 wide is drawn four times as large on a photo 4000 wide.
        m_scene->render(&painter, result.rect(), m_scene->sceneRect(), Qt::IgnoreAspectRatio);
    }
    return result;
}

bool CFontWidget::saveFontImage(const QString& path, int quality, QString* error)
{
    return ui::savePicture(getCurrentImage(), path, quality, m_collage ? QString() : m_hub.getCurrentFile(),
                           ui::QualityFor::Jpeg, error);
}

void CFontWidget::onCopyImage()
{
    if (!m_photo.isNull())
        QApplication::clipboard()->setImage(getCurrentImage());
}

void CFontWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colours().backdrop);
    if (m_photo.isNull())
        ui::paintEmptyHint(painter, rect(), m_photosInStrip);
}

void CFontWidget::setPhotosInStrip(bool photos)
{
    if (std::exchange(m_photosInStrip, photos) != photos && m_photo.isNull())
        update();
}

void CFontWidget::resizeEvent(QResizeEvent*)
{
    m_hub.resetAdjustMask();
    // A pixel either way is not worth a new layout.
    const QSize change = size() - m_fittedTo;
    // Measured from the last fit, not the last event, so single-pixel steps add up: after a fit at
    // 800 wide, 801 changes nothing and 802 fits again.
    if (!m_photo.isNull() && (std::abs(change.width()) > 1 || std::abs(change.height()) > 1)) {
        fitPhoto();
        if (isVisible())
            m_hub.setZoomSliderValue(m_scale);
    }
    emit touched();
}

void CFontWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        m_copyPopup->show(event->globalPosition().toPoint());
    else
        emit touched();
}

void CFontWidget::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void CFontWidget::dropEvent(QDropEvent* event)
{
    const QStringList paths = ui::droppedFiles(*event->mimeData());
    event->acceptProposedAction();
    if (!paths.isEmpty())
        emit dropData(paths);
}
