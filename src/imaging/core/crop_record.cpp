/*
 * Turns pictures and cuts rectangles out of them, or works out the resulting size without touching
 * pixels. Both list functions must round and swap scales alike, or the size foretold would differ
 * from the picture made.
 */
#include "imaging/core/crop_record.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace imaging {
namespace {

int nearest(double value)
{
    // Halves go up for negative values too: -2.5 gives -2, where std::round gives -3.
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

CropRecord CropRecord::fromValues(const QVector<double>& values)
{
    return {values.value(0), values.value(1), values.value(2), values.value(3), values.value(4), values.value(5)};
}

QVector<double> CropRecord::toValues() const
{
    return {x, y, width, height, angle, viewRotation};
}

CropRecord CropRecord::scaled(double scaleX, double scaleY) const
{
    return {x * scaleX, y * scaleY, width * scaleX, height * scaleY, angle, viewRotation};
}

QImage applyCrop(const QImage& picture, const CropRecord& record)
{
    const QImage viewed = picture.transformed(QTransform().rotate(-record.viewRotation), Qt::SmoothTransformation);
    const QRectF frame = viewed.rect();
    const QPointF centre = frame.center();
    const QTransform turn =
        QTransform().translate(centre.x(), centre.y()).rotate(record.angle).translate(-centre.x(), -centre.y());

    // QImage::transformed drops the translation and returns the turned picture's bounding box, so
    // positions count from that box's corner. For 100 x 50 pixels turned by 90 degrees the box
    // starts at (25, -25); the origin (0, 0) maps to (75, -25), which is (50, 0) in the result.
    const QPointF origin = turn.map(QPointF(record.x, record.y)) - turn.mapRect(frame).topLeft();
    // QImage::copy would take an empty rectangle for the whole picture.
    const QRect cut(nearest(origin.x()), nearest(origin.y()), std::max(nearest(record.width), 1),
                    std::max(nearest(record.height), 1));
    return viewed.transformed(turn, Qt::SmoothTransformation).copy(cut);
}

QSize cutListSize(QSize picture, const CutList& list, double scaleX, double scaleY)
{
    for (const QVector<double>& values : list) {
        const CropRecord record = CropRecord::fromValues(values);
        // The swap stays in force for later records, which refer to the turned picture. With
        // scales 2 and 3, a 10 x 20 record at 90 degrees gives 30 x 40.
        if (record.viewRotation == 90 || record.viewRotation == 270)
            std::swap(scaleX, scaleY);
        picture = {std::max(nearest(record.width * scaleX), 1), std::max(nearest(record.height * scaleY), 1)};
    }
    return picture;
}

QImage applyCutList(QImage picture, const CutList& list, double scaleX, double scaleY)
{
    for (const QVector<double>& values : list) {
        const CropRecord record = CropRecord::fromValues(values);
        // A record is measured after its view rotation, which the two scales have to follow.
        if (record.viewRotation == 90 || record.viewRotation == 270)
            std::swap(scaleX, scaleY);
        picture = applyCrop(picture, record.scaled(scaleX, scaleY));
    }
    return picture;
}

} // namespace imaging
