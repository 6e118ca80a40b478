#pragma once

#include <opencv2/core.hpp>

namespace imaging::effects {

enum class ChannelConversion { ArgbToBgr, BgrToArgb, BgraToBgr };

/// Converts between 8-bit layouts; a new alpha is opaque. Nothing happens when the source has another layout.
void convertImageChannels(const cv::Mat& source, cv::Mat& target, ChannelConversion conversion);

} // namespace imaging::effects
