/*
 * Turns a texture into a pipeline stage that fills strips with bilinearly interpolated colour,
 * alpha or both. A mapping function first works out, in fixed point, where in the texture each
 * picture pixel is read. BilinearSampler() then binds mapping and texture into a Pipe, which
 * handles a strip in two passes: it gathers the four texels around each pixel into packed words,
 * then blends them one channel at a time. Only the gathering depends on the channel count and the
 * wrapping.
 */
#include "imaging/effects/pipeline/sampler.h"

#include "imaging/core/vectorised.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace imaging::pr {

namespace {

constexpr int kBlueByte = 0;
constexpr int kGreenByte = 1;
constexpr int kRedByte = 2;
constexpr int kAlphaByte = 3;

/// The two samples between which a position lies, and how far it is from the first.
struct Neighbours {
    int first, second, fraction;
};

// Splits a position into a sample index and a 15-bit fraction. With 4 samples, 114688 (3.5) gives
// first 3 and fraction 16384; second is 0 when tiling and 3 otherwise, so that an edge blends with
// itself.
template <Wrap wrap>
Neighbours neighboursOf(std::int64_t position, int samples)
{
    const std::int64_t extent = std::int64_t{samples} * kOne;
    // The remainder of a negative position is not positive, hence the second round: with 4
    // samples, -1 becomes 131071, the very end of the last sample.
    if constexpr (wrap == Wrap::Tile)
        position = (position % extent + extent) % extent;
    else
        position = std::clamp<std::int64_t>(position, 0, extent - 1);

    const int first = static_cast<int>(position >> 15);
    const int beyondLast = wrap == Wrap::Tile ? 0 : first;
    return {first, first + 1 < samples ? first + 1 : beyondLast, static_cast<int>(position & (kOne - 1))};
}

/// The four texels around each pixel of a strip, a texel packed into one word so that the arithmetic vectorises.
struct Texels {
    std::array<std::uint32_t, Strip::kCapacity> upperLeft, lowerLeft, upperRight, lowerRight;
    Strip::Plane fractionX;
    int fractionY;
    int size;
};

template <int channels>
std::uint32_t texelAt(const std::uint8_t* row, int column)
{
    const std::uint8_t* bytes = row + column * channels;
    const std::uint32_t alpha = channels == 4 ? bytes[kAlphaByte] : 255;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | alpha << 24;
}

template <int channels, Wrap wrap>
void gather(const cv::Mat& texture, PRVector4 mapping, const PREP& place, Texels& __restrict texels)
{
    // A mapping does not rotate, so one pair of rows serves the whole strip and only x advances.
    const Neighbours rows = neighboursOf<wrap>(mapping.originY + place.y * mapping.stepY, texture.rows);
    const std::uint8_t* upper = texture.ptr(rows.first);
    const std::uint8_t* lower = texture.ptr(rows.second);
    const int width = texture.cols;
    texels.fractionY = rows.fraction;

    std::int64_t x = mapping.originX + place.x * mapping.stepX;
    for (int i = 0, size = texels.size; i < size; ++i, x += mapping.stepX) {
        const Neighbours columns = neighboursOf<wrap>(x, width);
        texels.upperLeft[i] = texelAt<channels>(upper, columns.first);
        texels.lowerLeft[i] = texelAt<channels>(lower, columns.first);
        texels.upperRight[i] = texelAt<channels>(upper, columns.second);
        texels.lowerRight[i] = texelAt<channels>(lower, columns.second);
        texels.fractionX[i] = columns.fraction;
    }
}

// Blends one channel, first vertically back to whole levels, then horizontally with the fraction
// kept. The result has 128 steps a level: a full colour gives 255 * 128 = 32640, while a full
// alpha, raised by one level, gives 256 * 128 = 32768.
VELMORA_VECTORISED void interpolate(const Texels& __restrict texels, int byte, Strip::Plane& __restrict plane)
{
    // An alpha of 128 or more is raised by one level, which makes 255 exactly opaque.
    const int raise = byte == kAlphaByte ? kOne : 0;
    const auto sample = [shift = 8 * byte](std::uint32_t texel) { return static_cast<int>((texel >> shift) & 255); };
    const auto vertical = [&](std::uint32_t upper, std::uint32_t lower) {
        return sample(upper) + (((sample(lower) - sample(upper)) * texels.fractionY) >> 15);
    };
    for (int i = 0, size = texels.size; i < size; ++i) {
        const int left = vertical(texels.upperLeft[i], texels.lowerLeft[i]);
        const int right = vertical(texels.upperRight[i], texels.lowerRight[i]);
        const int sum = left * kOne + (right - left) * texels.fractionX[i];
        plane[i] = (sum + (sum >= 128 * kOne ? raise : 0)) >> 8;
    }
}

void unpack(const Texels& texels, Sampled sampled, Strip& strip)
{
    if (sampled == Sampled::Colour || sampled == Sampled::ColourAndAlpha) {
        interpolate(texels, kRedByte, strip.colour[Strip::Red]);
        interpolate(texels, kGreenByte, strip.colour[Strip::Green]);
        interpolate(texels, kBlueByte, strip.colour[Strip::Blue]);
    }
    if (sampled == Sampled::GreenAsAlpha) {
        interpolate(texels, kGreenByte, strip.alpha);
        for (int i = 0, size = strip.size; i < size; ++i)
            strip.alpha[i] += strip.alpha[i] >= 128;
    } else if (sampled != Sampled::Colour) {
        interpolate(texels, kAlphaByte, strip.alpha);
    }
    strip.hasAlpha = sampled != Sampled::Colour;
}

} // namespace

