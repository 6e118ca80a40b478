/*
 * Blurs a picture at three radii in linear light, then mixes two neighbouring results per pixel,
 * so that a smoothly varying blur needs no convolution at render time. shift_ap_start builds the
 * stack; the line, round and map renderings hand SAMerge a function that turns a position into a
 * blur amount. Amounts have 15 fraction bits and may fall outside the range, since SAMerge clamps
 * them.
 */
#include "imaging/effects/aperture_shift.h"

#include "imaging/core/parallel.h"
#include "imaging/effects/focus_line.h"
#include "imaging/effects/pipeline/gamma.h"
#include "imaging/effects/pipeline/pipe.h"

#include <opencv2/imgproc.hpp>

namespace imaging::effects {

using pr::kOne;

namespace {

/// From the blur amount `start` on, over 2 ^ `bits`, one picture gives way to the next; then that one holds.
struct Transition {
    // `to` is held from start + 2 ^ bits up to the next row's start.
    int start, bits;
    cv::Mat ApertureStack::*from, ApertureStack::*to;
};

// Starts must ascend from 0, because SAMerge finds the row by counting the starts it has reached.
// A row's `to` is the next row's `from`, so the picture does not jump where rows meet.
constexpr Transition kTransitions[] = {
    {0, 12, &ApertureStack::sharp, &ApertureStack::quarter},
    {10240, 12, &ApertureStack::quarter, &ApertureStack::half},
    {24576, 13, &ApertureStack::half, &ApertureStack::full},
};

/// Renders with the blur amount, 0 to kOne, that `amountAt(x, y)` gives each pixel.
template <typename Amount>
void SAMerge(const ApertureStack& stack, cv::Mat& target, const Amount& amountAt)
{
    target.create(stack.sharp.size(), CV_8UC3);
    forEachRow(target, [&](int y, std::span<Bgr> row) {
        for (int x = 0; x < std::ssize(row); ++x) {
            // Clamped in 64 bits before narrowing: amounts are negative inside the sharp zone and
            // can be very large far outside it.
            const int amount = static_cast<int>(std::clamp<std::int64_t>(amountAt(x, y), 0, kOne));
            const Transition& band =
                kTransitions[(amount >= kTransitions[1].start) + (amount >= kTransitions[2].start)];
            // Amount 12000 falls in the second row: its share is 12000 - 10240 = 1760 of 4096, so
            // 100 and 200 mix to 142. At 20000 the share is capped at 4096, which yields `to`
            // exactly.
            const int share = std::min(amount - band.start, 1 << band.bits);
            const auto mix = [&](int a, int b) { return static_cast<uchar>(a + (((b - a) * share) >> band.bits)); };
            const Bgr from = (stack.*band.from).ptr<Bgr>(y)[x];
            const Bgr to = (stack.*band.to).ptr<Bgr>(y)[x];
            row[x] = {mix(from.b, to.b), mix(from.g, to.g), mix(from.r, to.r)};
        }
    });
}

// At least 1, so an outer edge at or within the inner one makes a hard step instead of a division
// by zero.
std::int64_t transitionOf(int inner, int outer)
{
    return std::max<std::int64_t>(std::int64_t{outer} - inner, 1);
}

/// The geometry of a line rendering.
class SLLData
{
public:
    // The points must differ, since FocusLine divides by the distance between them along the
    // longer axis. With inner 100, outer 356 and a level line, the scale is 128 and the offset
    // 12800; a pixel 228 away gets 16384, half the blur.
    SLLData(cv::Point from, cv::Point to, int inner, int outer)
        : m_line(from, to),
          m_scale(static_cast<std::int64_t>(m_line.cosine() * kOne / static_cast<float>(transitionOf(inner, outer)))),
          m_offset(std::int64_t{inner} * kOne / transitionOf(inner, outer))
    {
    }

