/*
 * Renders a blur that varies from pixel to pixel by mixing ready-made blurred copies instead of
 * filtering each pixel anew. shift_start() must come first and builds the stack of copies.
 * shift_line(), shift_round() and shift_blur() differ mainly in the blur amount they give render()
 * for a pixel. blurRangeOf() turns a strength into the levels to use and a cap, to which render()
 * holds the amounts. A rendering may write its result into the sharp level, and later ones then
 * build on it. After shift_end() a rendering throws, as there is no level left.
 */
#include "imaging/effects/tilt_shift.h"

#include "imaging/core/parallel.h"
#include "imaging/effects/focus_line.h"
#include "imaging/effects/pipeline/gamma.h"
#include "imaging/effects/pipeline/pipe.h"

#include <bit>

namespace imaging::effects {

using pr::kOne;

namespace {

// The weight table splits the gap between two samples into 256 = 2^8 parts, so 8 is the highest
// level whose phase can be looked up. One more level would make the shift by 8 - level negative.
constexpr std::size_t kMaxLevels = 9;
// Halving a side of 6 leaves 3 samples, enough for mirrored() to bring back an overshoot of two in
// a single fold.
constexpr int kSmallestHalved = 6;

using Sample = std::uint16_t;
using Light = std::array<Sample, 3>;

/// The weights, of 65536, of the samples at -1, 0, 1 and 2.
using Weights = std::array<std::uint32_t, 4>;

/// The uniform cubic B-spline at each 256th of the way between two samples.
constexpr std::array<Weights, 256> kWeights = [] {
    std::array<Weights, 256> table{};
    for (std::uint32_t t = 0; t <= 128; ++t) {
        constexpr std::uint32_t kDivisor = 6 * 256;
        const std::uint32_t before = (256 - t) * (256 - t) * (256 - t) / kDivisor;
        const std::uint32_t next = (256 * 256 * 256 + 3 * t * (256 * 256 + 256 * t - t * t)) / kDivisor;
        const std::uint32_t after = t * t * t / kDivisor;
        // One weight is the remainder, so each set adds up to exactly 65536 despite the rounding:
        // t = 0 gives 10922, 43692, 10922 and 0. Even areas therefore keep their value, and the
        // sum in weighted() fits 32 bits even for samples of 65535.
        table[t] = {before, 65536 - before - next - after, next, after};
        if (t > 0 && t < 128)
            table[256 - t] = {after, next, table[t][1], before};
    }
    return table;
}();

// Repeats the edge sample: -1 gives 0, -2 gives 1 and `count` gives count - 1. There is only one
// fold, so an index may overshoot by at most `count` samples.
int mirrored(int index, int count)
{
    return index < 0 ? -1 - index : index >= count ? 2 * count - 1 - index : index;
}

// The weights are 1, 4, 6, 4 and 1 sixteenths. Each part is rounded down by itself, so the sum
// cannot overflow a sample, but an even area may lose a level or two: 100 becomes 50 + 37 + 12 =
// 99.
inline Sample halvingKernel(unsigned farBefore, unsigned before, unsigned centre, unsigned after, unsigned farAfter)
{
    return static_cast<Sample>(((before + after) >> 2) + ((3 * centre) >> 3) + ((farBefore + farAfter) >> 4));
}

inline Sample weighted(const Weights& weights, unsigned before, unsigned here, unsigned next, unsigned after)
{
    return static_cast<Sample>((weights[0] * before + weights[1] * here + weights[2] * next + weights[3] * after) >>
                               16);
}

void down_line(std::span<const Light> row, std::span<Light> halved)
{
    for (int x = 0; x < std::ssize(halved); ++x) {
        const auto at = [&](int offset) { return &row[mirrored(2 * x + offset, static_cast<int>(row.size()))]; };
        const std::array taps{at(-2), at(-1), at(0), at(1), at(2)};
        for (int c = 0; c < 3; ++c)
            halved[x][c] = halvingKernel((*taps[0])[c], (*taps[1])[c], (*taps[2])[c], (*taps[3])[c], (*taps[4])[c]);
    }
}

cv::Mat pdown(const cv::Mat& level)
{
    cv::Mat narrow(level.rows, (level.cols + 1) / 2, CV_16UC3);
    forEachRow<Light>(narrow, [&](int y, std::span<Light> row) { down_line(rowOf<Light>(level, y), row); });

    cv::Mat halved((level.rows + 1) / 2, narrow.cols, CV_16UC3);
    forEachRow(halved.rows, [&](int y) {
        const auto at = [&](int offset) { return narrow.ptr<Sample>(mirrored(2 * y + offset, narrow.rows)); };
        const std::array rows{at(-2), at(-1), at(0), at(1), at(2)};
        Sample* __restrict output = halved.ptr<Sample>(y);
        for (int i = 0, count = 3 * halved.cols; i < count; ++i)
            output[i] = halvingKernel(rows[0][i], rows[1][i], rows[2][i], rows[3][i], rows[4][i]);
    });
    return halved;
}

/// Brings a picture that has been halved `halvings` times back to `height` rows.
cv::Mat pupv(const cv::Mat& reduced, int halvings, int height)
{
    cv::Mat tall(height, reduced.cols, CV_16UC3);
    forEachRow(height, [&](int y) {
        const auto at = [&](int offset) {
            return reduced.ptr<Sample>(mirrored((y >> halvings) + offset, reduced.rows));
        };
        const std::array rows{at(-1), at(0), at(1), at(2)};
        // The bits that the row index drops choose the weights: after two halvings, y = 5 lies at
        // row 1 with set 64, a quarter of the way to row 2.
        const Weights weights = kWeights[(y << (8 - halvings)) & 255];
        Sample* __restrict output = tall.ptr<Sample>(y);
        for (int i = 0, count = 3 * tall.cols; i < count; ++i)
            output[i] = weighted(weights, rows[0][i], rows[1][i], rows[2][i], rows[3][i]);
    });
    return tall;
}

/// One row of every level of a stack.
class StackRow
{
public:
    StackRow(const ShiftData& data, int y)
    {
        for (std::size_t level = 0; level < data.levels.size(); ++level)
            m_rows[level] = rowOf<Light>(data.levels[level], y);
    }

