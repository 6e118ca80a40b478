/*
 * Shows one picture as a tile and turns the mouse into previews, clicks and drags. updateImg()
 * brings two images: the thumbnail, which previews and drags depend on, and the fitted copy that
 * is painted. The setters record a state and call refresh(), which places the close button and
 * schedules a repaint from the stored flags. Preview and close requests leave through CSignalPool,
 * while presses, clicks and drags are the tile's own signals.
 */
#include "ui/canvas/action_label.h"

#include "platform/fonts.h"
#include "platform/picture_suffixes.h"
#include "ui/kit/signal_pool.h"
#include "ui/kit/singleton.h"
#include "ui/kit/skin.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

// The height is that of the picture with a margin above and below: 52 + 2 * 5 = 62.
constexpr QSize kEmptySize(93, 62);
constexpr int kMargin = 5;
constexpr int kPictureHeight = 52;

/// A tile shows a photo of an extreme shape by its middle, between half and four times as wide as it is high.
constexpr int kNarrowestPicture = kPictureHeight / 2;
constexpr int kWidestPicture = kPictureHeight * 4;

/// The size of the picture inside the tile, in the tile's own units.
QSize pictureSize(const QImage& thumbnail)
{
    // 4000 x 3000 gives a width of 69, while 1000 x 100 gives 520, which is held to 208. The
    // height divides, so callers rule out a null thumbnail first.
    const int width = qRound(1.0 * thumbnail.width() * kPictureHeight / thumbnail.height());
    return {std::clamp(width, kNarrowestPicture, kWidestPicture), kPictureHeight};
}

/// Words on a dark tag in the lower left corner of `area`.
void paintTag(QPainter& painter, const QRect& area, const QString& text)
{
    // The font has to be set before the text is measured for the tag's width.
    painter.setFont(platform::interfaceFont(9, QFont::DemiBold));
    const QRect tag(area.left() + 2, area.bottom() - 13, painter.fontMetrics().horizontalAdvance(text) + 6, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawRoundedRect(tag, 2, 2);
    painter.setPen(Qt::white);
    painter.drawText(tag, Qt::AlignCenter, text);
}

} // namespace

ActionLabel::ActionLabel(QWidget* parent, IEditorHub*, const QString& format) : QLabel(parent), m_format(format)
{
    setFixedSize(kEmptySize);
    // Without tracking, moves arrive only while a button is down, and the preview on hovering
    // would not appear.
    setMouseTracking(true);
}

QString ActionLabel::getFileName() const
{
    return QFileInfo(path()).fileName();
}

