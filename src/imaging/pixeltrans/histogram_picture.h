#pragma once

#include "imaging/pixeltrans/histogram.h"

#include <algorithm>
#include <functional>

namespace imaging {

/// The bar heights of each bin of a histogram picture, sorted, in bin order; the outlines are shaded from these.
struct TS {
    int count = 0;
    std::array<int, 256> largest{};
    std::array<int, 256> middle{};
    std::array<int, 256> smallest{};
};

/// Appends the three channel heights of the next bin to `table`, sorted.
template <typename Value, typename Table>
void dispatch(Value red, Value green, Value blue, Table& table)
{
    std::array<Value, 3> heights{red, green, blue};
    std::ranges::sort(heights, std::greater());
    table.largest[table.count] = heights[0];
    table.middle[table.count] = heights[1];
    table.smallest[table.count] = heights[2];
    ++table.count;
}

/// Paints the three channels as overlapping bars, with soft shadows, over what an 8-bit BGR picture holds.
void ptDrawHistography(const ChannelHistograms& histograms, cv::Mat& picture);

} // namespace imaging
