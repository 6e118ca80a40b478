/*
 * Smooths an 8-bit picture with OpenCV's bilateral filter, using the strength property directly as
 * the colour sigma.
 */
#include "engine/nodes/adjust/noise.h"

#include <opencv2/imgproc.hpp>

namespace IPE {

CAlgorithmNoise::CAlgorithmNoise(CNodeFactory& factory)
    : CPictureNode(factory, "Can not execute noise algorithm with none image source:%1")
{
}

NodeClass CAlgorithmNoise::describe()
{
    return describeAdjustment<CAlgorithmNoise>("Algorithm_Noise",
                                               {{"strenth_value", "Strenth Value", "noise strenth value", -1}});
}

bool CAlgorithmNoise::process(const Job& job)
{
    // This test comes before the link is touched, so a rejected picture leaves the target's
    // sharing as it was.
    if (job.picture.depth() != CV_8U || job.source.getImageCount() != 1)
        return failForFormat();

    // Only the upper end is capped: 250 acts as 100, while a negative strength stays negative and
    // leaves by the early return.
    const int colourSigma = std::min(value<int>("strenth_value"), 100);
    // An entity that is both source and target keeps whatever link it has.
    if (&job.target != &job.source)
        job.target.setShareImageEntity(colourSigma > 0 ? nullptr : &job.source);
    // The filter can't stand in for this return, because OpenCV replaces a colour sigma of 0 or
    // less with 1 and would still blur.
    if (colourSigma <= 0)
        return true;

    warnIfResized(job,
                  QT_TRANSLATE_NOOP(
                      "Algorithm",
                      "Unmatching width or height when doing noise! this will result in Degradation Of Performance"));
    reportProgress(channel::kNoise);
    constexpr int kDiameter = 11;
    constexpr double kSpaceSigma = 5;
    cv::Mat result;
    // The bilateral filter does not work in place, so it writes to a separate matrix. A diameter
    // of 11 reaches five pixels to each side, and the replicated border supplies them at the
    // edges.
    cv::bilateralFilter(job.picture, result, kDiameter, colourSigma, kSpaceSigma, cv::BORDER_REPLICATE);
    return store(job, result);
}

} // namespace IPE
