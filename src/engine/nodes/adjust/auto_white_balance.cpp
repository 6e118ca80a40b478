/*
 * Estimates the light of the source picture from its histogram and keeps it as two slider
 * positions for the host to read.
 */
#include "engine/nodes/adjust/auto_white_balance.h"

#include "engine/nodes/picture_node.h"
#include "imaging/pixeltrans/histogram.h"
#include "platform/adjustments.h"

namespace IPE {

NodeClass CAlgorithmAutoWhiteBalance::describe()
{
    return {.create = makeNode<CAlgorithmAutoWhiteBalance>,
            .baseName = rowOf(Adjustment::AutoWhiteBalance).node,
            .properties = {kSourceNameRow}};
}

bool CAlgorithmAutoWhiteBalance::step()
{
    const CImageEntity* source = sourceEntity();
    // Without a source the step still succeeds, and the previous estimate stays in place.
    if (!source)
        return true;
    const cv::Mat picture = source->getImage();
    if (picture.empty()) {
        fail(QString(kNoSourcePicture).arg(source->getName()));
        return true;
    }

    const imaging::WhiteBalance light = imaging::ptGetTemp(imaging::ptCreateHistography(picture));
    // The cast cuts off the fraction, so adding 0.5 first rounds: 41.6 becomes 42.1 and then 42.
    m_iTempValue = static_cast<int>(imaging::kelvinToSlider(light.temperature) + 0.5);
    m_iTintValue = static_cast<int>(imaging::tintToSlider(light.tint) + 0.5);
    return true;
}

} // namespace IPE
