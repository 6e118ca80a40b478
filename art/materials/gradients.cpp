/*
 * Builds patterns from the position of a pixel alone, apart from the random strengths of rays().
 * Formulas receive x and y in units of the sheet's height, plus the width in the same units, so x
 * has to be divided by the width wherever a share of it is meant. ridges() and rays() wrap their
 * formula in a Pattern because they first need something from the sheet itself.
 */
#include "gradients.h"

#include <algorithm>
#include <numbers>

namespace art {

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

float length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

} // namespace

Pattern depth()
{
    return formula([](float, float y, float) { return y; });
}

Pattern distanceFrom(float x, float y)
{
    return formula([=](float px, float py, float width) { return length(px / width - x, py - y); });
}

Pattern glow(float x, float y, float width, float height)
{
    // Falls off as (1 + r² / 4)^-5: 1 at the centre, about 0.33 at one radius and 0.03 at two,
    // without ever reaching a hard edge.
    return formula([=](float px, float py, float sheetWidth) {
        const float across = (px / sheetWidth - x) / width;
        const float down = (py - y) / height;
        const float falloff = 1 / (1 + (across * across + down * down) / 4);
        return falloff * falloff * falloff * falloff * falloff;
    });
}

Pattern corners()
{
    return distanceFrom(0.5f, 0.5f).ramp(0.22f, 0.8f);
}

Pattern inside(float sideMargin, float topMargin, float radius)
{
    // Both margins count in heights here. On a sheet 2 wide with margins of 0.1 and no radius, the
    // centre has across = -0.9 and down = -0.4, and the result is 0.4, the distance to the nearest
    // side.
    return formula([=](float x, float y, float width) {
        const float across = std::abs(x - width / 2) - (width / 2 - sideMargin - radius);
        const float down = std::abs(y - 0.5f) - (0.5f - topMargin - radius);
        return radius - length(std::max(across, 0.f), std::max(down, 0.f)) - std::min(std::max(across, down), 0.f);
    });
}

Pattern ridges(float count, float degrees)
{
    return Pattern([=](const Sheet& sheet) {
        const float angle = degrees / 360 * kTurn;
        // A whole number of ridges across, so that they join at the seam.
        const float across = std::round(count * std::sin(angle) * sheet.width()) / sheet.width();
        const float down = count * std::cos(angle);
        return formula([=](float x, float y, float) { return std::cos(kTurn * (x * across + y * down)); })(sheet);
    });
}

Pattern rays(float x, float y, int count)
{
    return Pattern([=](const Sheet& sheet) {
        Field strengths(1, count);
        // One strength for each ray; the remainders below blend the last ray into the first, so no
        // seam shows at angle 0.
        sheet.random({float(count)}).fill(strengths, cv::RNG::UNIFORM, -1, 1);
        return formula([&](float px, float py, float width) {
            const float position = cv::fastAtan2(py - y, px - x * width) / 360 * float(count);
            const int ray = int(position);
            const float t = position - float(ray);
            return std::lerp(strengths(ray % count), strengths((ray + 1) % count), t * t * (3 - 2 * t));
        })(sheet);
    });
}

} // namespace art
