/*
 * Holds the tables of one-click looks and of frames as compile-time constants, in which a row's
 * position is its identity. A look's row joins the script that runs it with its name, group and
 * tile on the effects tab; a frame's row joins its name with the way its pictures are laid. The
 * names are only marked for translation here and stored in English, so whoever shows one
 * translates it. A check at the end walks the looks during compilation and stops the build when
 * groups, tiles and names do not agree; the frames have no such check.
 */
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

/// The groups of the effects tab; a look of none is run by its number only.
enum class LookGroup { None, Classic, Lomo, BlackWhite, Dark, Art };

/// One one-click effect: its script, and where the effects tab shows it. Its number is its place in kLooks; settings,
/// pipeline files and every layer know a look by that number alone, so a new look goes at the end.
struct LookRow {
    // One or more steps, each opened by "@" and a name, with its arguments after it, parted by
    // spaces. Look 100 has two: "color2 11", then "texture2 vtg.png color_burn 100". NULL among
    // the arguments is four letters of text, not a null pointer. The view owns nothing and points
    // into a string literal, which lives as long as the program.
    std::string_view script;
    // Null for a look that the tab does not show. The literal is also the key by which Qt finds
    // the translation, so changing one letter of it loses the translated text until the
    // translation files follow.
    const char* name = nullptr; ///< translated in the context of CEffectTab
    LookGroup group = LookGroup::None;
    // Independent of the row's position: look 73 is tile 3 of Classic and look 75 is tile 1. To
    // reorder the tab, change these values and leave the rows where they are.
    int tile = 0; ///< its place in its group, from 1; the group's tile 0 is no effect
};

