/*
 * Works out reduced picture sizes, maps positions between sizes, and summarises the values of a
 * plane by a sorted sample. The sample is taken and sorted once in the constructor, and both
 * queries then read it by rank without changing it.
 */
#include "imaging/hdr/sampling.h"

#include <algorithm>

namespace imaging::hdr {

cv::Size withLongSide(cv::Size size, int longSide)
{
    const double scale = double(longSide) / std::max(size.width, size.height);
    // 6000 x 4000 at 256 becomes 256 x 171. The lower bound of 1 keeps a very thin picture from
    // losing its short side.
    return {std::max(1, cvRound(size.width * scale)), std::max(1, cvRound(size.height * scale))};
}

cv::Size fittedInto(cv::Size size, int longSide)
{
    return std::max(size.width, size.height) <= longSide ? size : withLongSide(size, longSide);
}

cv::Matx33d scaling(cv::Size from, cv::Size to)
{
    const double x = double(to.width) / from.width;
    const double y = double(to.height) / from.height;
    // Positions count from pixel centres, hence the shift: halving the width takes x = 0 to -0.25
    // and x = 1 to 0.25, either side of the new pixel 0.
    return {x, 0, (x - 1) / 2, 0, y, (y - 1) / 2, 0, 0, 1};
}

Distribution::Distribution(const cv::Mat& plane, const cv::Mat& mask)
{
    constexpr int kSamples = 30000;
    const int step = std::max(1, int(std::sqrt(double(plane.total()) / kSamples)));
    cv::Mat_<float> row;
    for (int y = 0; y < plane.rows; y += step) {
        plane.row(y).convertTo(row, CV_32F);
        // The first column moves on by one with each sampled row, so that vertical patterns do not
        // line up with the grid.
        for (int x = (y / step) % std::min(step, plane.cols); x < plane.cols; x += step) {
            if (mask.empty() || mask.at<uchar>(y, x))
                m_sorted.push_back(row(x));
        }
    }
    std::ranges::sort(m_sorted);
}

float Distribution::at(double share) const
{
    return m_sorted.empty() ? 0 : m_sorted[cvRound(std::clamp(share, 0., 1.) * double(m_sorted.size() - 1))];
}

double Distribution::shareBelow(float value) const
{
    const auto [first, last] = std::equal_range(m_sorted.begin(), m_sorted.end(), value);
    // In 1, 2, 2, 3 the value 2 has one below and two equal, giving (1 + 1) / 4 = 0.5.
    return (double(first - m_sorted.begin()) + double(last - first) / 2) /
           double(std::max<std::size_t>(m_sorted.size(), 1));
}

} // namespace imaging::hdr
