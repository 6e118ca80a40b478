#include "imaging/pixeltrans/apply_map.h"

#include "imaging/core/band_memory.h"
#include "imaging/core/parallel.h"
#include "imaging/pixeltrans/pass/channel_stages.h"
#include "imaging/pixeltrans/pass/colour_path.h"
#include "imaging/pixeltrans/pass/vignette.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace imaging {
namespace {

using namespace pass;

/// The direct path keeps nothing per band, so it cuts finer.
constexpr int kDirectBandsPerThread = 16;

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

/// A pass made ready once: its rows may then be written in bands, each the same as in a pass over the whole
/// destination.
template <typename Map>
class Pass
{
public:
    static constexpr bool kForEffects = std::is_same_v<Map, ColorMapDatass>;

    /// The map must outlive the pass. `destination` is checked for sharing a buffer with the sources.
    Pass(const cv::Mat& source, const cv::Mat& second, cv::Size size, const Map& map, const PTransform* transform,
         const cv::Mat& destination = {})
        : m_map(map), m_geometry(source.size(), size, map, transform),
          // Resampling reads rows other than the one it writes, so it cannot work in place.
          m_sampler(readable(source, destination),
                    map.colorFlags & kBlendStage ? readable(second, destination) : cv::Mat(), map.blend, m_geometry),
          m_vignette(map, m_geometry), m_colourPath(map, kForEffects ? kEffectsModel : kEngineModel),
          // The common case, an 8-bit photo and only global changes, reads, scales and maps each pixel in one loop.
          m_isDirect(!kForEffects && source.type() == CV_8UC3 && !m_geometry.resamples &&
                     !(map.colorFlags & kBlendStage) && !m_vignette.active() && m_colourPath.tabulated())
    {
        if (m_isDirect)
            m_tables = gainTables(map);
    }

    /// A pass of a source of that size and type that is not held whole, which run() is given a band of rows of at a
    /// time. The map must outlive the pass.
    Pass(cv::Size size, int type, const Map& map)
        : m_map(map), m_geometry(size, size, map, nullptr), m_sampler(cv::Mat(), cv::Mat(), map.blend, m_geometry),
          m_vignette(map, m_geometry), m_colourPath(map, kForEffects ? kEffectsModel : kEngineModel),
          m_isDirect(!kForEffects && type == CV_8UC3 && !m_geometry.resamples && !(map.colorFlags & kBlendStage) &&
                     !m_vignette.active() && m_colourPath.tabulated())
    {
        if (m_isDirect)
            m_tables = gainTables(map);
    }

    /// Whether each row of the result is made from the same row of the source alone.
    bool readsRowByRow() const { return !m_geometry.resamples && !(m_map.colorFlags & kBlendStage); }

    /// Writes the destination's rows from `top` on into `rows`; `sourceRows`, when given, holds the source's rows from
    /// `top` on. With `alone`, on the calling thread only.
    bool run(cv::Mat& rows, int top, PassProgress& progress, const cv::Mat* sourceRows = nullptr,
             bool alone = false) const
    {
        const auto inBands = [&](auto work, int bandsPerThread) {
            if (alone)
                work(0, rows.rows);
            else
                forEachBand(rows.rows, work, bandsPerThread);
        };
        const int sourceTop = sourceRows ? 0 : top;
        if (m_isDirect) {
            const cv::Mat& pixels = sourceRows ? *sourceRows : m_sampler.first();
            inBands(
                [&](int begin, int end) {
                    for (int y = begin; y < end && progress.beginRow(y); ++y)
                        m_colourPath.applyToBytes(pixels.ptr(sourceTop + y), m_tables, rows.ptr(y), rows.cols);
                },
                kDirectBandsPerThread);
            return progress.completed();
        }
        inBands(
            [&](int begin, int end) {
                std::vector<WidePixel> row(rows.cols);
                for (int y = begin; y < end && progress.beginRow(y); ++y) {
                    if (sourceRows)
                        m_sampler.readFrom(*sourceRows, y, row);
                    else
                        m_sampler.read(top + y, row);
                    applyGains(m_map, row);
                    m_vignette.apply(top + y, row);
                    if constexpr (kForEffects)
                        applyChannelMixing(m_map, row);
                    m_colourPath.apply(row);
                    writeRow<std::conditional_t<kForEffects, Argb8, Bgr8>>(row, rows.ptr(y));
                }
            },
            4);
        return progress.completed();
    }

private:
    cv::Mat readable(const cv::Mat& image, const cv::Mat& destination) const
    {
        return m_geometry.resamples && !destination.empty() && shareBuffer(image, destination) ? image.clone() : image;
    }

