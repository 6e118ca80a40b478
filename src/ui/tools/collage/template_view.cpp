/*
 * Keeps the cells of a template and turns each edit into a request to render them. Entry 0 of the
 * list is the canvas itself, with its size and background colour; the cells follow from index 1.
 * Edits change m_cells and emit renderRequested() with a command id, and the answer reaches
 * onUpdateSpliceImage(), which stores the picture for paintEvent(). m_scale converts template
 * coordinates to widget pixels for painting, hit tests and focus stops alike. setTemplateMap() has
 * to install a template before photos can be placed.
 */
#include "ui/tools/collage/template_view.h"

#include "ui/kit/editor_hub.h"
#include "ui/kit/keyboard.h"
#include "ui/kit/singleton.h"
#include "ui/tools/collage/cell_navigation.h"
#include "ui/tools/collage/tool_dialogs.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The command ids of rendering requests. Edits in the navigator count up, so that two in a row differ.
constexpr int kTemplateId = 0;
// Used for changes of photos and colour. Its answer is the one that unlocks the template list.
constexpr int kContentId = -1;
constexpr int kFirstEditId = 100;
constexpr int kLastEditId = 999;

constexpr int kDragDistance = 5;

/// Shows as much of the photo's middle as the proportions of the cell allow.
void fill(IPE::spliceParam& cell, const QImage& photo, const QString& path)
{
    // Single precision: in double, 300 * (1000 / 300) is cut to 999.
    const float width = std::trunc(float(cell.width));
    // A photo of 800 x 400 in a cell of 200 x 200 gets the scale min(4, 2) = 2, so the crop is 400
    // x 400, starting at x = 200 and y = 0. The lower bound of 1 keeps very flat crops from
    // becoming empty.
    const float height = std::trunc(float(cell.height));
    const float scale = std::min(float(photo.width()) / width, float(photo.height()) / height);
    cell.cropRect = {int((float(photo.width()) - width * scale) * 0.5f),
                     int((float(photo.height()) - height * scale) * 0.5f), std::max(1, int(width * scale)),
                     std::max(1, int(height * scale))};
    cell.image = photo;
    cell.path = path;
    // Position, size and rotation of the cell stay as they are; only the photo, its crop and the
    // zoom start afresh.
    cell.filled = cell.cropValid = true;
    cell.zoom = 1;
}

} // namespace

CSpliceView::CSpliceView(QWidget* parent, IEditorHub& hub)
    : CollageCanvas(parent, hub), m_toolDialog(new CSpliceToolDialog(parent, hub)), m_editId(kFirstEditId)
{
    setObjectName("SpliceView");
    setAcceptDrops(true);
    connect(m_toolDialog->navigation(), &CSpliceNavigation::cellEdited, this, &CSpliceView::doSplice);
}

void CSpliceView::setTemplateMap(const QList<IPE::spliceParam>& records)
{
    // The photos are collected before m_cells is overwritten. They go into the new cells in list
    // order with a fresh crop; with four photos and three cells that take them, the fourth is left
    // out.
    QList<IPE::spliceParam> photos = m_cells;
    photos.removeIf([](const IPE::spliceParam& cell) { return !cell.filled; });

    m_cells = m_emptyCells = records;
    select(0);
    if (records.isEmpty())
        return makeCellStops();
    for (IPE::spliceParam& cell : m_cells) {
        if (cell.drop && !photos.isEmpty()) {
            const IPE::spliceParam photo = photos.takeFirst();
            fill(cell, photo.image, photo.path);
        }
    }
    m_canvasSize = QSizeF(std::trunc(m_cells.first().width), std::trunc(m_cells.first().height));
    // The stops must exist before refit(), which gives them their place and makes them visible.
    makeCellStops();
    refit();
    // The mark stays as it was: a template without room for the photos must not make them look saved.
    requestRendering(kTemplateId);
    emit signalIsNull(!hasPhotos());
}

void CSpliceView::setBackgroundTexture(const QColor& colour)
{
    if (m_cells.isEmpty())
        return;
    // Only a real change of colour over photos counts as something to save. The request below is
    // sent even for the same colour, because the template panel waits for its answer to unlock the
    // list.
    if (std::exchange(m_backgroundColor, colour) != colour && hasPhotos())
        setIsSave(true);
    requestRendering(kContentId);
}

void CSpliceView::getClickedImage(const QImage& image, const QString& path, int index)
{
    if (index < 1 || index >= m_cells.size() || image.isNull())
        return;
    fill(m_cells[index], image, path);
    commit(kContentId);
}

