#include "ui/tools/adjust/page_traits.h"

#include "ui/canvas/render_view_widget.h"

namespace ui::adjust {
namespace {

using Page = IPE::E_TOOL_PAGE;
using View = CRenderViewWidget;

/// Quick and fine edit share theirs.
constexpr Eyedropper::Signals kPhotoEyedropper{&View::colorOfPoint, &View::mouseStyleChange, &View::transPostMsg};

constexpr PageTraits kQuickEdit{
    .page = Page::QuickEdit,
    .objectName = "FastAdjustWidget",
    .eyedropper = kPhotoEyedropper,
    .titles = {quickTitle("FastAdjustTab/basic"), quickTitle("FastAdjustTab/level"), quickTitle("FastAdjustTab/color"),
               quickTitle("FastAdjustTab/smooth"), quickTitle("FastAdjustTab/chromaticAberration"),
               quickTitle("FastAdjustTab/lens")},
    .radiusDecimals = 2,
    .histogramFolds = true,
    .scrollMargin = 70,
    .firstReleaseIsAStep = false,
    .basicMargins = {0, 0, 0, 10},
    .groupMargins = {0, 0, 0, 10},
    .groupSpacing = 6,
    .captionWidth = 135,
    .sliderIndent = 15,
    .restoreRendersLastValue = false,
    .restoredRenderCommand = IPE::CommandId::Slider,
};

constexpr PageTraits kFineEdit{
    .page = Page::FineEdit,
    .objectName = "AlgorithmWidget",
    .colourCommand = IPE::CommandId::Render,
    .eyedropper = kPhotoEyedropper,
    .titles = {{{"Algorightm/bascadjust"},
                {"Algorightm/toneadjust"},
                {"Algorightm/color"},
                {"Algorightm/smoothnessSharpening"},
                {"Algorightm/chromaticAberration"},
                {"Algorightm/vignet"}}},
    .plain = true,
    .exposureDecimals = 1,
    .penFollowsSkin = false,
    .basicMargins = {9, 0, 0, 10},
    .groupMargins = {9, 0, 0, 10},
    .groupSpacing = 6,
    .restoredRenderCommand = IPE::CommandId::Slider,
    .restoredValuesDroppable = true,
    .restoresThreshold = true,
    .colourResetIsGroupStep = true,
    .replayedBalanceDroppable = true,
    .undoneBasicDroppable = true,
    .startSize = {202, 1678},
    .narrowest = 200,
};

constexpr PageTraits toneMapped(Page page, const char* objectName, const Eyedropper::Signals& eyedropper)
{
    return {.page = page,
            .objectName = objectName,
            .eyedropper = eyedropper,
            .titles = kQuickEdit.titles,
            .basicMargins = {0, 6, 0, 6},
            .basicSpacing = 6,
            .groupMargins = {0, 6, 0, 10},
            .groupSpacing = 6,
            .restoredValuesDroppable = page == Page::Raw,
            .undoneBasicDroppable = page == Page::Raw};
}

constexpr PageTraits kPages[] = {
    kQuickEdit, kFineEdit,
    toneMapped(Page::Raw, "RawTab", {&View::colorOfRawPoint, &View::rawMouseStyleChange, &View::transRawMsg}),
    toneMapped(Page::HdrMerge, "HdrTab", {&View::colorOfHdrPoint, &View::hdrMouseStyleChange, &View::transHdrMsg})};

} // namespace

const PageTraits& traitsOf(IPE::E_TOOL_PAGE page)
{
    return *std::ranges::find(kPages, page, &PageTraits::page);
}

} // namespace ui::adjust
