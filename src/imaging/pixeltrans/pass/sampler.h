#pragma once

#include "imaging/pixeltrans/colour_map.h"
#include "imaging/pixeltrans/pass/wide_pixel.h"
#include "imaging/pixeltrans/transform.h"

namespace imaging::pass {

/// Where in the source each destination pixel comes from. Positions are in units of 1/32768 pixel.
struct ResempleData {
    ResempleData(cv::Size source, cv::Size destination, const ColorMapBase& map, const PTransform* transform);

    /// The position that `map` gives for a destination pixel, kept inside the source.
    cv::Point2l position(const AffineMap& map, int x, int y) const
    {
        return {std::clamp<std::int64_t>(map.m00 * x + map.m01 * y + map.m02, 0, last.x),
                std::clamp<std::int64_t>(map.m10 * x + map.m11 * y + map.m12, 0, last.y)};
    }

    AffineMap red, green, blue; ///< these differ only to correct aberration
    bool resamples;             ///< false when every pixel comes from its own place
    cv::Point2l last;
    cv::Size frame;     ///< of the whole picture, of which the source may be a window
    cv::Point2l centre; ///< of the frame
};

/// Reads rows of wide pixels from an 8-bit BGR, 16-bit BGR or 8-bit ARGB picture, mixed with a second one if given.
class Sampler
{
public:
    /// `blendPercent` is the share of `first`.
    Sampler(cv::Mat first, cv::Mat second, int blendPercent, const ResempleData& geometry);

    void read(int y, WideRow row) const;
    /// Reads row `y` of `rows`, rows of a picture of the first picture's size and type that is not held whole, where
    /// nothing is resampled or mixed.
    void readFrom(const cv::Mat& rows, int y, WideRow row) const;
    const cv::Mat& first() const { return m_first; }

private:
    template <typename Layout>
    void readAs(int y, WideRow row) const;
    template <typename Layout>
    void readAs(const cv::Mat& rows, int y, WideRow row) const;

    cv::Mat m_first;
    cv::Mat m_second;
    int m_weight; ///< of the first picture; 256 is all
    ResempleData m_geometry;
};

} // namespace imaging::pass
