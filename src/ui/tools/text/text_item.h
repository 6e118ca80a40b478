#pragma once

#include "ui/kit/handled_item.h"
#include "ui/tools/text/text_layout.h"

#include <QImage>

/// One piece of text on the photo: plain lines, or a decorative picture whose box the text fills.
class CTextItem : public ui::HandledItem
{
    Q_OBJECT

public:
    using TextStyle = ui::text::TextStyle;

    /// Plain text.
    CTextItem(const QString& text, const TextStyle& style);
    /// Graphic text. `box` is x, y, width and height in the pixels of `picture`, which must not be null.
    CTextItem(const QString& text, const TextStyle& style, const QImage& picture, const QList<int>& box);

    bool isGraphic() const { return !m_picture.isNull(); }
    QRect textBox() const { return m_box; }

    QString getDocString() const { return m_text; }
    /// A plain item grows and shrinks about its centre.
    void setText(const QString& text);

    const TextStyle& style() const { return m_style; }
    /// A change of the writing direction replaces the item's rotation; a change of the font or underline keeps the
    /// item's position. Either brings an item whose centre lies off the scene back to its middle.
    void setStyle(const TextStyle& style);

    void setScaleValue(double scale) override;
    /// The type size that the last scale asked for stands for, even beyond the limits of the scale.
    int shownSize() const { return m_shownSize; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

signals:
    void pressed();

protected:
    QLineF handleCorners() const override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    /// The size of the text in the box until a wrap gives it one.
    static constexpr int kFirstBoxedSize = 72;

    void resize();

    QString m_text;
    TextStyle m_style;
    int m_shownSize = ui::text::kBaseSize;
    QImage m_picture;
    QRect m_box;
    bool m_firstLayout = true;
    ui::text::BoxedText m_boxed{.lines = {}, .pixelSize = kFirstBoxedSize};
};
