#include "imaging/pixeltrans/enhance.h"

#include "imaging/core/parallel.h"
#include "imaging/pixeltrans/fixed_point.h"

#include <bit>
#include <cmath>
#include <mutex>
#include <numbers>
#include <numeric>
#include <ranges>

namespace imaging {
namespace {

using LevelTable = std::array<float, 256>;

std::span<const float> valuesOf(const cv::Mat& plane)
{
    return {plane.ptr<float>(), plane.total()};
}

/// Sets every value of `result` from the values of `planes` at the same place. `result` may be one of them.
template <typename Function, typename... Planes>
void compute(cv::Mat& result, const Function& function, const Planes&... planes)
{
    forEachRow<float>(result, [&](int y, std::span<float> row) {
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = function(planes.template ptr<float>(y)[x]...);
    });
}

/// Remembers a slow function by 16 leading bits of its argument. The first argument in pixel order that falls into a
/// bucket decides the value of that bucket. Positive zero always gives 0.
template <int DroppedBits>
class BucketTable
{
public:
    BucketTable(const cv::Mat& arguments, float (*function)(float)) : m_values(kBuckets)
    {
        std::vector<int> decidingRow(kBuckets, arguments.rows);
        std::mutex mutex;
        forEachBand(arguments.rows, [&](int begin, int end) {
            const std::vector<float> first = firstArguments(arguments.rowRange(begin, end));
            const std::lock_guard lock(mutex);
            for (int bucket = 0; bucket < kBuckets; ++bucket) {
                if (!isPositiveZero(first[bucket]) && begin < decidingRow[bucket]) {
                    decidingRow[bucket] = begin;
                    m_values[bucket] = first[bucket];
                }
            }
        });
        for (float& value : m_values)
            value = isPositiveZero(value) ? 0 : function(value);
    }

    float operator()(float argument) const { return isPositiveZero(argument) ? 0 : m_values[bucketOf(argument)]; }

private:
    static constexpr int kBuckets = 65536;

    static bool isPositiveZero(float value) { return std::bit_cast<std::uint32_t>(value) == 0; }
    static int bucketOf(float value) { return std::bit_cast<std::uint32_t>(value) >> DroppedBits & (kBuckets - 1); }

    static std::vector<float> firstArguments(const cv::Mat& band)
    {
        std::vector<float> first(kBuckets);
        const std::span values = valuesOf(band);
        for (auto argument = values.rbegin(); argument != values.rend(); ++argument) {
            if (!isPositiveZero(*argument))
                first[bucketOf(*argument)] = *argument;
        }
        return first;
    }