    const Map& m_map;
    ResempleData m_geometry;
    Sampler m_sampler;
    Vignette m_vignette;
    PTColor m_colourPath;
    bool m_isDirect;
    std::array<SampleTable, 3> m_tables{};
};

template <typename Map>
bool runPass(const cv::Mat& source, const cv::Mat& second, cv::Mat& destination, const Map& map,
             const PTransform* transform, Progress_info* progressInfo)
{
    const Pass<Map> pass(source, second, destination.size(), map, transform, destination);
    PassProgress progress(progressInfo, destination.rows);
    return pass.run(destination, 0, progress);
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
    // The saturation matrix, and any other stage the pass does not know, sets a bit above the three it runs.
    constexpr int kKnownStages = kLuminanceStage | kSectorStage | kBlendStage;
    if (shareBuffer(source, destination) || shareBuffer(second, destination) || map.colorFlags > kKnownStages)
        return false;
    return accepts(source, second, destination, CV_8UC4, transform) &&
           runPass(source, second, destination, map, transform, progress);
}

BandedPicture ptMapBands(const cv::Mat& source, const ColorMap& map)
{
    if (source.empty() || (source.type() != CV_8UC3 && source.type() != CV_16UC3))
        return {};
    struct State {
        ColorMap map;
        std::optional<Pass<ColorMap>> pass;
    };
    auto state = std::make_shared<State>(State{.map = ptCloneColorMap(map), .pass = std::nullopt});
    state->pass.emplace(source, cv::Mat(), source.size(), state->map, nullptr);
    const auto make = [state, size = source.size()](int top, cv::Mat& band) {
        if (band.type() != CV_8UC3 || band.cols != size.width || top < 0 || band.rows > size.height - top)
            return false;
        PassProgress progress(nullptr, band.rows);
        return state->pass->run(band, top, progress);
    };
    return {.size = source.size(), .type = CV_8UC3, .make = make};
}

BandedPicture ptMapBands(const BandedPicture& source, const ColorMap& map)
{
    if (source.empty() || (source.type != CV_8UC3 && source.type != CV_16UC3))
        return {};
    struct State {
        State(ColorMap map, BandedPicture source) : map(std::move(map)), source(std::move(source)) {}

        ColorMap map;
        std::optional<Pass<ColorMap>> pass;
        BandedPicture source;
        std::mutex reading;
    };
    auto state = std::make_shared<State>(ptCloneColorMap(map), source);
    state->pass.emplace(source.size, source.type, state->map);
    if (!state->pass->readsRowByRow())
        return {};
    const auto make = [state](int top, cv::Mat& band) {
        const cv::Size size = state->source.size;
        if (band.type() != CV_8UC3 || band.cols != size.width || top < 0 || band.rows > size.height - top)
            return false;
        cv::Mat rows;
        if (const std::scoped_lock lock(state->reading); state->source.view)
            rows = state->source.view(top, band.rows);
        if (rows.empty()) {
            createBand(rows, band.rows, size.width, state->source.type);
            if (const std::scoped_lock lock(state->reading); !state->source.make(top, rows))
                return false;
        }
        // The writer's threads each map their own band.
        PassProgress progress(nullptr, band.rows);
        return state->pass->run(band, top, progress, &rows, true);
    };
    return {.size = source.size, .type = CV_8UC3, .make = make, .concurrent = true};
}

} // namespace imaging