// The division rounds the step down, so no pixel is mapped past the last sample: 101 samples over
// 50 pixels give a step of 65536, and the last pixel reads sample 98. The whole must not have a
// side of zero.
PRVector4 stretchMapping(cv::Size texture, const PRROI& whole)
{
    return {.stepX = spanOf(texture.width) / whole.width, .stepY = spanOf(texture.height) / whole.height};
}

PRVector4 uniformMapping(cv::Size texture, const PRROI& whole)
{
    const PRVector4 stretch = stretchMapping(texture, whole);
    const std::int64_t step = std::min(stretch.stepX, stretch.stepY);
    return {.stepX = step, .stepY = step};
}

// The smaller step serves both axes, and half of what the other axis has to spare is skipped at
// its start. A texture of 201 x 101 over 100 x 100 pixels has steps of 65536 and 32768; 100
// samples are left over across, so originX is 1638400, or 50 samples.
PRVector4 coverMapping(cv::Size texture, const PRROI& whole)
{
    const double stepX = static_cast<double>(spanOf(texture.width)) / whole.width;
    const double stepY = static_cast<double>(spanOf(texture.height)) / whole.height;
    // The margin needs the unrounded step, because a dropped fraction would be multiplied by the
    // pixel count.
    const double step = std::min(stepX, stepY);
    const auto margin = [step](int samples, int pixels) {
        return (spanOf(samples) - static_cast<std::int64_t>(pixels * step)) / 2;
    };
    return {.originX = stepX > stepY ? margin(texture.width, whole.width) : 0,
            .originY = stepX > stepY ? 0 : margin(texture.height, whole.height),
            .stepX = static_cast<std::int64_t>(step),
            .stepY = static_cast<std::int64_t>(step)};
}

Pipe BilinearSampler(const cv::Mat& texture, const PRVector4& mapping, Sampled sampled, Wrap wrap)
{
    CV_Assert(!texture.empty());
    // A grey texture is converted into a new buffer, as the type differs. Other textures share
    // their pixels with the caller, so later changes to them show in the Pipe, whose captured copy
    // keeps the buffer alive.
    cv::Mat picture = texture;
    if (texture.type() == CV_8UC1)
        cv::cvtColor(texture, picture, cv::COLOR_GRAY2BGR);
    CV_Assert(picture.type() == CV_8UC3 || picture.type() == CV_8UC4);

    const bool tiled = wrap == Wrap::Tile;
    const auto gatherTexels = picture.channels() == 4 ? (tiled ? gather<4, Wrap::Tile> : gather<4, Wrap::Repeat>)
                                                      : (tiled ? gather<3, Wrap::Tile> : gather<3, Wrap::Repeat>);
    return Pipe([=](Strip& strip, const PREP& place) {
        Texels texels;
        texels.size = strip.size;
        gatherTexels(picture, mapping, place, texels);
        unpack(texels, sampled, strip);
    });
}

Pipe stretched(const cv::Mat& texture, const PRROI& whole, Sampled sampled)
{
    return BilinearSampler(texture, stretchMapping(texture.size(), whole), sampled);
}

} // namespace imaging::pr
