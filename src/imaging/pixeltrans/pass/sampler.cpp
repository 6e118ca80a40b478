/*
 * Turns source pictures into rows of wide pixels on the 15-bit scale. `ResempleData` works out
 * once where each channel of a destination pixel lies in the source; `Sampler` keeps a copy of it
 * and, for each row, picks the pixel layout from the picture's type and whether to mix from the
 * presence of a second picture. Both choices are template arguments of `Taps`, which does the
 * reading, so the loops over samples do not test them again. Reading changes nothing in the
 * sampler.
 */
#include "imaging/pixeltrans/pass/sampler.h"

namespace imaging::pass {
namespace {

/// `map` magnified about `centre` by amount / 50000.
AffineMap magnified(AffineMap map, cv::Point2l centre, int amount)
{
    // An amount of 500 gives 327, about one hundredth of 32768, so positions move outwards by
    // about 1%.
    const std::int64_t growth = std::int64_t{narrow(amount)} * 32768 / 50000;
    for (std::int64_t* slope : {&map.m00, &map.m01, &map.m10, &map.m11})
        *slope += *slope * growth >> 15;
    // Together with the scaled slopes this moves each position p by (p - centre) * growth, which
    // is zero at the centre.
    map.m02 += (map.m02 - centre.x) * growth >> 15;
    map.m12 += (map.m12 - centre.y) * growth >> 15;
    return map;
}

/// The samples of one picture, or the weighted sums of those of two. They have `kBits` bits.
template <typename Layout, bool Mixed>
struct Taps {
    using Sample = typename Layout::Sample;
    static constexpr int kSampleBits = 8 * sizeof(Sample);
    // A mixed sample has already been brought to 15 bits, whatever the depth of the pictures.
    static constexpr int kBits = Mixed ? 15 : kSampleBits;

    struct Row {
        const Sample* first;
        const Sample* second;
        int weight;

        int operator[](int index) const
        {
            // The weights add up to 256, eight more bits. Two 8-bit samples of 255 give 65280 >> 1
            // = 32640, two 16-bit ones of 65535 give 16776960 >> 9 = 32767.
            if constexpr (Mixed)
                return ((256 - weight) * second[index] + weight * first[index]) >> (kSampleBits - 7);
            else
                return first[index];
        }
    };

    // The second picture is read at the same row and index as the first, so it must have the same
    // layout and cover the same pixels.
    Row row(int y) const { return {first.ptr<Sample>(y), Mixed ? second.ptr<Sample>(y) : nullptr, weight}; }

    /// One channel on the 15-bit scale, interpolated at a position inside the picture.
    int at(cv::Point2l position, int channel) const
    {
        const int x = static_cast<int>(position.x >> 15);
        const int y = static_cast<int>(position.y >> 15);
        const int fractionX = position.x & 32767;
        const int fractionY = position.y & 32767;
        const int left = x * Layout::kStride + channel;
        // A picture one pixel wide has no neighbour to the right, so the pixel stands in for it;
        // rows are treated alike below.
        const int right = first.cols > 1 ? left + Layout::kStride : left;
        const auto across = [&](const Row& taps) {
            // The two fractions add up to 32768, so even 16-bit samples reach at most 65535 *
            // 32768 = 2147450880, which still fits an int.
            return (taps[left] * (32768 - fractionX) + taps[right] * fractionX) >> kBits;
        };
        return (across(row(y)) * (32768 - fractionY) + across(row(first.rows > 1 ? y + 1 : y)) * fractionY) >> 15;
    }

    void read(const ResempleData& geometry, int y, WideRow pixels) const
    {
        const int width = static_cast<int>(pixels.size());
        if (geometry.resamples) {
            for (int x = 0; x < width; ++x) {
                pixels[x] = {at(geometry.position(geometry.red, x, y), Layout::kRed),
                             at(geometry.position(geometry.green, x, y), Layout::kGreen),
                             at(geometry.position(geometry.blue, x, y), Layout::kBlue)};
            }
            return;
        }
        // Here the row and column serve directly as indices, without a clamp. That works because
        // `resamples` is set whenever the destination is larger than the source.
        const Row taps = row(y);
        for (int x = 0; x < width; ++x) {
            const auto widened = [&](int channel) { return taps[x * Layout::kStride + channel] << 15 >> kBits; };
            pixels[x] = {widened(Layout::kRed), widened(Layout::kGreen), widened(Layout::kBlue)};
        }
    }

