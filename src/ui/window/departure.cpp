#include "ui/window/departure.h"

namespace ui {

Departure planDeparture(const Leaving& leaving)
{
    using enum Handover;
    const auto [from, to, hasPicture, toApply, templateLayout] = leaving;
    if (!hasPicture)
        return {};

    // Browse and fine edit fall back on the engine's picture, where the other pages take a view's own source.
    const Handover unedited = to == Page::Browse || to == Page::FineEdit ? WorkingPicture : ViewSource;
    switch (from) {
    case Page::ColourSplash:
        if (to == Page::QuickEdit && !toApply)
            return {.otherwise = WorkingPicture};
        return {.asks = true, .applied = ViewResult, .otherwise = unedited};
    case Page::Text:
        if (to == Page::ColourSplash && !toApply)
            return {.otherwise = ViewResult};
        return {.asks = toApply, .applied = ViewResult, .otherwise = unedited};
    case Page::Collage:
        return {.asks = toApply || !templateLayout, .applied = templateLayout ? EngineResult : ViewResult};
    case Page::Raw:
    case Page::HdrMerge: {
        if (to == Page::Text && !toApply)
            return {.otherwise = EngineResult};
        // Discarding drops only what was done on the page: the developed or merged picture stays the working one,
        // which a page with a view of its own takes only when nothing was discarded.
        const bool carriesOn = !hasOwnView(to) || !toApply;
        return {.asks = toApply, .applied = EngineResult, .otherwise = carriesOn ? WorkingPicture : Nothing};
    }
    default: return {.asks = toApply, .applied = EngineResult, .otherwise = WorkingPicture};
    }
}

} // namespace ui
