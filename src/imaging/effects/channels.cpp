/*
 * Reorders 8-bit colour channels row by row, picking the pixel types from the requested
 * conversion.
 */
#include "imaging/effects/channels.h"

#include "imaging/core/parallel.h"
#include "imaging/core/vectorised.h"

namespace imaging::effects {

namespace {

// The field order is the byte order in memory, whatever the machine's endianness.
struct Argb {
    std::uint8_t a, r, g, b;
};

template <typename From, typename To>
VELMORA_VECTORISED void convertRow(const From* __restrict input, To* __restrict output, int count)
{
    for (int x = 0; x < count; ++x) {
        if constexpr (std::is_same_v<To, Argb>)
            output[x].a = 255;
        output[x].r = input[x].r;
        output[x].g = input[x].g;
        output[x].b = input[x].b;
    }
}

// The source is taken by value, since it may be the target under another name.
template <typename From, typename To>
void convert(const cv::Mat source, cv::Mat& target)
{
    // The test sees the channel count but not the order, so ARGB and BGRA look alike; the caller
    // must name the right conversion.
    if (source.empty() || source.type() != CV_8UC(sizeof(From)))
        return;
    // Source and target pixels differ in size, so a target that is also the source gets a new
    // buffer here. The rows then do not overlap, as __restrict requires.
    target.create(source.size(), CV_8UC(sizeof(To)));
    forEachRow(source.rows, [&](int y) { convertRow(source.ptr<From>(y), target.ptr<To>(y), source.cols); });
}

} // namespace

void convertImageChannels(const cv::Mat& source, cv::Mat& target, ChannelConversion conversion)
{
    switch (conversion) {
    case ChannelConversion::ArgbToBgr: return convert<Argb, Bgr>(source, target);
    case ChannelConversion::BgrToArgb: return convert<Bgr, Argb>(source, target);
    case ChannelConversion::BgraToBgr: return convert<Bgra, Bgr>(source, target);
    }
}

} // namespace imaging::effects
