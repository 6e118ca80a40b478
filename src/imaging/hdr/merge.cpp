#include "imaging/hdr/merge.h"

#include "imaging/core/parallel.h"
#include "imaging/hdr/alignment.h"
#include "imaging/hdr/curves.h"
#include "imaging/hdr/ghosts.h"
#include "imaging/hdr/sampling.h"

#include <opencv2/imgproc.hpp>

#include <future>

namespace imaging::hdr {

namespace {

/// The response and the ghosts are found on copies of at most this size.
constexpr int kSurveySide = 1200;

struct Exposure {
    int input = 0;  ///< its place among the pictures given
    cv::Mat levels; ///< 8 or 16 bits
    double brightness = 0;
    cv::Matx33d motion = cv::Matx33d::eye(); ///< from the reference to this picture
    cv::Mat trust = {}; ///< survey-sized: 0 where it shows a ghost or is uncovered by more than a slip
    float gain = 1;     ///< brings its light to the reference's exposure
};

/// Darkest first.
using Bracket = std::vector<Exposure>;

int referenceOf(const Bracket& bracket)
{
    return int(bracket.size() - 1) / 2;
}

int whiteOf(const cv::Mat& levels)
{
    return levels.depth() == CV_8U ? 255 : 65535;
}

/// Floating-point pictures as 16-bit levels in `Encoding::SixthRoot`, so that one merge serves every depth.
std::vector<cv::Mat> encodeLinear(std::span<const cv::Mat> pictures)
{
    double peak = std::numeric_limits<float>::min();
    for (const cv::Mat& picture : pictures) {
        const cv::Mat samples = picture.reshape(1);
        double largest = 0;
        cv::minMaxLoc(samples, nullptr, &largest, nullptr, nullptr, samples < std::numeric_limits<float>::max());
        peak = std::max(peak, largest);
    }
    std::vector<cv::Mat> encoded;
    for (const cv::Mat& picture : pictures) {
        cv::Mat& levels = encoded.emplace_back(picture.size(), CV_16UC3);
        forEachRow(picture.rows, [&](int y) {
            const float* light = picture.ptr<float>(y);
            std::transform(light, light + 3 * picture.cols, levels.ptr<ushort>(y), [peak](float value) {
                return value > 0 ? cvRound(65535 * std::pow(std::min(value / float(peak), 1.f), 1.f / 6)) : 0;
            });
        });
    }
    return encoded;
}

Bracket sortByBrightness(std::span<const cv::Mat> pictures)
{
    Bracket bracket(pictures.size());
    forEachRow(int(pictures.size()), [&](int i) {
        bracket[i] = {.input = i, .levels = pictures[i], .brightness = cv::sum(cv::mean(pictures[i]))[0]};
    });
    std::ranges::stable_sort(bracket, {}, &Exposure::brightness);
    return bracket;
}

/// Matches each picture with the nearest aligned one towards the reference, since distant exposures share few
/// features. The darker and the brighter side are aligned at once, as finding features keeps mostly to one core.
/// Answers the inputs that stay unaligned.
std::vector<int> align(Bracket& bracket, const Progress& progress)
{
    const int reference = referenceOf(bracket);
    const auto alignSide = [&bracket, reference](int direction, const std::function<void()>& onAligned) {
        std::vector<int> unaligned;
        int anchor = reference;
        for (int i = reference + direction; i >= 0 && i < std::ssize(bracket); i += direction) {
            if (const auto motion = findMotion(bracket[anchor].levels, bracket[i].levels)) {
                bracket[i].motion = *motion * bracket[anchor].motion;
                anchor = i;
            } else {
                unaligned.push_back(bracket[i].input);
            }
            onAligned();
        }
        return unaligned;
    };

    // The progress is told on the caller's thread only, and in the same steps as one side after the other.
    int done = 0;
    const auto step = [&] { progress(100 * ++done / int(bracket.size() - 1)); };
    progress(0);
    std::future<std::vector<int>> brighter = std::async(std::launch::async, alignSide, 1, [] {});
    std::vector<int> unaligned = alignSide(-1, step);
    const std::vector<int> brighterUnaligned = brighter.get();
    for (int i = reference + 1; i < std::ssize(bracket); ++i)
        step();
    unaligned.insert(unaligned.end(), brighterUnaligned.begin(), brighterUnaligned.end());
    return unaligned;
}

cv::Mat warped(const cv::Mat& picture, const cv::Matx33d& toPicture, cv::Size size, int interpolation,
               int border = cv::BORDER_REPLICATE)
{
    cv::Mat result;
    cv::warpPerspective(picture, result, toPicture, size, interpolation | cv::WARP_INVERSE_MAP, border);
    return result;
}

/// Fades in from the edge of the covered area, so that no seam shows where a shifted picture ends.
cv::Mat featheredCover(const cv::Mat& covered)
{
    constexpr int kFeather = 7;
    cv::Mat inner, cover;
    cv::erode(covered, inner, cv::Mat::ones(kFeather + 2, kFeather + 2, CV_8U));
    cv::blur(inner, inner, {kFeather, kFeather});
    inner.convertTo(cover, CV_32F, 1. / 255);
    return cover;
}

/// A picture that a slip of a few pixels leaves short of an edge still knows that edge far better than the noise of
/// a dark exposure: its nearest rows, repeated, get some trust there. `pixelsPerSample` is the full picture's pixels
/// to one of `covered`.
cv::Mat trustOfNearEdge(const cv::Mat& covered, double pixelsPerSample)
{
    constexpr float kTrust = 0.25f;
    constexpr double kReach = 8; // full-size pixels
    cv::Mat distance, trust;
    cv::distanceTransform(~covered, distance, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    distance.convertTo(trust, CV_32F, -kTrust * pixelsPerSample / kReach, kTrust);
    return cv::max(trust, 0);
}

/// Sets the gain and the trust of each exposure.
Response survey(Bracket& bracket, Encoding encoding, bool removeGhosts)
{
    const cv::Size fullSize = bracket.front().levels.size();
    const cv::Size size = fittedInto(fullSize, kSurveySide);
    const cv::Mat whole(size, CV_8UC1, cv::Scalar(255));
    cv::Mat common = whole.clone();
    std::vector<cv::Mat> samples, covered;
    for (const Exposure& exposure : bracket) {
        // Point samples: an average over an area would hide which pixels are clipped.
        const cv::Matx33d toPicture = exposure.motion * scaling(size, fullSize);
        warped(exposure.levels, toPicture, size, cv::INTER_LINEAR)
            .convertTo(samples.emplace_back(), CV_32F, 1. / whiteOf(exposure.levels));
        covered.push_back(
            warped(whole, scaling(fullSize, size) * toPicture, size, cv::INTER_NEAREST, cv::BORDER_CONSTANT));
        common &= covered.back();
    }

    const Response response(samples, common, encoding);
    const double pixelsPerSample = double(fullSize.width) / size.width;
    const int reference = referenceOf(bracket);
    const std::vector<cv::Mat> agreement =
        removeGhosts ? findAgreement(samples, covered, reference, response) : std::vector<cv::Mat>();
    for (int i = 0; i < std::ssize(bracket); ++i) {
        bracket[i].gain = std::exp2(response.exposure(reference) - response.exposure(i));
        bracket[i].trust = cv::max(featheredCover(covered[i]), trustOfNearEdge(covered[i], pixelsPerSample));
        if (removeGhosts)
            bracket[i].trust = bracket[i].trust.mul(agreement[i]);
        // Where all others are clipped, even a moved or extended shorter exposure is better than a grey patch.
        constexpr double kLastResort = 1e-6;
        if (i < reference)
            bracket[i].trust = cv::max(bracket[i].trust, kLastResort);
    }
    return response;
}

/// Averages the light of the exposures, strip by strip, so that no aligned copy of a whole picture is ever held.
template <typename Level>
class Blender
{
public:
    Blender(const Bracket& bracket, const Response& response) : m_bracket(bracket)
    {
        for (int value = 0; value <= kWhite; ++value) {
            const float level = float(value) / kWhite;
            const float headroom = smoothStep(Response::kClipped, kStartsToClip, level);
            m_light.push_back(response.light(level));
            m_signal.push_back(level + 0.01f);
            m_unclippedSignal.push_back(m_signal.back() * headroom * headroom);
        }
    }

    void blend(const cv::Rect& strip, RadianceMap& radiance) const
    {
        cv::Mat_<cv::Vec4f> sums(strip.size(), cv::Vec4f());
        for (const Exposure& exposure : m_bracket)
            add(exposure, strip, sums);

        const cv::Mat& reference = m_bracket[referenceOf(m_bracket)].levels;
        std::vector<cv::Vec3f> light(strip.width);
        for (int y = 0; y < strip.height; ++y) {
            const auto fixed = rowOf<Pixel>(reference, strip.y + y);
            const cv::Vec4f* sum = sums[y];
            for (int x = 0; x < strip.width; ++x) {
                const cv::Vec3f own(m_light[fixed[x][0]], m_light[fixed[x][1]], m_light[fixed[x][2]]);
                const cv::Vec3f mean = sum[x][3] > 0 ? cv::Vec3f(sum[x][0], sum[x][1], sum[x][2]) / sum[x][3] : own;
                // What clipped the reference was at least that bright, whatever passed by in other pictures. Where
                // they saw clearly less than a nearly or wholly clipped channel shows, which then counts for little,
                // they saw something else: the reference's own pixel stands, as raising only its clipped channels
                // would turn a white highlight into a coloured speck.
                float contradiction = 0;
                for (int c = 0; c < 3; ++c) {
                    light[x][c] = fixed[x][c] >= kWhite * Response::kClipped ? std::max(mean[c], own[c]) : mean[c];
                    if (fixed[x][c] >= kWhite * kStartsToClip)
                        contradiction = std::max(contradiction, smoothStep(1.2f, 2, own[c] / std::max(mean[c], kTiny)));
                }
                light[x] += (own - light[x]) * contradiction;
            }
            radiance.setRow(strip.y + y, light);
        }
    }

private:
    using Pixel = cv::Vec<Level, 3>;
    static constexpr int kWhite = std::numeric_limits<Level>::max();
    static constexpr float kStartsToClip = 0.75f;
    static constexpr float kTiny = 1e-30f;

    /// Adds weighted blue, green and red, and the weight. One weight for all three keeps the hue.
    void add(const Exposure& exposure, const cv::Rect& strip, cv::Mat_<cv::Vec4f>& sums) const
    {
        const cv::Matx33d fromStrip(1, 0, 0, 0, 1, strip.y, 0, 0, 1);
        const cv::Mat levels =
            exposure.motion == cv::Matx33d::eye()
                ? exposure.levels(strip)
                : warped(exposure.levels, exposure.motion * fromStrip, strip.size(), cv::INTER_CUBIC);
        const cv::Mat trust = warped(exposure.trust, scaling(exposure.levels.size(), exposure.trust.size()) * fromStrip,
                                     strip.size(), cv::INTER_LINEAR);
        // The darkest picture counts even when clipped: no other knows better.
        const std::vector<float>& weights = &exposure == &m_bracket.front() ? m_signal : m_unclippedSignal;
        const float duration = 1 / exposure.gain; // longer exposures have less noise
        for (int y = 0; y < strip.height; ++y) {
            const auto pixels = rowOf<Pixel>(levels, y);
            const auto trusted = rowOf<float>(trust, y);
            cv::Vec4f* sum = sums[y];
            for (int x = 0; x < strip.width; ++x) {
                const Pixel& pixel = pixels[x];
                const float weight = trusted[x] * weights[std::max({pixel[0], pixel[1], pixel[2]})];
                sum[x] += cv::Vec4f(m_light[pixel[0]], m_light[pixel[1]], m_light[pixel[2]], duration) * weight;
            }
        }
    }

    const Bracket& m_bracket;
    std::vector<float> m_light;
    std::vector<float> m_signal;
    std::vector<float> m_unclippedSignal;
};

template <typename Level>
RadianceMap blend(const Bracket& bracket, const Response& response, const Progress& progress)
{
    constexpr int kStripRows = 16;
    constexpr int kRounds = 4;
    const cv::Rect whole({}, bracket.front().levels.size());
    const int strips = (whole.height + kStripRows - 1) / kStripRows;
    const Blender<Level> blender(bracket, response);
    RadianceMap radiance = RadianceMap::allocate(whole.size());
    for (int round = 0; round < kRounds; ++round) {
        progress(100 * (round + 1) / (kRounds + 1));
        const int first = strips * round / kRounds;
        forEachRow(strips * (round + 1) / kRounds - first, [&](int strip) {
            blender.blend(cv::Rect(0, (first + strip) * kStripRows, whole.width, kStripRows) & whole, radiance);
        });
    }
    radiance.measure(response.exposure(bracket.size() - 1));
    return radiance;
}

} // namespace

MergeResult mergeExposures(std::span<const cv::Mat> pictures, const MergeOptions& options)
{
    CV_Assert(!pictures.empty() && !pictures.front().empty());
    const int type = pictures.front().type();
    CV_Assert(type == CV_8UC3 || type == CV_16UC3 || type == CV_32FC3);
    for (const cv::Mat& picture : pictures)
        CV_Assert(picture.type() == type && picture.size() == pictures.front().size());

    MergeResult result;
    if (pictures.size() == 1) {
        options.mergeProgress(0);
        result.radiance = radianceOf(pictures.front());
    } else {
        const bool linear = type == CV_32FC3;
        Bracket bracket = linear ? sortByBrightness(encodeLinear(pictures)) : sortByBrightness(pictures);
        if (options.align)
            result.unaligned = align(bracket, options.alignmentProgress);
        options.mergeProgress(0);
        const Response response =
            survey(bracket, linear ? Encoding::SixthRoot : Encoding::Camera, options.removeGhosts);
        result.radiance = type == CV_8UC3 ? blend<uchar>(bracket, response, options.mergeProgress)
                                          : blend<ushort>(bracket, response, options.mergeProgress);
    }
    options.mergeProgress(100);
    return result;
}

} // namespace imaging::hdr
