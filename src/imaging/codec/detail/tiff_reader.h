#pragma once

#include <QByteArray>
#include <opencv2/core.hpp>

namespace imaging::detail {

/// The first picture of a TIFF file as it is stored, in the pixel types of g_FDib2Ipl(); empty when it cannot be read.
/// `profile` receives its ICC profile.
cv::Mat readTiff(const QByteArray& file, QByteArray& profile);

/// Keeps libtiff from printing its errors and warnings: Qt's plug-in would leave it printing a line for every tag that
/// it does not know.
void silenceLibtiff();

} // namespace imaging::detail
