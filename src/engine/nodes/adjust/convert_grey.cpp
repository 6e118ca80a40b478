/*
 * Turns an 8-bit three-channel picture grey and stores it with three channels again, so later
 * nodes can read it like a colour photo.
 */
#include "engine/nodes/adjust/convert_grey.h"

#include <opencv2/imgproc.hpp>

namespace IPE {

NodeClass CAlgorithmGlobalConvertGray::describe()
{
    return describeAdjustment<CAlgorithmGlobalConvertGray>("AlgorithmGlobal_ConvertGray");
}

bool CAlgorithmGlobalConvertGray::process(const Job& job)
{
    if (job.picture.type() != CV_8UC3)
        return failForFormat();
    warnIfResized(
        job, QT_TRANSLATE_NOOP(
                 "Algorithm",
                 "Unmatching width or height when converting to gray! this will result in Degradation Of Performance"));
    // The first channel, blue, gets the weight 0.299: pure blue (255, 0, 0) becomes 76, pure red
    // 29.
    cv::Mat grey, result;
    cv::cvtColor(job.picture, grey, cv::COLOR_RGB2GRAY);
    cv::cvtColor(grey, result, cv::COLOR_GRAY2BGR);
    return store(job, result);
}

} // namespace IPE
