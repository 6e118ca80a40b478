/*
 * Converts between lights, given as temperature and tint, and channel balances, and measures
 * colour and brightness in pictures. The lights come from `mul2temp`, fed with red, green and
 * blue; a balance becomes such a triple by taking each channel from 200, and a triple becomes a
 * balance the same way. The functions share no state and need no order of calls.
 */
#include "imaging/pixeltrans/measure.h"

#include <algorithm>

namespace imaging {

WhiteBalance ptColorToTemp(int red, int green, int blue)
{
    return mul2temp(red, green, blue);
}

WhiteBalance ptBalanceToTemp(const cv::Vec3i& balance)
{
    return mul2temp(200 - balance[0], 200 - balance[1], 200 - balance[2]);
}

cv::Vec3i ptTempToBalance(double temperature, double tint, const cv::Vec3i& current)
{
    constexpr double kBrightest = 300;
    const auto [red, green, blue] = temp2mul(temperature, tint);
    // A current balance of 50, 50, 50 gives 200 - 0.8 * 50 = 160, the mean of the new light before
    // capping.
    const double level = 200 - 0.8 * (current[0] + current[1] + current[2]) / 3;
    const double mean = (red + green + blue) / 3;
    cv::Vec3d light(red * level / mean, green * level / mean, blue * level / mean);
    for (int channel = 0; channel < 3; ++channel) {
        if (light[channel] > kBrightest) {
            // Scaling all three keeps their ratios, and channels already checked only shrink, so
            // one pass is enough.
            light *= kBrightest / light[channel];
            // Rounding could leave a hair under 300, which the cast below would cut to 299.
            light[channel] = kBrightest;
        }
    }
    return {200 - static_cast<int>(light[0]), 200 - static_cast<int>(light[1]), 200 - static_cast<int>(light[2])};
}

WhiteBalance ptPickTemp(const cv::Mat& image, int x, int y, int radius)
{
    const int side = 2 * radius + 1;
    // Pixels beyond the edge do not count as black: radius 2 at 0, 0 leaves 3 x 3 pixels, and the
    // sums are divided by those 9.
    const cv::Rect window = cv::Rect(x - radius, y - radius, side, side) & cv::Rect({}, image.size());
    if (window.empty())
        return {};
    const cv::Scalar sum = cv::sum(image(window));
    const double white = 255.0 * window.area();
    return mul2temp(sum[2] / white, sum[1] / white, sum[0] / white);
}

BrightRange ptGetBrightRange(const cv::Mat& image)
{
    if (image.type() != CV_8UC3 || image.cols < 2 || image.rows < 2)
        return {};

    BrightRange range{.min = 255};
    std::int64_t sum = 0;
    std::int64_t count = 0;
    // An odd last row or column is left out: 5 x 5 pixels give 4 blocks and so 12 levels.
    for (int y = 0; y + 1 < image.rows; y += 2) {
        const auto* upper = image.ptr<cv::Vec3b>(y);
        const auto* lower = image.ptr<cv::Vec3b>(y + 1);
        for (int x = 0; x + 1 < image.cols; x += 2) {
            for (int c = 0; c < 3; ++c) {
                const int level = (upper[x][c] + upper[x + 1][c] + lower[x][c] + lower[x + 1][c]) >> 2;
                range.min = std::min(range.min, level);
                range.max = std::max(range.max, level);
                sum += level;
                ++count;
            }
        }
    }
    range.mean = static_cast<int>(sum / count);
    return range;
}

} // namespace imaging
