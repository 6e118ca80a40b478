#pragma once

#include "imaging/pixeltrans/progress.h"

#include <opencv2/core.hpp>

// Gaussian filters over 8-bit BGR pictures. Both mirror the picture at its edges; a source that is a region of a larger
// picture sees its real surroundings. The destination may be the source and must be at least as large. They answer
// false when cancelled or given anything else, and do nothing for a sigma of 0.1 or less.

namespace imaging {

/// Moves every sample that `destination` holds away from the blurred source by `amount` percent, or towards it for a
/// negative amount. Differences up to `threshold` levels are left alone.
bool ptSmoothFilterSP(const cv::Mat& source, cv::Mat& destination, double sigma, int amount, int threshold,
                      Progress_info* progress = nullptr);

/// Writes the source through an unsharp mask of at most 7 x 7 taps. Does nothing for an amount below 1.
bool ptSmoothFilter(const cv::Mat& source, cv::Mat& destination, double sigma, int amount,
                    Progress_info* progress = nullptr);

} // namespace imaging
