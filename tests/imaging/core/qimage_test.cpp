/*
 * Converts a picture to QImage and back through three pixel formats, expecting no colour to
 * change.
 */
#include "imaging/core/qimage.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(QImageConversion, KeepsColoursInEveryFormatAtPaddedWidths)
{
    // At three bytes a pixel, 33 pixels take 99 bytes, which QImage pads to 100 in rows it
    // allocates.
    const cv::Mat photo = fixtures::testPhoto({33, 7});
    const QImage image = imaging::toQImage(photo);
    const cv::Vec3i corner = fixtures::rgbAt(photo, 32, 6);
    EXPECT_EQ(image.pixel(32, 6), qRgb(corner[0], corner[1], corner[2]));

    for (const auto format : {QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_RGBA64})
        EXPECT_EQ(fixtures::maxDifference(imaging::toBgr(image.convertToFormat(format)), photo), 0) << format;
}

} // namespace
