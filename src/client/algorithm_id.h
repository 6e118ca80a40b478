#pragma once

#include "platform/adjustments.h"
#include "platform/tool_page.h"

#include <algorithm>
#include <array>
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

// The commands of each page. On the quick-edit, fine-edit and HDR pages the ids between them are the adjustments'.
enum class E_BROWSE_ALGORIGHTM_TYPE { None = -1, Preview, Rotate, Apply, FullScreen, Save };

enum class E_FAST_ALGORIGHTM_TYPE {
    None = -1,
    Enhance,        ///< strength 0 to 100
    EffectAndFrame, ///< ints {effect, frame}
    EffectBlend,    ///< not supported on this page
    Frame,
    Rotate = 24,
    Cut, ///< doubles {x, y, width, height, view width, view height}; a side of 0 ends the cut
    Preview,
    Apply,
    FullScreen,
    Save,
    Enable = 30,
    Refresh = 32, ///< from the source, after an enhancement
    Resize,
    Crop,
};

enum class E_POST_ALGORIGHTM_TYPE {
    None = -1,
    Rotate = 20,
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
    Rotate = 36,
    CutList,
    Preview,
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

/// Geometry takes ints in pixels of the working picture, the strength in ten-thousandths:
/// {0, strength, x, y, inner radius, outer radius} or {1, strength, x1, y1, x2, y2, sharp band, transition band}.
enum class E_APERTURE_ALGORIGHTM_TYPE { None = -1, Geometry, Rotate, Preview, Enable, Apply, FullScreen, Save, Crop };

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

// Whether an id is one of the page's own commands. The switches have no default, so the compiler warns of a command
// added to an enumeration and not here, and CI, where every warning is an error, stops it.
constexpr bool isCommand(E_FAST_ALGORIGHTM_TYPE id)
{
    using enum E_FAST_ALGORIGHTM_TYPE;
    switch (id) {
    case None:
    case Enhance:
    case EffectAndFrame:
    case EffectBlend:
    case Frame:
    case Rotate:
    case Cut:
    case Preview:
    case Apply:
    case FullScreen:
    case Save:
    case Enable:
    case Refresh:
    case Resize:
    case Crop: return true;
    }
    return false;
}

constexpr bool isCommand(E_POST_ALGORIGHTM_TYPE id)
{
    using enum E_POST_ALGORIGHTM_TYPE;
    switch (id) {
    case None:
    case Rotate:
    case Preview:
    case Enable:
    case Apply:
    case FullScreen:
    case Save: return true;
    }
    return false;
}

constexpr bool isCommand(E_HDR_ALGORIGHTM_TYPE id)
{
    using enum E_HDR_ALGORIGHTM_TYPE;
    switch (id) {
    case None:
    case ToneOperator:
    case BalancerStrength:
    case BalancerLocalLighting:
    case EnhancerStrength:
    case EnhancerFillLight:
    case CompressorStrength:
    case GeneralStrength:
    case GeneralCompress:
    case GeneralDetails:
    case GeneralSmooth:
    case GeneralBright:
    case GeneralContrast:
    case GeneralSaturate:
    case GeneralThickness:
    case Rotate:
    case CutList:
    case Preview:
    case Enable:
    case Apply:
    case FullScreen:
    case Save:
    case Refresh: return true;
    }
    return false;
}

/// Whether no adjustment has the id of one of the page's own commands.
template <typename Id>
constexpr bool clearOfCommands(int AdjustmentIds::*page)
{
    return std::ranges::none_of(kAdjustmentRows,
                                [page](const AdjustmentRow& row) { return isCommand(Id(row.ids.*page)); });
}

static_assert(clearOfCommands<E_FAST_ALGORIGHTM_TYPE>(&AdjustmentIds::quickEdit));
static_assert(clearOfCommands<E_POST_ALGORIGHTM_TYPE>(&AdjustmentIds::fineEdit));
static_assert(clearOfCommands<E_HDR_ALGORIGHTM_TYPE>(&AdjustmentIds::hdr));

} // namespace detail

} // namespace IPE
