/*
 * Blends a second picture into the source through a colour map of its own and stores the result in
 * the target. The target is sized first, then the cases that need no blending leave early, and
 * only an 8-bit source with a usable blend picture reaches the map.
 */
#include "engine/nodes/adjust/image_blend.h"

#include "imaging/pixeltrans/apply_map.h"

namespace IPE {

CAlgorithmImageBlend::CAlgorithmImageBlend(CNodeFactory& factory)
    : CPictureNode(factory, "Can not execute blend  algorithm with none image source:%1")
{
}

NodeClass CAlgorithmImageBlend::describe()
{
    // The blend image's name stands between the source's and the target's.
    NodeClass described =
        describeAdjustment<CAlgorithmImageBlend>("AlgorithmImage_Blend", {{"blend_value", "Blend", "blend value", -1}});
    // Inserting at index 1 relies on describeAdjustment putting the source's name first.
    described.properties.insert(
        described.properties.begin() + 1,
        {"blend_name", "Blend Name", "Blend image entity name", "", PropertyRow::Role::OptionalEntity});
    return described;
}

bool CAlgorithmImageBlend::process(const Job& job)
{
    const cv::Mat& source = job.picture;
    if (const cv::Mat held = job.target.getImage(); held.empty() || held.size() != source.size())
        job.target.createImage(source.cols, source.rows, 8, source.channels());
    // Copying a cv::Mat shares its pixels, so the clone keeps the target's small image independent
    // of the source's.
    if (const cv::Mat small = job.source.getSmallImage(); !small.empty())
        job.target.setSmallImage(small.clone());
    // Only the upper end is capped here: 130 becomes 100, while the default of -1 falls into the
    // branch below and copies the source.
    const int percent = std::min(value<int>("blend_value"), 100);
    if (percent <= 0)
        return store(job, source);

    const CImageEntity* blendEntity = entityNamedBy("blend_name");
    // A name that finds no entity and an entity without a picture both give an empty matrix, so
    // one test handles both.
    const cv::Mat blendPicture = blendEntity ? blendEntity->getImage() : cv::Mat();
    if (blendPicture.empty()) {
        return fail(QString("Can not execute blend  algorithm with none enhanceimage source:%1")
                        .arg(value<QString>("blend_name")));
    }
    // Only 8-bit photos are blended; the target then keeps what it holds.
    if (source.depth() != CV_8U)
        return true;

    // The size already matches by now, but a target of the right size may still hold another
    // depth.
    if (job.target.getImage().depth() != CV_8U) {
        warn(QT_TRANSLATE_NOOP(
            "Algorithm",
            "Unmatching width or height when blend image! this will result in Degradation Of Performance"));
        job.target.createImage(source.cols, source.rows, 8, source.channels());
    }
    // A fresh map keeps the blend out of the scene's shared map, which belongs to the chain of
    // adjustments.
    imaging::ColorMap map = imaging::ptNewColorMap();
    imaging::ptBlend(map, percent);
    cv::Mat result(source.size(), CV_8UC3);
    // A blend image of another size or type than the source's blends nothing.
    if (!imaging::ptApplyMap(blendPicture, source, result, map))
        return true;
    return store(job, result);
}

} // namespace IPE
