#pragma once

#include "imaging/pixeltrans/colour_map.h"
#include "imaging/pixeltrans/pass/wide_pixel.h"

#include <vector>

namespace imaging::pass {

/// How a kind of map reads its tone curve, and how much chroma it thinks each luminance can hold.
struct ToneModel {
    int (*tone)(const ToneCurve& curve, int luminance);
    /// For an input luminance, which may be out of range.
    int (*capacity)(int luminance);
    /// The capacity of an output luminance, times the saturation.
    std::int64_t (*chroma)(int luminance, int saturation);
};

extern const ToneModel kEngineModel;
extern const ToneModel kEffectsModel;

/// Applies tone curve, saturation, hue and the sector corrections. A pixel is split into its luminance and the three
/// channels' offsets from it; the luminance goes through the curve, the offsets follow the room that leaves them, and
/// the result is fitted into range without a change of hue.
class PTColor
{
public:
    /// The map must outlive the stage.
    PTColor(const ColorMapBase& map, const ToneModel& model);

    /// Leaves every channel from 0 to `kFullScale`.
    void apply(WideRow row) const;

    /// Whether the path has no sector corrections, and so reads its work for each luminance from a table.
    bool tabulated() const { return !m_steps.empty(); }

    /// Reads `count` 8-bit BGR pixels through the tables of their channels (blue, green, red), applies the path and
    /// writes them as 8-bit BGR to `result`, in one loop: the same as reading, applying gains, `apply` and keeping the
    /// top eight bits of each channel, for a tabulated path.
    void applyToBytes(const std::uint8_t* pixels, const std::array<SampleTable, 3>& tables, std::uint8_t* result,
                      int count) const;

private:
    /// What becomes of a pixel: its new luminance, and the factor on its offsets in units of 1/32768.
    struct Step {
        int luminance;
        int scale;
    };

    /// Pixels that `applyToBytes` maps together, one bit each in what `mapBlock` returns.
    static constexpr int kBlock = 32;

    Step globalStep(int luminance) const;
    /// `steps` and `hue` are those of the path, passed in so that a loop that writes bytes keeps them in registers.
    WidePixel mapTabulated(const WidePixel& input, const Step* steps, int hue) const;
    WidePixel mapWithSectors(const WidePixel& pixel) const;
    /// `applyToBytes` for `kBlock` pixels of a path that turns no hue, on a processor with AVX2, except for those
    /// pixels whose luminance lies outside `steps` or which must be fitted into range: it returns a bit for each of
    /// them, and leaves their bytes to be written again.
    static std::uint32_t mapBlock(const std::uint8_t* pixels, const std::array<SampleTable, 3>& tables,
                                  const Step* steps, std::uint8_t* result);

    const ColorMapBase& m_map;
    const ToneModel& m_model;
    std::vector<Step> m_steps; ///< `globalStep` of every luminance in range
};

} // namespace imaging::pass
