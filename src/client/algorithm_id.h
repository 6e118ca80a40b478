#pragma once

#include "platform/adjustments.h"
#include "platform/tool_page.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace IPE {

// An algorithm id names one adjustment or one command of a page's workers. Unless noted its value is one int.
// Curve takes the control points in editor pixels followed by the editor's size; WhiteBalance takes the ints
// {temperature, tint}; AutoWhiteBalance is answered by `pipelineInfo` on channel::kEffect with "temperature,tint".
// Rotate can only be switched on and off. Preview, Enable, Apply, FullScreen and Save are sent by the client itself.

// The ids of the adjustments come from their rows in platform/adjustments.h.
constexpr int quickEditId(Adjustment adjustment)
{
    return rowOf(adjustment).ids.quickEdit;
}
constexpr int fineEditId(Adjustment adjustment)
{
    return rowOf(adjustment).ids.fineEdit;
}
constexpr int hdrId(Adjustment adjustment)
{
    return rowOf(adjustment).ids.hdr;
}

enum class E_BROWSE_ALGORIGHTM_TYPE { None = -1, Preview, Rotate, Apply, FullScreen, Save };

enum class E_FAST_ALGORIGHTM_TYPE {
    None = -1,
    Enhance,        ///< strength 0 to 100
    EffectAndFrame, ///< ints {effect, frame}
    EffectBlend,    ///< not supported on this page
    Frame,
    Brightness = quickEditId(Adjustment::Brightness),
    Contrast = quickEditId(Adjustment::Contrast),
    Saturation = quickEditId(Adjustment::Saturation),
    Exposure = quickEditId(Adjustment::Exposure),
    Shadows = quickEditId(Adjustment::Shadows),
    Highlights = quickEditId(Adjustment::Highlights),
    WhitePoint = quickEditId(Adjustment::WhitePoint),
    BlackPoint = quickEditId(Adjustment::BlackPoint),
    Curve = quickEditId(Adjustment::Curve),
    Temperature = quickEditId(Adjustment::Temperature),
    Tint = quickEditId(Adjustment::Tint),
    WhiteBalance = quickEditId(Adjustment::WhiteBalance),
    AutoWhiteBalance = quickEditId(Adjustment::AutoWhiteBalance),
    SharpenAmount = quickEditId(Adjustment::SharpenAmount),
    SharpenRadius = quickEditId(Adjustment::SharpenRadius),
    SharpenThreshold = quickEditId(Adjustment::SharpenThreshold),
    AberrationRed = quickEditId(Adjustment::AberrationRed),
    AberrationBlue = quickEditId(Adjustment::AberrationBlue),
    VignetteAmount = quickEditId(Adjustment::VignetteAmount),
    VignetteMidpoint = quickEditId(Adjustment::VignetteMidpoint),
    Rotate = 24,
    Cut, ///< doubles {x, y, width, height, view width, view height}; a side of 0 ends the cut
    Preview,
    Apply,
    FullScreen,
    Save,
    Enable = 30,
    Rerender = quickEditId(Adjustment::Rerender),
    Refresh = 32, ///< from the source, after an enhancement
    Resize,
    Crop,
};

enum class E_POST_ALGORIGHTM_TYPE {
    None = -1,
    Brightness = fineEditId(Adjustment::Brightness),
    Contrast = fineEditId(Adjustment::Contrast),
    Saturation = fineEditId(Adjustment::Saturation),
    Exposure = fineEditId(Adjustment::Exposure),
    Shadows = fineEditId(Adjustment::Shadows),
    Highlights = fineEditId(Adjustment::Highlights),
    WhitePoint = fineEditId(Adjustment::WhitePoint),
    BlackPoint = fineEditId(Adjustment::BlackPoint),
    Curve = fineEditId(Adjustment::Curve),
    Temperature = fineEditId(Adjustment::Temperature),
    Tint = fineEditId(Adjustment::Tint),
    WhiteBalance = fineEditId(Adjustment::WhiteBalance),
    AutoWhiteBalance = fineEditId(Adjustment::AutoWhiteBalance),
    SharpenAmount = fineEditId(Adjustment::SharpenAmount),
    SharpenRadius = fineEditId(Adjustment::SharpenRadius),
    SharpenThreshold = fineEditId(Adjustment::SharpenThreshold),
    AberrationRed = fineEditId(Adjustment::AberrationRed),
    AberrationBlue = fineEditId(Adjustment::AberrationBlue),
    VignetteAmount = fineEditId(Adjustment::VignetteAmount),
    VignetteMidpoint = fineEditId(Adjustment::VignetteMidpoint),
    Rotate = 20,
    Rerender = fineEditId(Adjustment::Rerender),
    Preview = 22,
    Enable,
    Apply,
    FullScreen,
    Save,
};

