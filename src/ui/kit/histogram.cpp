#include "ui/kit/histogram.h"

#include "imaging/core/qimage.h"
#include "imaging/pixeltrans/histogram_picture.h"
#include "ui/kit/skin.h"

#include <QPainter>

namespace {

constexpr int kBackgroundLevel = 47;
constexpr QColor kFrameColour(109, 109, 109);

imaging::ChannelHistograms countChannels(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    imaging::ChannelHistograms counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* pixel = rgb.constScanLine(y);
        for (int x = rgb.width(); x > 0; --x, pixel += 3) {
            ++counts.red[pixel[0]];
            ++counts.green[pixel[1]];
            ++counts.blue[pixel[2]];
        }
    }
    return counts;
}

} // namespace

CHistogram::CHistogram(QWidget* parent) : QWidget(parent)
{
    setFixedSize(194, 105);
}

void CHistogram::setHistogramData(const QImage& image)
{
    // Drawn for the pixels of the screen, which a sharper one has more of.
    const QSize pixels = size() * devicePixelRatioF();
    cv::Mat picture(pixels.height(), pixels.width(), CV_8UC3, cv::Scalar::all(kBackgroundLevel));
    if (!image.isNull())
        imaging::ptDrawHistography(countChannels(image), picture);
    m_picture = imaging::toQImage(picture);
    m_picture.setDevicePixelRatio(devicePixelRatioF());
    update();
}

void CHistogram::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
    if (bGaryTheme) {
        painter.setPen(kFrameColour);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
