/*
 * Works out the size of a photo strip by scaling its content without the frames and adding frames
 * of constant width, and corrects sides outside the range from 50 to 5000.
 */
#include "ui/tools/collage/strip_size.h"

#include <algorithm>

namespace ui {
namespace {

constexpr int kShortestSide = 50;
constexpr int kLongestSide = 5000;

/// `content` scaled to the given length of one side, plus the frames.
QSizeF complete(QSize content, Qt::Orientation side, int length, QSize frames = {0, 0})
{
    if (side == Qt::Vertical)
        return complete(content.transposed(), Qt::Horizontal, length, frames.transposed()).transposed();
    // Content of 400 x 200 with frames of 20 x 30 and a length of 220 leaves 200 for the photos,
    // hence a height of 30 + 200 * 200 / 400 = 130.
    return {double(length), frames.height() + double(content.height()) * (length - frames.width()) / content.width()};
}

Qt::Orientation longerSide(QSize size)
{
    return size.width() > size.height() ? Qt::Horizontal : Qt::Vertical;
}

} // namespace

QSize StripSize::frames(int photos, int frameWidth, Qt::Orientation direction)
{
    // Three photos in a column with frames of 10 take 20 across and 40 down: one frame before,
    // between and after them.
    const QSize ofColumn(2 * frameWidth, (photos + 1) * frameWidth);
    return direction == Qt::Vertical ? ofColumn : ofColumn.transposed();
}

StripSize::StripSize(QSizeF natural, QSize frames)
    : m_content(int(natural.width() - frames.width()), int(natural.height() - frames.height()))
{
}

StripSize::Result StripSize::withSide(Qt::Orientation side, int length, QSize frames) const
{
    if (isEmpty())
        return {};
    const QSizeF size = complete(m_content, side, length, frames);
    if (std::max(size.width(), size.height()) <= kLongestSide)
        return {size};
    return {complete(m_content, longerSide(m_content), kLongestSide, frames), true};
}

StripSize::Result StripSize::confirmed(QSizeF size) const
{
    Result result{size};
    if (std::max(size.width(), size.height()) > kLongestSide)
        result = {complete(m_content, longerSide(m_content), kLongestSide), true};
    // Transposing makes longerSide() name the shorter side: for 400 x 200 the height becomes 50
    // and the width 100.
    if (std::min(result.size.width(), result.size.height()) < kShortestSide)
        result = {complete(m_content, longerSide(m_content.transposed()), kShortestSide), true};
    return result;
}

} // namespace ui
