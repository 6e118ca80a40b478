#pragma once

#include <opencv2/core.hpp>

#include <functional>
#include <initializer_list>

namespace art {

using Field = cv::Mat_<float>;

/// What patterns are drawn on. Lengths are given in heights of the sheet, so a pattern looks alike at any size.
struct Sheet {
    cv::Size size;
    std::uint64_t seed = 0;
    cv::Point2f light{-0.6f, -0.8f}; ///< the direction the light comes from
    bool wraps = false;              ///< the right edge has to join the left

    float unit() const { return float(size.height); }
    float width() const { return float(size.width) / unit(); }

    /// The same numbers for the same `parameters`, so that a pattern used twice (a shape, its shadow) stays in place.
    cv::RNG random(std::initializer_list<float> parameters) const;
};

/// A recipe for one value per pixel: a coverage from 0 to 1, a height, a distance, or noise around 0.
class Pattern
{
public:
    explicit Pattern(std::function<Field(const Sheet&)> draw) : m_draw(std::move(draw)) {}
    Pattern(double constant);

    Field operator()(const Sheet& sheet) const { return m_draw(sheet); }

    /// Eases from 0 where the value is `from` to 1 where it is `to`, which may be the smaller.
    Pattern ramp(float from, float to) const;
    /// 1 where the value is between `from` and `to`, with edges `softness` wide.
    Pattern between(float from, float to, float softness) const;
    Pattern blurred(float radius) const;
    /// Pushed about by up to `distance`, by noise of `cells` bumps to the height.
    Pattern warped(float distance, float cells) const;
    /// The values as heights under the sheet's light: 1 on the steepest lit slope, negative on slopes in shade.
    Pattern lit() const;
    /// The soft shadow of a coverage that floats `height` above the ground.
    Pattern shadow(float height) const;

private:
    std::function<Field(const Sheet&)> m_draw;
};

Pattern operator+(const Pattern& first, const Pattern& second);
Pattern operator-(const Pattern& first, const Pattern& second);
Pattern operator*(const Pattern& first, const Pattern& second);

/// The pattern `value(x, y, width)`, where y runs from 0 to 1 and x from 0 to the sheet's width.
template <typename Function>
Pattern formula(Function value)
{
    return Pattern([value](const Sheet& sheet) {
        Field field(sheet.size);
        const float pixel = 1 / sheet.unit();
        const float width = sheet.width();
        for (int y = 0; y < field.rows; ++y) {
            float* row = field[y];
            for (int x = 0; x < field.cols; ++x)
                row[x] = value((float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel, width);
        }
        return field;
    });
}

} // namespace art
