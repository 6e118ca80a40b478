#pragma once

#include <QSizeF>

namespace ui {

/// The output size of the joint strip. The photos keep their proportions while the frames keep their width, so one side
/// follows from the other.
class StripSize
{
public:
    struct Result {
        QSizeF size{0, 0};
        bool corrected = false; ///< what was asked for is too large or too small
    };

    /// The pixels that the frames take across the width and across the height.
    static QSize frames(int photos, int frameWidth, Qt::Orientation direction);

    StripSize() = default;
    StripSize(QSizeF natural, QSize frames);

    bool isEmpty() const { return m_content.isEmpty(); }

    /// The size with one side given. It may be too small, since the number may be half typed.
    Result withSide(Qt::Orientation side, int length, QSize frames) const;

    /// The size within the limits.
    Result confirmed(QSizeF size) const;

private:
    QSize m_content; ///< the strip without its frames
};

} // namespace ui
