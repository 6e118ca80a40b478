#include "ui/tools/text/text_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace ui::text {
namespace {

constexpr int kMargin = 5;
constexpr int kLargestBoxedSize = 250;
constexpr QColor kShadowColour(20, 20, 20);

bool hasIdeograph(const QString& line)
{
    return std::ranges::any_of(line, isChinese);
}

/// What a reader takes for single characters, so that no accent or surrogate is set apart.
QStringList charactersOf(const QString& line)
{
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype start = 0; finder.toNextBoundary() > 0; start = finder.position())
        characters << line.mid(start, finder.position() - start);
    return characters;
}

int underlineOffset(int size)
{
    return int(std::ranges::count_if(std::array{10, 20, 25, 35, 45, 55}, [size](int limit) { return size > limit; })) -
           1;
}

/// Draws text and underlines in a style, each over its shadow.
class Pen
{
public:
    Pen(QPainter& painter, const TextStyle& style, double itemScale)
        : m_painter(painter), m_style(style), m_lineScale(std::min(itemScale, 1.0))
    {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setFont(style.font);
    }

    double advance(const QString& text) const { return QFontMetricsF(m_style.font).horizontalAdvance(text); }

    void text(QPointF baseline, const QString& text)
    {
        stroke([&](QPointF offset) { m_painter.drawText(baseline + offset, text); });
    }

    /// Draws an ideograph so that it stands upright once the item is turned clockwise.
    void turnedBack(QPointF baseline, QPointF pivot, const QString& ideograph)
    {
        m_painter.save();
        m_painter.translate(pivot);
        m_painter.rotate(-90);
        m_painter.translate(-pivot);
        text(baseline, ideograph);
        m_painter.restore();
    }

    void underline(QLineF line)
    {
        stroke([&](QPointF offset) { m_painter.drawLine(line.translated(offset)); });
    }

    /// Draws a line from `left` with its baseline at `baseline`, ideographs a pixel lower, and answers its width.
    double horizontalLine(const QString& line, double left, double baseline)
    {
        if (!hasIdeograph(line)) {
            text({left + 3, baseline}, line);
            return advance(line);
        }
        double width = 0;
        for (const QString& character : charactersOf(line)) {
            text({left + width, baseline + (isChinese(character[0]) ? 1 : 0)}, character);
            width += advance(character);
        }
        return width;
    }

    double verticalLine(const QString& line, double top)
    {
        const int size = m_style.font.pixelSize();
        if (!hasIdeograph(line))
            return horizontalLine(line, 0, top + size - 6);
        double length = 0;
        for (const QString& character : charactersOf(line)) {
            if (isChinese(character[0]))
                turnedBack({0, top + size + length}, {size / 2.0, top + advance(character) / 2}, character);
            else
                text({length + 6, top + size - 5}, character);
            length += advance(character);
        }
        return length;
    }

private:
    template <typename Draw>
    void stroke(const Draw& draw)
    {
        const bool bold = m_style.font.weight() > QFont::Normal;
        const int layers = m_style.shadow ? m_style.font.pixelSize() / 5 : 0;
        m_painter.setPen({kShadowColour, (bold ? 2.5 : 2) * m_lineScale});
        for (int layer = layers; layer > 0; --layer) {
            m_painter.setOpacity(m_style.opacity * 0.06 * layers / layer);
            draw(QPointF(layer / 5.0, layer / 5.0));
        }
        m_painter.setPen({m_style.colour, (bold ? 3.5 : 2) * m_lineScale});
        m_painter.setOpacity(m_style.opacity);
        draw(QPointF());
    }

    QPainter& m_painter;
    const TextStyle& m_style;
    double m_lineScale;
};

/// The advances of a paragraph's characters, added up: `edges[i]` is the width of the first i.
std::vector<double> edgesOf(const QStringList& characters, const QFontMetricsF& metrics)
{
    std::vector<double> edges{0};
    edges.reserve(characters.size() + 1);
    for (const QString& character : characters)
        edges.push_back(edges.back() + metrics.horizontalAdvance(character));
    return edges;
}

struct Paragraph {
    QStringList characters;
    std::vector<double> edges;
};

