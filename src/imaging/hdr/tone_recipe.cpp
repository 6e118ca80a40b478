#include "imaging/hdr/tone_recipe.h"

#include "imaging/core/parallel.h"
#include "imaging/hdr/curves.h"
#include "imaging/hdr/detail_pyramid.h"
#include "imaging/hdr/sampling.h"

#include <opencv2/imgproc.hpp>

#include <numbers>
#include <optional>

namespace imaging::hdr {

namespace {

constexpr int kGuideSide = 640;
constexpr float kStopsPerLog = float(1 / std::numbers::ln2);

/// A function sampled finely enough to be looked up without interpolation; it stays level beyond its ends.
template <typename Value>
class Table
{
public:
    template <typename Function>
    Table(float from, float to, const Function& function) : m_from(from), m_scale(kSteps / (to - from))
    {
        m_values.reserve(kSteps + 1);
        for (int i = 0; i <= kSteps; ++i)
            m_values.push_back(function(from + float(i) / m_scale));
    }

    Value operator()(float x) const
    {
        return m_values[int(std::min(std::max(0.f, (x - m_from) * m_scale + 0.5f), float(kSteps)))];
    }

private:
    static constexpr int kSteps = 16384;
    float m_from;
    float m_scale;
    std::vector<Value> m_values;
};

/// A small copy of the scene's luminance in EV, and what an exposure meter would say about it.
struct Guide {
    cv::Mat stops;
    float darkest = 0;   ///< anything darker is noise or pure black
    float brightest = 0; ///< anything brighter is a stray value
    float average = 0;
    float shadows = 0;    ///< EV from the average down to the deep shadows
    float highlights = 0; ///< EV from the average up to the bright highlights
};

Guide guideOf(const cv::Mat& luminance)
{
    constexpr float kWidestScene = 20;
    constexpr float kBeyondHighlights = 5;
    constexpr float kBeyondShadows = 2;

    Guide guide;
    const cv::Size size = withLongSide(luminance.size(), kGuideSide);
    cv::resize(luminance, guide.stops, size, 0, 0,
               size.area() < int(luminance.total()) ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::log(cv::max(guide.stops, std::numeric_limits<float>::min()), guide.stops);
    guide.stops *= kStopsPerLog;

    const Distribution spread(guide.stops);
    const float median = spread.at(0.5);
    const float high = spread.at(0.997);
    const float low = std::max(spread.at(0.01), high - kWidestScene);
    guide.darkest = low - kBeyondShadows;
    guide.brightest = high + kBeyondHighlights;
    guide.stops = cv::min(cv::max(guide.stops, guide.darkest), guide.brightest);
    // A black surround says nothing about how the subject should be exposed.
    guide.average = float(cv::mean(guide.stops, median < low ? cv::Mat(guide.stops >= low) : cv::Mat())[0]);
    guide.shadows = std::max(guide.average - low, 0.f);
    guide.highlights = std::max(high - guide.average, 0.f);
    return guide;
}

/// From scene EV to EV above the average after compression. The wider a side of the scene, the more it is compressed.
Table<float> compressionCurve(const Guide& guide, const ToneRecipe& recipe)
{
    const auto slope = [](float compression, float extent) {
        return 1 / (1 + compression * (0.5f + extent * extent / 16));
    };
    const float shadowSlope = slope(recipe.shadowCompression, guide.shadows);
    const float highlightSlope = slope(recipe.highlightCompression, guide.highlights);
    constexpr float kMargin = 4; // a base layer may overshoot the scene
    return {guide.darkest - kMargin, guide.brightest + kMargin, [&](float stops) {
                const float above = stops - guide.average;
                const float brightSide = (above + std::sqrt(above * above + 2)) / 2;
                return above * shadowSlope + brightSide * (highlightSlope - shadowSlope);
            }};
}

cv::Mat applied(const Table<float>& curve, const cv::Mat& plane)
{
    cv::Mat result(plane.size(), CV_32FC1);
    forEachRow<float>(result, [&](int y, std::span<float> row) {
        std::ranges::transform(rowOf<float>(plane, y), row.begin(), std::cref(curve));
    });
    return result;
}

/// The guide with its base layer compressed and its detail put back.
cv::Mat compressLocally(const Guide& guide, const Table<float>& compression, const ToneRecipe& recipe)
{
    const DetailPyramid detail(guide.stops, recipe.edge);
    const cv::Mat base = guide.stops - detail.sum([](float) { return 1.f; });
    const cv::Mat result = applied(compression, base) + detail.sum([&](float scale) {
        return scale < 0.5f ? std::lerp(recipe.fineDetail, recipe.middleDetail, 2 * scale)
                            : std::lerp(recipe.middleDetail, recipe.broadDetail, 2 * scale - 1);
    });
    if (recipe.fillLight <= 0)
        return result;

    // Lifting by the surroundings, not by the pixel, keeps the texture of the shadows.
    const cv::Mat surroundings = guide.stops - detail.sum([](float scale) { return 1 - scale * scale; });
    const Table<float> lift(guide.darkest, guide.brightest, [&](float stops) {
        return recipe.fillLight * smoothStep(guide.average + 2, guide.average - std::max(guide.shadows, 3.f), stops);
    });
    return result + applied(lift, surroundings);
}

/// Carries a mapping found on the guide over to the whole picture, as a straight line for each neighbourhood (He and
/// Sun's fast guided filter). Edges thereby stay where the full-size picture has them.
class LocalLines
{
public:
    /// `flatSlope` holds where the guide is too even to show a slope.
    LocalLines(const cv::Mat& from, const cv::Mat& to, float flatSlope, cv::Size size) : m_height(size.height)
    {
        constexpr float kEvenness = 0.03f;
        const auto mean = [](const cv::Mat& plane) {
            cv::Mat result;
            cv::blur(plane, result, {3, 3});
            return result;
        };
        const double centre = cv::mean(from)[0]; // keeps the squares small enough for single precision
        const cv::Mat input = from - centre;
        const cv::Mat meanInput = mean(input);
        const cv::Mat meanOutput = mean(to);
        const cv::Mat variance = mean(input.mul(input)) - meanInput.mul(meanInput);
        const cv::Mat covariance = mean(input.mul(to)) - meanInput.mul(meanOutput);
        const cv::Mat slope = cv::max((covariance + kEvenness * flatSlope) / (variance + kEvenness), 0);
        const cv::Mat offset = meanOutput - slope.mul(meanInput + centre);
        cv::resize(mean(slope), m_slope, {size.width, from.rows});
        cv::resize(mean(offset), m_offset, {size.width, from.rows});
    }

    void apply(int y, std::span<float> stops) const
    {
        const float position = std::max((float(y) + 0.5f) * float(m_slope.rows) / float(m_height) - 0.5f, 0.f);
        const int upper = int(position);
        const int lower = std::min(upper + 1, m_slope.rows - 1);
        const float part = position - float(upper);
        const float *upperSlope = m_slope[upper], *upperOffset = m_offset[upper];
        const float *lowerSlope = m_slope[lower], *lowerOffset = m_offset[lower];
        for (std::size_t x = 0; x < stops.size(); ++x)
            stops[x] = (upperSlope[x] * stops[x] + upperOffset[x]) * (1 - part) +
                       (lowerSlope[x] * stops[x] + lowerOffset[x]) * part;
    }

private:
    int m_height;
    cv::Mat_<float> m_slope;
    cv::Mat_<float> m_offset;
};

/// From compressed EV to the luminance of the screen: automatic exposure, a toe that anchors the blacks, and the
/// shoulder of Reinhard et al., which reaches white at the brightest highlights.
Table<float> displayCurve(const cv::Mat& compressed, const Guide& guide, const ToneRecipe& recipe)
{
    // A scene that is mostly bright (snow) or mostly dark (night) should stay so.
    const float lean = (guide.shadows - guide.highlights) / (guide.shadows + guide.highlights + 2);
    float grey = 0.21f * std::exp2(0.9f * lean);
    const float centre = float(cv::mean(cv::max(compressed, -8))[0]) - recipe.fillLight / 4;
    const auto exposed = [&](float stops) { return grey * std::exp2((stops - centre) * recipe.contrast); };

    const Distribution spread(compressed);
    // A large bright area, such as a window, would lose its detail on the shoulder.
    grey /= std::pow(std::max(1.4f * exposed(spread.at(0.9)), 1.f), 0.7f);
    const float white = std::max(1.2f * exposed(spread.at(0.999)), 1.f);
    const float toe = std::min(exposed(spread.at(0.005)), 0.02f);
    const float gain = std::exp2(recipe.exposure);
    return {centre - 16, centre + 16, [&](float stops) {
                const float straight = exposed(stops);
                const float light = gain * straight * straight / (straight + toe + 1e-12f);
                return std::min(light * (1 + light / (white * white)) / (1 + light), 1.f);
            }};
}

/// Gives displayed luminance the colours of the radiance.
class Colourist
{
public:
    Colourist(const cv::Mat& colour, float saturation)
        : m_planes{planeOf(colour, 0), planeOf(colour, 1), planeOf(colour, 2)}, m_saturation(saturation),
          m_encode(0, 1, [](float light) { return cv::saturate_cast<uchar>(255 * encodeSrgb(light)); })
    {
    }

    void paint(int y, std::span<const float> luminance, std::span<Bgr> row) const
    {
        const float *blue = m_planes[0][y], *green = m_planes[1][y], *red = m_planes[2][y];
        for (std::size_t x = 0; x < row.size(); ++x) {
            // A colour too bright for the screen first darkens and then pales. Clipping would shift its hue.
            const float excess = std::max(std::max(blue[x], green[x]), std::max(red[x], 1.0001f)) - 1;
            const float peak = 1 + excess * m_saturation;
            const float overflow = std::max(luminance[x] * peak - 0.6f, 0.f);
            const float light = luminance[x] / (1 + overflow * (1 - 1 / peak));
            const float vividness = std::min(light * m_saturation, (1 - light) / excess);
            const auto channel = [&](float ratio) { return m_encode(light + (ratio - 1) * vividness); };
            row[x] = {channel(blue[x]), channel(green[x]), channel(red[x])};
        }
    }

private:
    std::array<cv::Mat_<float>, 3> m_planes;
    float m_saturation;
    Table<uchar> m_encode;
};

} // namespace

cv::Mat render(const RadianceMap& radiance, const ToneRecipe& recipe, const Progress& progress)
{
    constexpr float kNoLight = -90;
    const cv::Mat& luminance = radiance.tone.lum;
    CV_Assert(luminance.type() == CV_32FC1 && !luminance.empty() && luminance.size() == radiance.colour.size());
    progress(0);
    const Guide guide = guideOf(luminance);
    if (guide.brightest < kNoLight) {
        progress(100);
        return cv::Mat::zeros(luminance.size(), CV_8UC3);
    }
    progress(20);

    const Table<float> compression = compressionCurve(guide, recipe);
    const bool local = recipe.edge > 0;
    const cv::Mat compressed = local ? compressLocally(guide, compression, recipe) : applied(compression, guide.stops);
    std::optional<LocalLines> lines;
    if (local)
        lines.emplace(guide.stops, compressed, recipe.fineDetail, luminance.size());
    const Table<float> display = displayCurve(compressed, guide, recipe);
    const Colourist colourist(radiance.colour, recipe.saturation);
    progress(50);

    cv::Mat picture(luminance.size(), CV_8UC3);
    forEachBand(picture.rows, [&](int begin, int end) {
        cv::Mat scratch(1, picture.cols, CV_32FC1);
        const std::span<float> values = rowOf<float>(scratch, 0);
        for (int y = begin; y < end; ++y) {
            cv::log(luminance.row(y), scratch);
            for (float& value : values)
                value = std::min(std::max(guide.darkest, value * kStopsPerLog), guide.brightest);
            if (lines)
                lines->apply(y, values);
            else
                std::ranges::transform(values, values.begin(), std::cref(compression));
            std::ranges::transform(values, values.begin(), std::cref(display));
            colourist.paint(y, values, rowOf(picture, y));
        }
    });
    progress(100);
    return picture;
}

} // namespace imaging::hdr
