#pragma once

#include "imaging/core/white_balance.h"

#include <opencv2/core.hpp>

#include <array>

namespace imaging {

/// The channel histograms of a picture, and the light it seems to have been taken in.
struct ChannelHistograms {
    int pixelCount = 0;
    std::array<int, 256> blue{};
    std::array<int, 256> green{};
    std::array<int, 256> red{};
    double temperature = 0;
    double tint = 0;
};

/// Channel histograms together with a histogram of the 10-bit luminance.
struct Histography : ChannelHistograms {
    std::array<int, 1024> luminance{};
};

/// Analyses a three-channel picture of 8 or 16 bits; 16-bit samples count by their high byte.
/// The light is neutral when the picture has no unclipped pixel, no red, or another format.
Histography ptCreateHistography(const cv::Mat& image);

inline WhiteBalance ptGetTemp(const ChannelHistograms& histograms)
{
    return {histograms.temperature, histograms.tint};
}

} // namespace imaging