    /// The pixel at column `x` of the picture, mixed from the two levels between which `amount` lies.
    Light blurred(int x, unsigned amount, int depth) const
    {
        if (amount == 0)
            return m_rows[0][x];
        // Each doubling of the amount moves one level up, and the bits below the leading one say
        // how much of the next level to mix in. With depth 2, an amount of 12288 gives octave 6,
        // level 1 and 13 bits, so the share is 4096 of 8192, halfway between levels 1 and 2.
        // Amounts below 1 << (15 - depth) mix the sharp picture with level 1.
        const int octave = std::max(static_cast<int>(std::bit_width(amount)) - 8, 0);
        const int level = std::max(depth + octave - 7, 0);
        const int bits = level > 0 ? octave + 7 : 15 - depth;
        const unsigned share = level > 0 ? amount - (1u << bits) : amount;

        const Light sharper = level > 0 ? sample(level, x) : m_rows[0][x];
        const Light softer = sample(level + 1, x);
        Light mixed;
        for (int c = 0; c < 3; ++c)
            mixed[c] = static_cast<Sample>((sharper[c] * ((1u << bits) - share) + softer[c] * share) >> bits);
        return mixed;
    }

private:
    Light sample(int level, int x) const
    {
        const std::span<const Light> row = m_rows[level];
        const int width = static_cast<int>(row.size());
        const int column = x >> level;
        const Light& before = row[std::max(column - 1, 0)];
        const Light& next = row[std::min(column + 1, width - 1)];
        const Light& after = row[mirrored(column + 2, width)];
        const Weights& weights = kWeights[(x << (8 - level)) & 255];
        const auto channel = [&](int c) { return weighted(weights, before[c], row[column][c], next[c], after[c]); };
        return {channel(0), channel(1), channel(2)};
    }