    std::vector<float> m_values;
};

float encodedExp(float x)
{
    return std::pow(std::exp(x), 0.41666701436042786f);
}

float sizePower(float x)
{
    return std::pow(std::abs(x), 3.2f);
}

float inverseSizeRoot(float x)
{
    return std::pow(x, -0.3125f);
}

/// The logarithm of the linear light of each sRGB level.
LevelTable logLightTable()
{
    LevelTable table;
    table[0] = -8.10004f;
    for (int level = 1; level < 256; ++level) {
        const double value = static_cast<float>(level / 255.0);
        const double linear = value < 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        table[level] = std::log(static_cast<float>(linear));
    }
    return table;
}

/// How much each sample holds its pixel at its own value: little in the middle tones, a full third when bright.
LevelTable restraintTable()
{
    LevelTable table;
    for (int level = 0; level < 256; ++level) {
        const double rise =
            level < 160 ? 0.7 * std::pow(level / 127.5 - 1, 30) : 0.0004 * ((level - 160) * (level - 160));
        table[level] = static_cast<float>(std::min(static_cast<float>(rise + 0.1), 1.0f) * 0.333333);
    }
    return table;
}

/// The logarithm of the light of each pixel's brightest sample.
cv::Mat logBrightnessOf(const cv::Mat& image, int firstSample)
{
    const LevelTable logLight = logLightTable();
    const int stride = image.channels();
    cv::Mat result(image.size(), CV_32FC1);
    forEachRow<float>(result, [&](int y, std::span<float> row) {
        const std::uint8_t* samples = image.ptr(y) + firstSample;
        for (float& value : row) {
            value = logLight[std::max({samples[0], samples[1], samples[2]})];
            samples += stride;
        }
    });
    return result;
}

/// Replaces every value by three parts of its blurred surroundings and one part of the mean of the plane.
void takeSurroundings(cv::Mat& plane, float carry)
{
    const std::span<const float> values = valuesOf(plane);
    const float meanPart = std::accumulate(values.begin(), values.end(), 0.0f) / values.size() * 0.25f;
    testZ_new(plane, carry);
    testZ_Y_new(plane, carry);
    const auto mixed = [meanPart](float blurred) { return 0.75f * blurred + meanPart; };
    compute(plane, mixed, plane);
}

/// Each pixel's difference from its surroundings, divided by the typical size of that difference nearby.
cv::Mat normalisedDetail(const cv::Mat& logBrightness, double strength)
{
    const auto reach = static_cast<float>(1 - 0.99 * std::pow(strength * 0.01, 0.3));
    const int halfPerimeter = logBrightness.cols + logBrightness.rows;
    const auto carry = static_cast<float>(std::exp(std::numbers::ln2 * -4 / halfPerimeter / reach));

    cv::Mat detail(logBrightness.size(), CV_32FC1);
    compute(detail, std::identity(), logBrightness);
    takeSurroundings(detail, carry);
    compute(detail, std::minus(), logBrightness, detail);

    const BucketTable<15> lut_pow_32(detail, sizePower);
    cv::Mat size(detail.size(), CV_32FC1);
    compute(size, lut_pow_32, detail);
    takeSurroundings(size, carry);

    const BucketTable<15> lut_inv_pow_03125(size, inverseSizeRoot);
    const auto normalised = [&](float nearby, float own) { return lut_inv_pow_03125(nearby) * own; };
    compute(detail, normalised, size, detail);
    return detail;
}

/// The detail that the top hundredth of a sample of the pixels reaches.
float highlightLevel(const cv::Mat& detail)
{
    constexpr int kSampleStep = 256;
    constexpr int kTopBin = 99999;
    std::vector<float> samples;
    for (std::size_t index = 0; index < detail.total(); index += kSampleStep)
        samples.push_back(detail.ptr<float>()[index]);
    const auto [low, high] = std::ranges::minmax(samples);
    if (low == high)
        return high;

    const auto brighter = static_cast<int>(detail.cols * 0.01f * detail.rows * (1.0f / kSampleStep));
    std::ranges::nth_element(samples, samples.begin() + brighter, std::greater());
    const int bin = truncateInto(kTopBin / (high - low) * (samples[brighter] - low) + 0.5, 0, kTopBin + 1);
    return static_cast<float>(static_cast<double>(bin) / kTopBin * (high - low) + low);
}

/// The factor that takes each pixel's brightest sample to white at the highlight level, and less far below it.
cv::Mat fullGains(const cv::Mat& logBrightness, double strength)
{
    cv::Mat plane = normalisedDetail(logBrightness, strength);
    const float highlight = highlightLevel(plane);
    // Negating rather than subtracting from 0 gives white the exponent -0, and so a gain of 1 instead of 0.
    const auto exponent = [highlight](float detail, float brightness) {
        return highlight > detail ? (detail - highlight) - brightness : -brightness;
    };
    compute(plane, exponent, plane, logBrightness);
    const BucketTable<16> lookup_exp(plane, encodedExp);
    compute(plane, lookup_exp, plane);
    return plane;
}

void applyGains(cv::Mat& image, int firstSample, const cv::Mat& gains)
{
    const LevelTable restraint = restraintTable();
    const int stride = image.channels();
    forEachRow(image.rows, [&](int y) {
        std::uint8_t* samples = image.ptr(y) + firstSample;
        for (const float full : rowOf<float>(gains, y)) {
            const float held = restraint[samples[2]] + restraint[samples[1]] + restraint[samples[0]];
            const float gain = (1 - full) * held + full;
            for (int channel = 0; channel < 3; ++channel)
                samples[channel] = static_cast<std::uint8_t>(std::clamp(samples[channel] * gain, 0.0f, 255.0f));
            samples += stride;
        }
    });
}

cv::Mat enhanced(const cv::Mat& source, double strength, int firstSample)
{
    cv::Mat result = source.clone();
    const cv::Mat logBrightness = logBrightnessOf(source, firstSample);

    // The only detail of an evenly bright picture is rounding noise, which must not be amplified.
    const std::span<const float> values = valuesOf(logBrightness);
    if (std::ranges::adjacent_find(values, std::not_equal_to()) != values.end())
        applyGains(result, firstSample, fullGains(logBrightness, strength));
    return result;
}

} // namespace

EnhanceResult ldr_enhance_engine(cv::Mat& destination, const cv::Mat& source, double strength, int firstSample)
{
    const bool hasColours = source.type() == CV_8UC3 || source.type() == CV_8UC4;
    if (!hasColours || firstSample < 0 || firstSample + 3 > source.channels())
        return EnhanceResult::Refused;
    if (source.total() < kSmallestEnhancedArea || source.total() > kLargestEnhancedArea)
        return EnhanceResult::Refused;

    try {
        destination = enhanced(source, std::clamp(strength, 0.0, 100.0), firstSample);
        return EnhanceResult::Enhanced;
    } catch (const std::bad_alloc&) {
        return EnhanceResult::OutOfMemory;
    } catch (const cv::Exception& error) {
        if (error.code != cv::Error::StsNoMem)
            throw;
        return EnhanceResult::OutOfMemory;
    }
}

void testZ_new(cv::Mat& plane, float carry)
{
    forEachRow<float>(plane, [carry, own = 1 - carry](int, std::span<float> row) {
        const auto step = [=](float before, float value) { return carry * before + own * value; };
        std::partial_sum(row.begin(), row.end(), row.begin(), step);
        std::partial_sum(row.rbegin(), row.rend(), row.rbegin(), step);
    });
}

void testZ_Y_new(cv::Mat& plane, float carry)
{
    forEachBand(plane.cols, [&plane, carry](int begin, int end) {
        const auto step = [=, &plane, own = 1 - carry](int from, int to) {
            const float* before = plane.ptr<float>(from);
            float* row = plane.ptr<float>(to);
            for (int x = begin; x < end; ++x)
                row[x] = carry * before[x] + own * row[x];
        };
        for (int y = 1; y < plane.rows; ++y)
            step(y - 1, y);
        for (int y = plane.rows - 2; y >= 0; --y)
            step(y + 1, y);
    });
}

} // namespace imaging
