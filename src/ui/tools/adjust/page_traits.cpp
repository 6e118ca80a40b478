/*
 * Describes in constant tables how the pages built on the shared adjustment panel differ in
 * pictures, spacing, canvas signals and undo behaviour. A panel asks for its page's entry by enum
 * value and gets a reference into the table. Two entries are written out in full, and the RAW and
 * HDR ones come from a helper that borrows from the quick-edit entry, which therefore has to be
 * defined before it. Everything is built at compile time, so the table is ready however early a
 * panel is created.
 */
#include "ui/tools/adjust/page_traits.h"

#include "ui/canvas/render_view_widget.h"

namespace ui::adjust {
namespace {

using Page = IPE::E_TOOL_PAGE;
using View = CRenderViewWidget;

/// Quick and fine edit share theirs.
constexpr Eyedropper::Signals kPhotoEyedropper{&View::colorOfPoint, &View::mouseStyleChange, &View::transPostMsg};

// Titles and bodies are matched to groups by position, in the order of kCommonGroups, so both
// lists have to be reordered together with it. A member left out here keeps its default from
// PageTraits, and those named must follow its declaration order.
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
    // Every group but the basic one stands 6 pixels below its title.
    .bodies = {{{{0, 0, 0, 10}, 4, 0},
                {{0, 0, 0, 10}, 6, 6},
                {{0, 0, 0, 10}, 6, 6},
                {{0, 0, 0, 10}, 6, 6},
                {{0, 0, 0, 10}, 6, 6},
                {{0, 0, 0, 10}, 6, 6}}},
    .histogramMargins = {10, 9, 16, 15},
    .histogramCentred = false,
    .captionWidth = 135,
    .sliderIndent = 15,
    .restoreRendersLastValue = false,
    .restoredRenderCommand = IPE::CommandId::Slider,
};

// The bodies have 9 pixels at the left in their own margins, where the quick edit has 0 there and
// sets a slider indent instead.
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
    .bodies = {{{{9, 0, 0, 10}, 4, 0},
                {{9, 0, 0, 10}, 6, 0},
                {{9, 0, 0, 10}, 6, 0},
                {{9, 0, 0, 10}, 6, 0},
                {{9, 0, 0, 10}, 6, 0},
                {{9, 0, 0, 10}, 6, 0}}},
    .restoredRenderCommand = IPE::CommandId::Slider,
    .restoredValuesDroppable = true,
    .restoresThreshold = true,
    .colourResetIsGroupStep = true,
    .replayedBalanceDroppable = true,
    .undoneBasicDroppable = true,
    .startSize = {202, 1678},
    .narrowest = 200,
};

// The RAW page's groups from the colour one on stand 6 pixels below their titles; the HDR page's touch theirs. The
// tone, colour, sharpness and lens bodies open with a pixel-high row that takes no spacing after it, the RAW aberration
// body with a 20-pixel one, and the HDR tone body's first caption stands 6 pixels lower.
constexpr std::array<BodyLayout, std::size(kCommonGroups)> kRawBodies{{{{0, 0, 0, 6}, 6, 0},
                                                                       {{0, 1, 0, 10}, 6, 0},
                                                                       {{0, 1, 0, 10}, 6, 6},
                                                                       {{0, 1, 0, 6}, 6, 6},
                                                                       {{0, 20, 0, 6}, 6, 6},
                                                                       {{0, 1, 0, 10}, 6, 6}}};
// The gap below the title, the last number of an entry, is 0 throughout, so the room above the
// first row is all in the top margin. For the colour body that is 7, the same total as the RAW
// page's margin of 1 plus its gap of 6.
constexpr std::array<BodyLayout, std::size(kCommonGroups)> kHdrBodies{{{{0, 6, 0, 6}, 6, 0},
                                                                       {{0, 12, 0, 10}, 6, 0},
                                                                       {{0, 7, 0, 10}, 6, 0},
                                                                       {{0, 7, 0, 10}, 6, 0},
                                                                       {{0, 6, 0, 6}, 6, 0},
                                                                       {{0, 7, 0, 10}, 6, 0}}};

// Titles and slider indent are read from the quick-edit entry, so a change there shows on these
// pages too. Any page but Raw gets the HDR bodies and has both droppable settings off.
constexpr PageTraits toneMapped(Page page, const char* objectName, const Eyedropper::Signals& eyedropper)
{
    return {.page = page,
            .objectName = objectName,
            .eyedropper = eyedropper,
            .titles = kQuickEdit.titles,
            .bodies = page == Page::Raw ? kRawBodies : kHdrBodies,
            .histogramMargins = {0, 0, 0, 6},
            // The sliders stand off the panel's edge as the quick edit's do.
            .sliderIndent = kQuickEdit.sliderIndent,
            .restoredValuesDroppable = page == Page::Raw,
            .undoneBasicDroppable = page == Page::Raw,
            .midpointStepsStay = true};
}

constexpr PageTraits kPages[] = {
    kQuickEdit, kFineEdit,
    toneMapped(Page::Raw, "RawTab", {&View::colorOfRawPoint, &View::rawMouseStyleChange, &View::transRawMsg}),
    toneMapped(Page::HdrMerge, "HdrTab", {&View::colorOfHdrPoint, &View::hdrMouseStyleChange, &View::transHdrMsg})};

} // namespace

// The page must have an entry in kPages, because the search result is dereferenced as it is. The
// entries may stand in any order, and the reference stays valid for the whole run, so a panel can
// keep it as a member.
const PageTraits& traitsOf(IPE::E_TOOL_PAGE page)
{
    return *std::ranges::find(kPages, page, &PageTraits::page);
}

} // namespace ui::adjust
