/*
 * Merges exposures and tone-maps them, through the server or the local engine chain. The
 * constructor links the caller's source and merged entities into the engine and sets its nodes
 * from the request. When offloading is asked for, work tries the server first and falls back to
 * the chain if no picture comes back.
 */
#include "client/jobs/tmo_thread.h"

#include "client/image_store.h"
#include "client/jobs/tone_offload.h"
#include "engine/nodes/hdr/algorithm_merge.h"
#include "engine/nodes/hdr/algorithm_tone_mapping.h"

namespace IPE {
namespace {

// The limit itself stays local: 5000 x 3000 is exactly 15,000,000 pixels and is not offloaded,
// while 5001 x 3000 is.
constexpr qint64 kOffloadPixels = 15'000'000;

/// In the order of ToneParameters.
constexpr std::array<const char*, std::tuple_size_v<ToneParameters>> kToneProperties{
    "tom_type",           "ltb_strength_value", "ltb_locallighting_value", "lte_strength_value",  "lte_filllight_value",
    "ftc_strength_value", "gtm_strength_value", "gtm_compress_value",      "gtm_details_value",   "gtm_smooth_value",
    "gtm_bright_value",   "gtm_contrast_value", "gtm_saturate_value",      "gtm_thickness_value",
};

} // namespace

CTMOThread::CTMOThread(const ToneRequest& request, CImageEntity& source, CImageEntity& merged)
    : CJobThread("tmo", "AlgorithmMerge", request.page, request.commandId), m_request(request)
{
    m_engine.link("SourceImageEntity", source);
    m_engine.link("MergeResultImageEntity", merged);

    auto& merge = dynamic_cast<CAlgorithmMerge&>(m_firstNode);
    merge.m_bAlign = request.align;
    merge.m_bAntiGhost = request.antiGhost;

    auto& mapping = m_engine.object<CAlgorithmToneMapping>("AlgorithmToneMapping");
    changeQuietly(mapping, [&] {
        for (std::size_t index = 0; index < kToneProperties.size(); ++index)
            mapping.property<int>(kToneProperties[index]).set(request.parameters[index]);
    });
    mapping.m_sSourcePath = request.sourcePaths;
    mapping.m_cameraPreview = request.cameraPreview;
    using enum ToneRequest::Radiance;
    merge.m_bLeaveOut = request.radiance == None;
    // Preview reduces only radiance that this job merges itself: merged must still be empty, and a
    // source that has pictures must not be 32 bits deep. AsTwin reduces in either case.
    mapping.m_bResizeMergeImage =
        request.radiance == AsTwin || (request.radiance == Preview && merged.getImageCount() == 0 &&
                                       (source.getImageCount() == 0 || source.getDepth() != 32));
    if (request.radiance == AsTwin)
        mapping.m_reduceMergeImage = &ImageStore::reducedRadiance;
}

bool CTMOThread::wantsOffload(QSize size, int pictureCount, const QString& sourcePaths)
{
    return qint64(size.width()) * size.height() > kOffloadPixels && (pictureCount > 1 || namesFloatFile(sourcePaths));
}

Report CTMOThread::work()
{
    // An empty picture means failure or cancellation. The interruption check below tells them
    // apart, so a cancelled job does not begin the local chain.
    if (m_request.offload) {
        ToneOffload offload(m_request, m_engine.entity("SourceImageEntity"), m_engine.entity("MergeResultImageEntity"),
                            *m_engine.base().getLog());
        Report report = reply();
        report.picture = offload.run([this] { return isInterruptionRequested(); });
        if (!report.picture.empty())
            return report;
    }
    return isInterruptionRequested() ? reply(-1, "Tone mapping was cancelled") : CJobThread::work();
}

} // namespace IPE
