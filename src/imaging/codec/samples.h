#pragma once

#include <opencv2/core.hpp>

/// What a picture goes through between its decoder and the engine.
namespace imaging {

/// An 8-bit copy of a 16-bit picture: each sample's share of 65535, times 255, cut toward zero.
cv::Mat scaledToEightBits(const cv::Mat& image);

/// An 8-bit copy of a 16-bit picture: the high byte of each sample.
cv::Mat highBytes(const cv::Mat& image);

/// In a float picture, replaces negative and undefined samples by 0 and infinite ones by the largest finite one.
void makeFinite(cv::Mat& image);

/// Encodes the linear samples of a 16-bit picture with the sRGB curve.
void applySrgbCurve(cv::Mat& image);

/// Whether an EXIF orientation turns a picture on its side.
constexpr bool exchangesSides(int orientation)
{
    return orientation >= 5;
}

/// A picture turned and mirrored as its EXIF orientation asks; the picture itself for orientation 1.
cv::Mat upright(const cv::Mat& image, int orientation);

} // namespace imaging
