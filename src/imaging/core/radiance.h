#pragma once

#include <opencv2/core.hpp>

namespace IPE {

/// What travels with merged radiance to tone mapping and to the Radiance writer: radiance = colour plane x `lum`.
struct tomParam {
    float Lmax = 0;     ///< largest luminance
    float Lmin = 0;     ///< smallest luminance, at least 1e-40
    float LminClip = 0; ///< `Lmin` raised to at least Lmax / 2^range
    float range = 0;    ///< exposure range of the bracket in EV, plus 12
    float offset = 0;   ///< suggested tone-mapping offset
    cv::Mat lum;        ///< CV_32FC1, 0.299 R + 0.587 G + 0.114 B; empty until a merge fills it
};

} // namespace IPE

namespace imaging {

/// Plane `index` (blue, green, red) of a planar picture: a continuous CV_32FC3 matrix whose buffer holds three whole
/// planes one after another. The view does not keep the buffer alive.
inline cv::Mat planeOf(const cv::Mat& planar, int index)
{
    CV_Assert(planar.type() == CV_32FC3 && planar.isContinuous() && index >= 0 && index < 3);
    return {planar.size(), CV_32FC1, const_cast<float*>(planar.ptr<float>()) + index * planar.total()};
}

} // namespace imaging
