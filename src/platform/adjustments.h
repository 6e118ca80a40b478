/*
 * Ties each adjustment to its page ids, the node and property behind it and, where there is one,
 * its slider, all in one table fixed at compile time. The value of the enumeration is the index of
 * the row, so `rowOf` reaches a row without searching, and a slider names its master by the same
 * enumeration. The static_asserts at the end check the order of the rows, the ids and the masters
 * wherever the header is compiled, so an edit that breaks one of these rules stops the build.
 */
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace IPE {

/// What the quick-edit, fine-edit, RAW and HDR pages all have, each under an id of its own.
enum class Adjustment {
    // The values count up from 0 without gaps and serve as indexes into `kAdjustmentRows`, so a
    // new enumerator needs its row at the same place in the table.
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
    // Has to stay last: `rowsInOrder` takes its value, 20, plus one as the number of rows that the
    // table must have.
    Rerender,
};

/// The ids of one adjustment on the quick-edit, the fine-edit and the HDR pages (the RAW page shares the HDR ids).
struct AdjustmentIds {
    // An id means something only together with its page: 4 is Brightness here but Shadows on the
    // fine-edit page.
    int quickEdit;
    int fineEdit;
    // These do not follow the enumeration: Temperature has 32, while VignetteMidpoint, which comes
    // later, has 31. An id therefore has to be looked up in the table, not computed from another
    // page's id by a fixed offset.
    int hdr;
};

/// The groups of sliders on the adjusting panels, from top to bottom; tone mapping is on the RAW and HDR pages only.
enum class SliderGroup { Basic, Tone, Colour, Sharpen, Aberration, Lens, ToneMapping };

// The defaults suit a slider centred on 0; a row that leaves out `range` or `shown` gets -100 to
// 100 for it.
struct SliderRange {
    int minimum = -100;
    int maximum = 100;
};

/// How the panels show one slider: plain data, so that the row of an adjustment can carry it to the panel.
struct Slider {
    // The rows use designated initialisers, which C++ accepts only in the order of declaration, so
    // moving a member here means reordering it in the rows too.
    SliderGroup group;
    const char* name;              ///< the slider is `name` + "Slider", the field `name` + "LineEdit"
    const char* caption;           ///< translated in the context "AlgorithmWidget"
    const char* picture = nullptr; ///< the caption as a picture; without one the caption shows as text
    const char* lowEnd = nullptr;
    const char* highEnd = nullptr;
    SliderRange range{}; ///< also the working range of the node, which takes a value beyond it as the nearer end
    // The same span in the units of the field. White and Black run from 0 to 127 in `range` but
    // from 0 to 100 here; Temperature keeps the default -100 to 100, whose middle, 0, corresponds
    // to the middle of its range, 4500.
    SliderRange shown{};
    // In units of `range`, not of `shown`: the sharpening radius starts at 150, which is 1.5 at
    // 100 steps per unit.
    int initial = 0;
    // Also in units of `range`, so a wide range needs a larger one: Temperature takes 900 out of
    // 9000.
    int pageStep = 10;
    // Has to agree with the two ranges: Exposure reaches 100 in `range` and 4 in `shown`, which
    // makes 25, and the sharpening radius reaches 1000 and 10, which makes 100.
    int stepsPerUnit = 0;                  ///< above 0 the field shows decimals
    // In units of `shown`: for Exposure 0.08 times 25 steps per unit is 2 steps of the slider.
    double fieldStep = 1;                  ///< of the field's step buttons
    // The adjustment named here must have a slider itself, which `mastersHaveSliders` checks.
    std::optional<Adjustment> master = {}; ///< this slider is off while that one is at 0
};

/// One adjustment as every layer knows it: the panel shows its slider and sends its ids, the page workers set its
/// property on the node of that name, and the node reads the same property.
struct AdjustmentRow {
    // Repeats what the row's position already says, so that `rowsInOrder` can compare the two.
    Adjustment adjustment;
    AdjustmentIds ids;
    // Not unique to a row: Shadows and Highlights share a node and differ in the property. The
    // compiler does not compare this string or `property` with the names that the nodes really
    // use.
    const char* node;
    // Independent of `slider`: SharpenThreshold has a property but no slider.
    const char* property = nullptr;    ///< none where the value is more than one int, or no value at all
    std::optional<Slider> slider = {}; ///< none where the panel has no slider for it
};

/// A slider, or the field beside it, from 0 to 100.
inline constexpr SliderRange kPercent{0, 100};

// Members that a row leaves out keep the defaults of `AdjustmentRow` and `Slider`, so a row states
// only what differs. QT_TRANSLATE_NOOP marks a caption for the translation tools but leaves the
// literal untranslated; the lookup has to use the same context and the exact text, including the
// trailing space that sets the vignette's "Amount " apart from the sharpening one.
inline constexpr AdjustmentRow kAdjustmentRows[] = {
    {.adjustment = Adjustment::Brightness,
     .ids = {4, 0, 16},
     .node = "AlgorithmGlobal_Brightness",
     .property = "brightness_value",
     .slider = Slider{.group = SliderGroup::Basic,
                      .name = "brightness",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Brightness"),
                      .picture = "Brightness",
                      .lowEnd = "light_low",
                      .highEnd = "light_high"}},
    {.adjustment = Adjustment::Contrast,
     .ids = {5, 1, 17},
     .node = "AlgorithmGlobal_Contrast",
     .property = "contrast_value",
     .slider = Slider{.group = SliderGroup::Basic,
                      .name = "contrast",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Contrast"),
                      .picture = "Contrast",
                      .lowEnd = "contrast_low",
                      .highEnd = "contrast_high"}},
    {.adjustment = Adjustment::Saturation,
     .ids = {6, 2, 18},
     .node = "AlgorithmGlobal_Saturation",
     .property = "saturation_value",
     .slider = Slider{.group = SliderGroup::Basic,
                      .name = "saturation",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Saturation"),
                      .picture = "Saturation",
                      .lowEnd = "saturation_low",
                      .highEnd = "saturation_high"}},
    {.adjustment = Adjustment::Exposure,
     .ids = {7, 3, 19},
     .node = "AlgorithmGlobal_Exposure",
     .property = "exposure_value",
     .slider = Slider{.group = SliderGroup::Tone,
                      .name = "exposure",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Exposure"),
                      .picture = "Exposure",
                      .lowEnd = "exposure_low",
                      .highEnd = "exposure_high",
                      .shown = {-4, 4},
                      .stepsPerUnit = 25,
                      .fieldStep = 0.08}},
    {.adjustment = Adjustment::Shadows,
     .ids = {8, 4, 20},
     .node = "AlgorithmGlobal_LightDark",
     .property = "dark_value",
     .slider = Slider{.group = SliderGroup::Tone,
                      .name = "shadows",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Shadows"),
                      .picture = "Shadows",
                      .lowEnd = "shadow_low",
                      .highEnd = "shadow_high"}},
    {.adjustment = Adjustment::Highlights,
     .ids = {9, 5, 21},
     .node = "AlgorithmGlobal_LightDark",
     .property = "light_value",
     .slider = Slider{.group = SliderGroup::Tone,
                      .name = "hightlights",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Highlights"),
                      .picture = "Highlights",
                      .lowEnd = "highlight_low",
                      .highEnd = "highlight_high"}},
    {.adjustment = Adjustment::WhitePoint,
     .ids = {10, 6, 22},
     .node = "AlgorithmGlobal_WhiteBlackPoint",
     .property = "white_value",
     .slider = Slider{.group = SliderGroup::Tone,
                      .name = "white",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "White"),
                      .picture = "White",
                      .lowEnd = "whitepoint_low",
                      .highEnd = "whitepoint_high",
                      .range = {0, 127},
                      .shown = kPercent}},
    {.adjustment = Adjustment::BlackPoint,
     .ids = {11, 7, 23},
     .node = "AlgorithmGlobal_WhiteBlackPoint",
     .property = "black_value",
     .slider = Slider{.group = SliderGroup::Tone,
                      .name = "black",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Black"),
                      .picture = "black",
                      .lowEnd = "blackpoint_low",
                      .highEnd = "blackpoint_high",
                      .range = {0, 127},
                      .shown = kPercent}},
    {.adjustment = Adjustment::Curve, .ids = {12, 8, 24}, .node = "AlgorithmGlobal_Curve"},
    {.adjustment = Adjustment::Temperature,
     .ids = {13, 9, 32},
     .node = "AlgorithmColor",
     .property = "temp_value",
     .slider = Slider{.group = SliderGroup::Colour,
                      .name = "temp",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Temp"),
                      .picture = "Temp",
                      .range = {0, 9000},
                      .initial = 4500,
                      .pageStep = 900}},
    {.adjustment = Adjustment::Tint,
     .ids = {14, 10, 33},
     .node = "AlgorithmColor",
     .property = "tint_value",
     .slider = Slider{.group = SliderGroup::Colour,
                      .name = "tint",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Tint"),
                      .picture = "Tint",
                      .range = {0, 1100},
                      .initial = 550,
                      .pageStep = 110}},
    {.adjustment = Adjustment::WhiteBalance, .ids = {15, 11, 34}, .node = "AlgorithmColor"},
    {.adjustment = Adjustment::AutoWhiteBalance, .ids = {16, 12, 35}, .node = "AlgorithmAuto_WhiteBalance"},
    {.adjustment = Adjustment::SharpenAmount,
     .ids = {17, 13, 25},
     .node = "Algorithm_SmoonthSharp",
     .property = "smoomthsp_amont_value",
     .slider = Slider{.group = SliderGroup::Sharpen,
                      .name = "smoothAmount",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Amount"),
                      .picture = "Amount",
                      .lowEnd = "ruihua",
                      .highEnd = "mohu"}},
    {.adjustment = Adjustment::SharpenRadius,
     .ids = {18, 14, 26},
     .node = "Algorithm_SmoonthSharp",
     .property = "smoomthsp_radius_value",
     .slider = Slider{.group = SliderGroup::Sharpen,
                      .name = "radius",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Radius"),
                      .picture = "Radius",
                      .lowEnd = "fanweimin",
                      .highEnd = "fanweimax",
                      .range = {0, 1000},
                      .shown = {0, 10},
                      .initial = 150,
                      .pageStep = 100,
                      .stepsPerUnit = 100,
                      .fieldStep = 0.1,
                      .master = Adjustment::SharpenAmount}},
    {.adjustment = Adjustment::SharpenThreshold,
     .ids = {19, 15, 27},
     .node = "Algorithm_SmoonthSharp",
     .property = "smoomthsp_threshold_value"},
    {.adjustment = Adjustment::AberrationRed,
     .ids = {20, 16, 28},
     .node = "Algorithm_Aberration",
     .property = "aberration_red_value",
     .slider = Slider{.group = SliderGroup::Aberration,
                      .name = "RC",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "R/C"),
                      .picture = "RC",
                      .lowEnd = "R",
                      .highEnd = "C"}},
    {.adjustment = Adjustment::AberrationBlue,
     .ids = {21, 17, 29},
     .node = "Algorithm_Aberration",
     .property = "aberration_blue_value",
     .slider = Slider{.group = SliderGroup::Aberration,
                      .name = "BY",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "B/Y"),
                      .picture = "BY",
                      .lowEnd = "B",
                      .highEnd = "Y"}},
    {.adjustment = Adjustment::VignetteAmount,
     .ids = {22, 18, 30},
     .node = "Algorithm_LensCorrection",
     .property = "amount_value",
     .slider = Slider{.group = SliderGroup::Lens,
                      .name = "lensAmount",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Amount "),
                      .picture = "lensAmount",
                      .lowEnd = "xiaoguo_low",
                      .highEnd = "xiaoguo_high"}},
    {.adjustment = Adjustment::VignetteMidpoint,
     .ids = {23, 19, 31},
     .node = "Algorithm_LensCorrection",
     .property = "midpoint_value",
     .slider = Slider{.group = SliderGroup::Lens,
                      .name = "lensMidpoint",
                      .caption = QT_TRANSLATE_NOOP("AlgorithmWidget", "Midpoint"),
                      .picture = "Midpoint",
                      .lowEnd = "xiaoguo_low",
                      .highEnd = "xiaoguo_high",
                      .range = {-150, 150},
                      .shown = kPercent,
                      .pageStep = 30,
                      .master = Adjustment::VignetteAmount}},
    {.adjustment = Adjustment::Rerender, .ids = {31, 21, 39}, .node = "AlgorithmGlobalBegin"},
};

