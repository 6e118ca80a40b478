/*
 * Brings a picture to 8 bits, borrowing the tones of a camera preview where it can. The preview is
 * trimmed of bars, both pictures are reduced to distributions of brightness, and values of equal
 * rank are paired into a curve, so the two need not line up pixel by pixel. The curve is then
 * applied to every channel through a table. A preview that is missing, too small or of another
 * type, or too little contrast in either picture, leads to a plain conversion instead.
 */
#include "imaging/hdr/tone_match.h"

#include "imaging/core/parallel.h"
#include "imaging/hdr/sampling.h"

#include <opencv2/imgproc.hpp>

#include <optional>
#include <utility>

namespace imaging::hdr {

namespace {

constexpr int kSteps = 256;
constexpr int kComparedSide = 256;

/// Brightness from 0 to 1 at a size where neither noise nor sharpening counts.
Distribution brightnessOf(const cv::Mat& picture)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    cv::resize(grey, grey, fittedInto(grey.size(), kComparedSide), 0, 0, cv::INTER_AREA);
    // Both depths end on the same scale from 0 to 1, so a 16-bit picture can be compared with an
    // 8-bit preview.
    grey.convertTo(grey, CV_32F, picture.depth() == CV_8U ? 1. / 255 : 1. / 65535);
    return Distribution(grey);
}

/// The preview without the black bars that fill up a thumbnail of other proportions than the picture.
cv::Mat withoutBars(const cv::Mat& preview, cv::Size picture)
{
    // The preview may be stored unrotated, so the picture's proportions are turned to match it.
    if ((preview.cols > preview.rows) != (picture.width > picture.height))
        std::swap(picture.width, picture.height);
    const cv::Size size = withLongSide(picture, std::max(preview.cols, preview.rows));
    // For a 6000 x 4000 picture and a 160 x 120 preview the middle is 160 x 107, starting at row
    // 6.
    const cv::Rect middle({(preview.cols - size.width) / 2, (preview.rows - size.height) / 2}, size);
    // If the preview is the narrower shape, the rectangle sticks out past its edges, and the
    // intersection cuts it back.
    return preview(middle & cv::Rect({}, preview.size()));
}

/// kSteps + 1 values rising from 0 to 1; none when either picture is too even to compare.
std::optional<std::vector<float>> matchingCurve(const Distribution& from, const Distribution& to)
{
    constexpr float kLeastContrast = 0.03f;
    constexpr int kRanks = 50;
    constexpr double kSmoothing = 7;
    for (const Distribution* spread : {&from, &to}) {
        if (spread->at(0.98) - spread->at(0.02) < kLeastContrast)
            return std::nullopt;
    }

    std::vector<cv::Point2f> points{{0, 0}};
    for (int rank = 0; rank < kRanks; ++rank) {
        const double share = (rank + 0.5) / kRanks;
        // Levels must rise strictly, or two points would share an x and the interpolation below
        // would divide by zero. Leaving out 1 keeps room for the end point.
        if (const float level = from.at(share); level > points.back().x && level < 1)
            points.emplace_back(level, to.at(share));
    }
    points.emplace_back(1, 1);

    // Smoothing the slopes keeps both ends in place and the curve rising.
    cv::Mat_<float> slopes(1, kSteps);
    auto next = points.begin() + 1;
    float previous = 0;
    for (int step = 0; step < kSteps; ++step) {
        const float level = float(step + 1) / kSteps;
        // This cannot run past the end, since the last point lies at 1 and `level` never exceeds
        // 1.
        while (next->x < level)
            ++next;
        const float value = std::lerp(next[-1].y, next->y, (level - next[-1].x) / (next->x - next[-1].x));
        slopes(step) = value - std::exchange(previous, value);
    }
    // Reflecting at the border returns the weight that would spill over the ends, so the slopes
    // still add up to 1. The height of 1 confines the blur to the row.
    cv::GaussianBlur(slopes, slopes, {0, 1}, kSmoothing, 0, cv::BORDER_REFLECT);
    std::vector<float> curve{0};
    for (const float slope : slopes)
        curve.push_back(curve.back() + slope);
    return curve;
}

template <typename Level>
cv::Mat applyCurve(const cv::Mat& picture, const std::vector<float>& curve)
{
    constexpr int kWhite = std::numeric_limits<Level>::max();
    std::vector<uchar> table;
    for (int level = 0; level <= kWhite; ++level) {
        const float position = float(level) * kSteps / kWhite;
        // White lands exactly on position 256; the limit makes it the end of the last step, so
        // that `step + 1` stays inside the curve.
        const int step = std::min(int(position), kSteps - 1);
        table.push_back(
            cv::saturate_cast<uchar>(255 * std::lerp(curve[step], curve[step + 1], position - float(step))));
    }
    cv::Mat result(picture.size(), CV_8UC3);
    forEachRow(picture.rows, [&](int y) {
        const Level* levels = picture.ptr<Level>(y);
        // All three channels go through the same table, so greys stay grey.
        std::transform(levels, levels + 3 * picture.cols, result.ptr(y), [&](Level level) { return table[level]; });
    });
    return result;
}

} // namespace

cv::Mat matchTones(const cv::Mat& picture, const cv::Mat& preview)
{
    constexpr int kSmallestPreview = 32;
    CV_Assert(picture.type() == CV_8UC3 || picture.type() == CV_16UC3);
    if (preview.type() == CV_8UC3 && std::min(preview.cols, preview.rows) >= kSmallestPreview) {
        if (const auto curve = matchingCurve(brightnessOf(picture), brightnessOf(withoutBars(preview, picture.size()))))
            return picture.depth() == CV_8U ? applyCurve<uchar>(picture, *curve) : applyCurve<ushort>(picture, *curve);
    }
    cv::Mat result;
    // 65535 / 257 is exactly 255, so white stays white.
    picture.convertTo(result, CV_8U, picture.depth() == CV_8U ? 1. : 1. / 257);
    return result;
}

} // namespace imaging::hdr
