/*
 * Prepares an engine run that writes one picture to a file. The constructor chooses the pixels for
 * the merge node, passes radiance separately and fills in the save node. The inherited work then
 * runs the chain from the merge node.
 */
#include "client/jobs/save_thread.h"

#include "engine/nodes/hdr/algorithm_merge.h"
#include "engine/nodes/io/algorithm_save.h"

namespace IPE {

CSaveThread::CSaveThread(const SaveRequest& request, const Content& content)
    : CJobThread("save", "AlgorithmMerge", request.page, request.commandId, Forward::Everything)
{
    // A Radiance file is merged from the whole picture, or from the source that the radiance is still to come from.
    const bool isFloat = namesFloatFile(request.path);
    // Radiance already at hand wins over the unmerged source, which serves only for a path that
    // writesRadiance accepts.
    const bool mergesSource =
        content.radiance.empty() && !content.unmerged.empty() && platform::writesRadiance(request.path);
    // With no picture, a floating-point path takes the bands as a whole. Any other path leaves
    // this empty, and the bands go to the save node below.
    const cv::Mat picture = mergesSource                         ? content.unmerged
                            : content.picture.empty() && isFloat ? content.bands.whole()
                                                                 : content.picture;
    CImageEntity& source = m_engine.entity("SourceImageEntity");
    if (!picture.empty())
        source.cloneImage(picture);
    changeQuietly(source, [&] { source.setColorSpace(request.colourSpace); });
    if (!content.radiance.empty())
        m_engine.entity("MergeResultImageEntity").setRadiance(content.radiance, content.tone);

    auto& save = m_engine.object<CAlgorithmSave>("Algorithm_Save");
    setQuietly(save, {{"save_path", request.path}, {"quality_type", request.quality}});
    save.m_sSourceFilePaths = content.sourcePaths;
    save.m_bSave16Bit = request.sixteenBit;
    save.m_bCopyMetadata = content.copyMetadata;
    if (!isFloat && content.picture.empty())
        save.m_bands = content.bands;

    auto& merge = dynamic_cast<CAlgorithmMerge&>(m_firstNode);
    merge.m_bSaveMode = true;
    merge.m_bFloatOutput = namesFloatFile(request.path);
}

} // namespace IPE
