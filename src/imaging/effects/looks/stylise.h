#pragma once

#include <opencv2/core.hpp>

#include <array>

/// Unless it says otherwise, an effect here takes four 8-bit channels in the order alpha, red, green, blue and leaves
/// alpha as it is. The target may be the source.
namespace imaging::effects {

using Rgb = std::array<int, 3>;

/// A relief lit from the top left: in grey, or with `shade` as shading of the colours. Samples may have 8 or 16 bits.
/// A picture of fewer than three rows or columns is copied.
void emboss(const cv::Mat& source, cv::Mat& target, float strength, bool shade);

/// Lays a gradient through five colours (32768 is full) from the top left to the bottom right, in soft light, over the
/// partly desaturated picture.
void color_gradient(const cv::Mat& source, cv::Mat& target, const std::array<Rgb, 5>& stops);
void colorGradient_gr(const cv::Mat& source, cv::Mat& target);
void colorGradient_by(const cv::Mat& source, cv::Mat& target);

/// The stretch that takes the screened levels to 0..256: (level - low) * gain >> 15.
struct HalftoneLevels {
    int low, gain;
};

/// Blurs a one-channel picture and lays a screen of `period` lines across its longer side over it: dots with
/// `useColumns`, else horizontal lines.
HalftoneLevels halftone(cv::Mat& grey, int period, bool useColumns, bool smoothRows);

/// A dot screen in two colours, 0..255.
void halftone_color(const cv::Mat& source, cv::Mat& target, Rgb light, Rgb dark);

/// Lays the halftone screen over the colours in soft light.
void _scanline(const cv::Mat& source, cv::Mat& target, bool useColumns, bool smoothRows);

/// Sepia, in place.
void iphone_sepia_engine(cv::Mat& picture);

/// Sepia for 8-bit BGR.
void classic(const cv::Mat& source, cv::Mat& target);

} // namespace imaging::effects
