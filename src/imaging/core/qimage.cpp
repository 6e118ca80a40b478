/*
 * Copies pictures between OpenCV and Qt by laying a matrix header over the QImage's own pixels, so
 * that OpenCV reads or fills them directly.
 */
#include "imaging/core/qimage.h"

#include <opencv2/imgproc.hpp>

namespace imaging {
namespace {

cv::Mat viewOf(const QImage& image, int type)
{
    // The header owns nothing, so the image must outlive it. Rows are padded to four bytes: three
    // RGB888 pixels take 12 bytes, not 9.
    return {image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
            static_cast<std::size_t>(image.bytesPerLine())};
}

} // namespace

QImage toQImage(const cv::Mat& image)
{
    const bool hasAlpha = image.type() == CV_8UC4;
    if (image.empty() || (!hasAlpha && image.type() != CV_8UC3))
        return {};

    QImage result(image.cols, image.rows, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB888);
    if (result.isNull())
        return {};
    cv::Mat target = viewOf(result, image.type());
    if (hasAlpha)
        image.copyTo(target);
    else
        cv::cvtColor(image, target, cv::COLOR_BGR2RGB);
    return result;
}

cv::Mat toBgr(const QImage& image)
{
    cv::Mat result;
    switch (image.format()) {
    case QImage::Format_Invalid: break;
    case QImage::Format_RGB888: cv::cvtColor(viewOf(image, CV_8UC3), result, cv::COLOR_RGB2BGR); break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: cv::cvtColor(viewOf(image, CV_8UC4), result, cv::COLOR_BGRA2BGR); break;
    // A failed conversion comes back as Format_Invalid, so the recursion ends there with an empty
    // matrix.
    default: return toBgr(image.convertToFormat(QImage::Format_ARGB32));
    }
    return result;
}

cv::Mat toBgra(const QImage& image)
{
    const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    // The clone is needed because `straight` frees its pixels on return.
    return straight.isNull() ? cv::Mat() : viewOf(straight, CV_8UC4).clone();
}

} // namespace imaging
