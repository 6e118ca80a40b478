/*
 * Keeps the unsaved state and the saving that the collage canvases share, and the list of photos
 * of the layouts drawn by a scene. In SceneCollage, m_paths is the record of which photos are in;
 * the subclass follows it in the scene through addScene() and removeItem(). Changes by click or
 * deletion update the list first, then the scene, then the unsaved state, and signalIsNull reports
 * whether photos are left. Files dropped on the view are not added here but handed to the editor
 * hub.
 */
#include "ui/tools/collage/collage_canvas.h"

#include "platform/picture_suffixes.h"
#include "ui/kit/editor_hub.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/information_dialog.h"
#include "ui/kit/picture_save.h"

#include <QBoxLayout>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>

namespace ui {

QStringList droppedPhotoFiles(const QMimeData& data)
{
    QStringList paths;
    for (const QString& path : droppedFiles(data)) {
        const QString suffix = QFileInfo(path).suffix();
        const auto holdsSuffix = [&suffix](auto group) { return platform::isAmong(group, suffix); };
        // The suffix alone decides; the file is not opened here.
        if (std::ranges::any_of(platform::kSuffixGroups, holdsSuffix))
            paths << path;
    }
    return paths;
}

void dragPhoto(QWidget* source, const QImage& photo, const QString& text)
{
    auto* data = new QMimeData;
    data->setImageData(photo);
    data->setText(text);
    const QPixmap face = QPixmap::fromImage(photo.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    // The drag is a child of `source`. Should the source be destroyed while exec() runs, the drag
    // goes with it, and the QPointer turns null instead of dangling.
    const QPointer<QDrag> drag = new QDrag(source);
    drag->setMimeData(data);
    drag->setPixmap(face);
    // Holds the copy by the middle of its lower edge: a photo of 400 by 200 becomes 100 by 50,
    // held at (50, 50).
    drag->setHotSpot({face.width() / 2, face.height()});
    drag->exec(Qt::MoveAction);
    if (drag)
        drag->deleteLater();
}

CollageCanvas::CollageCanvas(QWidget* parent, IEditorHub& hub) : QWidget(parent), m_hub(hub)
{
    setFocusPolicy(Qt::ClickFocus);
}

void CollageCanvas::setIsSave(bool unsaved)
{
    m_unsaved = unsaved;
    if (unsaved)
        m_hub.markEdited();
    else
        m_hub.setMainWindowModified(false);
}

bool CollageCanvas::save(const QString& path, int quality, QString* error)
{
    if (!savePicture(getCurrentImage(), path, quality, {}, QualityFor::Jpeg, error))
        return false;
    setIsSave(false);
    return true;
}

SceneCollage::SceneCollage(QWidget* parent, IEditorHub& hub)
    : CollageCanvas(parent, hub), m_view(new CSpliceJointGraphView(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The parameter `hub` hides the method of the same name, so the lambda has to call it through
    // `this`.
    connect(m_view, &CSpliceJointGraphView::signalDragImageList, this, [this](const QStringList& paths) {
        hideToolDialog();
        if (!paths.isEmpty())
            this->hub().onDropUpdate(paths);
    });
}

SceneCollage::Outcome SceneCollage::getClickedImage(const QImage& image, const QString& path)
{
    // Comes before the limit and the null check, so that a photo can be taken out when nine are in
    // or when its image is null.
    if (m_paths.contains(path)) {
        takeOut(path);
        return Outcome::Removed;
    }
    if (m_paths.size() >= kMostPhotos) {
        CInformationDlg::ask(window(), Note::CollageLimit, tr("Photos of number Can't more than 9!"));
        refused();
        return Outcome::Refused;
    }
    if (image.isNull())
        return Outcome::Refused;
    m_paths << path;
    addScene(image, path);
    setIsSave(true);
    emit signalIsNull(false);
    return Outcome::Added;
}

void SceneCollage::clearData()
{
    hideToolDialog();
    // Empties m_paths before the first removeItem(), so hasPhotos() is already false there and the
    // loop runs over a list of its own.
    for (const QString& path : std::exchange(m_paths, {}))
        removeItem(path);
    emit signalIsNull(true);
}

// Takes the path by value, so that it still holds for the signal if the caller's string goes away
// with the removed item.
void SceneCollage::deletePhoto(QString path)
{
    takeOut(path);
    emit photoDeleted(path);
}

void SceneCollage::takeOut(const QString& path)
{
    hideToolDialog();
    m_paths.removeOne(path);
    removeItem(path);
    // Taking out one of two photos leaves unsaved changes; taking out the last one clears the mark
    // unless the subclass overrides emptiedIsUnsaved().
    setIsSave(hasPhotos() || emptiedIsUnsaved());
    emit signalIsNull(!hasPhotos());
}

QImage SceneCollage::renderScene(QImage ground, const QRectF& area)
{
    // Selected items would otherwise be drawn with their selection marks. The selection is lost
    // even when the result is null.
    m_view->scene()->clearSelection();
    if (!hasPhotos() || ground.isNull())
        return {};
    QPainter painter(&ground);
    painter.setRenderHints(m_view->renderHints());
    // render() keeps proportions by default, so `area` must have those of `ground` to fill it: an
    // area of 500 by 500 covers only 1000 by 1000 of a ground of 2000 by 1000.
    m_view->scene()->render(&painter, ground.rect(), area);
    // The painter must let go of the image before it is handed on.
    painter.end();
    return ground;
}

} // namespace ui

CSpliceJointGraphView::CSpliceJointGraphView(QWidget* parent) : QGraphicsView(parent)
{
    setObjectName("graphicsView");
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(FullViewportUpdate);
}

void CSpliceJointGraphView::mousePressEvent(QMouseEvent* event)
{
    // Runs first, so that the scene has dealt with the press, selection included, when signalPress
    // goes out.
    QGraphicsView::mousePressEvent(event);
    emit signalPress();
}

void CSpliceJointGraphView::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

// Accepts at any position; the base class would leave the answer to the items of the scene.
void CSpliceJointGraphView::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void CSpliceJointGraphView::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void CSpliceJointGraphView::dropEvent(QDropEvent* event)
{
    QGraphicsView::dropEvent(event);
    event->acceptProposedAction();
    // The list is empty when none of the files is a picture.
    if (event->mimeData()->hasUrls())
        emit signalDragImageList(ui::droppedPhotoFiles(*event->mimeData()));
}
