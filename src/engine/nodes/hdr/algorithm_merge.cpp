/*
 * Merges a bracket of exposures into one radiance picture with its tone record, and stores both in
 * the target entity. Conditions that make merging needless are checked before the source pictures
 * are fetched, and progress goes out on separate channels for alignment and merging.
 */
#include "engine/nodes/hdr/algorithm_merge.h"

#include "engine/framework/image_entity.h"
#include "imaging/hdr/merge.h"

namespace IPE {

NodeClass CAlgorithmMerge::describe()
{
    return {.create = makeNode<CAlgorithmMerge>,
            .baseName = "AlgorithmMerge",
            .properties = {kTargetNameRow, kSourceNameRow}};
}

bool CAlgorithmMerge::step()
{
    const CImageEntity* source = sourceEntity();
    CImageEntity* target = targetEntity();
    // In save mode, merging happens only for float output. To merge again with other settings, the
    // target has to be emptied first.
    if (!source || !target || target->getImageCount() > 0 || m_bLeaveOut || (m_bSaveMode && !m_bFloatOutput))
        return true;

    const std::vector<cv::Mat> pictures = source->getImages();
    if (pictures.empty()) {
        fail(QString("Can not execute merge algorithm with none image source:%1").arg(source->getName()));
        return true;
    }

    // Makes one callback per stage; the stage is captured by value because the callback outlives
    // this call.
    const auto reporter = [this](int stage) {
        return [this, stage](int percent) { reportProgress(stage, QString::number(percent)); };
    };
    const imaging::hdr::MergeResult merged =
        imaging::hdr::mergeExposures(pictures, {.align = m_bAlign,
                                                .removeGhosts = m_bAntiGhost,
                                                .alignmentProgress = reporter(channel::kAlignment),
                                                .mergeProgress = reporter(channel::kMerge)});
    // The indices count from 0, so picture 0 is reported as image 1. This is only a warning: the
    // merged result is stored all the same.
    for (const int picture : merged.unaligned)
        log().logMessage(QString("Too few features match to align image %1.").arg(picture + 1),
                         ELogMessageLevel::Warning);
    target->setRadiance(merged.radiance.colour, merged.radiance.tone);
    return true;
}

} // namespace IPE