// Members left out take their defaults: look 8 gets a null name, group None and tile 0. To take a
// look off the tab, keep its row and script, drop the rest and close the gap in the tiles;
// deleting the row would shift the number of each look after it. The numbers run from 0 to 137, so
// the next look is 138. Look 86 is one script in two literals that the compiler joins, and the
// space that ends the first keeps two picture names apart.
inline constexpr LookRow kLooks[] = {
    // 0
    {"@ lomo 1", QT_TRANSLATE_NOOP("CEffectTab", "Cool Summer"), LookGroup::Lomo, 1},
    {"@ lomo 2", QT_TRANSLATE_NOOP("CEffectTab", "Angel's Kiss"), LookGroup::Lomo, 2},
    {"@ lomo 3", QT_TRANSLATE_NOOP("CEffectTab", "Walden"), LookGroup::Lomo, 12},
    {"@ lomo 4", QT_TRANSLATE_NOOP("CEffectTab", "Sparta"), LookGroup::Lomo, 5},
    {"@ lomo 5", QT_TRANSLATE_NOOP("CEffectTab", "Sepia Glow"), LookGroup::Lomo, 3},
    {"@ lomo2 1", QT_TRANSLATE_NOOP("CEffectTab", "Lomo Life"), LookGroup::Lomo, 15},
    {"@ lomo2 2", QT_TRANSLATE_NOOP("CEffectTab", "Sunset"), LookGroup::Lomo, 8},
    {"@ lomo2 3", QT_TRANSLATE_NOOP("CEffectTab", "Mildness"), LookGroup::Lomo, 16},
    {"@ lomo2 4"},
    {"@ lomo2 5"},
    // 10
    {"@ lomo2 6", QT_TRANSLATE_NOOP("CEffectTab", "Toy"), LookGroup::Lomo, 14},
    {"@ lomo2 16", QT_TRANSLATE_NOOP("CEffectTab", "Pittsburgh"), LookGroup::Classic, 5},
    {"@ lomo2 17", QT_TRANSLATE_NOOP("CEffectTab", "Lomo"), LookGroup::Lomo, 11},
    {"@ lomo2 18"},
    {"@ lomo2 19", QT_TRANSLATE_NOOP("CEffectTab", "Bright Spot"), LookGroup::Classic, 7},
    {"@ lomo2 20", QT_TRANSLATE_NOOP("CEffectTab", "Precious Time"), LookGroup::Classic, 10},
    {"@ color 1"},
    {"@ color 2"},
    {"@ color 3"},
    {"@ color 4", QT_TRANSLATE_NOOP("CEffectTab", "Maldives"), LookGroup::Lomo, 9},
    // 20
    {"@ color 5"},
    {"@ color2 1", QT_TRANSLATE_NOOP("CEffectTab", "Ancient"), LookGroup::Lomo, 7},
    {"@ color2 2", QT_TRANSLATE_NOOP("CEffectTab", "Sutro Fx"), LookGroup::Lomo, 13},
    {"@ color2 3", QT_TRANSLATE_NOOP("CEffectTab", "Warm"), LookGroup::Lomo, 10},
    {"@ color2 4", QT_TRANSLATE_NOOP("CEffectTab", "Warm Yellow"), LookGroup::Lomo, 6},
    {"@ color2 5", QT_TRANSLATE_NOOP("CEffectTab", "Yellow Wash"), LookGroup::Lomo, 4},
    {"@ color2 9"},
    {"@ color2 10", QT_TRANSLATE_NOOP("CEffectTab", "Straight Ink"), LookGroup::Classic, 9},
    {"@ bw_color 1", QT_TRANSLATE_NOOP("CEffectTab", "Gray Popper"), LookGroup::BlackWhite, 4},
    {"@ bw_color 2", QT_TRANSLATE_NOOP("CEffectTab", "B&W Comics"), LookGroup::BlackWhite, 3},
    // 30
    {"@ bw_color 3", QT_TRANSLATE_NOOP("CEffectTab", "B&W II"), LookGroup::BlackWhite, 7},
    {"@ bw_color 4", QT_TRANSLATE_NOOP("CEffectTab", "Grainy Grey"), LookGroup::BlackWhite, 6},
    {"@ bw_color 5", QT_TRANSLATE_NOOP("CEffectTab", "Comic Book"), LookGroup::BlackWhite, 2},
    {"@ texture Texturize1_1.jpg 1", QT_TRANSLATE_NOOP("CEffectTab", "Scratchy Pencil"), LookGroup::Art, 1},
    {"@ texture Texturize1_2.jpg 2"},
    {"@ texture Texturize1_3.jpg 3"},
    {"@ texture Texturize1_4.jpg 4"},
    {"@ texture Texturize1_5.jpg 5"},
    {"@ texture Texturize1_6.png 6", QT_TRANSLATE_NOOP("CEffectTab", "Vintage"), LookGroup::Art, 2},
    {"@ texture Texturize1_7.jpg 7"},
    // 40
    {"@ texture Texturize1_8.png 8"},
    {"@ texture Texturize1_9.png 9"},
    {"@ texture2 Texturize2_1.png overlay 100"},
    {"@ texture2 Texturize2_2.png darken 50"},
    {"@ texture2 Texturize2_3.png screen 100"},
    {"@ texture2 Texturize2_4.png overlay 100"},
    {"@ texture2 Texturize2_5.png overlay 65"},
    {"@ texture2 Texturize2_6.png lighten 50"},
    {"@ texture2 Texturize2_7.png screen 65", QT_TRANSLATE_NOOP("CEffectTab", "Rainbow"), LookGroup::Art, 10},
    {"@ texture2 Texturize2_8.png screen 100"},
    // 50
    {"@ texture2 Texturize2_9.png overlay 50", QT_TRANSLATE_NOOP("CEffectTab", "Rusty"), LookGroup::Art, 7},
    {"@ texture2 Texturize2_10.png overlay 100", QT_TRANSLATE_NOOP("CEffectTab", "Mask Melon"), LookGroup::Art, 8},
    {"@ texture2 Texturize2_11.png overlay 80"},
    {"@ texture2 Texturize2_12.png overlay 30", QT_TRANSLATE_NOOP("CEffectTab", "Extrude"), LookGroup::Art, 11},
    {"@ texture2 Texturize2_13.png overlay 30"},
    {"@ texture2 Texturize2_14.png overlay 30", QT_TRANSLATE_NOOP("CEffectTab", "Concrete Wall"), LookGroup::Art, 4},
    {"@ texture2 Texturize2_15.png overlay 40", QT_TRANSLATE_NOOP("CEffectTab", "Rice Paper"), LookGroup::Art, 5},
    {"@ texture2 Texturize2_16.png overlay 40", QT_TRANSLATE_NOOP("CEffectTab", "Old Wall"), LookGroup::Art, 6},
    {"@ texture2 Texturize2_17.png overlay 20"},
    {"@ texture2 Texturize2_18.png hard_light 30"},
    // 60
    {"@ texture2 Texturize2_19.png screen 80"},
    {"@ texture2 Texturize2_20.png overlay 20"},
    {"@ texture2 Texturize2_21.png multiply 40"},
    {"@ texture2 Texturize2_22.png overlay 30", QT_TRANSLATE_NOOP("CEffectTab", "Kraft Paper"), LookGroup::Art, 3},
    {"@ texture2 Texturize2_23.png color_dodge 75"},
    {"@ texture2 Texturize2_24.png lighten 80"},
    {"@ texture2 Texturize2_25.png lighten 60"},
    {"@ texture2 Texturize2_26.png lighten 45"},
    {"@ texture2 Texturize2_27.png lighten 55"},
    {"@ texture2 Texturize2_28.png lighten 30"},
    // 70
    {"@ texture2 Texturize2_29.png lighten 40"},
    {"@ texture2 Texturize2_30.png lighten 40"},
    {"@ texture2 Texturize2_31.png lighten 50"},
    {"@ texture3 vtg.png 1", QT_TRANSLATE_NOOP("CEffectTab", "Mini-Oven"), LookGroup::Classic, 3},
    {"@ texture3 vtg.png 2", QT_TRANSLATE_NOOP("CEffectTab", "Dawn Light"), LookGroup::Classic, 2},
    {"@ texture3 vtg.png 3", QT_TRANSLATE_NOOP("CEffectTab", "Real-Illusion"), LookGroup::Classic, 1},
    {"@ texture3 vtg.png 4", QT_TRANSLATE_NOOP("CEffectTab", "Nostalgic"), LookGroup::Classic, 4},
    {"@ texture3 vtg.png 5"},
    {"@ texture3 vtg.png 6", QT_TRANSLATE_NOOP("CEffectTab", "Hot Fudge"), LookGroup::Classic, 8},
    {"@ texture3 vtg.png 7", QT_TRANSLATE_NOOP("CEffectTab", "Old Glow"), LookGroup::Classic, 11},
    // 80
    {"@ texture3 vtg.png 8", QT_TRANSLATE_NOOP("CEffectTab", "Red Wash"), LookGroup::Classic, 6},
    {"@ bw_texture bw1.png 1", QT_TRANSLATE_NOOP("CEffectTab", "Grey Grain"), LookGroup::BlackWhite, 1},
    {"@ bw_texture bw2.png 2", QT_TRANSLATE_NOOP("CEffectTab", "Ruined Wall"), LookGroup::BlackWhite, 5},
    {"@ muti_texture 1 3 Muti_texture1-1.png Muti_texture1-2.png Muti_texture1-3.jpg"},
    {"@ muti_texture 2 2 Muti_texture2-1.png Muti_texture2-2.jpg"},
    {"@ muti_texture 4 3 Muti_texture4-1.jpg Muti_texture4-2.jpg Muti_texture4-3.jpg"},
    {"@ muti_texture 5 5 Muti_texture5-1.png Muti_texture5-2.png Muti_texture5-3.png Muti_texture5-4.png "
     "Muti_texture5-5.png"},
    {"@ ColorEffect 3", QT_TRANSLATE_NOOP("CEffectTab", "Cyanotype"), LookGroup::Art, 9},
    {"@ ColorEffect 4"},
    {"@ ColorEffect 5"},
    // 90
    {"@ ColorEffect 6"},
    {"@ ColorEffect 7", QT_TRANSLATE_NOOP("CEffectTab", "Relief"), LookGroup::Dark, 1},
    {"@ ColorEffect 8"},
    {"@ ColorEffect 9", QT_TRANSLATE_NOOP("CEffectTab", "Green Glow"), LookGroup::Dark, 2},
    {"@ ColorEffect 10", QT_TRANSLATE_NOOP("CEffectTab", "Deep"), LookGroup::Dark, 3},
    {"@ ColorEffect 11"},
    {"@ ColorEffect 12"},
    {"@ ColorEffect 13"},
    {"@ ColorEffect 14", QT_TRANSLATE_NOOP("CEffectTab", "Turquoise"), LookGroup::Dark, 4},
    {"@ ColorEffect 15"},
    // 100
    {"@ color2 11 @ texture2 vtg.png color_burn 100"},
    {"@ color2 12 @ texture2 Texturize2_32.png overlay 30"},
    {"@ lomo2 7", QT_TRANSLATE_NOOP("CEffectTab", "Lomo-Fx"), LookGroup::Lomo, 17},
    {"@ lomo2 9", QT_TRANSLATE_NOOP("CEffectTab", "Nashville"), LookGroup::Lomo, 18},
    {"@ vignetting2 -100 0 0.01 0.01 0"},
    {"@ vignetting2 -100 0 0.1 0.1 0.6 @ lomo2 8", QT_TRANSLATE_NOOP("CEffectTab", "sutro Fi"), LookGroup::Art, 12},
    {"@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 11", QT_TRANSLATE_NOOP("CEffectTab", "HK Film"), LookGroup::Art, 13},
    {"@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 12", QT_TRANSLATE_NOOP("CEffectTab", "Dallas"), LookGroup::Dark, 5},
    {"@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 13", QT_TRANSLATE_NOOP("CEffectTab", "Blues"), LookGroup::Dark, 6},
    {"@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 14", QT_TRANSLATE_NOOP("CEffectTab", "Cantaloup"), LookGroup::Dark, 7},
    // 110
    {"@ vignetting2 -100 0 0.01 0.01 1.3 @ lomo2 15", QT_TRANSLATE_NOOP("CEffectTab", "Deep Bule"), LookGroup::Dark, 8},
    {"@ bw_color 6", QT_TRANSLATE_NOOP("CEffectTab", "Grayscale"), LookGroup::BlackWhite, 8},
    {"@ vignetting2 -100 0 0.01 0.01 0", QT_TRANSLATE_NOOP("CEffectTab", "B&W"), LookGroup::BlackWhite, 9},
    {"@ texture2 Texturize2_33.png overlay 100", QT_TRANSLATE_NOOP("CEffectTab", "Burst"), LookGroup::Art, 14},
    {"@ texture Texturize1_10.png 2", QT_TRANSLATE_NOOP("CEffectTab", "Scratch"), LookGroup::Art, 15},
    {"@ texture2 Texturize2_34.png overlay 50", QT_TRANSLATE_NOOP("CEffectTab", "Antiquity"), LookGroup::Art, 16},
    {"@ texture Texturize1_11.png 6", QT_TRANSLATE_NOOP("CEffectTab", "Retro"), LookGroup::Art, 17},
    {"@ lomo2 8", QT_TRANSLATE_NOOP("CEffectTab", "Yellowish"), LookGroup::Lomo, 19},
    {"@ vignetting2 -100 -100 0.01 0.2 0 @ color2 13", QT_TRANSLATE_NOOP("CEffectTab", "Sepia"), LookGroup::Dark, 9},
    {"@ baw 1"},
    // 120
    {"@ baw 2"},
    {"@ glimmer 1 Glimmer_1.png Glimmer_2.jpg Glimmer_Gina.jpg"},
    {"@ glimmer 4 Glimmer_1.png Glimmer_2.jpg NULL"},
    {"@ kailani 1 Kailani_1.png NULL"},
    {"@ kailani 2 Kailani_1.png NULL"},
    {"@ kailani 3 Kailani_1.png Kailani_Slide.png"},
    {"@ beattle 2 Beattle.jpg Beattle_blank.png NULL"},
    {"@ beattle 3 Beattle.jpg Beattle_Gina.png NULL"},
    {"@ glimmer 2 Glimmer_1.png Glimmer_2.jpg Glimmer_Slide.png"},
    {"@ glimmer 3 Glimmer_1.png Glimmer_2.jpg Glimmer_Freddie.png"},
    // 130
    {"@ beattle 1 Beattle.jpg Beattle_blaky1.png Beattle_blaky2.png"},
    {"@ kailani 4 Kailani_1.png Kailani_Monochrome.png"},
    {"@ johnny 1 Johnny_1.jpg Johnny_2.jpg NULL"},
    {"@ johnny 2 Johnny_1.jpg Johnny_2.jpg NULL"},
    {"@ johnny 3 Johnny_1.jpg Johnny_2.jpg Johnny_Monochrome.png"},
    {"@ beattle 4 Beattle.jpg Beattle_Floaty.png NULL"},
    {"@ beattle 5 Beattle.jpg Beattle_Monochrome1.png Beattle_Monochrome2.png"},
    {"@ kailani 5 Kailani_1.png NULL"},
};

