#include "imaging/codec/detail/tiff_reader.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/core/qimage.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <opencv2/imgproc.hpp>
#include <tiffio.h>

#include <mutex>

namespace imaging::detail {
namespace {

/// A damaged file points beyond its end, which QBuffer would print a warning about.
class QuietBuffer : public QBuffer
{
public:
    bool seek(qint64 position) override { return position >= 0 && position <= size() && QBuffer::seek(position); }
};

cv::Mat viewOf(QImage& image, int type)
{
    return {image.height(), image.width(), type, image.bits(), std::size_t(image.bytesPerLine())};
}

cv::Mat reordered(QImage image, QImage::Format format, int type, cv::ColorConversionCodes order)
{
    image.convertTo(format);
    cv::Mat result;
    if (!image.isNull())
        cv::cvtColor(viewOf(image, type), result, order);
    return result;
}

cv::Mat pixelsOf(QImage image)
{
    const QPixelFormat format = image.pixelFormat();
    const bool hasAlpha = image.hasAlphaChannel();
    if (format.typeInterpretation() == QPixelFormat::FloatingPoint)
        return reordered(std::move(image), hasAlpha ? QImage::Format_RGBA32FPx4 : QImage::Format_RGBX32FPx4, CV_32FC4,
                         cv::COLOR_RGBA2BGR);
    if (image.format() == QImage::Format_Grayscale16)
        return viewOf(image, CV_16UC1).clone();
    if (image.depth() == 64 && hasAlpha)
        return reordered(std::move(image), QImage::Format_RGBA64, CV_16UC4, cv::COLOR_RGBA2BGRA);
    if (image.depth() == 64)
        return reordered(std::move(image), QImage::Format_RGBX64, CV_16UC4, cv::COLOR_RGBA2BGR);
    return hasAlpha ? toBgra(image) : toBgr(image);
}

} // namespace

void silenceLibtiff()
{
    static std::once_flag silenced;
    std::call_once(silenced, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

cv::Mat readTiff(const QByteArray& file, QByteArray& profile)
{
    silenceLibtiff();

    QuietBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "tiff");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!isPlausible({size.width(), size.height()}))
        return {};

    // Given a picture to fill, the reader does not apply its own limit, which a large 16-bit photo exceeds.
    QImage image(size, reader.imageFormat());
    if (image.isNull())
        return {};
    image.fill(0); // rows that the reader leaves as they were show nothing that the memory held
    if (!reader.read(&image))
        return {};
    profile = image.colorSpace().iccProfile();
    return pixelsOf(std::move(image));
}

} // namespace imaging::detail