    // Only references are held, so a `Taps` must not outlive the pictures it was made from.
    const cv::Mat& first;
    const cv::Mat& second;
    int weight;
};

} // namespace

ResempleData::ResempleData(cv::Size source, cv::Size destination, const ColorMapBase& map, const PTransform* transform)
{
    const PTransform whole = ptNewTransform(0, 0, source.width, source.height);
    const PTransform& window = transform ? *transform : whole;
    const cv::Point2l origin = cv::Point2l(window.originX, window.originY) * 32768;
    frame = {window.frameWidth, window.frameHeight};
    // Half the frame, measured from the window's origin: in a frame 4000 wide, a window starting
    // at 1000 has the centre at 1000 of its own pixels.
    centre = cv::Point2l(frame.width, frame.height) * 16384 - origin;

    // Just short of the last pixel, so that the neighbour to interpolate with exists.
    const auto lastPosition = [](int size) { return std::max<std::int64_t>((size - 1) * std::int64_t{32768} - 1, 0); };
    // A width of 100 gives 99 * 32768 - 1, which is pixel 98 with fraction 32767, so pixel 99 is
    // the neighbour. A width of 1 gives 0.
    last = {lastPosition(source.width), lastPosition(source.height)};

    // The origin comes off before red and blue are derived, because `centre` is measured from the
    // window too.
    green = window;
    green.m02 -= origin.x;
    green.m12 -= origin.y;
    red = magnified(green, centre, map.aberrationRed);
    blue = magnified(green, centre, map.aberrationBlue);
    // A window read one to one needs no interpolation, which at the last row and column would mix in a trace of the
    // pixels before them: it then comes out exactly as the same pixels of the whole picture.
    resamples = green != AffineMap() || map.aberrationRed != 0 || map.aberrationBlue != 0 ||
                destination.width > source.width || destination.height > source.height;
}

// The percentage becomes a weight out of 256: 50 gives 128, and values outside 0 to 100 are
// clamped.
Sampler::Sampler(cv::Mat first, cv::Mat second, int blendPercent, const ResempleData& geometry)
    : m_first(std::move(first)), m_second(std::move(second)), m_weight(std::clamp(blendPercent, 0, 100) * 256 / 100),
      m_geometry(geometry)
{
}

void Sampler::read(int y, WideRow row) const
{
    // The type of the first picture decides how both are read, and any type not named here is read
    // as `Argb8`.
    switch (m_first.type()) {
    case CV_8UC3: return readAs<Bgr8>(y, row);
    case CV_16UC3: return readAs<Bgr16>(y, row);
    default: return readAs<Argb8>(y, row);
    }
}

void Sampler::readFrom(const cv::Mat& rows, int y, WideRow row) const
{
    switch (rows.type()) {
    case CV_8UC3: return readAs<Bgr8>(rows, y, row);
    case CV_16UC3: return readAs<Bgr16>(rows, y, row);
    default: return readAs<Argb8>(rows, y, row);
    }
}

template <typename Layout>
void Sampler::readAs(const cv::Mat& rows, int y, WideRow row) const
{
    // `m_second` merely fills the reference; with `Mixed` false its samples are never touched.
    Taps<Layout, false>{rows, m_second, m_weight}.read(m_geometry, y, row);
}

template <typename Layout>
void Sampler::readAs(int y, WideRow row) const
{
    if (m_second.empty())
        Taps<Layout, false>{m_first, m_second, m_weight}.read(m_geometry, y, row);
    else
        Taps<Layout, true>{m_first, m_second, m_weight}.read(m_geometry, y, row);
}

} // namespace imaging::pass
