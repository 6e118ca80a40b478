#pragma once

#include <QImage>
#include <QList>
#include <QVector>

namespace imaging {

/// One crop: the picture is turned to the view rotation, then by `angle`, and an upright rectangle is cut out of it.
struct CropRecord {
    double x = 0; ///< with `y`, the rectangle's origin: after the view rotation, before the turn by `angle`
    double y = 0;
    double width = 0;
    double height = 0;
    double angle = 0;        ///< degrees, clockwise
    double viewRotation = 0; ///< 0, 90, 180 or 270 degrees, counter-clockwise

    /// From the six values in the order of the members, as records travel in commands. Missing values are 0.
    static CropRecord fromValues(const QVector<double>& values);
    QVector<double> toValues() const;

    /// The same crop on a picture of another size.
    CropRecord scaled(double scaleX, double scaleY) const;
};

/// Crop records in the order they were made; each refers to the result of the one before.
using CutList = QList<QVector<double>>;

/// The cut picture, at least one pixel a side and in whatever format turning gave it.
/// What lies outside the turned picture is transparent or black.
QImage applyCrop(const QImage& picture, const CropRecord& record);

/// Applies every record in turn; an empty list gives the picture itself.
QImage applyCutList(QImage picture, const CutList& list, double scaleX = 1, double scaleY = 1);

/// The size of what `applyCutList` makes of a picture of that size.
QSize cutListSize(QSize picture, const CutList& list, double scaleX = 1, double scaleY = 1);

} // namespace imaging
