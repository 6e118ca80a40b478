/*
 * Renders looks over whole pictures: a relief, soft-light gradients and screens, a two-colour dot
 * screen, and sepia. The four-channel colour looks hand a per-sample formula to `mapSamples`,
 * which copies each pixel before writing it, so the target may be the source. The screen looks
 * first make a separate grey plane, let `halftone` darken it in waves and return a stretch, then
 * apply that stretch while colouring. The relief reads such a plane too, so no row depends on one
 * already shaded. Soft-light weights and roots take 32768 as one.
 */
#include "imaging/effects/looks/stylise.h"

#include "imaging/core/parallel.h"
#include "imaging/effects/pipeline/operators.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <mutex>

namespace imaging::effects {

using pr::kOne;

namespace {

constexpr int kScreenLines = 80;

template <typename Sample>
struct Argb {
    Sample alpha;
    std::array<Sample, 3> rgb;

    /// With 15 fraction bits.
    int luminance() const
    {
        return rgb[0] * pr::kLuminanceMatrix[0] + rgb[1] * pr::kLuminanceMatrix[1] + rgb[2] * pr::kLuminanceMatrix[2];
    }
};
using Argb8 = Argb<std::uint8_t>;

/// Sets every colour sample of the target to `compute(x, y, pixel, channel)`.
template <typename Compute>
void mapSamples(const cv::Mat& source, cv::Mat& target, const Compute& compute)
{
    CV_Assert(source.type() == CV_8UC4);
    target.create(source.size(), CV_8UC4);
    forEachRow<Argb8>(target, [&](int y, std::span<Argb8> row) {
        const Argb8* input = source.ptr<Argb8>(y);
        for (int x = 0; x < std::ssize(row); ++x) {
            const Argb8 pixel = input[x];
            const auto sample = [&](int channel) { return cv::saturate_cast<uchar>(compute(x, y, pixel, channel)); };
            row[x] = {pixel.alpha, {sample(0), sample(1), sample(2)}};
        }
    });
}

/// The luminance of every pixel, less its `shift` lowest bits.
template <typename Level, typename Sample>
cv::Mat luminancePlane(const cv::Mat& source, int shift)
{
    cv::Mat plane(source.size(), cv::DataType<Level>::type);
    forEachRow<Level>(plane, [&](int y, std::span<Level> row) {
        std::ranges::transform(rowOf<Argb<Sample>>(source, y), row.begin(), [shift](const Argb<Sample>& pixel) {
            return static_cast<Level>(pixel.luminance() >> shift);
        });
    });
    return plane;
}

template <typename Sample>
void embossPicture(cv::Mat& picture, int height, bool shade)
{
    using Pixel = Argb<Sample>;
    constexpr bool kBytes = sizeof(Sample) == 1;
    // `facing` is at most root three times the length of the slope vector, so each scale times
    // 1.732 stays in range: 254.97 for bytes, 65528 for 16 bits, and 4079.6 out of 4096 for
    // shading. Flat ground gets the scale itself: grey 147 in bytes, or with `shade` 2355 / 4096
    // of the colour, which takes 200 to 114.
    const double scale = shade ? 2355.3535 : kBytes ? 147.2096 : 37832.867;
    // White comes to about 8160 for bytes and 8191 for 16 bits, which fits a short. A slope is at
    // most three times that, so the sum of squares below stays under 1.5 billion and fits an int.
    const cv::Mat heights = luminancePlane<short, Sample>(picture, kBytes ? 10 : 18);
    const int last = picture.cols - 1;

    forEachRow(picture.rows - 2, [&](int above) {
        const short* top = heights.ptr<short>(above);
        const short* middle = heights.ptr<short>(above + 1);
        const short* bottom = heights.ptr<short>(above + 2);
        Pixel* row = picture.ptr<Pixel>(above + 1);
        for (int x = 1; x < last; ++x) {
            const int slopeX = top[x - 1] + middle[x - 1] + bottom[x - 1] - top[x + 1] - middle[x + 1] - bottom[x + 1];
            const int slopeY = top[x - 1] + top[x] + top[x + 1] - bottom[x - 1] - bottom[x] - bottom[x + 1];
            const int facing = slopeX + slopeY + height;
            const double squared = static_cast<float>(slopeX * slopeX + slopeY * slopeY + height * height);
            // The test also rules out a zero root: with `height` 0 on flat ground `facing` is 0
            // and the light is 0.
            const int light = facing > 0 ? static_cast<int>(facing * scale / std::sqrt(squared)) : 0;
            for (Sample& sample : row[x].rgb)
                sample = static_cast<Sample>(shade ? (sample * std::min(light, 4079)) >> 12 : light);
        }
        row[0].rgb = row[1].rgb;
        row[last].rgb = row[last - 1].rgb;
    });
    // Must follow the loop above: rows 1 and rows - 2 then have their end columns, so these copies
    // fill the corners too.
    for (int x = 0; x <= last; ++x) {
        picture.ptr<Pixel>(0)[x].rgb = picture.ptr<Pixel>(1)[x].rgb;
        picture.ptr<Pixel>(picture.rows - 1)[x].rgb = picture.ptr<Pixel>(picture.rows - 2)[x].rgb;
    }
}

/// The roots of i / 256, with 15 fraction bits.
std::array<int, 256> squareRoots()
{
    std::array<int, 256> roots;
    for (std::size_t i = 0; i < roots.size(); ++i)
        roots[i] = static_cast<int>(std::sqrt(i / 256.0) * kOne);
    return roots;
}

/// The mean of the screen's wave over each of `count` pixels, with 15 fraction bits.
std::vector<int> screenWave(int count, float angleStep)
{
    std::vector<int> wave(count);
    for (int i = 0; i < count; ++i) {
        const float from = static_cast<float>(i) * angleStep;
        const float to = static_cast<float>(i + 1) * angleStep;
        // The wave is a cosine; the difference of the sines is its integral over the pixel.
        // `angleStep` must not be 0.
        wave[i] = static_cast<int>((std::sin(to) - std::sin(from)) / (to - from) * kOne);
    }
    return wave;
}

/// Gives up a tenth of the pixels at each end. A picture with nothing left between them is not stretched.
HalftoneLevels stretchOf(const std::array<int, 256>& histogram, std::size_t pixels)
{
    // `low` stops at the level that takes the count past a tenth, `high` one below the level that
    // does so from above. Half the pixels at 50 and half at 200 give 50 and 199, and a gain of
    // 8388608 / 149 = 56299: level 199 goes to 255, and 200 to 257, which the callers clamp. A
    // single flat level leaves `high` below `low`, hence the neutral stretch.
    int low = 0;
    for (std::size_t upTo = histogram[0]; low < 255 && upTo * 10 <= pixels;)
        upTo += histogram[++low];
    int high = 255;
    for (std::size_t above = 0; high > 0 && above * 10 <= pixels;)
        above += histogram[high--];
    return high > low ? HalftoneLevels{low, 256 * kOne / (high - low)} : HalftoneLevels{0, kOne};
}

template <typename Real>
Rgb sepiaOf(int red, int green, int blue)
{
    // Fractions are dropped and sums above 255 capped: white gives 255, 255 and 238.
    const auto mix = [&](Real r, Real g, Real b) {
        return std::min(static_cast<int>(r * red + g * green + b * blue), 255);
    };
    return {mix(0.393, 0.769, 0.189), mix(0.349, 0.686, 0.168), mix(0.272, 0.534, 0.131)};
}

} // namespace

void emboss(const cv::Mat& source, cv::Mat& target, float strength, bool shade)
{
    CV_Assert(source.type() == CV_8UC4 || source.type() == CV_16UC4);
    source.copyTo(target);
    if (source.rows < 3 || source.cols < 3)
        return;
    // More strength lowers the height, so the slopes weigh more: 1 or less gives 16384, 4 gives
    // 4096.
    const int height = static_cast<int>(16384 / std::max(1.0f, strength));
    if (source.depth() == CV_8U)
        embossPicture<std::uint8_t>(target, height, shade);
    else
        embossPicture<std::uint16_t>(target, height, shade);
}

void color_gradient(const cv::Mat& source, cv::Mat& target, const std::array<Rgb, 5>& stops)
{
    constexpr double kLuminance[] = {0.299, 0.587, 0.114};
    std::array<Rgb, 3> mix;
    // Each channel keeps 0.3 of itself and takes 0.7 from the luminance; red from red is 0.5093 *
    // 32768 = 16688. Truncation keeps a row's sum within 32768, so `mixed >> 15` stays a valid
    // index into `roots`.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            mix[row][column] = static_cast<int>((0.7 * kLuminance[column] + (row == column ? 0.3 : 0)) * kOne);
    }
    const std::array<int, 256> roots = squareRoots();
    // Both ways together stay below 2^31, so `along` fits an int and `segment` ends at 3, with one
    // more stop after it. At 1024 by 1024 a step is 2^20, and pixel (512, 512) reaches 2^30:
    // segment 2, fraction 0, exactly the third colour.
    const int stepX = (1 << 30) / std::max(source.cols, 1);
    const int stepY = (1 << 30) / std::max(source.rows, 1);

