#pragma once

#include <opencv2/core.hpp>

namespace imaging::effects {

/// Says that a picture is only a window of a larger whole, as a zoomed preview is. Effects lay out their textures,
/// vignettes and frames on the whole. Where an effect is given none, the picture is the whole.
struct _Position {
    cv::Mat image; ///< A reduced copy of the whole picture, on which automatic levels are measured.
    int x = 0;     ///< Where the window's top-left pixel lies in the whole.
    int y = 0;
    int width = 0; ///< The size of the whole, at the window's scale.
    int height = 0;
};

} // namespace imaging::effects
