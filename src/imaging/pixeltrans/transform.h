#pragma once

#include <opencv2/core.hpp>

#include <cstdint>

namespace imaging {

/// Takes a destination pixel (x, y) to the source position (m00 x + m01 y + m02, m10 x + m11 y + m12), which is in
/// units of 1/32768 pixel. A picture zoomed far in is wider than 32 bits can hold on that scale.
struct AffineMap {
    std::int64_t m00 = 32768, m01 = 0, m02 = 0;
    std::int64_t m10 = 0, m11 = 32768, m12 = 0;

    bool operator==(const AffineMap&) const = default;
};

/// Says that the picture given to a pass is a window on a larger frame, and how to sample it. Vignette and aberration
/// are then those of the whole frame. The translation is in frame coordinates.
struct PTransform : AffineMap {
    int originX = 0; ///< with `originY`, the window's place in the frame
    int originY = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};

PTransform ptNewTransform(int originX, int originY, int frameWidth, int frameHeight);

/// Moves the picture by (dx, dy).
void ptTransformShift(PTransform& transform, float dx, float dy);

/// Enlarges the picture by the two factors.
void ptTransformScale(PTransform& transform, float sx, float sy);

/// Turns the picture clockwise about the destination's origin.
void ptTransformRotate(PTransform& transform, float radians);

/// An 8-bit BGR picture turned clockwise and then, if asked, mirrored left to right. Empty for any other format.
cv::Mat ptRotateClone(const cv::Mat& source, int quarterTurns, bool mirror);

} // namespace imaging
