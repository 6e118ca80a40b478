#pragma once

#include "imaging/pixeltrans/histogram.h"

namespace imaging {

/// Paints the three channels as overlapping bars, with soft shadows, over what an 8-bit BGR picture holds.
void ptDrawHistography(const ChannelHistograms& histograms, cv::Mat& picture);

} // namespace imaging
