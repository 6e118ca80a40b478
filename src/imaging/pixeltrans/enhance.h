#pragma once

#include <opencv2/core.hpp>

namespace imaging {

enum class EnhanceResult {
    Enhanced,
    OutOfMemory,
    Refused, ///< the picture has another format, or too few or too many pixels
};

constexpr std::size_t kSmallestEnhancedArea = 256;
constexpr std::size_t kLargestEnhancedArea = 22'020'096;

/// One-click enhancement: a local tone operator that sets each pixel's brightness by how far it stands out from its
/// surroundings. The strength, 0 to 100, only decides how close those surroundings are.
///
/// The picture has three or four 8-bit channels, of which the three from `firstSample` on are colours. On success
/// `destination` is replaced by a new picture; otherwise it is untouched.
EnhanceResult ldr_enhance_engine(cv::Mat& destination, const cv::Mat& source, double strength, int firstSample = 0);

/// Blurs every row of a CV_32FC1 plane in place, forwards and then backwards; each value takes the share `carry` of
/// the one before it.
void testZ_new(cv::Mat& plane, float carry);

/// The same down and then up every column.
void testZ_Y_new(cv::Mat& plane, float carry);

} // namespace imaging