void CSpliceView::dropPhoto(const QImage& image, const QString& path, int index)
{
    // The cell stays marked, but without its tools.
    select(0);
    // Set directly, since select() would pop up the tools. Index 0 just clears the selection:
    // getClickedImage() then returns at once.
    m_selected = index;
    getClickedImage(image, path, index);
}

void CSpliceView::movePhoto(int from, int to)
{
    // Both cells are copied first, as each is overwritten below. An index outside the list yields
    // a default cell instead of an invalid access.
    const IPE::spliceParam moved = m_cells.value(from);
    const IPE::spliceParam displaced = m_cells.value(to);
    if (!moved.filled || !displaced.drop)
        return;
    if (displaced.filled)
        fill(m_cells[from], displaced.image, displaced.path);
    else
        m_cells[from] = m_emptyCells[from];
    // fill() is used for both directions, so a moved photo is cropped to the proportions of its
    // new cell and loses its zoom.
    fill(m_cells[to], moved.image, moved.path);
    select(to);
    commit(kContentId);
}

void CSpliceView::doSplice(const IPE::spliceParam& cell)
{
    if (m_selected == 0)
        return;
    // An unfilled cell from the navigator means that the photo was deleted. The cell then returns
    // to its state in the template and the tools close.
    m_cells[m_selected] = cell.filled ? cell : m_emptyCells[m_selected];
    if (!cell.filled)
        select(0);
    // The ids run from 101 to 999 and continue with 100.
    m_editId = m_editId == kLastEditId ? kFirstEditId : m_editId + 1;
    commit(m_editId);
    qDebug("icmid::%d", m_editId);
}

// Renders the empty template only if a photo was there to remove. That check also ensures that the
// list has the entry 0 which requestRendering() writes to.
void CSpliceView::clearData()
{
    const bool hadPhotos = hasPhotos();
    m_cells = m_emptyCells;
    select(0);
    if (hadPhotos)
        requestRendering(kTemplateId);
    emit signalIsNull(true);
}

void CSpliceView::clearView()
{
    m_editId = kFirstEditId;
    select(0);
    m_resultImage = {};
    m_canvasSize = QSizeF(0, 0);
    refit();
}

bool CSpliceView::hasPhotos() const
{
    return std::ranges::any_of(m_cells, &IPE::spliceParam::filled);
}

// Yields an entry for each cell, filled or not, so entry n belongs to cell n + 1.
QStringList CSpliceView::getImagePaths() const
{
    QStringList paths;
    for (const IPE::spliceParam& cell : m_cells.mid(1))
        paths << cell.path;
    return paths;
}

void CSpliceView::hideToolDialog()
{
    m_toolDialog->hide();
}

// Forgets a pending press as well, so that its release cannot select another cell afterwards. The
// tools are loaded with the cell before they appear.
void CSpliceView::select(int index)
{
    m_selected = index;
    m_pressedCell = 0;
    update();
    if (index == 0)
        return hideToolDialog();
    m_toolDialog->initSpliceTool(m_cells[index]);
    m_toolDialog->popUp();
}

void CSpliceView::commit(int commandId)
{
    requestRendering(commandId);
    setIsSave(hasPhotos());
    emit signalIsNull(!hasPhotos());
}

// Needs a non-empty list, because the colour travels in entry 0.
void CSpliceView::requestRendering(int commandId)
{
    // This request may replace a waiting one, whose answer was to unlock the template list.
    if (commandId != kContentId)
        CSingleton::getSingleton()->setIsSpliceModelCal(false);
    m_cells.first().backgroundColor = m_backgroundColor;
    emit renderRequested(m_cells, commandId);
}

void CSpliceView::onUpdateSpliceImage(int commandId, const QImage& image)
{
    // This comes before the check for an empty list: an answer that arrives after the canvas was
    // emptied must still unlock the templates, though its picture is dropped.
    if (commandId == kContentId)
        CSingleton::getSingleton()->setIsSpliceModelCal(false);
    if (m_cells.isEmpty())
        return;
    hub().setSwitchingToolBar(false);
    m_resultImage = image;
    m_showImage = {};
    update();
}

void CSpliceView::setFitScale(int width, int height)
{
    m_room = {width, height};
    refit();
}

void CSpliceView::refit()
{
    // Never enlarges: a canvas of 2000 x 1000 in a room of 800 x 600 gets min(1, 0.4, 0.6) = 0.4
    // and is shown at 800 x 400. With either size empty the old scale stays, which avoids a
    // division by zero.
    if (!m_canvasSize.isEmpty() && !m_room.isEmpty())
        m_scale = std::min({1.0, m_room.width() / m_canvasSize.width(), m_room.height() / m_canvasSize.height()});
    setFixedSize(int(m_canvasSize.width() * m_scale), int(m_canvasSize.height() * m_scale));
    for (const auto& [index, stop] : m_cellStops) {
        stop->setGeometry(areaOf(m_cells[index]));
        stop->setVisible(!m_canvasSize.isEmpty());
    }
    m_showImage = {};
    update();
}

