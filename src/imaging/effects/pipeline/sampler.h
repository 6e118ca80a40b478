#pragma once

#include "imaging/effects/pipeline/pipe.h"

#include <algorithm>
#include <span>

namespace imaging::pr {

/// Maps the pixel (x, y) of the whole picture to origin + (x, y) * step in a texture; 15 fraction bits.
struct PRVector4 {
    std::int64_t originX = 0;
    std::int64_t originY = 0;
    std::int64_t stepX = 0;
    std::int64_t stepY = 0;
};

/// The distance from a texture's first sample to its last, with 15 fraction bits.
constexpr std::int64_t spanOf(int samples)
{
    return std::int64_t{samples - 1} * kOne;
}

/// How a texture is laid on the whole picture.
using Mapping = PRVector4 (*)(cv::Size texture, const PRROI& whole);

/// Covers the picture exactly, whatever that does to the texture's proportions.
PRVector4 stretchMapping(cv::Size texture, const PRROI& whole);

/// Covers the picture in proportion, from the top-left corner.
PRVector4 uniformMapping(cv::Size texture, const PRROI& whole);

/// Covers the picture in proportion, centred.
PRVector4 coverMapping(cv::Size texture, const PRROI& whole);

/// What a sampler takes from its texture.
enum class Sampled {
    Colour,
    ColourAndAlpha,
    Alpha,        ///< The strip keeps its colour and gets the texture's alpha.
    GreenAsAlpha, ///< Likewise, from a grey mask.
};

/// What lies beyond a texture's edges.
enum class Wrap {
    Repeat, ///< The edge's own pixels.
    Tile,
};

/// Reads an 8-bit texture with bilinear interpolation. It may be grey, BGR or BGRA; without alpha it counts as opaque.
Pipe BilinearSampler(const cv::Mat& texture, const PRVector4& mapping, Sampled sampled = Sampled::Colour,
                     Wrap wrap = Wrap::Repeat);

/// A texture stretched over the whole picture.
Pipe stretched(const cv::Mat& texture, const PRROI& whole, Sampled sampled = Sampled::Colour);

/// Whether the first `count` pictures are all there.
inline bool holdsPictures(std::span<const cv::Mat> pictures, std::size_t count)
{
    return pictures.size() >= count && std::ranges::none_of(pictures.first(count), &cv::Mat::empty);
}

} // namespace imaging::pr