QImage ActionLabel::fitted(const QImage& thumbnail, qreal pixelRatio)
{
    if (thumbnail.isNull())
        return {};
    // The middle of the thumbnail that has the shape of the tile's picture.
    const QSize shape = pictureSize(thumbnail);
    // A thumbnail of 1000 x 100 has the shape 208 x 52, which fits into it as 400 x 100, so
    // columns 300 to 699 are kept.
    QRect middle({}, shape.scaled(thumbnail.size(), Qt::KeepAspectRatio).expandedTo({1, 1}));
    middle.moveCenter(thumbnail.rect().center());
    // The copy already has the right shape, so nothing is distorted. At a pixel ratio of 2, a 69 x
    // 52 picture is made 138 x 104 to stay sharp.
    return thumbnail.copy(middle).scaled(shape * pixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ActionLabel::updateImg(const QImage& thumbnail)
{
    updateImg(thumbnail, fitted(thumbnail, devicePixelRatioF()));
}

void ActionLabel::updateImg(const QImage& thumbnail, const QImage& shown)
{
    // This is set for a null thumbnail too, and so the tile changes from the pending picture to
    // the broken one.
    m_arrived = true;
    m_letGo = false;
    m_thumbnail = thumbnail;
    m_shown = shown;
    setAccessibleName(getFileName());
    // A null thumbnail leaves the width as it was. Otherwise a picture 69 wide makes a tile of 79.
    if (!thumbnail.isNull())
        setFixedWidth(pictureSize(thumbnail).width() + 2 * kMargin);
    refresh();
    CSignalPool::getSingleton()->emitItemWidthChange(width());
}

bool ActionLabel::letThumbnailGo()
{
    // The current tile and marked ones keep their thumbnail. For the others only the fitted copy
    // stays: the tile looks the same, but offers no preview or drag until updateImg() is called
    // again.
    if (m_thumbnail.isNull() || m_current || isMarked())
        return false;
    m_thumbnail = QImage();
    m_letGo = true;
    return true;
}

void ActionLabel::updateBackground(bool notCurrent, bool merged)
{
    // The parameter is inverted: false makes this the current tile. Only then is the save path
    // set; a tile that stops being current leaves it alone.
    m_current = !notCurrent;
    m_merged = merged;
    if (m_current)
        CSingleton::getSingleton()->setSavePath(path());
    refresh();
}

void ActionLabel::setIsSelectedForMergeHdr(bool selected)
{
    m_selectedForMerge = selected;
    refresh();
}

void ActionLabel::setIsSelectedForImageJoint(bool selected)
{
    m_selectedForCollage = selected;
    refresh();
}

void ActionLabel::setm_set(ActionLabel*, const QSet<ActionLabel*>&, int count, int, int)
{
    // Only the count is used, as the number on the picture that follows a drag.
    m_draggedTiles = count;
}

void ActionLabel::refresh()
{
    // The button shares the upper right corner with the tick, so it is hidden while the tile is
    // selected.
    const bool closable = m_hovered && !m_selectedForMerge && !m_selectedForCollage;
    if (closable && !m_close)
        makeCloseButton();
    if (m_close) {
        // The button is placed again each time because updateImg() may have changed the width.
        m_close->move(width() - m_close->width() - 1, 1);
        m_close->setVisible(closable);
    }
    update();
}

// Made when the pointer first comes, as each widget takes the style sheet's rules: a strip may hold thousands of tiles.
void ActionLabel::makeCloseButton()
{
    m_close = new QPushButton(this);
    m_close->setObjectName("closeButton");
    m_close->setFocusPolicy(Qt::NoFocus);
    ui::setFaces(m_close, {.normal = "Thumbnail/close_default", .hover = "Thumbnail/close_hover"}, tr("Close"));
    connect(m_close, &QPushButton::clicked, this, [this] {
        CSignalPool::getSingleton()->emitShowBig(false, this);
        CSignalPool::getSingleton()->emitOncloseThumnail(this);
    });
}

void ActionLabel::paintEvent(QPaintEvent*)
{
    const ui::Palette& colours = ui::colours();
    // Taking the margins off the fixed height leaves 52, the height for which the picture was
    // fitted.
    const QRect picture = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_current || m_hovered) {
        painter.setPen(QPen(m_current ? colours.accent : colours.dimText, 2));
        painter.drawRoundedRect(picture.adjusted(-2, -2, 2, 2), 3, 3);
    }
    if (m_shown.isNull()) {
        painter.fillRect(picture, colours.hover);
        ui::drawPicture(painter, picture.center() - QPoint(9, 9), m_arrived ? "Thumbnail/broken" : "Thumbnail/pending");
    } else {
        painter.drawImage(picture, m_shown);
    }
    if (!platform::isAmong(platform::kOrdinarySuffixes, m_format))
        paintTag(painter, picture, m_format);
    if (isMarked())
        ui::drawPicture(painter, QPoint(width() - 19, 1), "Thumbnail/tick");
}

void ActionLabel::mousePressEvent(QMouseEvent* event)
{
    CSignalPool::getSingleton()->emitShowBig(false, this);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragOrigin = event->pos();
    emit allPress();
}

void ActionLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Both the preview and the drag need the thumbnail, so a tile without one ignores moves.
    if (m_thumbnail.isNull())
        return;
    if (event->buttons() == Qt::NoButton) {
        CSingleton::getSingleton()->hideDialog();
        CSignalPool::getSingleton()->emitShowBig(true, this);
    } else if (m_dragOrigin && m_offersDrag &&
               (event->pos() - *m_dragOrigin).manhattanLength() >= QApplication::startDragDistance()) {
        // Clearing the origin first means that further moves of the same press cannot start a
        // second drag.
        m_dragOrigin.reset();
        offerDrag();
    }
}

void ActionLabel::offerDrag()
{
    auto* data = new QMimeData;
    data->setImageData(m_thumbnail);
    data->setText("fromthumbnail#" + path());
    data->setData("path", path().toUtf8());

    // A thumbnail of 400 x 300 becomes 120 x 90; a smaller one is enlarged to fill the same box.
    QPixmap face = QPixmap::fromImage(m_thumbnail.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (m_draggedTiles > 1 && !face.isNull()) {
        QPainter painter(&face);
        paintTag(painter, face.rect(), QString::number(m_draggedTiles));
    }

    // The drag may be deleted while the receivers of dragImage() handle it, and the pointer then
    // turns null. If it is still there it is deleted here, or it would stay until its parent, the
    // tile, goes.
    const QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(face);
    drag->setHotSpot(face.rect().center());
    CSignalPool::getSingleton()->emitShowBig(false, this);
    emit dragImage(drag);
    if (drag)
        drag->deleteLater();
}

void ActionLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragOrigin.reset();
    // The flag is cleared in any case, but only a release inside the tile, after a press on it,
    // counts as a click.
    if (std::exchange(m_pressed, false) && rect().contains(event->pos()))
        emit pressClicked();
}

void ActionLabel::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    refresh();
}

void ActionLabel::leaveEvent(QEvent*)
{
    m_hovered = false;
    refresh();
    CSingleton::getSingleton()->hideDialog();
    CSignalPool::getSingleton()->emitShowBig(false, this);
}
