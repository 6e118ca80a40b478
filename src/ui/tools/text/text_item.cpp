#include "ui/tools/text/text_item.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

using namespace ui::text;

namespace {

constexpr double kFirstGraphicWidth = 250;
constexpr double kSmallestGraphicScale = 0.02;
constexpr double kSmallestScale = 0.2;
constexpr double kLargestScale = 5;
constexpr QRect kDefaultBox(20, 30, 150, 150);

} // namespace

CTextItem::CTextItem(const QString& text, const TextStyle& style) : HandledItem("/Font"), m_text(text)
{
    setStyle(style);
}

CTextItem::CTextItem(const QString& text, const TextStyle& style, const QImage& picture, const QList<int>& box)
    : HandledItem("/Font"), m_text(text), m_picture(picture),
      m_box(box.size() < 4 ? kDefaultBox : QRect(box[0], box[1], box[2], box[3]))
{
    setStyle(style);
    setScale(kFirstGraphicWidth / picture.width());
}

void CTextItem::setText(const QString& text)
{
    m_text = text;
    const QPointF centre = sceneCentre();
    resize();
    // An item that is edited should be seen.
    const bool lost = scene() && !scene()->sceneRect().contains(centre);
    moveCentreTo(lost ? scene()->sceneRect().center() : centre);
    update();
}

void CTextItem::setStyle(const TextStyle& style)
{
    TextStyle next = style;
    next.font.setPixelSize(kBaseSize);
    // Unhinted, so that the text is as wide at the size of the export as on the canvas.
    next.font.setHintingPreference(QFont::PreferNoHinting);
    const bool reshaped = m_firstLayout || next.font != m_style.font || next.underline != m_style.underline;
    const bool turned = next.horizontal != m_style.horizontal;
    m_style = next;
    if (turned)
        setRotation(m_style.horizontal ? 0 : 90);
    if (reshaped) {
        // The item keeps its place; only its size follows the font.
        resize();
        m_firstLayout = false;
    }
    if ((reshaped || turned) && scene() && !scene()->sceneRect().contains(mapToScene(transformOriginPoint())))
        moveCentreTo(scene()->sceneRect().center());
    update();
}

void CTextItem::resize()
{
    if (isGraphic())
        m_boxed = wrapIntoBox(m_text, m_box.size(), m_style.font, m_boxed.pixelSize);
    setSize(isGraphic() ? m_picture.size() : plainTextSize(m_text.split('\n'), m_style.font));
}

void CTextItem::setScaleValue(double scale)
{
    m_shownSize = int(std::min(kBaseSize * scale + 1e-6, 1e6));
    setScale(isGraphic() ? std::max(scale, kSmallestGraphicScale) : std::clamp(scale, kSmallestScale, kLargestScale));
}

void CTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!isGraphic())
        return drawPlainText(*painter, m_text.split('\n'), m_style, scale());

    // Painting samples only four pixels, which frays a picture that is shown much smaller.
    const int shownWidth = qRound(painter->deviceTransform().map(QLineF(0, 0, m_picture.width(), 0)).length());
    const bool reduced = shownWidth > 0 && shownWidth < m_picture.width() / 2;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(m_style.opacity);
    painter->drawImage(boundRect(),
                       reduced ? m_picture.scaledToWidth(shownWidth, Qt::SmoothTransformation) : m_picture);
    drawBoxedText(*painter, m_boxed, m_box, m_style);
}

QLineF CTextItem::handleCorners() const
{
    // Turned for vertical writing, these are again the top left and the bottom right on screen.
    return m_style.horizontal ? HandledItem::handleCorners() : QLineF(boundRect().bottomLeft(), boundRect().topRight());
}

void CTextItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    scene()->clearSelection();
    // The panel edits one item, so Ctrl must not add to the selection or take from it. Any other button reports the
    // item but leaves it unselected, so that the scene then resets the panel as for a press beside every item.
    if (event->button() == Qt::LeftButton)
        setSelected(true);
    emit pressed();
}
