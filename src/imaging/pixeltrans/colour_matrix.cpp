/*
 * Composes fixed-point colour matrices: a saturation change is built as a matrix of its own in
 * units of 1/32768 and multiplied in on the left, so it works on the colours the held matrix
 * gives.
 */
#include "imaging/pixeltrans/colour_matrix.h"

#include "imaging/pixeltrans/fixed_point.h"

namespace imaging {

ColorMat mat_mul(const ColorMat& a, const ColorMat& b)
{
    ColorMat result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            std::int64_t sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += std::int64_t{a[row][k]} * b[k][column];
            result[row][column] = static_cast<int>(sum / 32768);
        }
    }
    return result;
}

void saturateMatrix(ColorMat& matrix, int saturation)
{
    // Each channel becomes so much of itself, and luminance for the rest.
    ColorMat step{};
    for (int row = 0; row < 3; ++row) {
        step[row] = {-saturation * kRedWeight / 100, -saturation * kGreenWeight / 100, -saturation * kBlueWeight / 100};
        // At saturation 50 red keeps -4899 + 49152 = 44253 of itself; at 0 the colour rows are the
        // identity.
        step[row][row] += (saturation + 100) * 32768 / 100;
    }
    matrix = mat_mul(step, matrix);
}

} // namespace imaging
