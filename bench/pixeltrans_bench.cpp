/*
 * Times the colour map pass, sharpening and the enhancer. The pass cases share passTime, which
 * builds the map and the result picture before the clock starts, so only the applying is measured.
 */
#include "bench.h"

#include "imaging/pixeltrans/apply_map.h"
#include "imaging/pixeltrans/enhance.h"
#include "imaging/pixeltrans/smooth_filter.h"

using namespace imaging;

namespace {

/// The pass with a tone curve, saturation and white balance.
double passTime(const cv::Mat& photo, int lensAmount)
{
    ColorMap map;
    ptContrastSP(map, 30);
    ptAdjustColorGlobalSP(map, 0, 30);
    ptWhiteBalanceSP(map, 5000, 1.1);
    ptLensCorrection(map, lensAmount, 0);
    cv::Mat result(photo.size(), CV_8UC3);
    return bench::bestTime([&] { ptApplyMap(photo, {}, result, map); });
}

const bench::Case kPass("pixeltrans/colour-map", 5, bench::Unit::L, [] { return passTime(bench::photo(), 0); });

const bench::Case kPassWithLens("pixeltrans/colour-map-with-lens", 25, bench::Unit::L,
                                [] { return passTime(bench::photo(), -50); });

// Time in proportion to the pixels would give about 4 for four times as many, so the target of 5
// allows a quarter on top.
const bench::Case kGrowth("pixeltrans/colour-map-4x-pixels", 5, bench::Unit::Plain, [] {
    return passTime(bench::photo(), -50) / passTime(bench::makePhoto({3000, 2000}), -50);
});

const bench::Case kSharpen("pixeltrans/sharpen", 25, bench::Unit::L, [] {
    cv::Mat image;
    // The filter works in place, so the last argument copies the photo in afresh; otherwise a run
    // would sharpen what the one before had sharpened.
    return bench::bestTime([&] { ptSmoothFilterSP(image, image, 1.5, 60, 0); }, 5,
                           [&] { bench::photo().copyTo(image); });
});

const bench::Case kEnhance("pixeltrans/enhance-12mp", 150, bench::Unit::L, [] {
    const cv::Mat photo = bench::makePhoto({4000, 3000});
    cv::Mat result;
    return bench::bestTime([&] { ldr_enhance_engine(result, photo, 50); }, 3);
});

} // namespace
