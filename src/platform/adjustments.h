#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace IPE {

/// What the quick-edit, fine-edit, RAW and HDR pages all have, each under an id of its own.
enum class Adjustment {
    Brightness,
    Contrast,
    Saturation,
    Exposure,
    Shadows,
    Highlights,
    WhitePoint,
    BlackPoint,
    Curve,
    Temperature,
    Tint,
    WhiteBalance,
    AutoWhiteBalance,
    SharpenAmount,
    SharpenRadius,
    SharpenThreshold,
    AberrationRed,
    AberrationBlue,
    VignetteAmount,
    VignetteMidpoint,
    Rerender,
};

/// The ids of one adjustment on the quick-edit, the fine-edit and the HDR pages (the RAW page shares the HDR ids).
struct AdjustmentIds {
    int quickEdit;
    int fineEdit;
    int hdr;
};

/// One adjustment as every layer knows it: the panel and the client send its ids, the page workers set its property
/// on the node of that name, and the node reads the same property.
struct AdjustmentRow {
    Adjustment adjustment;
    AdjustmentIds ids;
    const char* node;
    const char* property = nullptr; ///< none where the value is more than one int, or no value at all
};

inline constexpr AdjustmentRow kAdjustmentRows[] = {
    {Adjustment::Brightness, {4, 0, 16}, "AlgorithmGlobal_Brightness", "brightness_value"},
    {Adjustment::Contrast, {5, 1, 17}, "AlgorithmGlobal_Contrast", "contrast_value"},
    {Adjustment::Saturation, {6, 2, 18}, "AlgorithmGlobal_Saturation", "saturation_value"},
    {Adjustment::Exposure, {7, 3, 19}, "AlgorithmGlobal_Exposure", "exposure_value"},
    {Adjustment::Shadows, {8, 4, 20}, "AlgorithmGlobal_LightDark", "dark_value"},
    {Adjustment::Highlights, {9, 5, 21}, "AlgorithmGlobal_LightDark", "light_value"},
    {Adjustment::WhitePoint, {10, 6, 22}, "AlgorithmGlobal_WhiteBlackPoint", "white_value"},
    {Adjustment::BlackPoint, {11, 7, 23}, "AlgorithmGlobal_WhiteBlackPoint", "black_value"},
    {Adjustment::Curve, {12, 8, 24}, "AlgorithmGlobal_Curve"},
    {Adjustment::Temperature, {13, 9, 32}, "AlgorithmColor", "temp_value"},
    {Adjustment::Tint, {14, 10, 33}, "AlgorithmColor", "tint_value"},
    {Adjustment::WhiteBalance, {15, 11, 34}, "AlgorithmColor"},
    {Adjustment::AutoWhiteBalance, {16, 12, 35}, "AlgorithmAuto_WhiteBalance"},
    {Adjustment::SharpenAmount, {17, 13, 25}, "Algorithm_SmoonthSharp", "smoomthsp_amont_value"},
    {Adjustment::SharpenRadius, {18, 14, 26}, "Algorithm_SmoonthSharp", "smoomthsp_radius_value"},
    {Adjustment::SharpenThreshold, {19, 15, 27}, "Algorithm_SmoonthSharp", "smoomthsp_threshold_value"},
    {Adjustment::AberrationRed, {20, 16, 28}, "Algorithm_Aberration", "aberration_red_value"},
    {Adjustment::AberrationBlue, {21, 17, 29}, "Algorithm_Aberration", "aberration_blue_value"},
    {Adjustment::VignetteAmount, {22, 18, 30}, "Algorithm_LensCorrection", "amount_value"},
    {Adjustment::VignetteMidpoint, {23, 19, 31}, "Algorithm_LensCorrection", "midpoint_value"},
    {Adjustment::Rerender, {31, 21, 39}, "AlgorithmGlobalBegin"},
};

constexpr const AdjustmentRow& rowOf(Adjustment adjustment)
{
    return kAdjustmentRows[std::size_t(adjustment)];
}

namespace detail {

constexpr bool rowsInOrder()
{
    for (std::size_t index = 0; index < std::size(kAdjustmentRows); ++index) {
        if (std::size_t(kAdjustmentRows[index].adjustment) != index)
            return false;
    }
    return std::size(kAdjustmentRows) == std::size_t(Adjustment::Rerender) + 1;
}

constexpr bool idsDistinct(int AdjustmentIds::*page)
{
    std::array<int, std::size(kAdjustmentRows)> ids{};
    std::ranges::transform(kAdjustmentRows, ids.begin(), [page](const AdjustmentRow& row) { return row.ids.*page; });
    std::ranges::sort(ids);
    return std::ranges::adjacent_find(ids) == ids.end();
}

} // namespace detail

static_assert(detail::rowsInOrder(), "one row for each adjustment, in the order of the enumeration");
static_assert(detail::idsDistinct(&AdjustmentIds::quickEdit) && detail::idsDistinct(&AdjustmentIds::fineEdit) &&
              detail::idsDistinct(&AdjustmentIds::hdr));

} // namespace IPE
