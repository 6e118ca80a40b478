/*
 * Holds patterns as functions from a sheet to a field of floats. Operators and methods only wrap
 * their sources in a new function; the work is done when a sheet is passed in, anew for each use.
 * Repeated use still agrees, because random numbers depend on the sheet's seed and the arguments
 * alone. Lengths are in heights of the sheet and become pixels through unit().
 */
#include "pattern.h"

#include "noise.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <bit>

namespace art {

namespace {

float ease(float from, float to, float value)
{
    // With `from` above `to` the curve falls: from 1 to 0.9, a value of 0.95 gives 0.5 and 0.9
    // gives 1. The two must differ.
    const float t = std::min(std::max((value - from) / (to - from), 0.f), 1.f);
    return t * t * (3 - 2 * t);
}

template <typename Function>
Pattern mapped(const Pattern& pattern, Function function)
{
    return Pattern([=](const Sheet& sheet) {
        Field field = pattern(sheet);
        std::transform(field[0], field[0] + field.total(), field[0], function);
        return field;
    });
}

template <typename Function>
Pattern combined(const Pattern& first, const Pattern& second, Function function)
{
    return Pattern([=](const Sheet& sheet) {
        Field field = first(sheet);
        const Field other = second(sheet);
        // Walks both fields as one run of floats, so they need equal sizes and no gaps between
        // rows.
        std::transform(field[0], field[0] + field.total(), other[0], field[0], function);
        return field;
    });
}

/// Runs a filter that looks up to `reach` pixels aside, across the seam if the sheet has one.
template <typename Filter>
Field filtered(const Field& field, const Sheet& sheet, int reach, Filter filter)
{
    if (!sheet.wraps)
        return filter(field);
    Field padded;
    cv::copyMakeBorder(field, padded, 0, 0, reach, reach, cv::BORDER_WRAP);
    // The clone drops the padding and puts the rows back to back, which code that runs from
    // field[0] over total() relies on.
    return Field(filter(padded)).colRange(reach, reach + field.cols).clone();
}

} // namespace

cv::RNG Sheet::random(std::initializer_list<float> parameters) const
{
    std::uint64_t state = seed;
    for (const float parameter : parameters) {
        // Takes the bits of the number, so even 0.5 and 0.501 lead to unrelated sequences.
        state = (state ^ std::bit_cast<std::uint32_t>(parameter)) * 0x9e3779b97f4a7c15;
        state ^= state >> 29;
    }
    return {state};
}

Pattern::Pattern(double constant)
    : m_draw([constant](const Sheet& sheet) { return Field(sheet.size, float(constant)); })
{
}

Pattern Pattern::ramp(float from, float to) const
{
    return mapped(*this, [=](float value) { return ease(from, to, value); });
}

Pattern Pattern::between(float from, float to, float softness) const
{
    // Both edges are centred on their limits. If the softness exceeds the width of the band, the
    // middle no longer reaches 1.
    const float half = softness / 2;
    return mapped(
        *this, [=](float value) { return ease(from - half, from + half, value) - ease(to - half, to + half, value); });
}

Pattern Pattern::blurred(float radius) const
{
    return Pattern([source = *this, radius](const Sheet& sheet) {
        const float sigma = radius * sheet.unit();
        return filtered(source(sheet), sheet, int(4 * sigma) + 2, [sigma](Field field) {
            if (sigma < 3) {
                cv::GaussianBlur(field, field, {}, sigma);
                return field;
            }
            // Three boxes make a Gaussian at a cost that does not grow with the radius.
            const int side = int(2 * sigma) | 1;
            // A box of side 2 sigma has a variance of sigma² / 3, so three add up to sigma². The
            // side is made odd to keep the result centred.
            for (int pass = 0; pass < 3; ++pass)
                cv::blur(field, field, {side, side});
            return field;
        });
    });
}

Pattern Pattern::warped(float distance, float cells) const
{
    return Pattern([source = *this, distance, cells](const Sheet& sheet) {
        const auto across = formula([](float x, float, float) { return x; }) + clouds(cells, 0.5f) * (distance / 2);
        // The roughness differs slightly from the one above on purpose: equal arguments would give
        // equal noise and push everything along the diagonal.
        const auto down = formula([](float, float y, float) { return y; }) + clouds(cells, 0.501f) * (distance / 2);
        const Field columns = across(sheet) * sheet.unit() - 0.5;
        // Rows are held inside the sheet because the wrapping border would otherwise bring the
        // bottom in at the top. Columns may leave it. The 0.5 is there because remap() counts from
        // pixel centres.
        const Field rows = cv::min(cv::max(down(sheet) * sheet.unit() - 0.5, 0.), sheet.unit() - 1);
        Field result;
        cv::remap(source(sheet), result, columns, rows, cv::INTER_LINEAR,
                  sheet.wraps ? cv::BORDER_WRAP : cv::BORDER_REFLECT);
        return result;
    });
}

Pattern Pattern::lit() const
{
    return Pattern([source = *this](const Sheet& sheet) {
        const cv::Point2f light = sheet.light;
        // Positive where the surface falls towards the light and so faces it, negative where it
        // faces away.
        const cv::Matx33f towardsLight(0, light.y, 0, light.x, 0, -light.x, 0, -light.y, 0);
        const Field slopes = filtered(source(sheet), sheet, 1, [&](Field field) {
            cv::filter2D(field, field, -1, towardsLight);
            return field;
        });
        // The steepest slope becomes 1 or -1, so one hard edge makes gentler slopes look weaker.
        // The lower bound keeps a flat field at 0.
        return Field(slopes / std::max(cv::norm(slopes, cv::NORM_INF), 1e-9));
    });
}

Pattern Pattern::shadow(float height) const
{
    return Pattern([soft = blurred(height), height](const Sheet& sheet) {
        // Away from the light: a height of 0.045 on 160 pixels shifts by 5.8 pixels times the
        // light's direction.
        const cv::Point2f shift = -sheet.light * height * sheet.unit() * 0.8f;
        return filtered(soft(sheet), sheet, int(height * sheet.unit()) + 2, [shift](const Field& field) {
            Field moved;
            cv::warpAffine(field, moved, cv::Matx23f(1, 0, shift.x, 0, 1, shift.y), field.size(), cv::INTER_NEAREST,
                           cv::BORDER_REPLICATE);
            return moved;
        });
    });
}

Pattern operator+(const Pattern& first, const Pattern& second)
{
    // Sums are not limited: overlapping shapes reach 2, which matters if the result is subtracted
    // or multiplied before a ramp.
    return combined(first, second, std::plus());
}

Pattern operator-(const Pattern& first, const Pattern& second)
{
    return combined(first, second, std::minus());
}

Pattern operator*(const Pattern& first, const Pattern& second)
{
    return combined(first, second, std::multiplies());
}

} // namespace art