    std::int64_t operator()(int x, int y) const { return m_line.axisDistance(x, y) * m_scale - m_offset; }

private:
    // Declared first because the initialiser of m_scale reads its cosine.
    FocusLine m_line;
    std::int64_t m_scale;
    std::int64_t m_offset;
};

/// The geometry of a round rendering.
class SLRData
{
public:
    SLRData(cv::Point centre, int inner, int outer)
        : m_centre(centre), m_scale(kOne / static_cast<float>(transitionOf(inner, outer))),
          m_offset(static_cast<std::int64_t>(static_cast<float>(inner) * m_scale))
    {
    }

    std::int64_t operator()(int x, int y) const
    {
        return static_cast<std::int64_t>(focusDistance(x, y, m_centre) * m_scale) - m_offset;
    }

private:
    cv::Point m_centre;
    // Must stay ahead of m_offset, which is computed from it.
    float m_scale;
    std::int64_t m_offset;
};

cv::Mat greenOf(const cv::Mat& picture)
{
    cv::Mat green;
    // A single-channel picture has no channel 1, so its one channel serves instead.
    cv::extractChannel(picture, green, picture.channels() > 1 ? 1 : 0);
    return green;
}

} // namespace

int lb(const cv::Mat& source, cv::Mat& target, const cv::Mat& aperture, float fraction)
{
    const int radius = static_cast<int>(static_cast<float>(std::min(source.cols, source.rows)) * fraction);
    // An odd size gives the kernel a centre pixel, and 3 is the smallest. A 600 x 400 picture with
    // fraction 0.05 has radius 20 and size 41.
    const int size = 2 * std::max(radius, 1) + 1;
    cv::Mat shape;
    cv::resize(greenOf(aperture), shape, {size, size}, 0, 0, cv::INTER_AREA);

    if (const double opening = cv::sum(shape)[0]; opening > 0) {
        cv::Mat kernel;
        // Dividing by the sum makes the weights add up to 1, which keeps the brightness of flat
        // areas.
        shape.convertTo(kernel, CV_32F, 1 / opening);
        // Repeating the edge pixels keeps the picture's borders from darkening.
        cv::filter2D(source, target, -1, kernel, {-1, -1}, 0, cv::BORDER_REPLICATE);
    } else {
        source.copyTo(target);
    }
    return size;
}

ApertureStack shift_ap_start(const cv::Mat& source, const cv::Mat& aperture, float strength)
{
    const pr::PRGamma& gamma = pr::PRGamma::srgb();
    // Blurring decoded values lets bright spots spread as light does; the results are encoded
    // again for mixing.
    const cv::Mat light = gamma.decode(source);
    cv::Mat blurred;
    const auto blurredBy = [&](float share) {
        lb(light, blurred, aperture, share * strength);
        return gamma.encode(blurred);
    };
    // The clone keeps the sharp level independent of later writes to the caller's picture.
    return {source.clone(), blurredBy(0.25f), blurredBy(0.5f), blurredBy(1)};
}

void shift_ap_line(const ApertureStack& stack, cv::Mat& target, cv::Point from, cv::Point to, int inner, int outer)
{
    // Equal points define no line and would make FocusLine divide by zero.
    if (from == to)
        stack.sharp.copyTo(target);
    else
        SAMerge(stack, target, SLLData(from, to, inner, outer));
}

void shift_ap_round(const ApertureStack& stack, cv::Mat& target, cv::Point centre, int inner, int outer)
{
    SAMerge(stack, target, SLRData(centre, inner, outer));
}

void shift_ap_alpha(const ApertureStack& stack, cv::Mat& target, const cv::Mat& map)
{
    CV_Assert(map.depth() == CV_8U && map.size() == stack.sharp.size());
    // The channel is extracted once, when the lambda is made. A map value of 255 gives exactly
    // kOne, and 128 gives 16448.
    SAMerge(stack, target, [amounts = greenOf(map)](int x, int y) { return amounts.ptr(y)[x] * kOne / 255; });
}

void shift_ap_blur(const ApertureStack& stack, cv::Mat& target)
{
    stack.full.copyTo(target);
}

void shift_ap_end(ApertureStack& stack)
{
    // Drops this stack's references; pixels that another cv::Mat still shares stay alive.
    stack = {};
}

} // namespace imaging::effects
