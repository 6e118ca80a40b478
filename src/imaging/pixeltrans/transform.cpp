/*
 * Edits a fixed-point map that leads from destination to source, so each movement of the picture
 * enters as its inverse; a separate function copies whole pictures in quarter turns.
 */
#include "imaging/pixeltrans/transform.h"

#include "imaging/core/turn.h"

#include <cmath>

namespace imaging {
namespace {

std::int64_t truncated(float value)
{
    return static_cast<std::int64_t>(value);
}

} // namespace

PTransform ptNewTransform(int originX, int originY, int frameWidth, int frameHeight)
{
    return {AffineMap(), originX, originY, frameWidth, frameHeight};
}

void ptTransformShift(PTransform& transform, float dx, float dy)
{
    // The shift passes through the current matrix, so its order among scalings and turns matters.
    // With the identity, dx = 2 takes 65536 off m02, and pixel x reads source x - 2.
    transform.m02 -= truncated(transform.m00 * dx + transform.m01 * dy);
    transform.m12 -= truncated(transform.m10 * dx + transform.m11 * dy);
}

void ptTransformScale(PTransform& transform, float sx, float sy)
{
    // Doubling the size halves m00 from 32768 to 16384. The factors must not be zero.
    transform.m00 = truncated(transform.m00 / sx);
    transform.m10 = truncated(transform.m10 / sx);
    transform.m01 = truncated(transform.m01 / sy);
    transform.m11 = truncated(transform.m11 / sy);
}

void ptTransformRotate(PTransform& transform, float radians)
{
    const float sine = std::sin(radians);
    const float cosine = std::cos(radians);
    // Both new values of a matrix row need both old ones, hence the copy.
    const AffineMap old = transform;
    transform.m00 = truncated(old.m00 * cosine - old.m01 * sine);
    transform.m01 = truncated(old.m01 * cosine + old.m00 * sine);
    transform.m10 = truncated(old.m10 * cosine - old.m11 * sine);
    transform.m11 = truncated(old.m11 * cosine + old.m10 * sine);
}

cv::Mat ptRotateClone(const cv::Mat& source, int quarterTurns, bool mirror)
{
    if (source.empty() || source.type() != CV_8UC3)
        return {};
    cv::Mat result = turnedClockwise(source, quarterTurns);
    if (mirror)
        cv::flip(result, result, 1);
    return result;
}

} // namespace imaging
