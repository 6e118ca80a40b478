/*
 * Turns a photo grey and lets strokes bring its colours back. The mask holds each pixel's share of
 * colour, from 0 for grey to 255; paint() changes it, endStroke() files a copy for undo() and
 * redo(), and compose() blends by it. The views are drawn from m_work, at most 1800 pixels a side,
 * while fullResult() stretches the same mask over m_source. Whatever replaces or turns the photo
 * also has to drop m_reduced, the cached scaled copy.
 */
#include "ui/tools/splash/splash_picture.h"

#include "imaging/core/crop_record.h"
#include "imaging/core/parallel.h"

#include <QTransform>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr int kWorkingLimit = 1800;
constexpr std::size_t kHistoryLength = 6;
constexpr float kStampMargin = 2.5f; ///< the disc ends this far inside the brush's radius

// Rounds to the nearest level: from 0 to 1, a share of 128 gives 1 and a share of 127 gives 0.
// `share` has to lie in 0 to 255.
int mix(int from, int to, int share)
{
    return (from * (255 - share) + to * share + 127) / 255;
}

int greyOf(QRgb pixel)
{
    return int(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel));
}

/// The part `area` of `image` stretched to the size `whole`. Only to be read: it may share the image's pixels.
cv::Mat sample(const QImage& image, QSize whole, const QRect& area)
{
    const cv::Mat pixels(image.height(), image.width(), CV_8UC(image.depth() / 8),
                         const_cast<uchar*>(image.constBits()), image.bytesPerLine());
    if (whole == image.size())
        return pixels(cv::Rect(area.x(), area.y(), area.width(), area.height()));

    const double stepX = double(image.width()) / whole.width();
    const double stepY = double(image.height()) / whole.height();
    // Maps pixel centres to pixel centres: at twice the size, pixel 0 reads from -0.25 and pixel 1
    // from 0.25. The replicated border serves positions off the edge.
    const cv::Matx23d toImage(stepX, 0, (area.x() + 0.5) * stepX - 0.5, 0, stepY, (area.y() + 0.5) * stepY - 0.5);
    cv::Mat result;
    cv::warpAffine(pixels, result, toImage, {area.width(), area.height()}, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                   cv::BORDER_REPLICATE);
    return result;
}

} // namespace

SplashPicture::SplashPicture(const QImage& photo)
{
    setPhoto(photo);
    clear();
}

