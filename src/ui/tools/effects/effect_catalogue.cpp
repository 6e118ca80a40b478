#include "ui/tools/effects/effect_catalogue.h"

namespace ui {
namespace {

constexpr EffectEntry kNone{kNoEffect, QT_TRANSLATE_NOOP("CEffectTab", "None")};

constexpr EffectEntry kClassic[] = {
    kNone,
    {75, QT_TRANSLATE_NOOP("CEffectTab", "Real-Illusion")},
    {74, QT_TRANSLATE_NOOP("CEffectTab", "Dawn Light")},
    {73, QT_TRANSLATE_NOOP("CEffectTab", "Mini-Oven")},
    {76, QT_TRANSLATE_NOOP("CEffectTab", "Nostalgic")},
    {11, QT_TRANSLATE_NOOP("CEffectTab", "Pittsburgh")},
    {80, QT_TRANSLATE_NOOP("CEffectTab", "Red Wash")},
    {14, QT_TRANSLATE_NOOP("CEffectTab", "Bright Spot")},
    {78, QT_TRANSLATE_NOOP("CEffectTab", "Hot Fudge")},
    {27, QT_TRANSLATE_NOOP("CEffectTab", "Straight Ink")},
    {15, QT_TRANSLATE_NOOP("CEffectTab", "Precious Time")},
    {79, QT_TRANSLATE_NOOP("CEffectTab", "Old Glow")},
};

constexpr EffectEntry kLomo[] = {
    kNone,
    {0, QT_TRANSLATE_NOOP("CEffectTab", "Cool Summer")},
    {1, QT_TRANSLATE_NOOP("CEffectTab", "Angel's Kiss")},
    {4, QT_TRANSLATE_NOOP("CEffectTab", "Sepia Glow")},
    {25, QT_TRANSLATE_NOOP("CEffectTab", "Yellow Wash")},
    {3, QT_TRANSLATE_NOOP("CEffectTab", "Sparta")},
    {24, QT_TRANSLATE_NOOP("CEffectTab", "Warm Yellow")},
    {21, QT_TRANSLATE_NOOP("CEffectTab", "Ancient")},
    {6, QT_TRANSLATE_NOOP("CEffectTab", "Sunset")},
    {19, QT_TRANSLATE_NOOP("CEffectTab", "Maldives")},
    {23, QT_TRANSLATE_NOOP("CEffectTab", "Warm")},
    {12, QT_TRANSLATE_NOOP("CEffectTab", "Lomo")},
    {2, QT_TRANSLATE_NOOP("CEffectTab", "Walden")},
    {22, QT_TRANSLATE_NOOP("CEffectTab", "Sutro Fx")},
    {10, QT_TRANSLATE_NOOP("CEffectTab", "Toy")},
    {5, QT_TRANSLATE_NOOP("CEffectTab", "Lomo Life")},
    {7, QT_TRANSLATE_NOOP("CEffectTab", "Mildness")},
    {102, QT_TRANSLATE_NOOP("CEffectTab", "Lomo-Fx")},
    {103, QT_TRANSLATE_NOOP("CEffectTab", "Nashville")},
    {117, QT_TRANSLATE_NOOP("CEffectTab", "Yellowish")},
};

constexpr EffectEntry kBlackWhite[] = {
    kNone,
    {81, QT_TRANSLATE_NOOP("CEffectTab", "Grey Grain")},
    {32, QT_TRANSLATE_NOOP("CEffectTab", "Comic Book")},
    {29, QT_TRANSLATE_NOOP("CEffectTab", "B&W Comics")},
    {28, QT_TRANSLATE_NOOP("CEffectTab", "Gray Popper")},
    {82, QT_TRANSLATE_NOOP("CEffectTab", "Ruined Wall")},
    {31, QT_TRANSLATE_NOOP("CEffectTab", "Grainy Grey")},
    {30, QT_TRANSLATE_NOOP("CEffectTab", "B&W II")},
    {111, QT_TRANSLATE_NOOP("CEffectTab", "Grayscale")},
    {112, QT_TRANSLATE_NOOP("CEffectTab", "B&W")},
};

constexpr EffectEntry kDark[] = {
    kNone,
    {91, QT_TRANSLATE_NOOP("CEffectTab", "Relief")},
    {93, QT_TRANSLATE_NOOP("CEffectTab", "Green Glow")},
    {94, QT_TRANSLATE_NOOP("CEffectTab", "Deep")},
    {98, QT_TRANSLATE_NOOP("CEffectTab", "Turquoise")},
    {107, QT_TRANSLATE_NOOP("CEffectTab", "Dallas")},
    {108, QT_TRANSLATE_NOOP("CEffectTab", "Blues")},
    {109, QT_TRANSLATE_NOOP("CEffectTab", "Cantaloup")},
    {110, QT_TRANSLATE_NOOP("CEffectTab", "Deep Bule")},
    {118, QT_TRANSLATE_NOOP("CEffectTab", "Sepia")},
};

constexpr EffectEntry kArt[] = {
    kNone,
    {33, QT_TRANSLATE_NOOP("CEffectTab", "Scratchy Pencil")},
    {38, QT_TRANSLATE_NOOP("CEffectTab", "Vintage")},
    {63, QT_TRANSLATE_NOOP("CEffectTab", "Kraft Paper")},
    {55, QT_TRANSLATE_NOOP("CEffectTab", "Concrete Wall")},
    {56, QT_TRANSLATE_NOOP("CEffectTab", "Rice Paper")},
    {57, QT_TRANSLATE_NOOP("CEffectTab", "Old Wall")},
    {50, QT_TRANSLATE_NOOP("CEffectTab", "Rusty")},
    {51, QT_TRANSLATE_NOOP("CEffectTab", "Mask Melon")},
    {87, QT_TRANSLATE_NOOP("CEffectTab", "Cyanotype")},
    {48, QT_TRANSLATE_NOOP("CEffectTab", "Rainbow")},
    {53, QT_TRANSLATE_NOOP("CEffectTab", "Extrude")},
    {105, QT_TRANSLATE_NOOP("CEffectTab", "sutro Fi")},
    {106, QT_TRANSLATE_NOOP("CEffectTab", "HK Film")},
    {113, QT_TRANSLATE_NOOP("CEffectTab", "Burst")},
    {114, QT_TRANSLATE_NOOP("CEffectTab", "Scratch")},
    {115, QT_TRANSLATE_NOOP("CEffectTab", "Antiquity")},
    {116, QT_TRANSLATE_NOOP("CEffectTab", "Retro")},
};

constexpr EffectCategory kCategories[] = {
    {.buttonName = "classicButton",
     .caption = QT_TRANSLATE_NOOP("CEffectTab", "Classic"),
     .buttonId = 0,
     .buttonCell = 0,
     .entries = kClassic},
    {.buttonName = "lomoButton",
     .caption = QT_TRANSLATE_NOOP("CEffectTab", "Lomo"),
     .buttonId = 2,
     .buttonCell = 3,
     .entries = kLomo},
    {.buttonName = "blackWhiteButton",
     .caption = QT_TRANSLATE_NOOP("CEffectTab", "B&W"),
     .buttonId = 1,
     .buttonCell = 1,
     .entries = kBlackWhite},
    {.buttonName = "darkCornerButton",
     .caption = QT_TRANSLATE_NOOP("CEffectTab", "Dark"),
     .buttonId = 4,
     .buttonCell = 2,
     .entries = kDark},
    {.buttonName = "artButton",
     .caption = QT_TRANSLATE_NOOP("CEffectTab", "Art"),
     .buttonId = 3,
     .buttonCell = 4,
     .entries = kArt},
};

constexpr const char* kFrameNames[] = {
    kNone.name,
    QT_TRANSLATE_NOOP("CEffectTab", "Moonlight"),
    QT_TRANSLATE_NOOP("CEffectTab", "Goldenrod"),
    QT_TRANSLATE_NOOP("CEffectTab", "Nile River"),
    QT_TRANSLATE_NOOP("CEffectTab", "Cleopatra"),
    QT_TRANSLATE_NOOP("CEffectTab", "Wooden "),
    QT_TRANSLATE_NOOP("CEffectTab", "Memory"),
    QT_TRANSLATE_NOOP("CEffectTab", "Sweet Dream"),
    QT_TRANSLATE_NOOP("CEffectTab", "Romantic"),
    QT_TRANSLATE_NOOP("CEffectTab", "Secret Garden"),
    QT_TRANSLATE_NOOP("CEffectTab", "Vanilla"),
    QT_TRANSLATE_NOOP("CEffectTab", "Pale Blue"),
    QT_TRANSLATE_NOOP("CEffectTab", "White Wooden"),
    QT_TRANSLATE_NOOP("CEffectTab", "Blue Stamp"),
    QT_TRANSLATE_NOOP("CEffectTab", "Blue Jeans"),
    QT_TRANSLATE_NOOP("CEffectTab", "Black Edging"),
    QT_TRANSLATE_NOOP("CEffectTab", "Black humor"),
    QT_TRANSLATE_NOOP("CEffectTab", "Moon Shadow"),
    QT_TRANSLATE_NOOP("CEffectTab", "Dark Gray"),
    QT_TRANSLATE_NOOP("CEffectTab", "Seabed"),
    QT_TRANSLATE_NOOP("CEffectTab", "Film"),
    QT_TRANSLATE_NOOP("CEffectTab", "Videos"),
    QT_TRANSLATE_NOOP("CEffectTab", "Old TV "),
    QT_TRANSLATE_NOOP("CEffectTab", "Movie"),
};

} // namespace

std::span<const EffectCategory> effectCategories()
{
    return kCategories;
}

QList<int> allEffectIds()
{
    QList<int> ids;
    for (const EffectCategory& category : kCategories) {
        for (const EffectEntry& entry : category.entries)
            ids << entry.id;
    }
    return ids;
}

std::span<const char* const> frameNames()
{
    return kFrameNames;
}

} // namespace ui