    mapSamples(source, target, [&](int x, int y, const Argb8& pixel, int channel) {
        const int along = y * stepY + x * stepX;
        const int segment = along >> 29;
        const int fraction = (along >> 15) & 0x3fff;
        const int colour =
            (stops[segment][channel] * (16384 - fraction) + stops[segment + 1][channel] * fraction) >> 14;
        const int weight = 2 * colour - kOne;

        const int mixed =
            mix[channel][0] * pixel.rgb[0] + mix[channel][1] * pixel.rgb[1] + mix[channel][2] * pixel.rgb[2];
        const int base = mixed >> 8;
        // A weight above 0 pulls towards the root, one below 0 towards the square. A mixed level
        // of 128 has base 16384: full weight adds 6786 and gives 181, full negative weight takes
        // off 8192 and gives 64.
        const int reach = weight > 0 ? roots[mixed >> 15] - base : base - ((base * base) >> 15);
        return (base + ((reach * weight) >> 15)) >> 7;
    });
}

void colorGradient_gr(const cv::Mat& source, cv::Mat& target)
{
    color_gradient(source, target,
                   {{{0, 8000, 25000}, {0, 32768, 0}, {32768, 32768, 0}, {32768, 8000, 0}, {32768, 0, 0}}});
}

void colorGradient_by(const cv::Mat& source, cv::Mat& target)
{
    color_gradient(
        source, target,
        {{{0, 0, 32768}, {8000, 7000, 24576}, {16000, 14000, 16384}, {24000, 21000, 8192}, {32000, 28000, 0}}});
}

