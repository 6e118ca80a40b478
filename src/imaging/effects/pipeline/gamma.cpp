/*
 * Builds two lookup tables, for a power curve and its inverse, and converts pictures by indexing
 * them. The constructor first finds where the straight foot joins the power part, since both table
 * loops depend on it. Afterwards the tables are only read.
 */
#include "imaging/effects/pipeline/gamma.h"

#include "imaging/core/parallel.h"

#include <cmath>

namespace imaging::pr {

namespace {

template <typename From, typename To, std::size_t entries>
cv::Mat lookUp(const cv::Mat& picture, const std::array<To, entries>& table)
{
    // The index into the table is unchecked; this assertion ties the sample type to a table with
    // an entry for each of its values.
    CV_Assert(picture.type() == CV_MAKETYPE(cv::DataType<From>::depth, 3));
    cv::Mat result(picture.size(), CV_MAKETYPE(cv::DataType<To>::depth, 3));
    forEachRow(picture.rows, [&](int y) {
        const From* samples = picture.ptr<From>(y);
        std::transform(samples, samples + 3 * picture.cols, result.ptr<To>(y),
                       [&](From value) { return table[value]; });
    });
    return result;
}

} // namespace

PRGamma::PRGamma(float offset, float exponent)
{
    float slope = 1;
    float encodedFoot = exponent == 1 ? 1 : 0;
    if (exponent != 1 && offset != 0) {
        // The line and the curve meet here with equal value and gradient. Exponent 1 skips this
        // and stays the identity; offset 0 leaves a pure power.
        slope = std::pow((offset + 1) / exponent, exponent) * std::pow((exponent - 1) / offset, exponent - 1);
        encodedFoot = offset / (exponent - 1);
    }

    for (std::size_t i = 0; i < m_decoded.size(); ++i) {
        const float x = static_cast<float>(i) / 256;
        // With the srgb() values, sample 10 is the last on the foot and gives 198, while 128 gives
        // about 14027. Dividing by 256 keeps x below 1, so the result fits 16 bits.
        const float light = x <= encodedFoot ? x / slope : std::pow((x + offset) / (1 + offset), exponent);
        m_decoded[i] = static_cast<std::uint16_t>(light * 65536);
    }
    for (std::size_t i = 0; i < m_encoded.size(); ++i) {
        const float x = static_cast<float>(i) / 65536;
        // The power step is rounded once, as a whole: rounding 1 + offset on its own first puts the samples that
        // land exactly on a level, 154 and 238, just below it.
        const float sample =
            x <= encodedFoot / slope
                ? x * slope
                : static_cast<float>((1 + double(offset)) * std::pow(x, 1 / exponent) - double(offset));
        m_encoded[i] = static_cast<std::uint8_t>(sample * 256);
    }
}

const PRGamma& PRGamma::srgb()
{
    static const PRGamma gamma(0.055f, 2.4f);
    return gamma;
}

cv::Mat PRGamma::decode(const cv::Mat& picture) const
{
    return lookUp<std::uint8_t>(picture, m_decoded);
}

cv::Mat PRGamma::encode(const cv::Mat& light) const
{
    return lookUp<std::uint16_t>(light, m_encoded);
}

} // namespace imaging::pr
