#pragma once

#include <opencv2/core.hpp>

#include <span>
#include <vector>

namespace imaging::hdr {

/// How the levels of a bracket stand for light.
enum class Encoding {
    Camera,    ///< roughly sRGB, bent by the camera's own tone curve
    SixthRoot, ///< exactly the sixth root of the light: how floating-point pictures are fitted into 16 bits
};

/// The light behind each level of a bracket, and how its pictures were exposed. Levels run from 0 to 1.
class Response
{
public:
    /// Levels from here up may have been clipped.
    static constexpr float kClipped = 0.97f;

    /// Estimates both from `pictures` (CV_32FC3 levels, darkest first), looking where `mask` is set. It compares how
    /// levels are spread and not single pixels, so things that moved do little harm.
    Response(std::span<const cv::Mat> pictures, const cv::Mat& mask, Encoding encoding);

    /// Linear light, 1 for white. It never falls as the level rises.
    float light(float level) const;

    /// The exposure of a picture in EV above the darkest.
    float exposure(std::size_t picture) const { return m_exposures[picture]; }

private:
    std::vector<float> m_light;
    std::vector<float> m_exposures;
};

} // namespace imaging::hdr
