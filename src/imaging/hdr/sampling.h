#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace imaging::hdr {

/// `size` in the same proportions with its longer side at `longSide`.
cv::Size withLongSide(cv::Size size, int longSide);

/// As `withLongSide`, but never larger than `size`.
cv::Size fittedInto(cv::Size size, int longSide);

/// Takes pixel positions in a picture of size `from` to the same spots in a copy of size `to`.
cv::Matx33d scaling(cv::Size from, cv::Size to);

/// How the values of a one-channel picture are spread.
class Distribution
{
public:
    /// Looks at an even scatter of the pixels, and only at those where `mask` is set, if there is one.
    explicit Distribution(const cv::Mat& plane, const cv::Mat& mask = {});

    /// The value that `share` (0 to 1) of the pixels stay below; 0 when there are none.
    float at(double share) const;

    /// The share of the pixels that are below `value`, those equal to it counting half.
    double shareBelow(float value) const;

private:
    std::vector<float> m_sorted;
};

} // namespace imaging::hdr
