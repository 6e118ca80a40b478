#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

// The stages of the colour-map pass. Each works on one row of wide pixels, which stays in the cache throughout.
namespace imaging::pass {

/// Red, green and blue on the 15-bit scale: 8-bit white is 32640. Before the colour path a channel may lie far outside.
struct WidePixel {
    int r, g, b;
};

using WideRow = std::span<WidePixel>;

/// The wide value of each 8-bit sample of one channel.
using SampleTable = std::array<int, 256>;

constexpr int kFullScale = 32767;

/// How far from zero the colour path lets a channel reach, either way, before it starts.
constexpr int kLimitedLevel = 65535;

/// Brings a product back to a size that every later stage can multiply again.
constexpr int narrow(std::int64_t value)
{
    constexpr std::int64_t kLimit = 1 << 28;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

/// Where the channels lie in the pixels of a picture.
template <typename SampleType, int Stride, int Red, int Green, int Blue>
struct Layout {
    using Sample = SampleType;
    static constexpr int kStride = Stride, kRed = Red, kGreen = Green, kBlue = Blue;
};

using Bgr8 = Layout<std::uint8_t, 3, 2, 1, 0>;
using Bgr16 = Layout<std::uint16_t, 3, 2, 1, 0>;
using Argb8 = Layout<std::uint8_t, 4, 1, 2, 3>;

} // namespace imaging::pass