/// Breaks a paragraph into lines of about `length`. A line ends with the character that reaches the length, or,
/// where a space comes before that character, at the last such space; the spaces at the break are dropped.
void wrapParagraph(const Paragraph& paragraph, double length, QStringList& lines)
{
    const QStringList& characters = paragraph.characters;
    const std::vector<double>& edges = paragraph.edges;
    const auto isSpace = [&characters](qsizetype index) { return characters[index].front().isSpace(); };
    qsizetype start = 0;
    do {
        if (edges.back() - edges[start] <= length) {
            lines << characters.mid(start).join(QString());
            return;
        }
        // The first character that takes the line to the length, which is there since the rest is longer.
        const qsizetype reaching =
            std::ranges::lower_bound(edges.begin() + start + 1, edges.end(), edges[start] + length) - edges.begin() - 1;
        qsizetype end = reaching + 1;
        qsizetype next = end;
        for (qsizetype space = reaching; space > start; --space) {
            if (isSpace(space) && !isSpace(space - 1)) {
                end = space;
                next = space + 1;
                while (next < characters.size() && isSpace(next))
                    ++next;
                break;
            }
        }
        lines << characters.mid(start, end - start).join(QString());
        start = next;
    } while (start < characters.size());
}

} // namespace

bool isChinese(QChar character)
{
    return character.unicode() >= 0x4E00 && character.unicode() <= 0x9FA5;
}

QSizeF plainTextSize(const QStringList& lines, const QFont& font)
{
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width + 12.0, (double(lines.size()) + 0.4) * font.pixelSize() + kMargin};
}

void drawPlainText(QPainter& painter, const QStringList& lines, const TextStyle& style, double itemScale)
{
    Pen pen(painter, style, itemScale);
    const int size = style.font.pixelSize();
    for (int row = 0; row < lines.size(); ++row) {
        const QString& line = lines[style.horizontal ? row : lines.size() - 1 - row];
        const double top = row * size + kMargin;
        const double end = style.horizontal ? kMargin + pen.horizontalLine(line, kMargin, top + size - 5)
                                            : 3 + pen.verticalLine(line, top);
        if (style.underline && !line.isEmpty()) {
            const double y = top + size + underlineOffset(size) - (!style.horizontal && hasIdeograph(line) ? 0 : 2);
            pen.underline({style.horizontal ? kMargin + 3.0 : 3.0, y, end, y});
        }
    }
}

BoxedText wrapIntoBox(const QString& text, QSize box, const QFont& font, int lastSize)
{
    // Lengths are in the units of the type at 2 pixels, measured large because metrics at small sizes are rounded.
    constexpr double kUnitSize = 2;
    constexpr int kMeasuringSize = 200;
    QFont large = font;
    large.setPixelSize(kMeasuringSize);
    const QFontMetricsF metrics(large);
    const double toUnits = kUnitSize / kMeasuringSize;

    std::vector<Paragraph> paragraphs;
    for (const QString& block : text.split('\n')) {
        Paragraph& paragraph = paragraphs.emplace_back(Paragraph{charactersOf(block), {}});
        paragraph.edges = edgesOf(paragraph.characters, metrics);
        for (double& edge : paragraph.edges)
            edge *= toUnits;
    }
    const qsizetype count = std::ssize(paragraphs);
    if (box.width() < 1 || box.height() < 1)
        return {text.split('\n'), lastSize};

    const double lineHeight = metrics.height() * toUnits;
    const double proportion = double(box.width()) / box.height();
    for (qsizetype allowed = count;; ++allowed) {
        // A line as long as a block of `allowed` lines with the proportions of the box is wide.
        const int length = int(double(allowed) * lineHeight * proportion);
        QStringList lines;
        for (const Paragraph& paragraph : paragraphs)
            wrapParagraph(paragraph, length, lines);
        if (lines.size() > allowed)
            continue;
        const int size = length > 0 ? int(kUnitSize) * box.width() / length : 0;
        return {lines, size < 1 ? lastSize : std::min(size, kLargestBoxedSize)};
    }
}

void drawBoxedText(QPainter& painter, const BoxedText& text, const QRect& box, const TextStyle& style)
{
    TextStyle sized{.font = style.font, .colour = style.colour, .opacity = style.opacity};
    sized.font.setPixelSize(text.pixelSize);
    Pen pen(painter, sized, 1);

    // The lines stand one type size apart, below a gap that shares out the room left in the box.
    const qsizetype count = text.lines.size();
    const double lineHeight = QFontMetricsF(sized.font).height();
    int gap = int((box.height() - lineHeight * double(count)) / double(count + 1));
    if (gap < 0 && count > 2)
        gap = 0;
    for (int row = 0; row < count; ++row) {
        const double top = box.y() + row * text.pixelSize + gap;
        pen.horizontalLine(text.lines[row], box.x() + kMargin, top + text.pixelSize - 5);
    }
}

} // namespace ui::text
