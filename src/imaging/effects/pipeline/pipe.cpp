/*
 * Runs a chain of blocks over a picture, strip by strip. Bands of rows are worked on in parallel,
 * each with its own strip, which is loaded from the source, passed through the blocks in order and
 * written out. Blocks get the strip's place in the whole picture, so position-dependent effects
 * also work on a part of it.
 */
#include "imaging/effects/pipeline/pipe.h"

#include "imaging/core/parallel.h"
#include "imaging/core/vectorised.h"

#include <algorithm>

namespace imaging::pr {

namespace {

VELMORA_VECTORISED void readSource(Strip& __restrict strip, const std::uint8_t* __restrict pixels)
{
    // Swaps BGR to RGB order. White enters as 255 << 7 = 32640, a little below kOne.
    for (int i = 0, size = strip.size; i < size; ++i)
        strip.set(i, {pixels[3 * i + 2] << 7, pixels[3 * i + 1] << 7, pixels[3 * i] << 7});
    // The strip is reused along the row, so the previous run's alpha must be dropped.
    strip.hasAlpha = false;
}

VELMORA_VECTORISED void writePixels(const Strip& __restrict strip, std::uint8_t* __restrict pixels)
{
    // Undoes the shift on entry, so an untouched sample returns exactly. kOne gives 256 and is
    // clamped to 255; negative values become 0.
    const auto toByte = [](int value) { return static_cast<std::uint8_t>(std::clamp(value >> 7, 0, 255)); };
    for (int i = 0, size = strip.size; i < size; ++i) {
        const PRColor colour = strip.at(i);
        pixels[3 * i] = toByte(colour.b);
        pixels[3 * i + 1] = toByte(colour.g);
        pixels[3 * i + 2] = toByte(colour.r);
    }
}

} // namespace

PRROI regionOf(const cv::Mat& picture, const effects::_Position* position)
{
    // Mappings divide by the size of the whole.
    if (position)
        return {position->x, position->y, std::max(position->width, 1), std::max(position->height, 1)};
    return {0, 0, std::max(picture.cols, 1), std::max(picture.rows, 1)};
}

Pipe::Pipe(Block block) : m_blocks{std::move(block)} {}

void Pipe::execute(Strip& strip, const PREP& place) const
{
    for (const Block& block : m_blocks)
        block(strip, place);
}

Pipe operator|(Pipe first, const Pipe& second)
{
    // `first` is a copy, so neither operand changes and a pipe can be joined to itself.
    first.m_blocks.insert(first.m_blocks.end(), second.m_blocks.begin(), second.m_blocks.end());
    return first;
}

Pipe TransparentSampler()
{
    return Pipe([](Strip& strip, const PREP& place) { readSource(strip, place.source); });
}

Pipe PRConstColor(PRColor colour)
{
    return Pipe([colour](Strip& strip, const PREP&) {
        strip.colour[Strip::Red].fill(colour.r);
        strip.colour[Strip::Green].fill(colour.g);
        strip.colour[Strip::Blue].fill(colour.b);
    });
}

void PRExecuter::run(const Pipe& pipe, const cv::Mat& source, cv::Mat& destination, const PRROI& region)
{
    if (source.empty())
        return;
    CV_Assert(source.type() == CV_8UC3);
    // For a destination that is the source, size and type already match and the pixels stay in
    // place. A strip is written only after its chain has run, so blocks can still reread their own
    // pixels, but other strips may already be overwritten.
    destination.create(source.size(), CV_8UC3);

    forEachBand(source.rows, [&](int begin, int end) {
        Strip strip{};
        for (int row = begin; row < end; ++row) {
            for (int column = 0; column < source.cols; column += Strip::kCapacity) {
                const PREP place{region.x + column, region.y + row, source.ptr(row, column)};
                // A row of 600 pixels is split into 256, 256 and 88.
                strip.size = std::min(Strip::kCapacity, source.cols - column);
                readSource(strip, place.source);
                pipe.execute(strip, place);
                writePixels(strip, destination.ptr(row, column));
            }
        }
    });
}

} // namespace imaging::pr
