/*
 * Gives a picture two sets of tone curves at once and lets a mask choose between them pixel by
 * pixel. A table row holds both sets and an optional loss of saturation. `prepared` turns that
 * loss into the first stage of the pipe, and `texture3` splits its result into two branches that
 * meet again in one merge. The target is written by the single run at the end.
 */
#include "imaging/effects/looks/alpha_texture.h"

#include "imaging/effects/looks/family.h"
#include "imaging/effects/pipeline/curves.h"
#include "imaging/effects/pipeline/hsv.h"
#include "imaging/effects/pipeline/merge.h"
#include "imaging/effects/pipeline/operators.h"
#include "imaging/effects/pipeline/sampler.h"

namespace imaging::effects {

using namespace pr;

namespace {

// A curve point is {input, output} on a scale of 0 to 255, with the inputs rising. Rows name their
// fields, so those must keep the order of declaration used here. A row sets at most one of the two
// saturation fields.
struct MaskedGrade {
    PRCLTCurve dark, bright;
    int saturationChange = 0;    ///< Made before both grades, keeping each pixel's value.
    bool halfSaturation = false; ///< Likewise, keeping its luminance.
};

// Stands in the table twice, as the first and the fifth look.
constexpr MaskedGrade kWarmCentre{.dark = {{{16, 0}, {138, 133}, {202, 185}, {255, 213}},
                                           {{82, 0}, {128, 85}, {173, 145}, {255, 207}},
                                           {{108, 62}, {176, 137}, {255, 184}}},
                                  .bright = {{{0, 105}, {61, 167}, {128, 221}, {190, 236}, {255, 255}},
                                             {{3, 0}, {64, 98}, {130, 191}, {191, 228}, {255, 255}},
                                             {{54, 62}, {86, 101}, {129, 155}, {191, 192}, {255, 222}}}};

// Saturation changes are fractions of `kOne`: -14745 / 32768 takes away 45 per cent and -11468
// takes away 35.
constexpr MaskedGrade kGrades[] = {
    kWarmCentre,
    {.dark = {{{63, 35}, {148, 116}, {255, 208}}, {{71, 0}, {149, 84}, {255, 187}}, {{85, 22}, {177, 87}, {255, 148}}},
     .bright = {{{5, 42}, {78, 129}, {117, 178}, {182, 219}, {252, 253}},
                {{0, 0}, {63, 84}, {117, 157}, {173, 204}, {255, 241}},
                {{8, 26}, {130, 147}, {190, 197}, {255, 217}}},
     .saturationChange = -14745},
    {.dark = {{{71, 0}, {112, 62}, {157, 148}, {255, 232}},
              {{83, 0}, {138, 113}, {172, 173}, {255, 223}},
              {{16, 0}, {255, 194}}},
     .bright = {{{43, 0}, {109, 88}, {147, 167}, {215, 255}},
                {{48, 1}, {125, 117}, {173, 211}, {239, 255}},
                {{0, 25}, {100, 105}, {189, 176}, {255, 228}}}},
    {.dark = {{{4, 35}, {71, 79}, {140, 160}, {178, 223}, {209, 255}},
              {{9, 0}, {73, 61}, {140, 162}, {203, 224}, {248, 248}},
              {{0, 31}, {110, 102}, {145, 148}, {195, 183}, {233, 213}, {253, 236}}},
     .bright = {{{5, 37}, {69, 85}, {119, 151}, {157, 213}, {208, 255}},
                {{13, 5}, {74, 78}, {109, 144}, {156, 201}, {250, 250}},
                {{2, 36}, {63, 73}, {93, 112}, {175, 190}, {241, 227}, {255, 235}}},
     .halfSaturation = true},
    kWarmCentre,
    {.dark = {{{16, 25}, {59, 77}, {101, 143}, {173, 211}, {255, 237}},
              {{24, 7}, {85, 73}, {124, 149}, {185, 207}, {249, 229}},
              {{30, 7}, {105, 78}, {150, 148}, {200, 193}, {255, 204}}},
     .bright = {{{16, 40}, {52, 111}, {124, 194}, {172, 224}, {231, 252}},
                {{19, 5}, {71, 84}, {100, 145}, {167, 212}, {222, 250}},
                {{21, 4}, {67, 50}, {143, 167}, {237, 228}}}},
    {.dark = {{{72, 38}, {198, 150}, {255, 177}},
              {{61, 22}, {163, 134}, {255, 200}},
              {{72, 3}, {195, 134}, {255, 176}}},
     .bright = {{{10, 43}, {62, 112}, {115, 176}, {164, 217}, {255, 243}},
                {{3, 28}, {53, 97}, {83, 145}, {109, 184}, {180, 231}, {242, 252}},
                {{8, 8}, {69, 102}, {99, 146}, {166, 222}, {196, 235}, {255, 241}}},
     .saturationChange = -11468},
    {.dark = {{{22, 0}, {120, 78}, {208, 138}, {255, 170}},
              {{77, 0}, {143, 69}, {255, 176}},
              {{45, 0}, {159, 97}, {255, 173}}},
     .bright = {{{7, 171}, {92, 201}, {255, 253}},
                {{0, 3}, {61, 79}, {110, 142}, {186, 201}, {255, 255}},
                {{0, 23}, {53, 87}, {103, 140}, {186, 208}, {239, 248}}}},
};

Pipe prepared(const MaskedGrade& grade)
{
    // A saturation change wins: a row that set both fields would never reach the matrix below.
    if (grade.saturationChange != 0)
        return SaturationAdj(atEveryHue(grade.saturationChange));
    // The empty pipe passes pixels on unchanged, for rows with neither field set.
    return grade.halfSaturation ? ColorMat(kHalfSaturationMatrix) : Pipe();
}

} // namespace

bool texture3(const cv::Mat& source, cv::Mat& target, const cv::Mat& mask, int kind, const _Position* position)
{
    // Without a mask there is nothing to take the opacity of the bright grade from.
    if (mask.empty())
        return false;
    // The fallback is a position in the table: kind 0 or 9 reads `table[4]`, so moving rows
    // changes what unknown kinds look like.
    const MaskedGrade& grade = memberOr(kGrades, kind, 5);
    const PRROI whole = regionOf(source, position);
    // The curves set the colour of this branch and the mask its opacity. A green of 0 leaves the
    // dark grade alone, 255 covers it and 128 mixes the two about evenly.
    const Pipe bright = ColorLookup(grade.bright) | stretched(mask, whole, Sampled::GreenAsAlpha);
    // Both branches start from the prepared pixel, so the bright curves do not work on the output
    // of the dark ones.
    PRExecuter::run(prepared(grade) | ColorMerge(ColorLookup(grade.dark), bright, BlendMode::Opacity), source, target,
                    whole);
    return true;
}

} // namespace imaging::effects
