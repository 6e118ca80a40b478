#include "ui/tools/adjust/page_traits.h"

namespace ui::adjust {
namespace {

using Page = IPE::E_TOOL_PAGE;

constexpr PageTraits kQuickEdit{
    .page = Page::QuickEdit,
    .objectName = "FastAdjustWidget",
    .titles = {quickTitle("FastAdjustTab/basic"), quickTitle("FastAdjustTab/level"), quickTitle("FastAdjustTab/color"),
               quickTitle("FastAdjustTab/smooth"), quickTitle("FastAdjustTab/chromaticAberration"),
               quickTitle("FastAdjustTab/lens")},
    .radiusDecimals = 2,
    .histogramFolds = true,
    .scrollMargin = 70,
};

constexpr PageTraits kFineEdit{
    .page = Page::FineEdit,
    .objectName = "AlgorithmWidget",
    .colourCommand = IPE::CommandId::Render,
    .titles = {{{"Algorightm/bascadjust"},
                {"Algorightm/toneadjust"},
                {"Algorightm/color"},
                {"Algorightm/smoothnessSharpening"},
                {"Algorightm/chromaticAberration"},
                {"Algorightm/vignet"}}},
    .plain = true,
    .exposureDecimals = 1,
};

constexpr PageTraits toneMapped(Page page, const char* objectName)
{
    return {.page = page, .objectName = objectName, .titles = kQuickEdit.titles};
}

constexpr PageTraits kPages[] = {kQuickEdit, kFineEdit, toneMapped(Page::Raw, "RawTab"),
                                 toneMapped(Page::HdrMerge, "HdrTab")};

} // namespace

const PageTraits& traitsOf(IPE::E_TOOL_PAGE page)
{
    return *std::ranges::find(kPages, page, &PageTraits::page);
}

} // namespace ui::adjust
