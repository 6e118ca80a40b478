#include "ui/tools/adjust/page_traits.h"

namespace ui::adjust {
namespace {

using Page = IPE::E_TOOL_PAGE;

constexpr TitlePictures quickTitle(const char* stem)
{
    return {stem, "_default", "_pressed"};
}

constexpr PageTraits kQuickEdit{
    .page = Page::QuickEdit,
    .objectName = "FastAdjustWidget",
    .toneIds = 4,
    .colourIds = 13,
    .sharpenIds = 17,
    .correctIds = 20,
    .renderId = 31,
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
    .toneIds = 0,
    .colourIds = 9,
    .sharpenIds = 13,
    .correctIds = 16,
    .renderId = 21,
    .colourCommand = command::kPlain,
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
    return {.page = page,
            .objectName = objectName,
            .toneIds = 16,
            .colourIds = 32,
            .sharpenIds = 25,
            .correctIds = 28,
            .renderId = 39,
            .titles = kQuickEdit.titles};
}

constexpr PageTraits kPages[] = {kQuickEdit, kFineEdit, toneMapped(Page::Raw, "RawTab"),
                                 toneMapped(Page::HdrMerge, "HdrTab")};

} // namespace

const PageTraits& traitsOf(IPE::E_TOOL_PAGE page)
{
    return *std::ranges::find(kPages, page, &PageTraits::page);
}

} // namespace ui::adjust
