/*
 * Turns the radius, amount and threshold properties into arguments for the smoothing filter,
 * limiting each one where it is read. An amount of 0 is the neutral case: a decoded picture is
 * stored unfiltered, and one that is not decoded yet can be handed on as it is.
 */
#include "engine/nodes/adjust/smooth_and_sharp.h"

#include "imaging/pixeltrans/smooth_filter.h"
#include "platform/adjustments.h"

namespace IPE {

NodeClass CAlgorithmSmoothAndSharp::describe()
{
    return describeAdjustment<CAlgorithmSmoothAndSharp>(
        rowOf(Adjustment::SharpenAmount).node,
        {
            {rowOf(Adjustment::SharpenRadius).property, "radiusvalue", "radius value", 150},
            {rowOf(Adjustment::SharpenAmount).property, "amontvalue", "amont value"},
            {rowOf(Adjustment::SharpenThreshold).property, "thresholdvalue", "threshold value"},
        });
}

// The radius property counts hundredths of a pixel and shrinks with the picture. A radius of 150
// meant for 4000 by 3000 gives 1.5 * 0.25 = 0.375 on a copy of 1000 by 750.
double CAlgorithmSmoothAndSharp::sigmaFor(cv::Size size) const
{
    float scale = 1;
    // Both sizes must be set, since each is a divisor. The smaller ratio wins when the proportions
    // differ.
    if (m_iScaleWidth != 0 && m_iScaleHeight != 0)
        scale =
            std::min(static_cast<float>(size.width) / m_iScaleWidth, static_cast<float>(size.height) / m_iScaleHeight);
    const double sigma = std::clamp(value<int>(rowOf(Adjustment::SharpenRadius).property) / 100.0 * scale, 0.0, 10.0);

    constexpr int kThumbnailWidth = 128;
    // A picture exactly 128 pixels wide gets a tenth of the sigma, so 1.5 becomes 0.15.
    return size.width == kThumbnailWidth ? sigma * 0.1f : sigma;
}

bool CAlgorithmSmoothAndSharp::changesPicture() const
{
    return canWork() && std::clamp(value<int>(rowOf(Adjustment::SharpenAmount).property), -100, 100) != 0;
}

// Answers only for an amount of 0, which needs no pixels; any other amount gives no value.
std::optional<bool>
CAlgorithmSmoothAndSharp::processUndecoded(CImageEntity& source, CImageEntity& target,
                                           const std::shared_ptr<const imaging::DeferredPicture>& picture)
{
    if (std::clamp(value<int>(rowOf(Adjustment::SharpenAmount).property), -100, 100) != 0)
        return std::nullopt;
    // When both resolve to one entity, it already has the picture and nothing is handed over.
    if (&target.finalEntity() != &source.finalEntity())
        target.setUndecoded(picture);
    return true;
}

bool CAlgorithmSmoothAndSharp::process(const Job& job)
{
    warnIfResized(
        job,
        QT_TRANSLATE_NOOP(
            "Algorithm",
            "Unmatching width or height when smoothing or sharpening! this will result in Degradation Of Performance"));
    // The target's picture is used only if its size and type match the source's, which also rules
    // out an empty one.
    const cv::Mat held = job.target.getImage();
    const cv::Mat start = held.size() == job.picture.size() && held.type() == job.picture.type() ? held : job.picture;
    const int amount = std::clamp(value<int>(rowOf(Adjustment::SharpenAmount).property), -100, 100);
    if (amount == 0)
        return store(job, start);

    const int threshold = std::clamp(value<int>(rowOf(Adjustment::SharpenThreshold).property), 0, 100);
    // Copying a cv::Mat shares its pixels. Without the clone the filter would write into the
    // target's held picture, or into the very source picture that it reads.
    cv::Mat result = start.clone();
    if (!imaging::ptSmoothFilterSP(job.picture, result, sigmaFor(result.size()), amount, threshold))
        return failForFormat();
    return store(job, result);
}

} // namespace IPE