/// Ids 0 to 13 are the indices of ToneParameters. Setting one of 1 to 13 also chooses the operator it belongs to.
enum class E_HDR_ALGORIGHTM_TYPE {
    None = -1,
    ToneOperator, ///< 0 none, 1 balancer, 2 enhancer, 3 compressor, 4 general
    BalancerStrength,
    BalancerLocalLighting,
    EnhancerStrength,
    EnhancerFillLight,
    CompressorStrength,
    GeneralStrength = 6,
    GeneralCompress,
    GeneralDetails,
    GeneralSmooth,
    GeneralBright,
    GeneralContrast,
    GeneralSaturate,
    GeneralThickness,
    Brightness = hdrId(Adjustment::Brightness),
    Contrast = hdrId(Adjustment::Contrast),
    Saturation = hdrId(Adjustment::Saturation),
    Exposure = hdrId(Adjustment::Exposure),
    Shadows = hdrId(Adjustment::Shadows),
    Highlights = hdrId(Adjustment::Highlights),
    WhitePoint = hdrId(Adjustment::WhitePoint),
    BlackPoint = hdrId(Adjustment::BlackPoint),
    Curve = hdrId(Adjustment::Curve),
    SharpenAmount = hdrId(Adjustment::SharpenAmount),
    SharpenRadius = hdrId(Adjustment::SharpenRadius),
    SharpenThreshold = hdrId(Adjustment::SharpenThreshold),
    AberrationRed = hdrId(Adjustment::AberrationRed),
    AberrationBlue = hdrId(Adjustment::AberrationBlue),
    VignetteAmount = hdrId(Adjustment::VignetteAmount),
    VignetteMidpoint = hdrId(Adjustment::VignetteMidpoint),
    Temperature = hdrId(Adjustment::Temperature),
    Tint = hdrId(Adjustment::Tint),
    WhiteBalance = hdrId(Adjustment::WhiteBalance),
    AutoWhiteBalance = hdrId(Adjustment::AutoWhiteBalance),
    Rotate = 36,
    CutList,
    Preview,
    Rerender = hdrId(Adjustment::Rerender),
    Enable = 40,
    Apply,
    FullScreen,
    Save,
    Refresh, ///< from the source, after tone mapping
};

enum class E_EFFECT_ALGORIGHTM_TYPE {
    None = -1,
    EffectAndFrame, ///< ints {effect, frame}; another effect resets Blend to 0
    Blend,          ///< how much of the unchanged photo shows through, 0 to 100
    Vignette,
    Frame,
    Rotate,
    Preview,
    Enable,
    Apply,
    FullScreen,
    Save,
    Crop,
};

enum class E_APERTURE_ALGORIGHTM_TYPE {
    None = -1,
    /// Ints in pixels of the working picture, the strength in ten-thousandths:
    /// {0, strength, x, y, inner radius, outer radius} or {1, strength, x1, y1, x2, y2, sharp band, transition band}.
    Geometry,
    Rotate,
    Preview,
    Enable,
    Apply,
    FullScreen,
    Save,
    Crop,
};

using ToneParameters = std::array<int, 14>;
inline constexpr ToneParameters kDefaultToneParameters{0, 58, 45, 42, 0, 58, 50, 100, 50, 0, 0, 0, 50, 50};

/// The pages that share one kind of worker and one set of ids.
enum class PageFamily { Browse, QuickEdit, FineEdit, Hdr, Effects, TiltShift };

