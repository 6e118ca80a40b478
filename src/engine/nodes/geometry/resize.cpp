/*
 * Resamples a picture, or merged radiance, to the size that the target is set to. The size is
 * settled first, from the source size, the target box and the aspect-ratio property; then the
 * source is read under its lock, and its planar mark chooses between resampling plane by plane and
 * resampling ordinary pixels.
 */
#include "engine/nodes/geometry/resize.h"

#include "imaging/core/area_resize.h"

#include <opencv2/imgproc.hpp>

namespace IPE {

std::pair<cv::Mat, tomParam> resampledRadiance(const cv::Mat& planes, tomParam param, cv::Size size)
{
    // Allocated up front because the loop writes into it through views of its planes.
    cv::Mat resized(size, CV_32FC3);
    for (int index = 0; index < 3; ++index)
        imaging::resizeByArea(imaging::planeOf(planes, index), imaging::planeOf(resized, index), size);
    // The copied record shares its luminance with the caller's. Emptying param.lum first makes
    // cv::resize allocate a new matrix instead of writing into the shared one.
    if (const cv::Mat luminance = std::exchange(param.lum, cv::Mat()); !luminance.empty())
        cv::resize(luminance, param.lum, size, 0, 0, cv::INTER_LINEAR);
    return {resized, param};
}

CAlgorithmResize::CAlgorithmResize(CNodeFactory& factory)
    : CPictureNode(factory, "Can not execute resize algorithm with none image source:%1")
{
}

NodeClass CAlgorithmResize::describe()
{
    return describeAdjustment<CAlgorithmResize>(
        "AlgorithmResize", {{"keep_ratio", "Keep Aspect Ratio", "keep source aspect ratio", false}},
        "images/sendtoback.png", false);
}

cv::Size resampledSize(cv::Size source, cv::Size box, bool keepRatio)
{
    cv::Size size = box;
    // One larger side is not enough: for a 400 x 300 source and an 800 x 200 box the result is 800
    // x 200, or 267 x 200 with the ratio kept.
    if (size.width > source.width && size.height > source.height)
        return source;
    if (keepRatio) {
        const float factor =
            std::min(static_cast<float>(size.width) / source.width, static_cast<float>(size.height) / source.height);
        size = {static_cast<int>(source.width * factor + 0.5), static_cast<int>(source.height * factor + 0.5)};
    }
    // A box side of 0 or less, or a very narrow picture, still gives one pixel.
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

cv::Size CAlgorithmResize::resultSize(const Job& job) const
{
    return resampledSize(job.picture.size(), {job.target.getWidth(), job.target.getHeight()},
                         value<bool>("keep_ratio"));
}

bool CAlgorithmResize::process(const Job& job)
{
    const cv::Size size = resultSize(job);
    const cv::Mat held = job.target.getImage();
    if (!held.empty() && (held.size() != size || held.type() != job.picture.type()))
        warn(QT_TRANSLATE_NOOP(
            "Algorithm",
            "Unmatching w/h or depth or channels when resize! this will result in Degradation Of Performance"));

    // The picture, its planar mark and its record must be those of one moment.
    auto lock = job.source.lock();
    const cv::Mat picture = job.source.getImage();
    const bool isPlanar = job.source.isPlanar();
    const tomParam param = job.source.getTomParam();
    lock.unlock();

    // Planar data cannot be resampled as interleaved pixels, which would mix values of different
    // places and colours.
    if (isPlanar) {
        const auto [resized, resizedParam] = resampledRadiance(picture, param, size);
        job.target.setRadiance(resized, resizedParam);
        return true;
    }
    if (picture.size() == size)
        return store(job, picture);
    cv::Mat result;
    imaging::resizeByArea(picture, result, size);
    return store(job, result);
}

} // namespace IPE
