#pragma once

#include "skin/picture.h"
#include "skin/skins.h"

#include <QImage>
#include <QPainter>

namespace art {

inline constexpr double kCornerRadius = 4;

struct TextStyle {
    int size = 12; ///< in pixels; words that do not fit are set smaller
    QFont::Weight weight = QFont::Normal;
    Qt::Alignment align = Qt::AlignCenter;
    bool wrap = false;
};

inline constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

/// Which of a picture's many files is being drawn.
struct Variant {
    const Skin& skin;
    State state = State::Normal;
    int scale = 1;
    bool chinese = false;
};

/// What a painter draws on. Coordinates are those of the 1x picture, whatever the scale; it starts transparent.
class Canvas
{
public:
    Canvas(const Picture& row, const Variant& variant);

    const Picture& picture;
    const ui::Palette& palette;
    const State state;
    const bool dark;
    const QRectF rect;

    /// For anything the helpers below do not offer. It antialiases.
    QPainter& painter() { return m_painter; }

    /// The colour of glyphs and captions in this state.
    QColor ink() const;

    /// A filled rounded rectangle with a 1 px line just inside `area`. Either colour may be Qt::transparent.
    void box(const QRectF& area, const QBrush& fill, const QColor& line = Qt::transparent,
             double radius = kCornerRadius);

    /// A Bootstrap icon, `size` pixels square, centred on whole pixels.
    void glyph(const QString& name, const QPointF& centre, int size, const QColor& colour);

    void text(const Words& words, const QRectF& area, const QColor& colour, const TextStyle& style = {});
    double textWidth(const Words& words, const TextStyle& style = {});

    /// Whether words were drawn that differ between the languages.
    bool dependsOnLanguage() const { return m_dependsOnLanguage; }

    QImage finish();

private:
    QString translate(const Words& words);

    QImage m_image;
    QPainter m_painter;
    bool m_chinese;
    bool m_dependsOnLanguage = false;
};

/// `from` moved towards `to` by `share`, 0 to 1.
QColor mix(const QColor& from, const QColor& to, double share);

QColor withAlpha(QColor colour, int alpha);

} // namespace art
