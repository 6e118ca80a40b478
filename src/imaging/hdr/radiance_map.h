#pragma once

#include "imaging/core/radiance.h"

#include <span>

namespace imaging::hdr {

/// The light of a scene, up to scale, in the form the merge hands on. Every value is finite.
struct RadianceMap {
    cv::Mat colour;     ///< planar (see `planeOf`): blue, green and red divided by luminance
    IPE::tomParam tone; ///< the luminance and its statistics

    /// A map to be filled with `setRow` and then completed with `measure`.
    static RadianceMap allocate(cv::Size size);

    /// Stores a row of linear BGR light. Negative values and NaN count as black, infinity as very bright.
    void setRow(int y, std::span<const cv::Vec3f> light);

    /// Fills in the statistics, for a bracket whose exposures span `stops` EV.
    void measure(float stops);
};

/// The radiance of one BGR picture: sRGB-encoded at 8 and 16 bits, linear in floating point.
RadianceMap radianceOf(const cv::Mat& picture);

/// The map reduced by area so that neither side exceeds `longSide`.
RadianceMap fittedInto(const RadianceMap& radiance, int longSide);

} // namespace imaging::hdr
