#pragma once

#include "platform/looks.h"

#include <QList>

#include <span>
#include <vector>

namespace ui {

inline constexpr int kNoEffect = -1;
inline constexpr int kNoFrame = 0;

/// The names are translated in the context of CEffectTab.
struct EffectEntry {
    int id; ///< of the effect script
    const char* name;
};

struct EffectCategory {
    const char* buttonName;
    const char* caption;
    int buttonId;
    int buttonCell; ///< in two rows of three
    LookGroup group;
    std::vector<EffectEntry> entries = {}; ///< kNoEffect, then the looks of the group in the order of their tiles
};

/// In the order in which their thumbnails are rendered.
std::span<const EffectCategory> effectCategories();

/// The id of every tile of every category, in that order.
QList<int> allEffectIds();

} // namespace ui
