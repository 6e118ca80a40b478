/*
 * Draws one picture in one skin, state, scale and language into a transparent image. The
 * constructor opens a painter on that image, the drawing methods go through it in 1x coordinates,
 * and finish() closes it and returns the result. Words pass through translate(), which also
 * records whether the language mattered, so dependsOnLanguage() has its answer only after the
 * drawing is done.
 */
#include "skin/canvas.h"

#include "platform/fonts.h"

#include <QFile>
#include <QSvgRenderer>

#include <cmath>

namespace art {
namespace {

constexpr int kSmallestText = 9;

QFont fontFor(const TextStyle& style)
{
    QFont font = platform::interfaceFont(style.size, style.weight);
    // Coloured fringes would be wrong on a transparent picture, and both scales must break lines alike.
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

Canvas::Canvas(const Picture& row, const Variant& variant)
    : picture(row), palette(variant.skin.palette), state(variant.state), dark(variant.skin.dark),
      rect(QPointF(), row.size), m_image(row.size * variant.scale, QImage::Format_ARGB32_Premultiplied),
      m_chinese(variant.chinese)
{
    m_image.fill(Qt::transparent);
    // Has to come before begin(), where the painter takes up the ratio. A 100 by 24 picture at
    // scale 2 is 200 by 48 pixels here, yet is still drawn on as 100 by 24.
    m_image.setDevicePixelRatio(variant.scale);
    m_painter.begin(&m_image);
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

QColor Canvas::ink() const
{
    switch (state) {
    case State::Checked: return palette.accent;
    case State::Disabled: return palette.disabledText;
    default: return palette.text;
    }
}

void Canvas::box(const QRectF& area, const QBrush& fill, const QColor& line, double radius)
{
    // A pen straddles its path, so half a pixel inwards puts the line on one whole pixel: an edge
    // at 0 gets its line from 0 to 1. The radius shrinks equally to keep the outer corner.
    const double inset = line.alpha() > 0 ? 0.5 : 0;
    m_painter.setPen(inset > 0 ? QPen(line, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin) : QPen(Qt::NoPen));
    m_painter.setBrush(fill);
    m_painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
}

void Canvas::glyph(const QString& name, const QPointF& centre, int size, const QColor& colour)
{
    QFile file(QString(VELMORA_GLYPH_DIR "/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s: there is no glyph \"%s\"", qPrintable(picture.path), qPrintable(name));
    // name() gives the colour without its alpha, which is applied below as opacity instead.
    QSvgRenderer renderer(file.readAll().replace("currentColor", colour.name().toLatin1()));
    m_painter.save();
    m_painter.setOpacity(m_painter.opacity() * colour.alphaF());
    renderer.render(&m_painter,
                    QRectF(std::floor(centre.x() - size / 2.0), std::floor(centre.y() - size / 2.0), size, size));
    m_painter.restore();
}

void Canvas::text(const Words& words, const QRectF& area, const QColor& colour, const TextStyle& style)
{
    const QString shown = translate(words);
    const int flags = style.align.toInt() | Qt::TextDontClip | (style.wrap ? Qt::TextWordWrap : 0);
    // Tries one pixel less each time until the words fit or the smallest size is reached. The
    // painter keeps the last font tried, and drawText() below relies on that.
    for (TextStyle tried = style;; --tried.size) {
        m_painter.setFont(fontFor(tried));
        const QRectF needed = m_painter.boundingRect(area, flags, shown);
        // A line's box is taller than its letters.
        if (needed.width() <= area.width() && needed.height() <= area.height() + tried.size / 4.0)
            break;
        if (tried.size <= kSmallestText) {
            qWarning("%s: \"%s\" does not fit", qPrintable(picture.path), qUtf8Printable(shown));
            break;
        }
    }
    m_painter.setPen(colour);
    m_painter.drawText(area, flags, shown);
}

double Canvas::textWidth(const Words& words, const TextStyle& style)
{
    // Measures the words unwrapped. Rounding up and the extra pixel keep text() from shrinking
    // words that are given exactly this width.
    return std::ceil(QFontMetricsF(fontFor(style), &m_image).size(0, translate(words)).width()) + 1;
}

QImage Canvas::finish()
{
    // Nothing can be drawn on the canvas after this.
    m_painter.end();
    return m_image;
}

QString Canvas::translate(const Words& words)
{
    if (words.chinese.isEmpty())
        return words.english;
    // Set even when the English words are the ones returned, because the English drawing is what
    // tells a caller that a Chinese one is needed.
    m_dependsOnLanguage = true;
    return m_chinese ? words.chinese : words.english;
}

QColor mix(const QColor& from, const QColor& to, double share)
{
    // Alpha is blended like the other channels, and share is not clamped. A channel of 100 moved
    // towards 200 by 0.6 becomes 160.
    const auto blend = [share](int first, int second) { return qRound(std::lerp(first, second, share)); };
    return {blend(from.red(), to.red()), blend(from.green(), to.green()), blend(from.blue(), to.blue()),
            blend(from.alpha(), to.alpha())};
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace art
