/*
 * Darkens a picture by its distance from the centre, using a table of gains with one entry per
 * whole pixel of distance. The table is built once per call from the size of the whole picture, so
 * the sine is not evaluated per pixel. Pixel positions are shifted into the whole picture first,
 * which lets a part be shaded as it would be within the whole.
 */
#include "imaging/effects/dark_corners.h"

#include "imaging/core/parallel.h"
#include "imaging/effects/pipeline/pipe.h"

#include <cmath>

namespace imaging::effects {

using pr::kOne;

namespace {

// Gains have 15 fraction bits, so this takes away about 13.8 % at the darkest.
constexpr int kDeepestLoss = 4522;

/// Besides being scaled by the gain, a sample is lowered by the loss times this.
constexpr int kBlackDrop = 200;

int distanceOf(int dx, int dy)
{
    // Squaring in float and 64 bits avoids overflowing int at large distances.
    const float squared = static_cast<float>(dx) * static_cast<float>(dx) + static_cast<float>(std::int64_t{dy} * dy);
    return static_cast<int>(std::sqrt(static_cast<double>(squared)));
}

/// The gain at each distance from the centre; the last entry holds for all beyond.
std::vector<int> gainsByDistance(const pr::PRROI& whole, int strength)
{
    const std::int64_t longerSide = std::max(whole.width, whole.height);
    const std::int64_t smallest = (longerSide * 6902) >> 15;
    const std::int64_t halfDiagonal = distanceOf(whole.width >> 1, whole.height >> 1);
    // The clear radius runs from half the diagonal at strength 0 down to `smallest` at 100. For
    // 1000 x 800 and strength 50 it is 210 + 50 * (640 - 210) / 100 = 425, and the ring is 118 +
    // 145 = 263 wide.
    const std::int64_t inner = smallest + (100 - strength) * (halfDiagonal - smallest) / 100;
    const std::int64_t ring = ((inner * 9175) >> 15) + ((longerSide * 4784) >> 15);

    std::vector<int> gains(inner, kOne);
    for (int step = 0; step < ring; ++step) {
        // The wave climbs from -1 towards 1, so the loss starts at 0, is half the deepest midway
        // and flattens out at both ends, leaving no visible edge.
        const double wave = std::sin(step * 3.14159265 / static_cast<double>(ring) - 1.5707963);
        gains.push_back(static_cast<int>((wave * kDeepestLoss + kDeepestLoss) * -0.5 + kOne));
    }
    gains.push_back(kOne - kDeepestLoss);
    return gains;
}

} // namespace

void darkcornor1(const cv::Mat& source, cv::Mat& target, unsigned strength, const _Position* position)
{
    if (strength > 100 || source.empty())
        return;
    CV_Assert(source.type() == CV_8UC3);
    const pr::PRROI whole = pr::regionOf(source, position);
    const std::vector<int> gains = gainsByDistance(whole, static_cast<int>(strength));
    const int farthest = static_cast<int>(gains.size()) - 1;
    // The first pixel's offset from the centre of the whole picture.
    const cv::Point origin(whole.x - (whole.width >> 1), whole.y - (whole.height >> 1));

    target.create(source.size(), CV_8UC3);
    forEachRow(target, [&](int y, std::span<Bgr> row) {
        const std::span<const Bgr> input = rowOf(source, y);
        for (int x = 0; x < std::ssize(row); ++x) {
            const int gain = gains[std::min(distanceOf(origin.x + x, origin.y + y), farthest)];
            // At the deepest loss the gain is 28246 and the drop -28: a sample of 255 becomes 219
            // - 28 = 191, while 20 would become negative and is held at 0. Gains do not exceed
            // kOne, so no upper limit is needed.
            const int drop = ((gain - kOne) * kBlackDrop) >> 15;
            const auto shade = [&](int sample) {
                return static_cast<uchar>(std::max(drop + ((gain * sample) >> 15), 0));
            };
            row[x] = {shade(input[x].b), shade(input[x].g), shade(input[x].r)};
        }
    });
}

} // namespace imaging::effects
