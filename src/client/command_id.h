#pragma once

/// Every request carries a number of the caller's choice, which comes back with its result and its progress lines.
/// These are the numbers that mean something to the window. They are plain ints, since callers also count their own.
namespace IPE::CommandId {

enum : int {
    None = -1,
    Import = -1,         ///< the first import of the current photo
    FirstRender = 0,     ///< a render that also feeds the effect thumbnails, or ends a merge
    Render = 1,          ///< a plain re-render, an enhancement or the effect's strength
    Effect = 2,          ///< a choice on the effects tab
    SlowSlider = 3,      ///< tone mapping and other values that show the wait message
    Slider = 4,          ///< live and replayed values of the adjustment panels
    Apply = 6,           ///< make the page's rendering the working picture
    ImportForSplash = 8, ///< the first import on the colour-splash page
    CutFrame = 9,        ///< the crop frame on the canvas
    FullScreen = 10,
    Save = 11,
    Resize = 12,
    SaveForSharing = 13, ///< as Save, without the source's metadata
    Crop = 14,
    ImportMerge = 20,
    ImportForFullScreen = 21, ///< a merge source shown on its own
    FirstMergeIcon = 1000,    ///< plus the index of the merge source
};

} // namespace IPE::CommandId
