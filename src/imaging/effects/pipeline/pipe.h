#pragma once

#include "imaging/effects/position.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

/// Pixel pipelines in 15-bit fixed point. A look is a chain of blocks, `a | b | c`; each block works on a short run of
/// pixels at a time, so that choosing it costs nothing per pixel and the run never leaves the processor's cache.
namespace imaging::pr {

/// 1.0: full intensity, full opacity. An 8-bit sample v enters a pipeline as v << 7.
constexpr int kOne = 32768;

/// Channels may leave 0..kOne inside a pipeline; only the executor clamps.
struct PRColor {
    int r, g, b;
};

struct PRPoint {
    int x, y;
};

/// Where the destination's top-left pixel lies in the whole picture, and the size of the whole.
struct PRROI {
    int x, y, width, height;
};

PRROI regionOf(const cv::Mat& picture, const effects::_Position* position);

/// The values of a run of pixels in one row, channel by channel.
struct Strip {
    static constexpr int kCapacity = 256;
    using Plane = std::array<int, kCapacity>;
    enum Channel { Red, Green, Blue };

    alignas(32) std::array<Plane, 3> colour;
    alignas(32) Plane alpha; ///< Holds values only while `hasAlpha`.
    bool hasAlpha = false;
    int size = 0;

    PRColor at(int i) const { return {colour[Red][i], colour[Green][i], colour[Blue][i]}; }

    void set(int i, PRColor value)
    {
        colour[Red][i] = value.r;
        colour[Green][i] = value.g;
        colour[Blue][i] = value.b;
    }
};

/// What the executor tells a block about the strip in hand.
struct PREP {
    int x, y;                   ///< Its first pixel, in the whole picture.
    const std::uint8_t* source; ///< Its pixels in the source picture.
};

/// A chain of blocks. The empty chain hands its input on unchanged.
class Pipe
{
public:
    /// Changes a strip in place. Called from several threads at once.
    using Block = std::function<void(Strip&, const PREP&)>;

    Pipe() = default;
    explicit Pipe(Block block);

    void execute(Strip& strip, const PREP& place) const;

    friend Pipe operator|(Pipe first, const Pipe& second);

private:
    std::vector<Block> m_blocks;
};

/// Goes back to the source's own pixels.
Pipe TransparentSampler();

/// One colour; an alpha that the strip has is kept.
Pipe PRConstColor(PRColor colour);

struct PRExecuter {
    /// Sends every pixel of the 8-bit BGR `source` through `pipe`. `destination` is given the source's size and may be
    /// the source itself.
    static void run(const Pipe& pipe, const cv::Mat& source, cv::Mat& destination, const PRROI& region);
};

} // namespace imaging::pr
