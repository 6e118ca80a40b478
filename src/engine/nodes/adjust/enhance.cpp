/*
 * Runs the enhancement engine on an 8-bit picture and stores the outcome in the target. Format
 * problems end the run early, while a failure of the engine itself is reported and the run still
 * goes on to store a picture.
 */
#include "engine/nodes/adjust/enhance.h"

#include "imaging/pixeltrans/enhance.h"

namespace IPE {

CAlgorithmImageEnhance::CAlgorithmImageEnhance(CNodeFactory& factory)
    : CPictureNode(factory, "Can not execute IE algorithm with none image source:%1")
{
}

NodeClass CAlgorithmImageEnhance::describe()
{
    return describeAdjustment<CAlgorithmImageEnhance>(
        "Algorithm_ImageEnhance", {{"strenth_value", "Strenth Value", "Image Enhance strenth value"}});
}

bool CAlgorithmImageEnhance::process(const Job& job)
{
    if (job.picture.depth() != CV_8U || job.source.getImageCount() != 1)
        return failForFormat();
    // The target is made again for a picture of another depth as well.
    if (const cv::Mat held = job.target.getImage();
        !held.empty() && (held.size() != job.picture.size() || held.depth() != CV_8U))
        warn(QT_TRANSLATE_NOOP(
            "Algorithm",
            "Unmatching width or height when do ImageEnhance! this will result in Degradation Of Performance"));

    // This copies only the matrix header, so the result starts out as the source picture. At
    // strength 0 the engine is skipped and that picture is stored as it is.
    cv::Mat result = job.picture;
    if (const int strength = value<int>("strenth_value"); strength > 0) {
        reportProgress(channel::kEnhancement, "100");
        const imaging::EnhanceResult outcome = imaging::ldr_enhance_engine(result, job.picture, strength);
        // Neither failure returns here: the message is recorded and control falls through to the
        // store below, which passes a picture on.
        if (outcome == imaging::EnhanceResult::Refused)
            failForSource("Can not execute IE algorithm on the size of image source:%1");
        else if (outcome == imaging::EnhanceResult::OutOfMemory)
            failForSource("Not enough memory to execute IE algorithm on image source:%1");
    }
    return store(job, result);
}

} // namespace IPE
