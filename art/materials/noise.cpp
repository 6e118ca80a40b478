/*
 * Builds random fields that close at their edges. clouds() adds up grids of random values, each
 * smoothed by a spline, and then scales the sum; grain() is its case of a single grid. honeycomb()
 * measures distances to scattered points instead. Random numbers come from the sheet and the
 * arguments, so equal calls on one sheet give equal fields.
 */
#include "noise.h"

#include <algorithm>
#include <array>

namespace art {

namespace {

/// The four grid points around a position and their weights in a cubic B-spline.
struct Taps {
    // Already wrapped into the grid, which is what makes the noise repeat.
    std::array<int, 4> index;
    std::array<float, 4> weight;
};

// The position must not be negative. 7.25 in 8 cells gives the points 7, 0, 1 and 2. The weights
// add up to 1; on a grid point they are 1/6, 4/6, 1/6 and 0.
Taps tapsAt(float position, int cells)
{
    const int cell = int(position);
    const float t = position - float(cell);
    const float s = 1 - t;
    return {{cell % cells, (cell + 1) % cells, (cell + 2) % cells, (cell + 3) % cells},
            {s * s * s / 6, (3 * t * t * t - 6 * t * t + 4) / 6, (3 * s * s * s - 6 * s * s + 4) / 6, t * t * t / 6}};
}

cv::Size gridFor(const Sheet& sheet, float cells, float stretch)
{
    // Whole numbers of cells are needed to repeat. The minimum of 2 matters for strong stretches:
    // 7 cells on a width of 1 with a stretch of 22 would round to 0.
    return {std::max(2, cvRound(cells * sheet.width() / stretch)), std::max(2, cvRound(cells))};
}

void addOctave(Field& field, cv::Size grid, float height, cv::RNG& random)
{
    Field values(grid);
    random.fill(values, cv::RNG::UNIFORM, -height, height);
    // A random offset for each octave keeps the grids from lining up at the origin.
    const cv::Point2f phase(random.uniform(0.f, 1.f), random.uniform(0.f, 1.f));

    std::vector<Taps> columns;
    for (int x = 0; x < field.cols; ++x)
        columns.push_back(tapsAt(float(x * grid.width) / float(field.cols) + phase.x, grid.width));
    // The spline is applied along x first, once for each grid row; each pixel row then only blends
    // four of these lines.
    Field lines(grid.height, field.cols);
    for (int y = 0; y < grid.height; ++y) {
        std::ranges::transform(columns, lines[y], [row = values[y]](const Taps& taps) {
            const auto& [i, w] = taps;
            return row[i[0]] * w[0] + row[i[1]] * w[1] + row[i[2]] * w[2] + row[i[3]] * w[3];
        });
    }
    for (int y = 0; y < field.rows; ++y) {
        const auto [i, w] = tapsAt(float(y * grid.height) / float(field.rows) + phase.y, grid.height);
        const float *a = lines[i[0]], *b = lines[i[1]], *c = lines[i[2]], *d = lines[i[3]];
        float* row = field[y];
        for (int x = 0; x < field.cols; ++x)
            row[x] += a[x] * w[0] + b[x] * w[1] + c[x] * w[2] + d[x] * w[3];
    }
}

} // namespace

Pattern grain(float cells, float stretch)
{
    // A roughness of 0 makes the second octave 0 high, so the loop stops after one.
    return clouds(cells, 0, stretch);
}

Pattern clouds(float cells, float roughness, float stretch)
{
    constexpr float kFaintest = 0.01f;
    constexpr float kFinest = 2.5f; // pixels to a cell
    constexpr float kRefinement = 2.1f;
    return Pattern([=](const Sheet& sheet) {
        cv::RNG random = sheet.random({cells, roughness, stretch});
        Field field(sheet.size, 0.f);
        float count = cells;
        float height = 1;
        // With 2 cells, a roughness of 0.6 and a height of 160 pixels, five octaves are added,
        // from 2 to about 39 cells; the next, of 82, would be finer than 2.5 pixels.
        do {
            addOctave(field, gridFor(sheet, count, stretch), height, random);
            count *= kRefinement;
            height *= roughness;
        } while (height > kFaintest && count * kFinest < sheet.unit());
        cv::Scalar mean, deviation;
        cv::meanStdDev(field, mean, deviation);
        // Callers can therefore give thresholds in deviations, whatever the number of octaves.
        field.convertTo(field, -1, 1 / deviation[0], -mean[0] / deviation[0]);
        return field;
    });
}

Pattern honeycomb(float cells)
{
    return Pattern([cells](const Sheet& sheet) {
        const cv::Size grid = gridFor(sheet, cells, 1);
        cv::Mat_<cv::Point2f> centres(grid);
        sheet.random({cells}).fill(centres, cv::RNG::UNIFORM, 0.12, 0.88);
        // The border holds the neighbours across the seam and shifts indices by one, which `column
        // - 1` and `row - 1` undo below.
        cv::copyMakeBorder(centres, centres, 1, 1, 1, 1, cv::BORDER_WRAP);
        return formula([&](float x, float y, float width) {
            const cv::Point2f at(x / width * float(grid.width), y * float(grid.height));
            float nearest = 9;
            float second = 9;
            for (int row = int(at.y); row < int(at.y) + 3; ++row) {
                for (int column = int(at.x); column < int(at.x) + 3; ++column) {
                    const cv::Point2f away = centres(row, column) + cv::Point2f(float(column - 1), float(row - 1)) - at;
                    const float distance = away.dot(away);
                    // Must come before `nearest` changes, as the old nearest may become the
                    // second.
                    second = std::min(second, std::max(nearest, distance));
                    nearest = std::min(nearest, distance);
                }
            }
            // Between two centres at distances 0.2 and 0.8 this gives 0.3, the way to the wall
            // midway.
            return (std::sqrt(second) - std::sqrt(nearest)) / 2;
        })(sheet);
    });
}

} // namespace art
