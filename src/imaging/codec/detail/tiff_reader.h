#pragma once

#include <QByteArray>
#include <opencv2/core.hpp>

namespace imaging::detail {

/// The first picture of a TIFF file as it is stored, in the pixel types of g_FDib2Ipl(); empty when it cannot be read.
/// `profile` receives its ICC profile.
cv::Mat readTiff(const QByteArray& file, QByteArray& profile);

} // namespace imaging::detail
