#pragma once

#include <algorithm>
#include <cstdint>

namespace imaging {

// Luminance weights, of 32768.
constexpr int kRedWeight = 9798;
constexpr int kGreenWeight = 19234;
constexpr int kBlueWeight = 3736;

/// Truncates towards zero into [low, high]; not-a-number gives `low`.
constexpr int truncateInto(double value, int low, int high)
{
    return value > high ? high : value > low ? static_cast<int>(value) : low;
}

/// Truncates towards zero, saturating where a plain conversion would be undefined.
constexpr int truncateToInt(double value)
{
    return truncateInto(value, INT32_MIN, INT32_MAX);
}

/// A length in pixels truncated towards zero, and held so far within reach of an int that a few of them add up safely.
constexpr int wholePixels(double length)
{
    constexpr int kLimit = 1 << 29;
    return truncateInto(length, -kLimit, kLimit);
}

} // namespace imaging
