/*
 * Counts the levels of a picture's channels and luminance, and estimates the colour of its light
 * from the same counts. Each band of rows fills a counter of its own, which is then added to the
 * total under a lock. Pixels with a clipped sample have separate channel counts until the end, so
 * the estimate can leave them out while the reported histograms include them.
 */
#include "imaging/pixeltrans/histogram.h"

#include "imaging/core/parallel.h"
#include "imaging/pixeltrans/fixed_point.h"

#include <cmath>
#include <mutex>
#include <numeric>

namespace imaging {
namespace {

/// A pixel with a sample this bright may be clipped, and so says nothing about the light.
constexpr int kClippedLevel = 250;

using ChannelCounts = std::array<int, 256>;

template <std::size_t Size>
void addTo(std::array<int, Size>& total, const std::array<int, Size>& part)
{
    std::ranges::transform(total, part, total.begin(), std::plus());
}

/// Counts pixels, keeping the clipped ones apart.
class GetHistography
{
public:
    void operator()(const cv::Vec3b& pixel) { count(pixel[0], pixel[1], pixel[2]); }
    void operator()(const cv::Vec3w& pixel) { count(pixel[0] >> 8, pixel[1] >> 8, pixel[2] >> 8); }

    void add(const GetHistography& other)
    {
        for (int channel = 0; channel < 3; ++channel) {
            addTo(m_usable[channel], other.m_usable[channel]);
            addTo(m_clipped[channel], other.m_clipped[channel]);
        }
        addTo(m_luminance, other.m_luminance);
    }

    Histography record() const
    {
        Histography result;
        ChannelCounts* const channels[] = {&result.blue, &result.green, &result.red};
        for (int channel = 0; channel < 3; ++channel) {
            *channels[channel] = m_usable[channel];
            addTo(*channels[channel], m_clipped[channel]);
        }
        result.luminance = m_luminance;
        const WhiteBalance light = estimateLight();
        result.temperature = light.temperature;
        result.tint = light.tint;
        return result;
    }

private:
    void count(int blue, int green, int red)
    {
        // The brightest sample decides for the whole pixel: (255, 10, 10) counts as clipped in all
        // three channels, and so the usable channels hold equally many pixels.
        auto& channels = std::max({blue, green, red}) < kClippedLevel ? m_usable : m_clipped;
        ++channels[0][blue];
        ++channels[1][green];
        ++channels[2][red];
        // The weights add up to 32768, so white gives 255 * 32768 >> 8 = 32640 and lands in the
        // last bin, 1023.
        ++m_luminance[((green * kGreenWeight + blue * kBlueWeight + red * kRedWeight) >> 8) * 1023 / 32640];
    }

    /// The shades-of-grey estimate: the light has the colour of the channels' sixth-power means.
    WhiteBalance estimateLight() const
    {
        // Any one channel gives the number of usable pixels; with none, the means would divide by
        // zero.
        const int pixels = std::accumulate(m_usable[0].begin(), m_usable[0].end(), 0);
        if (pixels == 0)
            return {};
        // Sixth powers favour bright levels: half the pixels at 0 and half at 200 give about 178,
        // not 100.
        const auto powerMean = [pixels](const ChannelCounts& counts) {
            double sum = 0;
            for (int level = 0; level < kClippedLevel; ++level)
                sum += std::pow(level, 6) * counts[level];
            return std::pow(sum / pixels, 1.0 / 6);
        };
        const double blue = powerMean(m_usable[0]);
        const double green = powerMean(m_usable[1]);
        const double red = powerMean(m_usable[2]);
        const double luminance = 0.299 * red + 0.587 * green + 0.114 * blue;
        // A red mean above 0 also keeps the luminance, a divisor here, above 0.
        return red > 0 ? mul2temp(red / luminance, green / luminance, blue / luminance) : WhiteBalance();
    }

    std::array<ChannelCounts, 3> m_usable{};
    std::array<ChannelCounts, 3> m_clipped{};
    std::array<int, 1024> m_luminance{};
};

template <typename Pixel>
void countPixels(const cv::Mat& image, GetHistography& total)
{
    std::mutex totalMutex;
    forEachBand(image.rows, [&](int begin, int end) {
        // Counting into a local needs no lock, and the sums do not depend on which band finishes
        // first.
        GetHistography band;
        for (int y = begin; y < end; ++y) {
            for (const Pixel& pixel : rowOf<Pixel>(image, y))
                band(pixel);
        }
        const std::lock_guard lock(totalMutex);
        total.add(band);
    });
}

} // namespace

Histography ptCreateHistography(const cv::Mat& image)
{
    GetHistography counter;
    if (image.type() == CV_8UC3)
        countPixels<cv::Vec3b>(image, counter);
    else if (image.type() == CV_16UC3)
        countPixels<cv::Vec3w>(image, counter);
    Histography result = counter.record();
    // This is set for an unsupported format too, although its counts all stay 0.
    result.pixelCount = static_cast<int>(image.total());
    return result;
}

} // namespace imaging
