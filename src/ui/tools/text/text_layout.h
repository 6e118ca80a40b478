#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStringList>

class QPainter;

/// How the text of an item is laid out and drawn, in the item's own coordinates.
namespace ui::text {

/// Plain text is always set at this pixel size; its item's scale makes it larger or smaller.
inline constexpr int kBaseSize = 30;

struct TextStyle {
    QFont font;
    QColor colour = Qt::white;
    double opacity = 1;
    bool underline = false;
    bool shadow = false;
    /// Vertical writing is the same layout, last line first, with its ideographs turned back; its item adds the turn.
    bool horizontal = true;

    bool operator==(const TextStyle&) const = default;
};

bool isChinese(QChar character);

QSizeF plainTextSize(const QStringList& lines, const QFont& font);
void drawPlainText(QPainter& painter, const QStringList& lines, const TextStyle& style, double itemScale);

struct BoxedText {
    QStringList lines;
    int pixelSize = 0;
};

/// Wraps text into as few lines as suit the proportions of a box, at the size that fills its width, breaking lines at
/// spaces where there are any. Text that would need less than a pixel keeps `lastSize`.
BoxedText wrapIntoBox(const QString& text, QSize box, const QFont& font, int lastSize);
void drawBoxedText(QPainter& painter, const BoxedText& text, const QRect& box, const TextStyle& style);

} // namespace ui::text
