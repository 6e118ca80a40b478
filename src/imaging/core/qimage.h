#pragma once

#include <QImage>
#include <opencv2/core.hpp>

namespace imaging {

/// A copy of an 8-bit picture in true colours: Format_RGB888 for BGR, Format_ARGB32 for BGRA, null for anything else.
QImage toQImage(const cv::Mat& image);

/// A CV_8UC3 copy of a picture of any format; alpha is dropped.
cv::Mat toBgr(const QImage& image);

/// A CV_8UC4 copy of a picture of any format.
cv::Mat toBgra(const QImage& image);

} // namespace imaging