    std::array<std::span<const Light>, kMaxLevels> m_rows;
};

/// A stack of one level is never blurred.
BlurRange usableRange(const ShiftData& data, float strength)
{
    // The zeroed range caps every amount at 0, so blurred() never asks for a second level.
    return data.levels.size() > 1 ? blurRangeOf(data, strength) : BlurRange{};
}

/// Renders with the blur amount that `amountAt(x, y)` gives each pixel of the source.
template <typename Amount>
void render(ShiftData& data, cv::Mat& target, const BlurRange& range, const _Position* placement, bool keep,
            const Amount& amountAt)
{
    cv::Mat& sharp = data.levels.at(0);
    target.create(placement ? target.size() : sharp.size(), CV_8UC3);
    const pr::PRROI view = pr::regionOf(sharp, placement);
    const std::int64_t step =
        std::min(std::int64_t{sharp.cols} * kOne / view.width, std::int64_t{sharp.rows} * kOne / view.height);
    const auto toSource = [step](int position, int count) {
        return static_cast<int>(std::clamp<std::int64_t>((position * step) >> 15, 0, count - 1));
    };

    // A reduced view is blurred everywhere by half a pixel of its own, against aliasing.
    int weakest = 0;
    if (placement && range.shorterSide > 0) {
        const float viewPixel = 1 / static_cast<float>(std::min(view.width, view.height));
        weakest = static_cast<int>(viewPixel * kOne / (1 / static_cast<float>(range.shorterSide)) * 0.5f);
    }

    const pr::PRGamma& gamma = pr::PRGamma::srgb();
    // Without a placement each target pixel stands for one source pixel, so none is blurred twice.
    // blurred() reads the sharp level only in its own column, so that pixel can be overwritten at
    // once.
    const bool intoStack = !keep && !placement;
    forEachRow(target, [&](int row, std::span<Bgr> pixels) {
        const int y = toSource(view.y + row, sharp.rows);
        const StackRow stack(data, y);
        Light* sharpRow = sharp.ptr<Light>(y);
        for (int column = 0, width = sharp.cols; column < std::ssize(pixels); ++column) {
            const int x = toSource(view.x + column, width);
            // Raising to `weakest` removes the negative amounts of the focus area before the
            // conversion to unsigned. The cap comes last, because a greater amount could reach
            // past level depth + 1.
            const auto amount =
                std::min<std::int64_t>(std::max<std::int64_t>(amountAt(x, y), weakest), range.strongest);
            const Light light = stack.blurred(x, static_cast<unsigned>(amount), range.depth);
            pixels[column] = {gamma.encode(light[0]), gamma.encode(light[1]), gamma.encode(light[2])};
            if (intoStack)
                sharpRow[x] = light;
        }
    });
}

/// The distance over which the blur grows; at least one pixel.
std::int64_t transitionOf(int inner, int outer)
{
    // If `outer` is less than `inner`, `inner` itself is the distance: 30 and 10 give 30. Callers
    // divide by the result, hence the minimum.
    return std::max<std::int64_t>(outer >= inner ? std::int64_t{outer} - inner : inner, 1);
}

} // namespace

ShiftData shift_start(const cv::Mat& source)
{
    cv::Mat reduced = pr::PRGamma::srgb().decode(source);
    ShiftData data{.levels = {reduced}};
    // The next halving starts from the small picture, while the stack receives it stretched to
    // full height. The stack's size before the push equals the halvings made so far.
    while (std::min(reduced.cols, reduced.rows) >= kSmallestHalved && data.levels.size() < kMaxLevels) {
        reduced = pdown(reduced);
        data.levels.push_back(pupv(reduced, static_cast<int>(data.levels.size()), source.rows));
    }
    return data;
}

BlurRange blurRangeOf(const ShiftData& data, float strength)
{
    const auto sideAbove = [&data](int level) {
        return std::min(data.levels.at(level + 1).cols, data.levels.at(level + 1).rows);
    };
    int depth = 0;
    // Climbs until the side is no longer than 1 / strength, while a further level exists. For a
    // source 3000 wide and 4000 high, 0.001 passes 1500 and stops at 750: depth is 1 and the
    // strongest amount about 0.001 * 750 * 32768 = 24576.
    while (depth + 2 < std::ssize(data.levels) && static_cast<float>(sideAbove(depth)) > 1 / strength)
        ++depth;
    const float strongest = strength / (1 / static_cast<float>(sideAbove(depth))) * kOne;
    return {depth, sideAbove(depth), static_cast<int>(std::clamp<float>(strongest, 0, kOne - 1))};
}

void shift_line(ShiftData& data, cv::Mat& target, cv::Point from, cv::Point to, float strength, int inner, int outer,
                const _Position* placement, bool keep)
{
    const BlurRange range = usableRange(data, strength);
    if (from == to)
        return render(data, target, range, placement, keep, [](int, int) { return 0; });

    const FocusLine line(from, to);
    const std::int64_t cosine = static_cast<std::int64_t>(line.cosine() * kOne);
    const std::int64_t transition = transitionOf(inner, outer);
    // The slope gets as many fraction bits as the transition has digits, to stay precise in whole
    // numbers. With inner 100, outer 300 and a strongest amount of 24576, it is 31457 with 8 bits
    // and the offset is 12287. A distance of 200 then gives 24575 - 12287 = 12288, half the
    // strongest.
    const int bits = static_cast<int>(std::bit_width(static_cast<std::uint64_t>(transition)));
    const std::int64_t slope = (std::int64_t{range.strongest} << bits) / transition;
    const std::int64_t offset = (inner * slope) >> bits;
    render(data, target, range, placement, keep, [=](int x, int y) {
        const std::int64_t quarterPixels = (line.axisDistance(x, y) * cosine) >> 13;
        return ((quarterPixels * slope) >> (bits + 2)) - offset;
    });
}

void shift_round(ShiftData& data, cv::Mat& target, cv::Point centre, int inner, int outer, float strength,
                 const _Position* placement, bool keep)
{
    const BlurRange range = usableRange(data, strength);
    const float slope = static_cast<float>(range.strongest) / static_cast<float>(transitionOf(inner, outer));
    const auto offset = static_cast<std::int64_t>(static_cast<float>(inner) * slope);
    render(data, target, range, placement, keep,
           [=](int x, int y) { return static_cast<std::int64_t>(focusDistance(x, y, centre) * slope) - offset; });
}

void shift_blur(ShiftData& data, cv::Mat& target, const _Position* placement, float strength)
{
    // render() cuts kOne down to the cap, and `keep` is set so that the stack stays unchanged.
    render(data, target, usableRange(data, strength), placement, true, [](int, int) { return kOne; });
}

void shift_end(ShiftData& data)
{
    data.levels.clear();
}

} // namespace imaging::effects
