/*
 * Paints the tiles and the tip bubble of the merge source picker. A tile starts out with a waiting
 * picture, which setThumbnail() replaces with the image, or with the unreadable picture when the
 * image is null. Hovering and merging both go through setHovered(), which alone shows the two
 * buttons, and each change of state ends in update(), so that paintEvent() draws the new state.
 */
#include "ui/tools/hdr/source_tile.h"

#include "platform/fonts.h"
#include "ui/kit/skin.h"
#include "ui/kit/tool_tips.h"

#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QtMath>

#include <algorithm>

namespace {

constexpr QSize kTileSize(190, 172);
constexpr QRect kThumbnail(18, 17, 154, 123);
constexpr QRectF kCaption(20, 145, 155, 16);
constexpr const char* kTip = "mergeHdr/hdrTip";

} // namespace

CMergeHdrImageLabelWidget::CMergeHdrImageLabelWidget(const QString& path, QWidget* parent)
    : QWidget(parent), m_path(path),
      m_remove(addButton("selectPushButton", {"deleteImageNormal", "deleteImageHover", "deleteImagePressed"},
                         tr("Remove"), {8, 7})),
      m_fullView(addButton("funtionPushButton", {"fullscreen_default", "fullscreen_hover", "fullscreen_pressed"},
                           tr("Full view"), {161, 7}))
{
    setObjectName("MergeHdrImageLabelWidget");
    // paintEvent() draws this name as the caption, so a change here also changes what the tile
    // shows.
    setAccessibleName(QFileInfo(path).fileName());
    setFixedSize(kTileSize);
    connect(m_remove, &QPushButton::clicked, this, &CMergeHdrImageLabelWidget::removeRequested);
    connect(m_fullView, &QPushButton::clicked, this, [this] { emit signalFullImage(m_path); });
}

// Needs three names in `faces`, in the order normal, hover, pressed. The member initialisers call
// it, so it relies on nothing but the QWidget base.
QPushButton* CMergeHdrImageLabelWidget::addButton(const char* objectName, const QStringList& faces,
                                                  const QString& caption, QPoint position)
{
    auto* button = new QPushButton(this);
    button->setObjectName(objectName);
    ui::setFaces(button,
                 {.normal = "mergeHdr/" + faces[0], .hover = "mergeHdr/" + faces[1], .pressed = "mergeHdr/" + faces[2]},
                 caption);
    ui::showCaptionAsTip(button);
    button->move(position);
    // Otherwise the child would appear together with the tile; setHovered() brings it up.
    button->hide();
    return button;
}

void CMergeHdrImageLabelWidget::setThumbnail(const QImage& thumbnail, QSize sourceSize)
{
    m_loaded = true;
    m_sourceSize = sourceSize;
    if (!thumbnail.isNull()) {
        const QSize size = kThumbnail.size() * devicePixelRatioF();
        // The scaled image covers the whole frame and its middle is cut out, so nothing is
        // distorted. At a pixel ratio of 1, a 600 x 400 image becomes 184 x 123 and loses 15
        // columns on each side to fit 154 x 123.
        const QImage covering = thumbnail.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QSize margin = (covering.size() - size) / 2;
        m_thumbnail = QPixmap::fromImage(covering.copy({{margin.width(), margin.height()}, size}));
    }
    update();
}

void CMergeHdrImageLabelWidget::isMerging(bool merging)
{
    // Set first, because setHovered() reads it to decide on the buttons. After a merge they come
    // back with the next enter event, not at once.
    m_merging = merging;
    setHovered(false);
}

void CMergeHdrImageLabelWidget::setHovered(bool hovered)
{
    m_hovered = hovered;
    for (QPushButton* button : {m_remove, m_fullView})
        button->setVisible(hovered && !m_merging);
    update();
}

void CMergeHdrImageLabelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ui::drawPicture(painter, {}, "mergeHdr/MergeBack");
    if (m_thumbnail.isNull())
        ui::drawPicture(painter, kThumbnail.topLeft(), m_loaded ? "mergeHdr/unreadable" : "mergeHdr/waitIcon");
    else
        painter.drawPixmap(kThumbnail, m_thumbnail);
    ui::drawPicture(painter, kThumbnail.topLeft(),
                    m_hovered ? "/GrayTheme/mergeHdr/imageBorderHover" : "/GrayTheme/mergeHdr/imageBorder");

    // In one place whatever the length of the name.
    QFont caption = platform::mappedFont("Arial", 13);
    caption.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(caption);
    painter.setPen(ui::colours().dimText);
    // The exposures of one bracket differ near the end of their names, so the middle gives way.
    painter.drawText(kCaption,
                     painter.fontMetrics().elidedText(accessibleName(), Qt::ElideMiddle, int(kCaption.width())),
                     QTextOption());
}

void CMergeHdrImageLabelWidget::enterEvent(QEnterEvent*)
{
    setHovered(true);
}

void CMergeHdrImageLabelWidget::leaveEvent(QEvent*)
{
    setHovered(false);
}

CTipWidget::CTipWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName("m_tipWidget");
    setAttribute(Qt::WA_TranslucentBackground);
    // Its blank part may lie over the merge panel in a low picker, which a click there still reaches.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(tr("Choose two or more exposures of one scene in the film strip."));
    setFixedSize(ui::skinImage(kTip).size());
    hide();
}

int CTipWidget::inkedHeight() const
{
    // This format makes each pixel one QRgb, which the cast in `blank` relies on.
    const QImage picture = ui::skinImage(kTip).convertToFormat(QImage::Format_ARGB32);
    int rows = picture.height();
    const auto blank = [&picture](int row) {
        const auto* pixel = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        return std::all_of(pixel, pixel + picture.width(), [](QRgb colour) { return qAlpha(colour) == 0; });
    };
    while (rows > 0 && blank(rows - 1))
        --rows;
    // From picture rows to widget units, rounded up so that a half-covered unit counts: 201 rows
    // at a ratio of 2 give 101. A wholly blank picture gives 0.
    return qCeil(rows / picture.devicePixelRatio());
}

void CTipWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ui::drawPicture(painter, {}, kTip);
}
