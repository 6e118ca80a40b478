#pragma once

#include "imaging/core/white_balance.h"

#include <opencv2/core.hpp>

namespace imaging {

WhiteBalance ptColorToTemp(int red, int green, int blue);

/// A balance is what red, green and blue each lack of 200.
WhiteBalance ptBalanceToTemp(const cv::Vec3i& balance);

/// The balance of a light, at about the brightness of the balance `current`.
cv::Vec3i ptTempToBalance(double temperature, double tint, const cv::Vec3i& current);

/// The light that has the mean colour of a square of an 8-bit BGR picture; neutral when the square lies outside.
WhiteBalance ptPickTemp(const cv::Mat& image, int x, int y, int radius);

struct BrightRange {
    int min = 0;
    int mean = 0;
    int max = 0;

    bool operator==(const BrightRange&) const = default;
};

/// The range of all samples of an 8-bit BGR picture, averaged over blocks of 2 x 2 pixels; zero without a whole block.
BrightRange ptGetBrightRange(const cv::Mat& image);

} // namespace imaging
