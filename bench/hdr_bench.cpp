/*
 * Times the merging of a made-up handheld bracket and the four tone operators. The merge is
 * reported as a share of the time that OpenCV's Debevec merge takes on the same pictures, while
 * the operators are timed on a radiance map merged beforehand.
 */
#include "bench.h"

#include "imaging/hdr/merge.h"
#include "imaging/hdr/tone_mapping.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

using namespace imaging::hdr;

namespace {

/// Three exposures about 2 EV apart, the camera moving a little between them.
std::vector<cv::Mat> handheldBracket(cv::Size size)
{
    const cv::Mat scene = bench::makePhoto(size);
    std::vector<cv::Mat> bracket;
    for (const int step : {-1, 0, 1}) {
        cv::Mat& exposure = bracket.emplace_back();
        // The turn is about the top left corner, so the shift grows with distance: 0.3 degrees
        // moves the far corner of a 4000 by 3000 picture by about 26 pixels. Reflection fills the
        // edges that this uncovers.
        cv::warpAffine(scene, exposure, cv::getRotationMatrix2D({}, 0.3 * step, 1), size, cv::INTER_LINEAR,
                       cv::BORDER_REFLECT);
        // The factors are about 0.53, 1 and 1.9, and results above 255 are clipped: a value of 200
        // becomes 105, 200 and 255.
        exposure.convertTo(exposure, -1, std::pow(1.9, step));
    }
    return bracket;
}

double previewTime(ToneOperator kind)
{
    const RadianceMap radiance = mergeExposures(handheldBracket({1500, 1000}), {.align = true}).radiance;
    return bench::bestTime([&] { toneMap(radiance, {.kind = kind}); });
}

const bench::Case kMerge("hdr/merge-against-debevec", 0.5, bench::Unit::Plain, [] {
    const std::vector<cv::Mat> bracket = handheldBracket({4000, 3000});
    cv::Mat merged;
    const double yardstick = bench::bestTime(
        [&] {
            // The exposure times must follow the order of the bracket, from dark to bright.
            cv::createMergeDebevec()->process(bracket, merged, std::vector{0.25f, 1.f, 4.f});
        },
        2);
    const auto merge = [&] {
        // An exposure left unaligned would spare the merge some work and flatter its time.
        if (!mergeExposures(bracket, {.align = true, .removeGhosts = true}).unaligned.empty())
            qFatal("The bracket was not aligned");
    };
    return bench::bestTime(merge, 2) / yardstick;
});

const bench::Case kBalancer("hdr/balancer", 25, bench::Unit::L, [] { return previewTime(ToneOperator::Balancer); });
const bench::Case kEnhancer("hdr/enhancer", 25, bench::Unit::L, [] { return previewTime(ToneOperator::Enhancer); });
const bench::Case kCompressor("hdr/compressor", 25, bench::Unit::L,
                              [] { return previewTime(ToneOperator::Compressor); });
const bench::Case kGeneral("hdr/general", 25, bench::Unit::L, [] { return previewTime(ToneOperator::General); });

} // namespace