void SplashPicture::setPhoto(const QImage& photo)
{
    m_source = photo.convertToFormat(QImage::Format_RGB32);
    m_source.setDevicePixelRatio(1);
    m_allGrey = m_source.allGray();
    m_work = m_source;
    if (std::max(photo.width(), photo.height()) > kWorkingLimit) {
        // A long strip would lose its short side: 20000 x 4 scales to 1800 x 0, which is raised to
        // 1800 x 1.
        const QSize size = photo.size().scaled(kWorkingLimit, kWorkingLimit, Qt::KeepAspectRatio).expandedTo({1, 1});
        m_work = m_source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    m_reduced = {};
}

QRect SplashPicture::paint(QPoint from, QPoint to, const Brush& brush, PaintObject object)
{
    const QPoint way = to - from;
    const int length = std::max(std::abs(way.x()), std::abs(way.y()));
    // At least 1, so that the loop advances. A brush of 70 steps by 17, so a way of 50 gets stamps
    // at 0, 17 and 34; a click, with no way at all, gets the first alone.
    const int step = std::max(brush.diameter / 4, 1);
    QRect touched = stamp(from, brush, object);
    for (int gone = step; gone < length; gone += step)
        touched |= stamp(from + way * (double(gone) / length), brush, object);
    return touched;
}

QRect SplashPicture::stamp(QPoint centre, const Brush& brush, PaintObject object)
{
    // Worked out per pixel, because far zoomed out the brush is many times the size of the picture.
    const int radius = brush.diameter / 2;
    const QRect area = QRect(centre - QPoint(radius, radius), QSize(brush.diameter, brush.diameter)) & m_mask.rect();
    if (area.isEmpty())
        return {};

    // The cap below kHardest keeps this divisor above zero. With radius 35 and softness 100 it is
    // 17.5, and a pixel 7 inside the rim gets a share of 102 at full opacity.
    const float fadeWidth = radius * (1 - float(std::min(brush.softness, Brush::kHardest - 1)) / Brush::kHardest);
    const int target = object == PAINT_OBJECT_COLOR ? 255 : 0;
    // bits() detaches the mask from a snapshot in the history that shares its pixels, so it is
    // called once, ahead of the rows.
    uchar* const bits = m_mask.bits();
    imaging::forEachRow(area.height(), [&](int row) {
        const int y = area.top() + row;
        uchar* const mask = bits + y * m_mask.bytesPerLine();
        const float dy = y + 0.5f - centre.y();
        for (int x = area.left(); x <= area.right(); ++x) {
            const float dx = x + 0.5f - centre.x();
            const float inside = radius - std::sqrt(dx * dx + dy * dy);
            const float coverage = std::min(inside - kStampMargin + 0.5f, 1.f);
            if (coverage > 0)
                mask[x] = mix(mask[x], target, int(brush.opacity * coverage * std::min(inside / fadeWidth, 1.f)));
        }
    });
    return area;
}

void SplashPicture::endStroke()
{
    // Drops the masks that could be redone. Six masks, the one before the first stroke included,
    // leave five steps back.
    m_history.resize(m_position + 1);
    m_history.push_back(m_mask);
    if (m_history.size() > kHistoryLength)
        m_history.pop_front();
    m_position = m_history.size() - 1;
}

void SplashPicture::undo()
{
    if (canUndo())
        m_mask = m_history[--m_position];
}

void SplashPicture::redo()
{
    if (canRedo())
        m_mask = m_history[++m_position];
}

void SplashPicture::clear()
{
    m_mask = QImage(size(), QImage::Format_Alpha8);
    m_mask.fill(0);
    // The history starts over too, so clearing cannot be undone.
    startHistory();
}

void SplashPicture::startHistory()
{
    m_history = {m_mask};
    m_position = 0;
}

void SplashPicture::turn(bool clockwise)
{
    const QTransform quarter = QTransform().rotate(clockwise ? 90 : -90);
    for (QImage* image : {&m_source, &m_work, &m_mask})
        *image = image->transformed(quarter);
    // Otherwise an undo would bring back a mask that lies the old way round.
    for (QImage& mask : m_history)
        mask = mask.transformed(quarter);
    m_reduced = {};
}

void SplashPicture::crop(const QList<double>& values)
{
    // The dialog's sixth value is a width, not a view rotation.
    const auto record = imaging::CropRecord::fromValues(values.mid(0, 5));
    const QImage mask = imaging::applyCrop(m_mask, record).convertToFormat(QImage::Format_Alpha8);
    setPhoto(imaging::applyCrop(m_work, record));
    // Scaled only after setPhoto(), so that size() is that of the cropped picture. The older masks
    // no longer fit it, hence the new history.
    m_mask = mask.scaled(size());
    startHistory();
}

QImage SplashPicture::render(QSize whole, const QRect& area, ColorVer version) const
{
    if (whole.width() >= m_work.width())
        return compose(m_work, whole, area, version);
    // Strokes change the mask but not the colours, so one smooth reduction serves every render at
    // the same size.
    if (m_reduced.size() != whole)
        m_reduced = m_work.scaled(whole, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return compose(m_reduced, whole, area, version);
}

QImage SplashPicture::workingResult() const
{
    return compose(m_work, size(), m_work.rect(), COLORVER_RESULT);
}

QImage SplashPicture::fullResult() const
{
    return compose(m_source, m_source.size(), m_source.rect(), COLORVER_RESULT);
}

QImage SplashPicture::compose(const QImage& colours, QSize whole, const QRect& area, ColorVer version) const
{
    QImage result(area.size(), QImage::Format_RGB32);
    if (result.isNull())
        return {};

    const cv::Mat photo = sample(colours, whole, area);
    const cv::Mat mask = sample(m_mask, whole, area);
    // Applied to each pixel as a bit mask: the painted area keeps the red channel alone, so (200,
    // 100, 50) shows as (200, 0, 0) at full share.
    const QRgb channels = version == COLORVER_SELECTION ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
    cv::Mat target(photo.size(), CV_8UC4, result.bits(), result.bytesPerLine());
    imaging::forEachRow<QRgb>(target, [&](int y, std::span<QRgb> row) {
        const QRgb* const pixels = photo.ptr<QRgb>(y);
        const uchar* const shares = mask.ptr(y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            // Weighing would darken some levels of a photo that is grey already.
            const int grey = m_allGrey ? qRed(pixels[x]) : greyOf(pixels[x]);
            const QRgb colour = pixels[x] & channels;
            row[x] = qRgb(mix(grey, qRed(colour), shares[x]), mix(grey, qGreen(colour), shares[x]),
                          mix(grey, qBlue(colour), shares[x]));
        }
    });
    return result;
}

} // namespace ui