/// How a frame is laid on the photo. Its pictures are named after its number: the moulding's sides F<number>_<side>,
/// the whole frame F<number>.png.
enum class FrameShape {
    // Frame 1 has this shape, so its pictures are named F1_ and a side, one for each of the four.
    Moulding, ///< four sides repeated along the edges of the photo
    // Frame 7 has this shape and is the single picture F7.png. It is also the default of FrameRow,
    // so a row with sides has to say Moulding.
    Whole,    ///< one picture stretched over the photo
};

/// One frame. Its number is its place in kFrames, and 0 is no frame; the effects tab shows those with a name in this
/// order, each with its icon F<number + 1>, and the engine draws them all.
struct FrameRow {
    // Null keeps a frame off the tab while its number can still be drawn. The icon's number runs
    // one ahead of the picture's: frame 7 is drawn from F7.png but has the icon F8. The literal is
    // the translation key here too, and the space that ends "Wooden " and "Old TV " is part of it.
    const char* name = nullptr; ///< translated in the context of CEffectTab
    FrameShape shape = FrameShape::Whole;
};

// Rows 0 to 23 have names and rows 24 to 42 have none. With the named rows first, a frame's place
// among those shown equals its number; a nameless row between them would make the two differ from
// there on. Row 0 is no frame, so its shape is merely the default and stands for no picture. A new
// frame goes after row 42, which leaves the existing numbers and the picture names built from them
// as they are.
inline constexpr FrameRow kFrames[] = {
    {QT_TRANSLATE_NOOP("CEffectTab", "None")},
    {QT_TRANSLATE_NOOP("CEffectTab", "Moonlight"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Goldenrod"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Nile River"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Cleopatra"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Wooden "), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Memory"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Sweet Dream"), FrameShape::Whole},
    {QT_TRANSLATE_NOOP("CEffectTab", "Romantic"), FrameShape::Whole},
    {QT_TRANSLATE_NOOP("CEffectTab", "Secret Garden"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Vanilla"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Pale Blue"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "White Wooden"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Blue Stamp"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Blue Jeans"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Black Edging"), FrameShape::Whole},
    {QT_TRANSLATE_NOOP("CEffectTab", "Black humor"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Moon Shadow"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Dark Gray"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Seabed"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Film"), FrameShape::Moulding},
    {QT_TRANSLATE_NOOP("CEffectTab", "Videos"), FrameShape::Whole},
    {QT_TRANSLATE_NOOP("CEffectTab", "Old TV "), FrameShape::Whole},
    {QT_TRANSLATE_NOOP("CEffectTab", "Movie"), FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
    {nullptr, FrameShape::Whole},
};

/// The frame that a number out of range stands for: the whole picture of frame 5.
inline constexpr int kFallbackFrame = 5;

namespace detail {

/// Whether the tiles of each group are 1 to its size, each once.
constexpr bool tilesInOrder()
{
    // None is left out because its looks share tile 0. The list is written by hand: a new group
    // has to be added here too, or its tiles go unchecked while the build still passes.
    for (const LookGroup group :
         {LookGroup::Classic, LookGroup::Lomo, LookGroup::BlackWhite, LookGroup::Dark, LookGroup::Art}) {
        // The size comes from the table itself, so a look added to a group widens the range to be
        // covered: Dark has nine looks, and a tenth makes the loop ask for tiles 1 to 10. A group
        // without looks counts 0 and passes.
        const auto count = std::ranges::count(kLooks, group, &LookRow::group);
        for (int tile = 1; tile <= count; ++tile) {
            // Exactly one look for each of n tiles uses up all n looks of the group, so a tile of
            // 0 or above n needs no test of its own. If look 118, the last of Dark, had tile 10 in
            // place of 9, tile 9 would be found 0 times; if it had tile 8, that tile would be
            // found twice. Either ends the check with false.
            if (std::ranges::count_if(
                    kLooks, [&](const LookRow& look) { return look.group == group && look.tile == tile; }) != 1)
                return false;
        }
    }
    // Both sides have to agree: no group and no name, or a group and a name. This pass covers the
    // whole table, including the looks of None that the loop above leaves out, but it does not
    // examine their tile.
    return std::ranges::all_of(kLooks,
                               [](const LookRow& look) { return (look.group == LookGroup::None) == !look.name; });
}

} // namespace detail

// Evaluated by the compiler wherever the header is included, at no cost when the program runs. It
// cannot tell that rows have moved: a look inserted at place 10 with a fitting tile passes, yet a
// stored 10 would then mean the new look, and the old looks 10 to 137 would each be one higher.
static_assert(detail::tilesInOrder(), "each look of a group has a tile of its own, and only those a name");