HalftoneLevels halftone(cv::Mat& grey, int period, bool useColumns, bool smoothRows)
{
    CV_Assert(grey.type() == CV_8UC1);
    const float sigma = static_cast<float>(grey.rows) / static_cast<float>(period) * 0.25f;
    const int aperture = 2 * static_cast<int>(sigma + 1) + 1;
    cv::GaussianBlur(grey, grey, {aperture, aperture}, sigma, sigma, cv::BORDER_REPLICATE);

    const int longerSide = std::max(grey.cols, grey.rows);
    // Columns and rows share one wave, so dots are as wide as they are high; it covers the longer
    // side because either coordinate may index it.
    const std::vector<int> wave =
        screenWave(longerSide, static_cast<float>(period) * 6.2831855f / static_cast<float>(longerSide));
    std::array<int, 256> histogram{};
    std::mutex mutex;
    forEachBand(grey.rows, [&](int begin, int end) {
        std::array<int, 256> counts{};
        for (int y = begin; y < end; ++y) {
            uchar* row = grey.ptr(y);
            for (int x = 0, width = grey.cols; x < width; ++x) {
                const int screen = useColumns ? (wave[x] * wave[y]) >> 15 : wave[y];
                const int gain = (((screen + kOne) * 5461) >> 15) + 21846; // two thirds to one
                row[x] = cv::saturate_cast<uchar>((gain * row[x]) >> 15);
                ++counts[row[x]];
            }
        }
        const std::scoped_lock lock(mutex);
        std::ranges::transform(histogram, counts, histogram.begin(), std::plus());
    });

    // Smooths along the rows only. The stretch still comes from the levels counted before this
    // step.
    if (const int length = grey.cols * 4 / period; smoothRows && length >= 3)
        cv::blur(grey, grey, {length, 1}, {-1, -1}, cv::BORDER_REPLICATE);
    return stretchOf(histogram, grey.total());
}

void halftone_color(const cv::Mat& source, cv::Mat& target, Rgb light, Rgb dark)
{
    cv::Mat grey = luminancePlane<uchar, uchar>(source, 15);
    const HalftoneLevels levels = halftone(grey, kScreenLines, true, false);
    mapSamples(source, target, [&](int x, int y, const Argb8&, int channel) {
        // Levels outside the stretch are clamped here. Even the largest gain, 2^23 for a range of
        // one level, fits an int when multiplied by 255.
        const int share = std::clamp(((grey.ptr(y)[x] - levels.low) * levels.gain) >> 15, 0, 256);
        return (light[channel] * share + dark[channel] * (256 - share)) >> 8;
    });
}

void _scanline(const cv::Mat& source, cv::Mat& target, bool useColumns, bool smoothRows)
{
    cv::Mat grey = luminancePlane<uchar, uchar>(source, 15);
    const HalftoneLevels levels = halftone(grey, kScreenLines, useColumns, smoothRows);
    const std::array<int, 256> roots = squareRoots();
    mapSamples(source, target, [&](int x, int y, const Argb8& pixel, int channel) {
        const int weight = 2 * std::clamp(((grey.ptr(y)[x] - levels.low) * levels.gain) >> 8, 0, kOne) - kOne;
        const int sample = pixel.rgb[channel];
        // The base is the sample times 128, so its square on that scale is half the sample's
        // square. The last shift removes 15 bits of weight and 7 of scale: 128 goes to 181 at full
        // weight and to 64 at full negative weight.
        const int reach = weight > 0 ? roots[sample] - 128 * sample : 128 * sample - ((sample * sample) >> 1);
        return sample + ((reach * weight) >> 22);
    });
}

void iphone_sepia_engine(cv::Mat& picture)
{
    mapSamples(picture, picture, [](int, int, const Argb8& pixel, int channel) {
        return sepiaOf<float>(pixel.rgb[0], pixel.rgb[1], pixel.rgb[2])[channel];
    });
}

void classic(const cv::Mat& source, cv::Mat& target)
{
    CV_Assert(source.type() == CV_8UC3);
    target.create(source.size(), CV_8UC3);
    forEachRow(target, [&](int y, std::span<Bgr> row) {
        std::ranges::transform(rowOf(source, y), row.begin(), [](Bgr pixel) {
            const auto [red, green, blue] = sepiaOf<double>(pixel.r, pixel.g, pixel.b);
            return Bgr{static_cast<uchar>(blue), static_cast<uchar>(green), static_cast<uchar>(red)};
        });
    });
}

} // namespace imaging::effects