// The reference is to the constant table itself and stays valid for the whole run. The argument
// must be one of the enumerators, since the index is not checked at run time.
constexpr const AdjustmentRow& rowOf(Adjustment adjustment)
{
    // Curve, for example, has the value 8 and so gets the ninth row. This holds only while
    // `rowsInOrder` does.
    return kAdjustmentRows[std::size_t(adjustment)];
}

namespace detail {

// Compares the position of each row with its enumerator and then the size of the table, because
// neither test is enough alone.
constexpr bool rowsInOrder()
{
    for (std::size_t index = 0; index < std::size(kAdjustmentRows); ++index) {
        // Catches swapped, repeated and skipped rows: without the Contrast row, Saturation with
        // its value of 2 would stand at index 1.
        if (std::size_t(kAdjustmentRows[index].adjustment) != index)
            return false;
    }
    // A row missing at the very end leaves all the others in place and passes the loop; only the
    // count shows it.
    return std::size(kAdjustmentRows) == std::size_t(Adjustment::Rerender) + 1;
}

// The pointer to member chooses the page, so one function serves all three sets of ids.
constexpr bool idsDistinct(int AdjustmentIds::*page)
{
    // A copy, since the table is constant and in an order of its own that the sort must not
    // disturb.
    std::array<int, std::size(kAdjustmentRows)> ids{};
    std::ranges::transform(kAdjustmentRows, ids.begin(), [page](const AdjustmentRow& row) { return row.ids.*page; });
    // `adjacent_find` compares neighbours only: in 4, 0, 4 it would miss the repeated 4, but
    // sorted as 0, 4, 4 it finds it.
    std::ranges::sort(ids);
    return std::ranges::adjacent_find(ids) == ids.end();
}

// Follows each master to its row through `rowOf`. SharpenRadius, for instance, leads to
// SharpenAmount, which has a slider, so it passes; naming Curve as a master would fail.
constexpr bool mastersHaveSliders()
{
    return std::ranges::all_of(kAdjustmentRows, [](const AdjustmentRow& row) {
        // The order of the tests matters: each optional is known to hold a value before it is
        // dereferenced. Rows without a slider, or with a slider that has no master, pass at once.
        return !row.slider || !row.slider->master || rowOf(*row.slider->master).slider;
    });
}

} // namespace detail

// Every lookup through `rowOf` rests on this, including those in the check of the masters below.
static_assert(detail::rowsInOrder(), "one row for each adjustment, in the order of the enumeration");
// One call for each page, because the same number may appear on different pages but must not
// repeat within one.
static_assert(detail::idsDistinct(&AdjustmentIds::quickEdit) && detail::idsDistinct(&AdjustmentIds::fineEdit) &&
              detail::idsDistinct(&AdjustmentIds::hdr));
// Otherwise a slider could depend on an adjustment that the panel gives the user no slider to move
// away from 0.
static_assert(detail::mastersHaveSliders(), "a slider is switched off by another slider only");

} // namespace IPE
