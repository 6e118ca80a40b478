/*
 * Turns an 8-bit picture by a quarter, half or three-quarter turn and stores it as the target's
 * own. At angle 0 the picture is passed on as it is, even undecoded.
 */
#include "engine/nodes/geometry/rotate.h"

#include "imaging/core/turn.h"

#include <opencv2/imgproc.hpp>

namespace IPE {

CRotate::CRotate(CNodeFactory& factory)
    : CPictureNode(factory, "Can not execute totate algorithm with none image source:%1")
{
}

NodeClass CRotate::describe()
{
    return describeAdjustment<CRotate>("Rotate", {{"angle_value", "Angle", "angle value"}}, "images/rotate.svg");
}

std::optional<bool> CRotate::processUndecoded(CImageEntity&, CImageEntity& target,
                                              const std::shared_ptr<const imaging::DeferredPicture>& picture)
{
    // Other depths are left to process(), which reports them as a failure; it checks the depth
    // before the angle, so they fail even at angle 0.
    if (CV_MAT_DEPTH(picture->type()) != CV_8U || value<int>("angle_value") != 0)
        return std::nullopt;
    target.setUndecoded(picture);
    return true;
}

bool CRotate::process(const Job& job)
{
    if (job.picture.depth() != CV_8U)
        return failForSource("Can only execute rotate algorithm on 8bit image source:%1");

    const int angle = value<int>("angle_value");
    if (angle == 0)
        return store(job, job.picture);
    // Reports success without storing, so the target keeps what it held.
    if (angle != 90 && angle != 180 && angle != 270)
        return true;

    cv::Mat result = imaging::turnedForView(job.picture, angle);
    if (result.channels() == 4)
        cv::cvtColor(result, result, cv::COLOR_BGRA2BGR);
    return store(job, result);
}

} // namespace IPE
