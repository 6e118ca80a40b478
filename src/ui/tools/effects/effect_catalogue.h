#pragma once

#include <QList>

#include <span>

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
    std::span<const EffectEntry> entries;
};

/// In the order in which their thumbnails are rendered. Each starts with kNoEffect.
std::span<const EffectCategory> effectCategories();

/// The id of every tile of every category, in that order.
QList<int> allEffectIds();

/// By frame id.
std::span<const char* const> frameNames();

} // namespace ui
