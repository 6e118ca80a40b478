#pragma once

namespace IPE {

/// The tool pages, as the window, the panels and the engine client number them. The last three have no workers.
enum class E_TOOL_PAGE {
    Browse = 0,
    QuickEdit = 1,
    FineEdit = 2,
    Raw = 3, ///< also a single HDR file
    HdrMerge = 4,
    Effects = 5,
    TiltShift = 6,
    ColourSplash = 7,
    Collage = 8,
    Text = 9,
};

} // namespace IPE
