/*
 * Turns pictures by quarter turns, strip by strip on several threads; each strip fills rows or
 * columns of the result that no other strip touches.
 */
#include "imaging/core/turn.h"

#include "imaging/core/parallel.h"

namespace imaging {

cv::Mat turnedClockwise(const cv::Mat& image, int quarterTurns)
{
    // Negative counts wrap as well: -1 & 3 is 3, one turn counter-clockwise.
    const int turns = quarterTurns & 3;
    if (turns == 0 || image.empty())
        return image.clone();

    // Each thread turns strips of the source, which are small enough to stay in its cache.
    constexpr int kStripRows = 64;
    constexpr cv::RotateFlags kRotations[] = {cv::ROTATE_90_CLOCKWISE, cv::ROTATE_180, cv::ROTATE_90_COUNTERCLOCKWISE};
    cv::Mat result(turns == 2 ? image.size() : cv::Size(image.rows, image.cols), image.type());
    forEachRow((image.rows + kStripRows - 1) / kStripRows, [&](int strip) {
        const cv::Range rows(strip * kStripRows, std::min((strip + 1) * kStripRows, image.rows));
        // Only a counter-clockwise turn keeps the strips in order. Of 100 rows, rows 0 to 63
        // turned clockwise become columns 36 to 99.
        const cv::Range place = turns == 3 ? rows : cv::Range(image.rows - rows.end, image.rows - rows.start);
        cv::Mat turned;
        cv::rotate(image.rowRange(rows), turned, kRotations[turns - 1]);
        turned.copyTo(turns == 2 ? result.rowRange(place) : result.colRange(place));
    });
    return result;
}

cv::Mat turnedForView(const cv::Mat& image, int viewRotation)
{
    return turnedClockwise(image, -viewRotation / 90);
}

} // namespace imaging
