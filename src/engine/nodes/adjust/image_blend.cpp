#include "engine/nodes/adjust/image_blend.h"

#include "imaging/pixeltrans/apply_map.h"

namespace IPE {

CAlgorithmImageBlend::CAlgorithmImageBlend(CNodeFactory& factory)
    : CPictureNode(factory, "Can not execute blend  algorithm with none image source:%1")
{
}

NodeClass CAlgorithmImageBlend::describe()
{
    return describeNode<CAlgorithmImageBlend>(
        "AlgorithmImage_Blend",
        {
            {"blend_name", "Blend Name", "Blend image entity name", "", PropertyRow::Role::OptionalEntity},
            {"blend_value", "Blend", "blend value", -1},
        });
}

bool CAlgorithmImageBlend::process(const Job& job)
{
    if (const cv::Mat small = job.source.getSmallImage(); !small.empty())
        job.target.setSmallImage(small);
    const int percent = std::min(value<int>("blend_value"), 100);
    if (percent <= 0)
        return store(job, job.picture);

    const auto blendName = value<QString>("blend_name");
    const CImageEntity* blendEntity = entityNamedBy("blend_name");
    const cv::Mat blendPicture = blendEntity ? blendEntity->getImage() : cv::Mat();
    if (blendPicture.empty())
        return fail(QString("Can not execute blend  algorithm with none enhanceimage source:%1").arg(blendName));

    if (const cv::Mat held = job.target.getImage(); held.size() == job.picture.size() && held.depth() != CV_8U)
        warn(QT_TRANSLATE_NOOP(
            "Algorithm",
            "Unmatching width or height when blend image! this will result in Degradation Of Performance"));
    imaging::ColorMap map = imaging::ptNewColorMap();
    imaging::ptBlend(map, percent);
    cv::Mat result(job.picture.size(), CV_8UC3);
    if (job.picture.depth() != CV_8U || !imaging::ptApplyMap(blendPicture, job.picture, result, map)) {
        fail(QString("Can not execute blend algorithm with unmatching enhanceimage source:%1").arg(blendName));
        result = job.picture;
    }
    return store(job, result);
}

} // namespace IPE
