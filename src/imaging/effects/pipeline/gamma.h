#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>

namespace imaging::pr {

/// A power-law transfer with a straight foot, as tables between 8-bit samples and 16-bit linear light.
/// Both tables truncate, so most samples come back one level lower.
class PRGamma
{
public:
    PRGamma(float offset, float exponent);

    static const PRGamma& srgb();

    std::uint16_t decode(std::uint8_t sample) const { return m_decoded[sample]; }
    std::uint8_t encode(std::uint16_t light) const { return m_encoded[light]; }

    /// CV_8UC3 to CV_16UC3.
    cv::Mat decode(const cv::Mat& picture) const;

    /// CV_16UC3 to CV_8UC3.
    cv::Mat encode(const cv::Mat& light) const;

private:
    std::array<std::uint16_t, 256> m_decoded;
    std::array<std::uint8_t, 65536> m_encoded;
};

} // namespace imaging::pr
