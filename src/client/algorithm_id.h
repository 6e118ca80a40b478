#pragma once

#include "platform/tool_page.h"

#include <array>
#include <optional>

namespace IPE {

// An algorithm id names one adjustment or one command of a page's workers. Unless noted its value is one int.
// Curve takes the control points in editor pixels followed by the editor's size; WhiteBalance takes the ints
// {temperature, tint}; AutoWhiteBalance is answered by `pipelineInfo` on channel::kEffect with "temperature,tint".
// Rotate can only be switched on and off. Preview, Enable, Apply, FullScreen and Save are sent by the client itself.

enum class E_BROWSE_ALGORIGHTM_TYPE { None = -1, Preview, Rotate, Apply, FullScreen, Save };

enum class E_FAST_ALGORIGHTM_TYPE {
    None = -1,
    Enhance,        ///< strength 0 to 100
    EffectAndFrame, ///< ints {effect, frame}
    EffectBlend,    ///< not supported on this page
    Frame,
    Brightness = 4,
    Contrast,
    Saturation,
    Exposure,
    Shadows,
    Highlights,
    WhitePoint,
    BlackPoint,
    Curve = 12,
    Temperature,
    Tint,
    WhiteBalance,
    AutoWhiteBalance,
    SharpenAmount = 17,
    SharpenRadius,
    SharpenThreshold,
    AberrationRed,
    AberrationBlue,
    VignetteAmount,
    VignetteMidpoint,
    Rotate = 24,
    Cut, ///< doubles {x, y, width, height, view width, view height}; a side of 0 ends the cut
    Preview,
    Apply,
    FullScreen,
    Save,
    Enable = 30,
    Rerender,
    Refresh, ///< from the source, after an enhancement
    Resize,
    Crop,
};

enum class E_POST_ALGORIGHTM_TYPE {
    None = -1,
    Brightness,
    Contrast,
    Saturation,
    Exposure,
    Shadows,
    Highlights,
    WhitePoint,
    BlackPoint,
    Curve = 8,
    Temperature,
    Tint,
    WhiteBalance,
    AutoWhiteBalance,
    SharpenAmount = 13,
    SharpenRadius,
    SharpenThreshold,
    AberrationRed,
    AberrationBlue,
    VignetteAmount,
    VignetteMidpoint,
    Rotate = 20,
    Rerender,
    Preview,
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
    Brightness = 16,
    Contrast,
    Saturation,
    Exposure,
    Shadows,
    Highlights,
    WhitePoint,
    BlackPoint,
    Curve = 24,
    SharpenAmount,
    SharpenRadius,
    SharpenThreshold,
    AberrationRed,
    AberrationBlue,
    VignetteAmount,
    VignetteMidpoint,
    Temperature = 32,
    Tint,
    WhiteBalance,
    AutoWhiteBalance,
    Rotate = 36,
    CutList,
    Preview,
    Rerender,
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

/// The id of an adjustment on one of those pages, so that one panel can serve them all.
constexpr Algorithm algorithmFor(E_TOOL_PAGE page, Adjustment adjustment)
{
    const bool isRerender = adjustment == Adjustment::Rerender;
    const auto countedFrom = [adjustment](Adjustment first, Algorithm its) {
        return Algorithm(its.family, its.id + int(adjustment) - int(first));
    };
    using Fast = E_FAST_ALGORIGHTM_TYPE;
    using Post = E_POST_ALGORIGHTM_TYPE;
    using Hdr = E_HDR_ALGORIGHTM_TYPE;
    if (page == E_TOOL_PAGE::QuickEdit)
        return isRerender ? Fast::Rerender : countedFrom(Adjustment::Brightness, Fast::Brightness);
    if (page == E_TOOL_PAGE::FineEdit)
        return isRerender ? Post::Rerender : countedFrom(Adjustment::Brightness, Post::Brightness);
    if (isRerender)
        return Hdr::Rerender;
    if (adjustment >= Adjustment::SharpenAmount)
        return countedFrom(Adjustment::SharpenAmount, Hdr::SharpenAmount);
    if (adjustment >= Adjustment::Temperature)
        return countedFrom(Adjustment::Temperature, Hdr::Temperature);
    return countedFrom(Adjustment::Brightness, Hdr::Brightness);
}

} // namespace IPE
