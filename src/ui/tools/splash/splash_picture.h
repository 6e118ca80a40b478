#pragma once

#include "ui/tools/splash/brush.h"

#include <QImage>

#include <deque>

namespace ui {

/// A photo, the mask that says where its colours show through the grey, and the last few states of that mask. Painting
/// is done on a reduced working copy, to whose pixels all positions refer.
class SplashPicture
{
public:
    explicit SplashPicture(const QImage& photo = {});

    bool isNull() const { return m_source.isNull(); }
    const QImage& source() const { return m_source; }
    const QImage& workingCopy() const { return m_work; }
    QSize size() const { return m_work.size(); }

    /// Stamps the brush at `from` and every quarter of its diameter on the way to `to`. Answers the area touched.
    QRect paint(QPoint from, QPoint to, const Brush& brush, PaintObject object);

    /// Makes what has been painted since the last call one step of the history.
    void endStroke();

    bool canUndo() const { return m_position > 0; }
    bool canRedo() const { return m_position + 1 < m_history.size(); }
    void undo();
    void redo();

    /// Drops every stroke and the history.
    void clear();

    void turn(bool clockwise);

    /// Takes the values of the crop dialog. The cut working copy becomes the source, and the history starts again.
    void crop(const QList<double>& values);

    /// The part `area` of the composed picture at the size `whole`, which must contain it.
    QImage render(QSize whole, const QRect& area, ColorVer version) const;

    QImage workingResult() const;
    QImage fullResult() const;

private:
    void setPhoto(const QImage& photo);
    void startHistory();
    QRect stamp(QPoint centre, const Brush& brush, PaintObject object);
    QImage compose(const QImage& colours, QSize whole, const QRect& area, ColorVer version) const;

    QImage m_source;
    QImage m_work;
    QImage m_mask; ///< Format_Alpha8: 0 is grey, 255 full colour
    bool m_allGrey = false;
    std::deque<QImage> m_history;
    std::size_t m_position = 0;
    mutable QImage m_reduced; ///< the working copy at the size last rendered, when that was smaller
};

} // namespace ui
