#include "imaging/pixeltrans/apply_map.h"

#include "imaging/core/parallel.h"
#include "imaging/pixeltrans/pass/channel_stages.h"
#include "imaging/pixeltrans/pass/colour_path.h"
#include "imaging/pixeltrans/pass/vignette.h"

namespace imaging {
namespace {

using namespace pass;

bool shareBuffer(const cv::Mat& first, const cv::Mat& second)
{
    return first.datastart == second.datastart;
}

/// `byteType` is the 8-bit format that the pass reads and writes.
bool accepts(const cv::Mat& source, const cv::Mat& second, const cv::Mat& destination, int byteType, bool transformed)
{
    if (source.empty() || destination.empty() || destination.type() != byteType)
        return false;
    if (source.type() != byteType && source.type() != CV_16UC3)
        return false;
    if (!second.empty() && (second.type() != source.type() || second.size() != source.size()))
        return false;
    return transformed || (destination.cols <= source.cols && destination.rows <= source.rows);
}

template <typename Layout>
void writeRow(WideRow row, std::uint8_t* bytes)
{
    for (const WidePixel pixel : row) {
        if constexpr (Layout::kStride == 4)
            bytes[0] = 255;
        bytes[Layout::kRed] = static_cast<std::uint8_t>(pixel.r >> 7);
        bytes[Layout::kGreen] = static_cast<std::uint8_t>(pixel.g >> 7);
        bytes[Layout::kBlue] = static_cast<std::uint8_t>(pixel.b >> 7);
        bytes += Layout::kStride;
    }
}

template <typename Map>
bool runPass(const cv::Mat& source, const cv::Mat& second, cv::Mat& destination, const Map& map,
             const PTransform* transform, Progress_info* progressInfo)
{
    constexpr bool kForEffects = std::is_same_v<Map, ColorMapDatass>;
    const ResempleData geometry(source.size(), destination.size(), map, transform);

    // Resampling reads rows other than the one it writes, so it cannot work in place.
    const auto readable = [&](const cv::Mat& image) {
        return geometry.resamples && shareBuffer(image, destination) ? image.clone() : image;
    };
    const Sampler sampler(readable(source), map.colorFlags & kBlendStage ? readable(second) : cv::Mat(), map.blend,
                          geometry);
    const Vignette vignette(map, geometry);
    const PTColor colourPath(map, kForEffects ? kEffectsModel : kEngineModel);

    PassProgress progress(progressInfo, destination.rows);
    // The common case, an 8-bit photo and only global changes, reads, scales and maps each pixel in one loop.
    if (!kForEffects && source.type() == CV_8UC3 && !geometry.resamples && !(map.colorFlags & kBlendStage) &&
        !vignette.active() && colourPath.tabulated()) {
        const std::array<SampleTable, 3> tables = gainTables(map);
        const cv::Mat& pixels = sampler.first();
        forEachBand(destination.rows, [&](int begin, int end) {
            std::vector<WidePixel> row(destination.cols);
            for (int y = begin; y < end && progress.beginRow(y); ++y) {
                colourPath.applyToBytes(pixels.ptr(y), tables, row);
                writeRow<Bgr8>(row, destination.ptr(y));
            }
        });
        return progress.completed();
    }
    forEachBand(destination.rows, [&](int begin, int end) {
        std::vector<WidePixel> row(destination.cols);
        for (int y = begin; y < end && progress.beginRow(y); ++y) {
            sampler.read(y, row);
            applyGains(map, row);
            vignette.apply(y, row);
            if constexpr (kForEffects)
                applyChannelMixing(map, row);
            colourPath.apply(row);
            writeRow<std::conditional_t<kForEffects, Argb8, Bgr8>>(row, destination.ptr(y));
        }
    });
    return progress.completed();
}

} // namespace

bool ptApplyMap(const cv::Mat& source, const cv::Mat& second, cv::Mat& destination, const ColorMap& map,
                const PTransform* transform, Progress_info* progress)
{
    return accepts(source, second, destination, CV_8UC3, transform) &&
           runPass(source, second, destination, map, transform, progress);
}

bool ptApplyMaps(const cv::Mat& source, const cv::Mat& second, cv::Mat& destination, const ColorMapDatass& map,
                 const PTransform* transform, Progress_info* progress)
{
    if (shareBuffer(source, destination) || shareBuffer(second, destination) || map.colorFlags & kSaturationMatrix)
        return false;
    return accepts(source, second, destination, CV_8UC4, transform) &&
           runPass(source, second, destination, map, transform, progress);
}

} // namespace imaging
