#pragma once

#include "ui/window/tool_page.h"

namespace ui {

/// The HDR, RAW and collage pages do not take over the picture: going there starts a new document.
constexpr bool startsNewDocument(Page page)
{
    return page == Page::Raw || page == Page::HdrMerge || page == Page::Collage;
}

/// Pages that keep their picture in a view of their own and have no workers.
constexpr bool hasOwnView(Page page)
{
    return page == Page::ColourSplash || page == Page::Collage || page == Page::Text;
}

/// Pages that develop a picture of high dynamic range.
constexpr bool isDevelopPage(Page page)
{
    return page == Page::Raw || page == Page::HdrMerge;
}

/// What the next page is given.
enum class Handover {
    Nothing,        ///< it opens empty
    WorkingPicture, ///< the engine's working picture, without the edits of the page left
    EngineResult,   ///< the engine renders the page left into a new working picture
    ViewResult,     ///< the finished picture of the page's own view
    ViewSource,     ///< that view's picture without its edits
};

/// The page being left, as far as leaving depends on it.
struct Leaving {
    Page from;
    Page to; ///< not one that starts a new document
    bool hasPicture = true;
    bool toApply = false;
    bool templateLayout = false; ///< of the collage
};

struct Departure {
    bool asks = false;
    Handover applied = Handover::Nothing;   ///< when the question is answered with apply
    Handover otherwise = Handover::Nothing; ///< when it is answered with discard, or not asked

    bool operator==(const Departure&) const = default;
};

/// How a page is left for one that carries on with the picture.
Departure planDeparture(const Leaving& leaving);

} // namespace ui
