/*
 * Sorts the looks of kLooks into the categories of the effects panel, with a "None" entry at the
 * head of each. The list is built on first use and then shared. allEffectIds flattens it in the
 * same order, so a position in its result identifies a tile.
 */
#include "ui/tools/effects/effect_catalogue.h"

#include <algorithm>

namespace ui {
namespace {

constexpr EffectEntry kNone{kNoEffect, QT_TRANSLATE_NOOP("CEffectTab", "None")};

std::vector<EffectCategory> makeCategories()
{
    // Button name, caption, id, cell and group.
    std::vector<EffectCategory> categories = {
        {"classicButton", QT_TRANSLATE_NOOP("CEffectTab", "Classic"), 0, 0, LookGroup::Classic},
        {"lomoButton", QT_TRANSLATE_NOOP("CEffectTab", "Lomo"), 2, 3, LookGroup::Lomo},
        {"blackWhiteButton", QT_TRANSLATE_NOOP("CEffectTab", "B&W"), 1, 1, LookGroup::BlackWhite},
        {"darkCornerButton", QT_TRANSLATE_NOOP("CEffectTab", "Dark"), 4, 2, LookGroup::Dark},
        {"artButton", QT_TRANSLATE_NOOP("CEffectTab", "Art"), 3, 4, LookGroup::Art},
    };
    for (EffectCategory& category : categories) {
        std::vector<int> ids;
        for (int id = 0; id < std::ssize(kLooks); ++id) {
            if (kLooks[id].group == category.group)
                ids.push_back(id);
        }
        // An id is an index into kLooks; the tile number decides the order shown.
        std::ranges::sort(ids, {}, [](int id) { return kLooks[id].tile; });
        // Since this entry opens every category, kNoEffect appears in allEffectIds once per
        // category, and an id alone does not identify a tile.
        category.entries.push_back(kNone);
        for (const int id : ids)
            category.entries.push_back({id, kLooks[id].name});
    }
    return categories;
}

} // namespace

std::span<const EffectCategory> effectCategories()
{
    // Built once and kept until the program ends, so spans and pointers into it stay valid.
    static const std::vector<EffectCategory> categories = makeCategories();
    return categories;
}

QList<int> allEffectIds()
{
    QList<int> ids;
    for (const EffectCategory& category : effectCategories()) {
        for (const EffectEntry& entry : category.entries)
            ids << entry.id;
    }
    return ids;
}

} // namespace ui