/// None for the pages that render outside the engine.
constexpr std::optional<PageFamily> familyOf(E_TOOL_PAGE page)
{
    if (page < E_TOOL_PAGE::Browse || page > E_TOOL_PAGE::TiltShift)
        return std::nullopt;
    return PageFamily(int(page) - (page >= E_TOOL_PAGE::HdrMerge ? 1 : 0));
}

/// An id of any family. Every enumerator above converts to one.
struct Algorithm {
    constexpr Algorithm(PageFamily family, int id) : family(family), id(id) {}
    constexpr Algorithm(E_BROWSE_ALGORIGHTM_TYPE id) : Algorithm(PageFamily::Browse, int(id)) {}
    constexpr Algorithm(E_FAST_ALGORIGHTM_TYPE id) : Algorithm(PageFamily::QuickEdit, int(id)) {}
    constexpr Algorithm(E_POST_ALGORIGHTM_TYPE id) : Algorithm(PageFamily::FineEdit, int(id)) {}
    constexpr Algorithm(E_HDR_ALGORIGHTM_TYPE id) : Algorithm(PageFamily::Hdr, int(id)) {}
    constexpr Algorithm(E_EFFECT_ALGORIGHTM_TYPE id) : Algorithm(PageFamily::Effects, int(id)) {}
    constexpr Algorithm(E_APERTURE_ALGORIGHTM_TYPE id) : Algorithm(PageFamily::TiltShift, int(id)) {}

    constexpr bool operator==(const Algorithm&) const = default;

    PageFamily family;
    int id;
};

/// The id of an adjustment on the quick-edit, fine-edit, RAW or HDR page, so that one panel can serve them all.
constexpr Algorithm algorithmFor(E_TOOL_PAGE page, Adjustment adjustment)
{
    if (page == E_TOOL_PAGE::QuickEdit)
        return {PageFamily::QuickEdit, quickEditId(adjustment)};
    if (page == E_TOOL_PAGE::FineEdit)
        return {PageFamily::FineEdit, fineEditId(adjustment)};
    return {PageFamily::Hdr, hdrId(adjustment)};
}

namespace detail {

/// Whether no adjustment has the id of one of a page's own commands.
template <typename Id>
constexpr bool clearOfCommands(int AdjustmentIds::*page, std::initializer_list<Id> commands)
{
    return std::ranges::none_of(kAdjustmentRows, [&](const AdjustmentRow& row) {
        return std::ranges::any_of(commands, [&](Id command) { return row.ids.*page == int(command); });
    });
}

using Fast = E_FAST_ALGORIGHTM_TYPE;
using Post = E_POST_ALGORIGHTM_TYPE;
using Hdr = E_HDR_ALGORIGHTM_TYPE;
static_assert(clearOfCommands(&AdjustmentIds::quickEdit,
                              {Fast::Enhance, Fast::EffectAndFrame, Fast::EffectBlend, Fast::Frame, Fast::Rotate,
                               Fast::Cut, Fast::Preview, Fast::Apply, Fast::FullScreen, Fast::Save, Fast::Enable,
                               Fast::Refresh, Fast::Resize, Fast::Crop}));
static_assert(clearOfCommands(&AdjustmentIds::fineEdit,
                              {Post::Rotate, Post::Preview, Post::Enable, Post::Apply, Post::FullScreen, Post::Save}));
static_assert(clearOfCommands(&AdjustmentIds::hdr, {Hdr::ToneOperator,
                                                    Hdr::BalancerStrength,
                                                    Hdr::BalancerLocalLighting,
                                                    Hdr::EnhancerStrength,
                                                    Hdr::EnhancerFillLight,
                                                    Hdr::CompressorStrength,
                                                    Hdr::GeneralStrength,
                                                    Hdr::GeneralCompress,
                                                    Hdr::GeneralDetails,
                                                    Hdr::GeneralSmooth,
                                                    Hdr::GeneralBright,
                                                    Hdr::GeneralContrast,
                                                    Hdr::GeneralSaturate,
                                                    Hdr::GeneralThickness,
                                                    Hdr::Rotate,
                                                    Hdr::CutList,
                                                    Hdr::Preview,
                                                    Hdr::Enable,
                                                    Hdr::Apply,
                                                    Hdr::FullScreen,
                                                    Hdr::Save,
                                                    Hdr::Refresh}));

} // namespace detail

} // namespace IPE