// Has to run whenever a template is installed, since the stops hold indices into m_cells that
// refit() uses unchecked.
void CSpliceView::makeCellStops()
{
    for (const auto& [index, stop] : std::exchange(m_cellStops, {}))
        delete stop;
    for (int index = 1; index < m_cells.size(); ++index) {
        if (!m_cells[index].drop)
            continue;
        // The pointer goes through to the canvas, which also takes the drops.
        auto* stop = new QWidget(this);
        stop->setObjectName("spliceCell");
        stop->setAttribute(Qt::WA_TransparentForMouseEvents);
        ui::takePresses(*stop, [this, index] { emit photoWanted(index); });
        stop->installEventFilter(this);
        stop->setAccessibleName(tr("Cell %1").arg(index));
        m_cellStops.append({index, stop});
    }
}

bool CSpliceView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched->objectName() == "spliceCell")
        emit cellFocused();
    return CollageCanvas::eventFilter(watched, event);
}

QRect CSpliceView::areaOf(const IPE::spliceParam& cell) const
{
    return {int(cell.x * m_scale), int(cell.y * m_scale), int(cell.width * m_scale), int(cell.height * m_scale)};
}

int CSpliceView::getImageID(QPoint position) const
{
    // Where cells overlap, the last of them in the list takes the point, although the first is drawn on top.
    for (qsizetype index = m_cells.size() - 1; index >= 1; --index) {
        // The first pixel column and row of a cell are left out, so a cell at x = 100 takes points
        // from 101 on.
        if (m_cells[index].drop && areaOf(m_cells[index]).adjusted(1, 1, 0, 0).contains(position))
            return int(index);
    }
    return 0;
}

void CSpliceView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return event->ignore();
    m_pressPos = event->pos();
    const int index = getImageID(m_pressPos);
    // Only a filled cell can be clicked or dragged; value() also covers an empty list.
    m_pressedCell = m_cells.value(index).filled ? index : 0;
}

void CSpliceView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint moved = event->pos() - m_pressPos;
    if (m_pressedCell == 0 || std::max(std::abs(moved.x()), std::abs(moved.y())) <= kDragDistance)
        return;
    const IPE::spliceParam cell = m_cells[m_pressedCell];
    ui::dragPhoto(this, cell.image, "fromOtherPara#" + cell.path);
    // Cleared only after dragPhoto(), because a drop on this same canvas reads it in dropEvent()
    // as the cell that the photo comes from.
    m_pressedCell = 0;
}

void CSpliceView::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressed = std::exchange(m_pressedCell, 0);
    if (pressed != 0 && getImageID(event->pos()) == pressed)
        select(pressed);
}

void CSpliceView::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void CSpliceView::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    const QMimeData& data = *event->mimeData();
    const int target = getImageID(event->position().toPoint());
    // Three kinds of drop are told apart: a photo moved within the canvas, a single picture with
    // its path as text, and files, which go to the hub whatever cell they land on.
    if (event->source() == this)
        return movePhoto(m_pressedCell, target);

    // Everything after the first '#' is the path, so a path may itself contain that character.
    if (data.hasImage() && !data.hasUrls())
        return dropPhoto(data.imageData().value<QImage>(), data.text().section('#', 1), target);
    select(0);
    if (data.hasUrls()) {
        if (const QStringList paths = ui::droppedPhotoFiles(data); !paths.isEmpty())
            hub().onDropUpdate(paths);
    }
}

void CSpliceView::paintEvent(QPaintEvent*)
{
    if (m_showImage.isNull() && !m_resultImage.isNull() && !size().isEmpty()) {
        // Scaled in device pixels: at a ratio of 2 a widget of 400 x 300 gets a picture of up to
        // 800 x 600, which is drawn at widget size.
        m_showImage = m_resultImage.scaled(size() * devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_showImage.setDevicePixelRatio(devicePixelRatio());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_showImage);
    if (m_selected == 0)
        return;

    const QRectF area = areaOf(m_cells[m_selected]);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ui::kCollageSelectionColour, 3));
    // The origin moves to the middle of the cell, so the frame turns about its centre.
    painter.translate(area.center());
    painter.rotate(m_cells[m_selected].rotation);
    painter.drawRect(area.translated(-area.center()));
}
