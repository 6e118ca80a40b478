#pragma once

#include <QByteArray>
#include <opencv2/core.hpp>

namespace imaging::detail {

/// A TIFF file of an 8-bit or 16-bit BGR picture, byte for byte what FreeImage writes for it: LZW with the horizontal
/// predictor for 8 bits, uncompressed for 16, in the library's default strips, with the profile where there is one. An
/// 8-bit picture asked for 16 bits is widened, times 256. The rows are converted a band at a time on their way into the
/// file, so the picture is never held a second time, as that library's own bitmap would hold it. Empty for any other
/// picture.
QByteArray encodeTiff(const cv::Mat& pixels, bool sixteenBit, const QByteArray& profile, unsigned dotsPerMetre);

} // namespace imaging::detail
